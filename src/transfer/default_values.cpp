#include "transfer/default_values.h"

#include <limits>
#include <string>

#include "common/text/numbers.h"
#include "files/definition_profile.h"
#include "files/screen_state.h"
#include "transfer/transfer_profile.h"

namespace virdal {

namespace {

int Column(const ScreenState& screen, DefinitionColumn column) {
  return ColumnIndex(screen.Definition.Profile.layout, column);
}

const std::string& DefaultText(const ScreenState& screen, int row) {
  return screen.Definition.Data.Cell(row, Column(screen, DefinitionColumn::kDefault));
}

// -1, which names no button, for a number no group can reach.
int OptionIndex(const std::string& default_text) {
  const auto index = LeadingInteger(default_text);
  if (!index || *index < 0 || *index > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(*index);
}

bool AppliesToModel(const DefaultOptionGroup& entry, const ScreenState& screen) {
  return entry.only_for_definition.empty() || entry.only_for_definition == screen.DefFileName;
}

// The default's code must reach the value image also when the button is already chosen (left so by
// the previous model or by the build), where choosing it raises no click of its own.
void SelectDefault(OptionButton& option) {
  if (!option.Value()) {
    option.SetValue(true);
  } else if (option.OnClick) {
    option.OnClick(Cause::Code);
  }
}

}  // namespace

void ApplyDefaultValues(ScreenState& screen) {
  for (int row = NextRowWithDefault(screen, -1); row != -1; row = NextRowWithDefault(screen, row))
    ApplyDefaultOptions(screen, row, OptionIndex(DefaultText(screen, row)));
}

int NextRowWithDefault(const ScreenState& screen, int after) {
  for (int row = after + 1; row < screen.Definition.Profile.data_rows; ++row)
    if (!DefaultText(screen, row).empty()) return row;
  return -1;
}

void ApplyDefaultOptions(ScreenState& screen, int row, int index) {
  if (index < 0) return;
  const std::string& key = screen.Definition.Data.Cell(row, Column(screen, DefinitionColumn::kItem));
  for (const DefaultOptionGroup& entry : TransferProfileOf(screen.id()).default_options) {
    if (entry.key != key || !AppliesToModel(entry, screen)) continue;
    if (auto* option = screen.form().Find<OptionButton>(std::string(entry.group), index)) SelectDefault(*option);
  }
}

void ClearDipSwitchPictures(ScreenState& screen) {
  for (const char* picture : {"ImgInput", "ImgOutput"}) screen.form().Get<Image>(picture).SetPicture("");
}

}  // namespace virdal
