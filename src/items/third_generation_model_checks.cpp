#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "items/item_sections.h"
#include "items/item_validation.h"
#include "items/third_generation_checks.h"

namespace virdal::ThirdGenerationChecks {

namespace {

// What a bound of an item's range is a multiple of.
enum class Base {
  kOne,
  // L: the limit of the output chosen in item 11, from the model's output table.
  kOutputLimit,
  // L13: the limit of the input range chosen in item 13, from the model's input table.
  kInputLimit,
  // The limit the code of the output chosen in item 11 puts on item 18.
  kCodeLimit,
};

struct Bound {
  double factor;
  Base base = Base::kOne;
};

constexpr Bound Fixed(double number) { return {number}; }
constexpr Bound OutputLimitTimes(double factor) { return {factor, Base::kOutputLimit}; }
constexpr Bound InputLimitTimes(double factor) { return {factor, Base::kInputLimit}; }

// What an item must do besides lying within its range; both comparisons are strict, and an empty
// item compared with reads as 0.
enum class AlsoTest {
  kNone,
  kExceedsItem14,
  kExceedsItems09And10Together,
};

// One item of a model's rule: valid within low to high, both included, and passing its further
// test. A whole-number item is compared rounded, halves to the even neighbour.
struct ItemCheck {
  int item;
  Bound low;
  Bound high;
  AlsoTest also = AlsoTest::kNone;
  bool whole_number = false;
};

// Item 18 (the output pulse width, or the moving average count) by the chosen output's code.
constexpr ItemCheck kItem18ByOutputCode = {18, Fixed(1), {1, Base::kCodeLimit}, AlsoTest::kNone, true};

struct CodeLimit {
  std::string_view code;
  double limit;
};
constexpr CodeLimit kItem18Limits[] = {{"0", 255}, {"1", 255}, {"2", 255}, {"3", 255},
                                       {"4", 255}, {"5", 25},  {"6", 2},   {"7", 1}};

constexpr ItemCheck kQde2Items[] = {
    {22, Fixed(-15), Fixed(115)},
    {23, Fixed(0), Fixed(20)},
    {24, Fixed(2), Fixed(1000)},
    kItem18ByOutputCode,
    {14, Fixed(0), OutputLimitTimes(3.2)},
    {15, Fixed(0), OutputLimitTimes(3.2), AlsoTest::kExceedsItem14},
    {13, Fixed(-15), Fixed(115)},
};
constexpr ItemCheck kQkd2Items[] = {
    {22, Fixed(-15), Fixed(115)},
    {23, Fixed(0), Fixed(20)},
    {24, Fixed(2), Fixed(1000)},
    kItem18ByOutputCode,
    {14, OutputLimitTimes(-3.2), OutputLimitTimes(3.2)},
    {15, OutputLimitTimes(-3.2), OutputLimitTimes(3.2), AlsoTest::kExceedsItem14},
    {13, Fixed(0), OutputLimitTimes(3.2)},
};
constexpr ItemCheck kQedl2Items[] = {
    {22, Fixed(-5), Fixed(105)},
    {23, Fixed(0), Fixed(20)},
    {24, Fixed(2), Fixed(1000)},
    {12, Fixed(0), OutputLimitTimes(2)},
    {13, Fixed(0), OutputLimitTimes(2)},
    {19, Fixed(-5), Fixed(5)},
    {20, Fixed(95), Fixed(105)},
};
constexpr ItemCheck kQekd2Items[] = {
    {22, Fixed(-5), Fixed(105)},
    {23, Fixed(0), Fixed(20)},
    {24, Fixed(2), Fixed(1000)},
    {12, OutputLimitTimes(-2), OutputLimitTimes(2)},
    {13, OutputLimitTimes(-2), OutputLimitTimes(2)},
    {19, Fixed(-5), Fixed(5)},
    {20, Fixed(95), Fixed(105)},
};
constexpr ItemCheck kQkj2Items[] = {
    {22, Fixed(-15), Fixed(115)},
    {23, Fixed(0), Fixed(20)},
    {24, Fixed(2), Fixed(1000)},
    {14, Fixed(-99999999), Fixed(99999999)},
    {15, Fixed(-99999999), Fixed(99999999), AlsoTest::kExceedsItem14},
};
constexpr ItemCheck kQhk2Items[] = {
    kItem18ByOutputCode,
    {12, Fixed(0), OutputLimitTimes(3.2)},
    {15, OutputLimitTimes(0.003), OutputLimitTimes(1)},
    {14, Fixed(0), InputLimitTimes(3.2)},
};
constexpr ItemCheck kQdk2Items[] = {
    {4, Fixed(1), Fixed(1000000)},
    {5, Fixed(1), Fixed(1000000)},
    {6, Fixed(0.5), Fixed(100000)},
    {7, Fixed(0.01), Fixed(100)},
};
constexpr ItemCheck kQdz3Items[] = {
    {5, Fixed(1), Fixed(1000000)},
    {6, Fixed(1), Fixed(1000000)},
    {7, Fixed(0.5), Fixed(100000)},
    {8, Fixed(0.01), Fixed(100)},
};
constexpr ItemCheck kQdj2Items[] = {
    {22, Fixed(-15), Fixed(115)},
    {24, Fixed(2), Fixed(1000)},
    {14, Fixed(0), Fixed(99999999)},
    {15, Fixed(0), Fixed(99999999), AlsoTest::kExceedsItem14},
};
constexpr ItemCheck kQwx2Items[] = {
    {22, Fixed(-15), Fixed(115)},
    {23, Fixed(0), Fixed(20)},
    {24, Fixed(2), Fixed(1000)},
    {26, Fixed(0.1), Fixed(100)},
    {12, Fixed(0), Fixed(100)},
    {13, Fixed(0), Fixed(100)},
    {9, Fixed(0), Fixed(10)},
    {10, Fixed(0), Fixed(10)},
    {8, Fixed(1), Fixed(30), AlsoTest::kExceedsItems09And10Together},
};

// A model's own rule: its items in order, the option tables its bounds read (by display name), and
// whether every judged value must be a number as a whole text.
struct ModelRule {
  std::string_view def_file;
  std::span<const ItemCheck> items;
  std::string_view output_table = "";
  std::string_view input_table = "";
  bool numeric_text = false;
};

constexpr ModelRule kModelRules[] = {
    {.def_file = "QDE2.def", .items = kQde2Items, .output_table = "$I11QDE"},
    {.def_file = "QKD2.def", .items = kQkd2Items, .output_table = "$I11QDE"},
    {.def_file = "QEDL2.def", .items = kQedl2Items, .output_table = "$I11QED", .numeric_text = true},
    {.def_file = "QEKD2.def", .items = kQekd2Items, .output_table = "$I11QED", .numeric_text = true},
    {.def_file = "QKJ2.def", .items = kQkj2Items},
    {.def_file = "QHK2.def", .items = kQhk2Items, .output_table = "$I11QHK2", .input_table = "$I13QHK2"},
    {.def_file = "QDK2.def", .items = kQdk2Items},
    {.def_file = "QDZ3.def", .items = kQdz3Items},
    {.def_file = "QDJ2.def", .items = kQdj2Items},
    {.def_file = "QWX2.def", .items = kQwx2Items},
};

constexpr int kInputRangeItem = 13;
constexpr int kScaleLowItem = 14;
constexpr int kMinimumOnItem = 9;
constexpr int kMinimumOffItem = 10;
constexpr int kCodeField = 0;
constexpr int kNameField = 1;
constexpr int kLimitField = 3;

// The numbers the model's bounds are multiples of, as the chosen output and input range give them;
// none where the choice is not in its table.
struct ChosenLimits {
  std::optional<double> output;
  std::optional<double> input;
  std::optional<double> item18;
};

// A field of the row of the option table whose display name is the item's value; none without a
// table, or when no row has that name.
std::optional<std::string> FieldOfChoice(const ScreenState& screen, std::string_view table_key, int item, int field) {
  if (table_key.empty()) return std::nullopt;
  const TextTable& table = screen.Definition.Option(table_key);
  const int row = FindOptionRow(table, screen.Image.Value(kItemGroup, item), kNameField);
  if (row < 0) return std::nullopt;
  return table.Cell(row, field);
}

std::optional<double> LimitOfChoice(const ScreenState& screen, std::string_view table_key, int item) {
  const std::optional<std::string> limit = FieldOfChoice(screen, table_key, item, kLimitField);
  if (!limit) return std::nullopt;
  return LeadingNumber(*limit);
}

std::optional<double> Item18LimitOfOutput(const ScreenState& screen, std::string_view table_key) {
  const std::optional<std::string> code = FieldOfChoice(screen, table_key, kOutputItem, kCodeField);
  const auto* limit = std::find_if(std::begin(kItem18Limits), std::end(kItem18Limits),
                                   [&](const CodeLimit& entry) { return code && entry.code == *code; });
  if (limit == std::end(kItem18Limits)) return std::nullopt;
  return limit->limit;
}

ChosenLimits LimitsOf(const ScreenState& screen, const ModelRule& rule) {
  return {LimitOfChoice(screen, rule.output_table, kOutputItem),
          LimitOfChoice(screen, rule.input_table, kInputRangeItem), Item18LimitOfOutput(screen, rule.output_table)};
}

std::optional<double> ValueOf(Bound bound, const ChosenLimits& limits) {
  std::optional<double> multiple;
  switch (bound.base) {
    case Base::kOne:
      multiple = 1;
      break;
    case Base::kOutputLimit:
      multiple = limits.output;
      break;
    case Base::kInputLimit:
      multiple = limits.input;
      break;
    case Base::kCodeLimit:
      multiple = limits.item18;
      break;
  }
  if (!multiple) return std::nullopt;
  return bound.factor * *multiple;
}

bool PassesAlsoTest(const ScreenState& screen, AlsoTest also, double number) {
  switch (also) {
    case AlsoTest::kNone:
      return true;
    case AlsoTest::kExceedsItem14:
      return number > ItemNumber(screen, kScaleLowItem);
    case AlsoTest::kExceedsItems09And10Together:
      return number > ItemNumber(screen, kMinimumOnItem) + ItemNumber(screen, kMinimumOffItem);
  }
  return true;
}

bool CheckItem(ScreenState& screen, const ItemCheck& check, const ModelRule& rule, const ChosenLimits& limits) {
  const std::string value = screen.Image.Value(kItemGroup, check.item);
  const std::optional<double> low = ValueOf(check.low, limits);
  const std::optional<double> high = ValueOf(check.high, limits);
  if (value.empty() || !low || !high) return true;
  const double read = ItemNumber(screen, check.item);
  const double number = check.whole_number ? RoundHalfEven(read) : read;
  const bool valid = (!rule.numeric_text || IsNumeric(value)) && IsInRange(*high, *low, number) &&
                     PassesAlsoTest(screen, check.also, number);
  PaintItem(screen, kItemGroup, check.item, valid);
  return valid;
}

}  // namespace

bool ValidateModelOwnItems(ScreenState& screen) {
  const auto* rule = std::find_if(std::begin(kModelRules), std::end(kModelRules),
                                  [&](const ModelRule& model) { return model.def_file == screen.DefFileName; });
  if (rule == std::end(kModelRules)) return true;
  const ChosenLimits limits = LimitsOf(screen, *rule);
  bool valid = true;
  for (const ItemCheck& check : rule->items) valid = CheckItem(screen, check, *rule, limits) && valid;
  return valid;
}

}  // namespace virdal::ThirdGenerationChecks
