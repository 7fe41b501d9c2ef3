// A configuration file read into every screen's configuration, table section included, on the
// shipped model list with the shipped definition of the model the file names; the first byte picks
// the screen. A file the reader took without a message must survive a save: saved, read back and
// saved again, it gives the same bytes; only a text holding a character that the files' code page
// lacks, or characters whose code-page bytes read as UTF-8, is refused by the save, which then
// writes nothing. The screens that recompose items from their item controls
// before a save (empty here) change the image, and with it which table the table section holds, in
// the first save; there the bytes must stay the same from the second save on.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/screen_id.h"
#include "common/text/cp932.h"
#include "devsim/model_items.h"
#include "files/config_file_format.h"
#include "fuzz_target.h"
#include "shipped_world.h"
#include "support/config_file_fixture.h"

namespace virdal::fuzz {

namespace {

using test_support::ConfigFileFixture;

// The shipped definition of the model the file named, as the screen holds it after the model's
// choice; the tables stay empty for a name the screen does not read.
void HoldShippedDefinition(ConfigFileFixture& file) {
  const std::string name(file.definition.Profile.fixed_file.empty() ? std::string_view(file.def_file_name)
                                                                      : file.definition.Profile.fixed_file);
  try {
    const DefinitionData shipped = devsim::ReadModelDefinition(file.definition.Profile.screen, InstalledFolder(), name);
    file.definition.Data = shipped.Data;
    file.definition.Options = shipped.Options;
    file.definition.I11Title = shipped.I11Title;
    file.definition.I11Body = shipped.I11Body;
    file.definition.TabFlags = shipped.TabFlags;
  } catch (const std::runtime_error&) {
  }
}

// Reads the file into a configuration of the screen on the shipped list.
void Open(ConfigFileFixture& file, const std::filesystem::path& path) {
  file.models = ShippedModelTable();
  file.Open(path);
  HoldShippedDefinition(file);
}

// True when the reading went through to the file's end without a message, on a listed model (the
// screen with one fixed definition reads files of every name).
bool ReadWhole(const ConfigFileFixture& file) {
  return file.Boxes().empty() && (!file.def_file_name.empty() || !file.definition.Profile.fixed_file.empty());
}

// Saves the configuration into the fixture's folder; the path of the file.
std::filesystem::path SaveAs(ConfigFileFixture& file, const std::string& name) {
  const std::filesystem::path path = file.Path(name);
  Expect(file.Save(path), "saving what was read failed");
  return path;
}

// True when a text of the configuration holds a character that the files' code page lacks (read
// from bytes that the code page has no character for), or characters whose code-page bytes read as
// UTF-8, which SAVE refuses to write.
bool HoldsTextSaveRefuses(const ConfigFileFixture& file) {
  std::vector<std::string> texts = {file.author_memo.Author, file.author_memo.Memo};
  for (const auto& [group, item, value] : test_support::ImageValues(file.image)) texts.push_back(value);
  for (const auto& [name, text] : file.controls.texts) texts.push_back(text);
  for (const auto& [name, grid] : file.controls.grids)
    for (int row = grid.first_row(); row < grid.end_row(); ++row)
      for (int field = 0; field < grid.fields(); ++field) texts.push_back(grid.Cell(row, field));
  return std::any_of(texts.begin(), texts.end(),
                     [](const std::string& text) {
                       return FirstCharacterCp932Changes(text).has_value() || FirstCharactersReadAsUtf8(text).has_value();
                     });
}

// Opens the saved file in a fresh configuration and saves that: the bytes of both saves.
void ExpectReadsBack(ScreenId screen, const std::filesystem::path& saved) {
  ConfigFileFixture file(screen);
  Open(file, saved);
  Expect(test_support::FileBytes(SaveAs(file, "again.cfg")) == test_support::FileBytes(saved),
         "a saved file does not read back: " + saved.filename().string());
}

}  // namespace

void FuzzConfigFile(FuzzInput input) {
  InputCursor cursor(input);
  const ScreenId screen = kScreens[cursor.Byte() % kScreenCount].id;
  ConfigFileFixture file(screen);
  const std::filesystem::path path = file.Path("in.cfg");
  WriteInputFile(path, cursor.Rest());
  Open(file, path);
  if (!ReadWhole(file)) return;

  const auto values_read = test_support::ImageValues(file.image);
  const std::filesystem::path first = file.Path("first.cfg");
  if (!file.Save(first)) {
    Expect(HoldsTextSaveRefuses(file) && !std::filesystem::exists(first), "saving what was read failed");
    return;
  }
  if (test_support::ImageValues(file.image) == values_read) {
    ExpectReadsBack(screen, first);
    return;
  }
  ConfigFileFixture resaved(screen);
  Open(resaved, first);
  ExpectReadsBack(screen, SaveAs(resaved, "second.cfg"));
}

}  // namespace virdal::fuzz
