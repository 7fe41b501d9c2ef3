#pragma once

#include <string>

namespace virdal {

// Fixed captions that the screens set on their tabs, labels, frames and buttons at load time
// (and a few when a state changes). One routine per text, also where several controls share it.
// Half-width and full-width katakana are kept exactly as shown to the user.

// The font name the screens give the captions and values they set at run time; size and style
// stay as designed.
inline constexpr const char* kCaptionFontName = "ＭＳ Ｐゴシック";

// Tab captions.
std::string TextFile();
std::string TextInput();
std::string TextOutput();
std::string TextOutput1();
std::string TextOutput2();
std::string TextLinearizer();
std::string TextTcTable();
std::string TextRtdTable();
std::string TextFilter();
std::string TextAlarm();
std::string TextCjm();
std::string TextDipSwitch();
std::string TextModbus();
std::string TextPort();
std::string TextIoCheck();

// Labels of the file tab.
std::string TextModel();
std::string TextAuthor();
std::string TextDirectory();
std::string TextFileName();
std::string TextNotes();

// Buttons of the file tab.
std::string TextUpload();
std::string TextDownload();
std::string TextOpen();
std::string TextSave();
std::string TextCheck();
std::string TextNew();
std::string TextExit();

// Linearizer cell editor and CSV buttons.
std::string TextRow();
std::string TextColumn();
std::string TextContent();
std::string TextOpenCsv();
std::string TextSaveCsv();
std::string TextModify();
std::string TextCancel();
std::string TextModificationOfValue();

// Cold junction, Modbus and table tabs.
std::string TextChangeCjm();
std::string TextCheckShort();
std::string TextWriteIn();
std::string TextReadOut();
std::string TextSystemResetWait();
std::string TextSystemReset();
std::string TextTablePitch();
std::string TextTableMinTemp();
std::string TextTableSize();
std::string TextRange();
std::string TextDefault();

// Correction and calibration controls.
std::string TextZeroCorrection();
std::string TextSpanCorrection();
std::string TextLineResistance();
std::string TextZeroPositionCal();
std::string TextFullPositionCal();
std::string TextExecute();
std::string TextReset();
std::string TextCalibrationReset();

// Transfer, monitoring and adjustment labels.
std::string TextTransmitting();
std::string TextSetting();
std::string TextMonitor();
std::string TextOutput1Monitor();
std::string TextOutput2Monitor();
std::string TextPleaseWait();
std::string TextZeroSpanAdjust();
std::string TextFirstOutput();
std::string TextSecondOutput();
std::string TextZeroFineAdjust();
std::string TextSpanFineAdjust();

// Detail frame, property labels and option buttons.
std::string TextDetailSettings();
std::string TextClose();
std::string TextInputFrequency();
std::string TextMaximum();
std::string TextMinValue();
std::string TextWith();
std::string TextWithout();
std::string TextUpperLimit();
std::string TextLowerLimit();

// Notices and instructions; two-line texts join their lines with LF then CR.
std::string TextCannotEndDuringDownload();
std::string TextCjmPrompt();

// Hint under the universal-input screen's table choice: "T" (thermocouple table) and "R"
// (RTD table) get their instruction, any other mode the empty text. Exact, case-sensitive.
std::string LinearizerTabHint(const std::string& linearizer_mode);

// Item-screen builders pass two definition-table columns holding alternative texts of one
// caption; this build always shows the first.
constexpr int PickLanguage(int first_column, int /*second_column*/) { return first_column; }

}  // namespace virdal
