#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "files/config_file_context.h"

namespace virdal {

class Application;
class MessageBoxHost;
struct TextReaderState;

// Reads the configuration file named by ConfigFilePath into the screen. The value image and the
// author and memo are cleared first (and the table size text); then, section by section, "$DefFile"
// sets SavedListIndex to the model-list row of the file's definition name (0 when the list has
// none) and, for a listed model, DefFileName; "$Data" fills the image, "$Memo" the author and memo,
// and the screen's table section its table fields. A definition name the list does not hold ends
// the reading there, except on the screen with one fixed definition, where it is one of its own
// files: that screen runs its model-list click and reads on, and stops at a listed name instead.
// Format errors are shown as messages; what was read before them stays.
//
// Beyond the plain format: an author or memo keeps its commas (a record's text is the rest of its
// line after the first comma, and every line after the memo record belongs to the memo), and a
// memo line that begins with "$" belongs to the memo unless it is "$End" or a key of the screen.
void ReadConfigFile(Application& app, const ConfigFileContext& screen);

// What OPEN learns of a configuration file before it reads it into a screen.
struct ConfigFileLook {
  enum class Verdict {
    kReadable,
    kCannotRead,     // the file cannot be opened or read; `error` says why
    kNotText,        // its bytes are neither UTF-8 nor CP932 text
    kModelsDiffer,   // its "$DefFile" sections name different definitions
  };
  Verdict verdict = Verdict::kReadable;
  std::error_code error;
  // The definition name its "$DefFile" sections give; nothing when it has none.
  std::optional<std::string> def_file_name;
};

// Looks at the file without any message. A file that names two models cannot be opened as one: the
// reader acts on each "$DefFile" section in turn, while OPEN chooses the screen by the model named.
ConfigFileLook LookIntoConfigFile(TextReaderState& reader, const std::filesystem::path& path);

// Selects the first model-list row whose definition name is the given one (through `select_row`,
// which sets the list and so runs its click); the model-type message when no row has it.
void SelectModelOfConfigFile(MessageBoxHost& host, const ModelTable& models, std::string_view def_file_name,
                             const std::function<void(int row)>& select_row);

}  // namespace virdal
