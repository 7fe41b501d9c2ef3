#include "items/wiring_pictures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "common/text/numbers.h"
#include "files/definition_lookups.h"
#include "items/item_sections.h"
#include "items/item_validation.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr int kDipSwitchTab = 5;
constexpr std::string_view kOutputTypeSection = "$I11";
constexpr std::string_view kInputPicture = "ImgInput";
constexpr std::string_view kOutputPicture = "ImgOutput";
// Fields of an input or output type's row.
constexpr int kCodeField = 0;
constexpr int kNameField = 1;
constexpr int kInputLowItem = 14;
constexpr int kInputHighItem = 15;
// The scale ends above which a voltage or current input is wired as a high one.
constexpr double kLowVoltageLimit = 1000;
constexpr double kLowCurrentLimit = 10;

// A picture for the codes from `first` to `last`; by the input's larger scale end where `limit`
// is set: `file` up to it, `above_limit_file` beyond it. Tested in table order.
struct PictureRule {
  int first;
  int last;
  std::string_view file;
  double limit = 0;
  std::string_view above_limit_file = {};
};

constexpr PictureRule kInputPictures[] = {
    {11, 11, "In_dcvl.bmp", kLowVoltageLimit, "In_dcvh.bmp"},
    {12, 14, "In_dcvh.bmp"},
    {15, 18, "In_dccl.bmp", kLowCurrentLimit, "In_dcch.bmp"},
    {0, 9, "In_tc.bmp"},
    {99, 99, "In_tc.bmp"},
    {31, 32, "In_rtd3.bmp"},
    {51, 51, "In_rtd2.bmp"},
    {41, 41, "In_pot.bmp"},
    {97, 97, "In_rtd2.bmp"},
    {98, 98, "In_rtd3.bmp"},
};

constexpr PictureRule kOutputPictures[] = {
    {11, 14, "Out_v.bmp"},
    {15, 18, "Out_c.bmp"},
};

std::string_view PictureOf(std::span<const PictureRule> rules, int code, double largest_end) {
  for (const PictureRule& rule : rules)
    if (code >= rule.first && code <= rule.last)
      return rule.limit != 0 && largest_end > rule.limit ? rule.above_limit_file : rule.file;
  return {};
}

// The picture's path when its file can be read; "" (no picture) otherwise.
std::string ReadablePicture(const std::filesystem::path& folder, std::string_view file) {
  if (file.empty()) return "";
  const std::filesystem::path path = folder / file;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary)) return "";
  return path.string();
}

// Shows the picture of the type stored at `item`, looked up in `types`; an empty type keeps it.
void ShowTypePicture(ScreenState& screen, const std::filesystem::path& folder, int item, const TextTable& types,
                     std::span<const PictureRule> rules, std::string_view control, double largest_end) {
  auto* image = screen.form().Find<Image>(std::string(control));
  const std::string& type = screen.Image.Value(kItemGroup, item);
  if (!image || type.empty()) return;
  const int row = FindOptionRow(types, type, kNameField);
  if (row < 0) {
    image->SetPicture("");
    return;
  }
  const int code = static_cast<int>(LeadingNumber(types.Cell(row, kCodeField)));
  image->SetPicture(ReadablePicture(folder, PictureOf(rules, code, largest_end)));
}

}  // namespace

void QyCfg_Tab_Click(ScreenState& screen, int /*previous_tab*/) {
  if (screen.Tabs().Tab() == kDipSwitchTab) ShowDipSwitchPictures(screen);
}

void ShowDipSwitchPictures(ScreenState& screen) {
  const std::filesystem::path folder = screen.AppFolder / "system" / "Univ";
  ShowInputPicture(screen, folder);
  ShowOutputPicture(screen, folder);
}

void ShowInputPicture(ScreenState& screen, const std::filesystem::path& folder) {
  const double largest_end =
      std::max(std::abs(ItemNumber(screen, kInputLowItem)), std::abs(ItemNumber(screen, kInputHighItem)));
  ShowTypePicture(screen, folder, kInputTypeItem, InputTypes(screen), kInputPictures, kInputPicture, largest_end);
}

void ShowOutputPicture(ScreenState& screen, const std::filesystem::path& folder) {
  ShowTypePicture(screen, folder, kOutputItem, screen.Definition.Option(kOutputTypeSection), kOutputPictures,
                  kOutputPicture, 0);
}

void WireWiringPictures(ScreenState& screen) {
  if (screen.form().Find<Image>(std::string(kInputPicture)))
    screen.Tabs().OnClick = [&screen](int previous_tab, Cause) { QyCfg_Tab_Click(screen, previous_tab); };
}

}  // namespace virdal
