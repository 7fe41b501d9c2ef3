#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/screen_id.h"
#include "common/text/text_file.h"
#include "common/texts/messages.h"
#include "common/texts/program_file_messages.h"
#include "files/definition_profile.h"
#include "platform/headless/headless_platform.h"
#include "support/scratch_folder.h"

namespace virdal::test_support {

// A fresh program whose application folder is a scratch folder, with OK-only boxes accepted and
// logged, and helpers that write the program's text files (CP932, CR LF) into that folder.
struct FilesFixture {
  ScratchFolder folder;
  HeadlessPlatform headless;
  Application app{headless.platform, folder.path()};

  FilesFixture() { headless.messages.AcceptOkBoxes(true); }

  // Writes the lines to the path relative to the application folder, creating its folders.
  void WriteLines(const std::filesystem::path& relative, const std::vector<std::string>& lines) const {
    const std::filesystem::path path = folder.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteTextFile(path, text);
  }

  // Writes a definition file of the screen's folder under the name.
  void WriteDefinition(ScreenId screen, const std::string& name, const std::vector<std::string>& lines) const {
    WriteLines(std::filesystem::path(DefinitionProfileOf(screen).folder) / name, lines);
  }

  // The name of the file the screen opens for a model's definition name: its fixed file, if any.
  static std::string FileReadFor(ScreenId screen, const std::string& def_file_name) {
    const std::string_view fixed = DefinitionProfileOf(screen).fixed_file;
    return fixed.empty() ? def_file_name : std::string(fixed);
  }

  const std::vector<ShownBox>& Boxes() const { return headless.messages.Log(); }
};

// The box a catalogue message shows, to compare with the log.
inline ShownBox BoxOf(void (*message)(MessageBoxHost&)) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  message(boxes);
  return boxes.Log().front();
}

// The box a catalogue message given its arguments shows, to compare with the log.
inline ShownBox BoxShownBy(const std::function<void(MessageBoxHost&)>& message) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  message(boxes);
  return boxes.Log().front();
}

// The boxes of the program's own files: the file named with the reason.
inline ShownBox UnreadableFileBox(const std::filesystem::path& file, std::errc error) {
  return BoxShownBy([&](MessageBoxHost& host) { MsgProgramFileUnreadable(host, file.string(), std::make_error_code(error)); });
}
// A named pipe or a device where a file was to be read, in the catalogue's exact words.
inline ShownBox NotARegularFileBox(const std::filesystem::path& file) {
  return {"ファイル " + file.string() + " を読み込めませんでした。\n\r通常のファイルではありません（名前付きパイプ、デバイスなど）。",
          MsgStyle::kExclamation, "ﾌｧｲﾙを開く"};
}
inline ShownBox DamagedFileBox(const std::filesystem::path& file) {
  return BoxShownBy([&](MessageBoxHost& host) { MsgProgramFileDamaged(host, file.string()); });
}
inline ShownBox DefFormatErrorBox(const std::filesystem::path& file) {
  return BoxShownBy([&](MessageBoxHost& host) { MsgDefFormatError(host, file.string()); });
}

// Lines joined from several groups, so that long sections can be generated.
inline std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> groups) {
  std::vector<std::string> lines;
  for (const auto& group : groups) lines.insert(lines.end(), group.begin(), group.end());
  return lines;
}

// Data lines of one field each: "<prefix>0", "<prefix>1" ...
inline std::vector<std::string> NumberedLines(const std::string& prefix, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

}  // namespace virdal::test_support
