#include "transfer/check_profile.h"

#include "common/texts/captions.h"

namespace virdal {

namespace {

using B = CheckButton;
using L = ValueBoxLookup;
using R = RuleCall;
using S = BlankScan;
using T = TableCheck;

// The monitor and output-simulation panel of each generation.
constexpr std::string_view kFirstSeriesPanel[] = {"03_set", "03_mon", "04", "05", "06", "07", "08"};
constexpr std::string_view kFrequencyPanel[] = {"03_set", "03_mon", "05", "06", "07"};
constexpr std::string_view kCompactPanel[] = {"03_set", "03_mon", "04", "05", "06", "07"};
constexpr std::string_view kPulsePanel[] = {"24_set", "24_mon", "04", "05", "06", "07", "08"};

constexpr std::string_view kColdJunction[] = {"34", "35"};
constexpr std::string_view kColdJunctionAndLine[] = {"34", "35", "81"};

constexpr ImageCopy ListRow(int item, int list, std::string_view section, int field = 1) {
  return {.item = item, .source = CopySource::kListRow, .first = list, .section = section, .field = field};
}
constexpr ImageCopy BoxPair(int item, int first, int second) {
  return {.item = item, .source = CopySource::kBoxPair, .first = first, .second = second};
}
constexpr ImageCopy NumberPair(int item, int first, int second) {
  return {.item = item, .source = CopySource::kNumberPair, .first = first, .second = second};
}
constexpr ImageCopy DecimalPair(int item, int first, int second) {
  return {.item = item, .source = CopySource::kDecimalPair, .first = first, .second = second};
}

// Input type, the input and output scales, the output type and the two alarm pairs.
constexpr ImageCopy kMicroCopy[] = {
    ListRow(10, 0, "$I10"), NumberPair(14, 4, 5),   NumberPair(15, 20, 21), NumberPair(12, 2, 3),
    NumberPair(13, 6, 7),   ListRow(41, 3, "$I41"), NumberPair(42, 8, 9),   NumberPair(43, 10, 11),
};

// The lists, the two scales in three decimals, and the tag's two parts last. "$I13" is numbered
// from 1; "$I02" is read in the column of the build's language.
constexpr ImageCopy kPulseCopy[] = {
    ListRow(5, 2, "$I05"),  DecimalPair(9, 12, 11), ListRow(20, 1, "$I20"),
    DecimalPair(26, 16, 15), ListRow(13, 0, "$I13"), ListRow(32, 4, "$I32"),
    ListRow(33, 5, "$I33"),  ListRow(2, 3, "$I02", PickLanguage(3, 2)), BoxPair(90, 0, 1),
};

// A list whose section offers a blank line (its section is read at a fixed length) left on that
// line is a blank as an empty box is.
constexpr ListBlankTest kFirstSeriesLists{.first = 0, .last = 3, .visible_unlocked_only = true};

constexpr BlankTest FirstSeriesBlanks(int last, std::span<const std::string_view> excluded,
                                      std::span<const std::string_view> cold_junction = {}) {
  return {.scan = S::kBoxes,
          .last = last,
          .tag_item = "02",
          .excluded_items = excluded,
          .cold_junction_items = cold_junction,
          .lists = kFirstSeriesLists};
}

constexpr BlankTest CompactBlanks(int last, std::span<const std::string_view> cold_junction) {
  return {.scan = S::kBoxes,
          .last = last,
          .tag_item = "02",
          .excluded_items = kCompactPanel,
          .cold_junction_items = cold_junction};
}

// The pulse screens test the box of every item: an emptied value would otherwise pass and leave the
// device's old value in place. Only boxes the user can fill count.
constexpr BlankTest kPulseBlanks{.scan = S::kRowBoxes,
                                 .tag_item = "90_tag",
                                 .tag_blanks = TagBlanks::kInFront,
                                 .excluded_items = kPulsePanel,
                                 .enabled_boxes_only = true};
constexpr BlankTest kSecondPulseBlanks{.scan = S::kRowBoxes,
                                       .tag_item = "02",
                                       .excluded_items = kCompactPanel,
                                       .enabled_boxes_only = true};

// Item 9 of the fourth and fifth generations is shown in box 10.
constexpr ItemBoxOverride kItem9InBox10{9, 10};
constexpr BlankTest kFourthGenerationBlanks{
    .scan = S::kItemBoxes, .last = 24, .box_override = kItem9InBox10, .lists = {.first = 1, .last = 6}};
constexpr BlankTest kFifthGenerationBlanks{.scan = S::kItemBoxes,
                                           .last = 24,
                                           .enabled_boxes_only = true,
                                           .box_override = kItem9InBox10,
                                           .lists = {.first = 1, .last = 5, .enabled_only = true}};

constexpr BlankTest kThirdGenerationBlanks{.scan = S::kBoxes,
                                           .last = 25,
                                           .tag_item = "02",
                                           .unused_items_pass = true,
                                           .lists = {.first = 0, .last = 7, .visible_unlocked_only = true},
                                           .first_linearizer_point = true};

const CheckProfile kProfiles[] = {
    {ScreenId::QyConfig, L::kAnyRow, FirstSeriesBlanks(43, kFirstSeriesPanel), {}, R::kWholeScreen, T::kNone,
     B::kCommon},
    // The cold-junction boxes lie in the CJM frame, out of view unless the user opens it; UPLOAD
    // does not read them and DOWNLOAD does not send them.
    {ScreenId::UnivConfig, L::kNotFirstRow, FirstSeriesBlanks(19, kFirstSeriesPanel, kColdJunction), {}, R::kPerRow,
     T::kWhenLinearizerTabEnabled, B::kCommon},
    {ScreenId::QyConfig_V2, L::kAnyRow, FirstSeriesBlanks(21, kFrequencyPanel), {}, R::kWholeScreen, T::kNone,
     B::kCommon},
    {ScreenId::QyConfig_V3, L::kAnyRow, kThirdGenerationBlanks, {}, R::kWholeScreen, T::kNone,
     B::kLockedDuringCheck},
    {ScreenId::g2QyConfig, L::kNotFirstRow, CompactBlanks(17, kColdJunction), {}, R::kPerRow,
     T::kUnlessLinearizationOff, B::kCommon},
    {ScreenId::g2UnivConfig, L::kNotFirstRow, CompactBlanks(20, kColdJunctionAndLine), {}, R::kPerRow,
     T::kByInputTypeWhenTabEnabled, B::kCommon},
    {ScreenId::g2QyConfig_V2, L::kAnyRow, kPulseBlanks, kPulseCopy, R::kPerRow, T::kNone,
     B::kLinearizerAfterRules},
    {ScreenId::g2QyConfig_V3, L::kAnyRow, kSecondPulseBlanks, {}, R::kPerRow, T::kWhenOptionOn,
     B::kCommon},
    {ScreenId::g2QyConfig_V4, L::kAnyRow, kFourthGenerationBlanks, {}, R::kPerRow, T::kNone, B::kCommon},
    {ScreenId::g2QyConfig_V5, L::kAnyRow, kFifthGenerationBlanks, {}, R::kPerRow, T::kUnlessLinearizationOff,
     B::kCommon},
    {ScreenId::g8QyConfig, L::kNotFirstRow, CompactBlanks(20, kColdJunctionAndLine), kMicroCopy, R::kPerRow,
     T::kTableInUse, B::kCommon},
};

}  // namespace

const CheckProfile& CheckProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
