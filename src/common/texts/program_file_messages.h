#pragma once

#include <string>
#include <system_error>

#include "platform/message_box.h"

namespace virdal {

// Messages of the catalogue for the program's own files (the model list and the definition files
// beside the program), which a user cannot choose again as one chooses a configuration file: each
// names the file, so that it can be put back. Same rules as the rest of the catalogue (messages.h).

// The file could not be opened or read: its path and the reason (not found, may not be read ...).
void MsgProgramFileUnreadable(MessageBoxHost& host, const std::string& file, const std::error_code& error);

// The file was read but holds nothing the program can use: it is empty, its bytes are text in
// neither code page, or it lacks the rows it exists for.
void MsgProgramFileDamaged(MessageBoxHost& host, const std::string& file);

// The operations of a screen that need its model's definition, each named as the titles of its
// own messages name it: the File tab's UPLOAD, DOWNLOAD, CHECK and SAVE, and the buttons that talk
// to the device (monitoring on the I/O check tab; the set values of the output simulation, the count
// presets and the trigger threshold, checked against their ranges; the zero and span fine
// adjustments; commands that show only the link's messages; the cold junction, Modbus and tables).
enum class DefinitionNeededBy {
  kUpload,
  kDownload,
  kCheck,
  kSave,
  kIoCheck,
  kZeroFineAdjust,
  kSpanFineAdjust,
  kCommunication,
  kCjm,
  kModbus,
  kTable,
};

// The screen's model's definition file could not be read: the operation is refused before it sends
// or writes anything.
void MsgDefinitionNotRead(MessageBoxHost& host, const std::string& def_file_name, DefinitionNeededBy operation);

}  // namespace virdal
