#pragma once

#include <string>
#include <system_error>
#include <vector>

#include "platform/message_box.h"
#include "platform/serial_port.h"

namespace virdal {

// The message catalogue: one modal box per routine with a fixed text, style and title naming
// the operation. Arguments are inserted as given. Multi-line texts join their lines with LF
// then CR. Routines returning int give the button pressed (MsgAnswer); those returning bool
// are true for OK or Yes.

// Upload and communication test.
void MsgSelectModel(MessageBoxHost& host);
void MsgModelComboVerifyError(MessageBoxHost& host);
void MsgModelTypeVerifyError(MessageBoxHost& host);
bool AskModelMatches(MessageBoxHost& host);
bool AskStartUpload(MessageBoxHost& host);
int AskUpload100PointLinearizer(MessageBoxHost& host);
bool MsgUploadError(MessageBoxHost& host);
void MsgUploadComplete(MessageBoxHost& host);
// An UPLOAD that went on past items the device did not answer: names them (their item codes).
void MsgItemsNotUploaded(MessageBoxHost& host, const std::vector<std::string>& items);
void MsgCommError(MessageBoxHost& host);
// The port could not be opened for an operation; names the cause where the port can tell it.
void MsgPortOpenFailed(MessageBoxHost& host, const PortOpenFailure& why);

// Download.
int AskStartDownload(MessageBoxHost& host);
int AskDownload100PointLinearizer(MessageBoxHost& host);
void MsgProgrammingModeFailed(MessageBoxHost& host);
void MsgMonitorModeFailed(MessageBoxHost& host);
void MsgModelMismatch(MessageBoxHost& host);
void MsgItem11Mismatch(MessageBoxHost& host, const std::string& choice_text);
void MsgItem11ComboVerifyError(MessageBoxHost& host);
void MsgItem10NotSettable(MessageBoxHost& host);
void MsgItem10Mismatch(MessageBoxHost& host, const std::string& choice_text);
void MsgItemVerifyError(MessageBoxHost& host, const std::string& item,
                        const std::string& read_back_text);
void MsgItemDownloadError(MessageBoxHost& host, const std::string& place, const std::string& code);
void MsgItemDownloadVerifyError(MessageBoxHost& host, const std::string& place);
void MsgDownloadVerifyError(MessageBoxHost& host);
void MsgGroupItemWriteError(MessageBoxHost& host, const std::string& group,
                            const std::string& item);
void MsgLnrVerifyError(MessageBoxHost& host);
void MsgLnr16VerifyError(MessageBoxHost& host);
void MsgLinearizerProcessingError(MessageBoxHost& host);
void MsgDownloadComplete(MessageBoxHost& host);

// Check and value ranges.
void MsgBlankTextBox(MessageBoxHost& host);
void MsgInvalidData(MessageBoxHost& host);
void MsgCheckComplete(MessageBoxHost& host);
void MsgRoundedTo5ms(MessageBoxHost& host, const std::string& item, const std::string& old_value,
                     const std::string& new_value);
void MsgRoundedTo005V(MessageBoxHost& host, const std::string& item, const std::string& old_value,
                      const std::string& new_value);
void MsgOutputRange(MessageBoxHost& host, const std::string& low, const std::string& high);
void MsgCountRange(MessageBoxHost& host, const std::string& low, const std::string& high);
void MsgThresholdRange(MessageBoxHost& host, const std::string& low, const std::string& high);
void MsgZeroFineRange(MessageBoxHost& host, const std::string& low, const std::string& high);
void MsgSpanFineRange(MessageBoxHost& host, const std::string& low, const std::string& high);

// Configuration and definition files.
void MsgFileNotFound(MessageBoxHost& host);
void MsgCfgFormatError(MessageBoxHost& host);
void MsgCfgGroupItemFormatError(MessageBoxHost& host);
// A configuration file of a model that the model list does not hold (its definition file name):
// OPEN reads nothing of it.
void MsgCfgModelNotListed(MessageBoxHost& host, const std::string& def_file_name);
// A configuration file that OPEN found but cannot read (the user may not read it, a disk fault):
// its path and the reason.
void MsgCfgFileUnreadable(MessageBoxHost& host, const std::string& file, const std::error_code& error);
// A configuration file whose bytes are text in neither code page a file may come in.
void MsgCfgFileNotText(MessageBoxHost& host);
// A definition file the reader stopped in: its path on the first line, the format message on the
// second.
void MsgDefFormatError(MessageBoxHost& host, const std::string& file);
void MsgSaveComplete(MessageBoxHost& host);
// What a configuration file cannot carry in a text: its fields stand between quotes unescaped, so a
// comma would split a value's record, a line break would begin another record, a memo line that is
// a section's key ("$End") would end the memo, and blanks, tabs or double quotes at the ends of a
// text (of a memo line) are trimmed off when the file is read.
enum class UnsavableText { kComma, kLineBreak, kKeyLine, kEdgeBlanks };
// SAVE refused before anything was written: `place` names where the text stands on the screen.
void MsgCfgTextUnsavable(MessageBoxHost& host, const std::string& place, UnsavableText why);
// SAVE refused before anything was written: the text at `place` holds `character`, which the files'
// code page lacks, so that the file would give back another text.
void MsgCfgCharacterUnsavable(MessageBoxHost& host, const std::string& place, const std::string& character);
int AskSaveChangesBox(MessageBoxHost& host);
// The file dialog for opening (or saving) a file cannot show `folder`: its name, or a name in it,
// is not UTF-8, and the working folder through which the dialog would show it cannot be made in
// the temporary folder `temp_folder` (the reason in `error`).
void MsgFolderNotShown(MessageBoxHost& host, bool for_save, const std::string& folder, const std::string& temp_folder,
                       const std::error_code& error);
// The program's data folder `program_folder` cannot be written, so the screens propose the user's
// own folder `user_folder`: said once, when a file dialog first needed it and it was made.
void MsgDataFolderMade(MessageBoxHost& host, bool for_save, const std::string& program_folder,
                       const std::string& user_folder);
// The user's own folder could not be made (the reason in `error`, as FolderErrorReason names it).
void MsgDataFolderNotMade(MessageBoxHost& host, bool for_save, const std::string& user_folder,
                          const std::error_code& error);

// Linearizer.
int AskModifyPreviousCell(MessageBoxHost& host);
void MsgLinearizerFileNotFound(MessageBoxHost& host);
// A table point file whose line `line` (counted from 1) cannot be taken as a row: the import stops
// before the table is touched. A user thermocouple or RTD table's is titled as the table errors.
void MsgTableFileLineUnreadable(MessageBoxHost& host, int line, bool sensor_table = false);
// A table point file with more rows than the table has: the rows from line `line` on were not read.
// Titled as the unreadable line is.
void MsgTableFileRowsBeyondTable(MessageBoxHost& host, int line, int rows, bool sensor_table = false);

// EEPROM access.
void MsgEepromItemInvalid(MessageBoxHost& host, const std::string& item_name);
void MsgEepromWriteError(MessageBoxHost& host);
void MsgBadInputTypeNumber(MessageBoxHost& host);
void MsgBadOutputTypeNumber(MessageBoxHost& host);
void MsgEepromAccessModeError(MessageBoxHost& host);
void MsgAdcInputTypeUnreadable(MessageBoxHost& host);

// Device modes.
void MsgModeChangeFailed(MessageBoxHost& host);

// Cold junction, Modbus and tables.
int AskChangeCjm(MessageBoxHost& host);
void MsgCjmBlankItem(MessageBoxHost& host);
void MsgCjmChanged(MessageBoxHost& host);
void MsgCjmDefaulted(MessageBoxHost& host);
void MsgModbusProtocolChanged(MessageBoxHost& host);
void MsgTableRead(MessageBoxHost& host);
void MsgTableWritten(MessageBoxHost& host);
void MsgTableBlankItem(MessageBoxHost& host);
void MsgTableWriteFailed(MessageBoxHost& host);
void MsgTableReadFailed(MessageBoxHost& host);
void MsgTableReadWriteError(MessageBoxHost& host);

// A save (of a configuration or a table point file) refused before anything was written: the name
// chosen in the dialog holds a control character. `title` is the save's own.
void MsgFileNameUnsavable(MessageBoxHost& host, const std::string& title);

}  // namespace virdal
