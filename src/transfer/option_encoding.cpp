#include "transfer/option_encoding.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_sections.h"
#include "items/item_validation.h"
#include "transfer/option_rules.h"

namespace virdal {

namespace {

constexpr int kCodeField = 0;
constexpr int kDisplayField = 1;
// The range lists whose column OutputTableColumn can give; the value for none of them.
constexpr int kOutputTableColumns = 5;
// The column of the range lists that holds no output: its item is not sent.
constexpr int kNoOutputColumn = 0;
// The input kind (group 1 item 00), its row's field that names the section of its input types, and
// the sections it may name.
constexpr int kInputKindItem = 0;
constexpr int kInputKindSectionField = 2;
constexpr std::string_view kInputKindSections[] = {"$I10TC", "$I10DC", "$I10RTD", "$I10PM"};

// The code of the row whose display field holds the text; none when no row holds it.
std::optional<std::string> CodeOf(const TextTable& table, std::string_view text, int display_field) {
  const int row = FindOptionRow(table, text, display_field);
  if (row < 0) return std::nullopt;
  return table.Cell(row, kCodeField);
}

// The input-type section of the stored input kind; "" when its row names none of the kinds'.
std::string_view SectionOfInputKind(const ScreenState& screen, std::string_view kinds) {
  const TextTable& table = screen.Definition.Option(kinds);
  const std::string& kind = screen.Image.Value(kItemGroup, kInputKindItem);
  const std::string& named = table.Cell(FindOptionRow(table, kind, kDisplayField), kInputKindSectionField);
  const auto found = std::ranges::find(kInputKindSections, named);
  return found == std::end(kInputKindSections) ? std::string_view() : *found;
}

// The code by the rule: "" where the rule sends nothing (no output list, an input kind naming no
// section); none where the rule's table holds no row of that text.
std::optional<std::string> CodeByRule(const ScreenState& screen, const OptionRule& rule, std::string_view text) {
  const DefinitionData& definition = screen.Definition;
  switch (rule.source) {
    case OptionSource::kSection:
      return CodeOf(definition.Option(rule.section), text, rule.display_field);
    case OptionSource::kRangeList:
      return CodeOf(definition.I11Body, text, rule.display_field);
    case OptionSource::kRangeListOfInputType: {
      const int column = OutputTableColumn(screen);
      if (column == kNoOutputColumn) return std::string();
      return CodeOf(definition.I11Body, text, column);
    }
    case OptionSource::kSectionOfInputKind: {
      const std::string_view section = SectionOfInputKind(screen, rule.section);
      if (section.empty()) return std::string();
      return CodeOf(definition.Option(section), text, rule.display_field);
    }
    case OptionSource::kStoredValue:
      return std::string(text);
  }
  return std::string();
}

// The rule's code for the stored text; "" for a text that is not encoded at all (empty, "NEEDLESS"
// where the rule does not pass it, a key without a rule).
std::optional<std::string> LookUpCode(const ScreenState& screen, int group, int item, std::string_view item_key) {
  const std::string text = TrimBlanks(screen.Image.Value(group, item));
  if (text.empty()) return std::string();
  const OptionRule* rule = FindOptionRule(screen.id(), screen.DefFileName, item_key);
  if (!rule) return std::string();
  if (text == ReplyCodeDialect::kNotApplicable) return rule->passes_needless ? text : std::string();
  return CodeByRule(screen, *rule, text);
}

}  // namespace

std::string EncodeOptionValue(const ScreenState& screen, int group, int item, std::string_view item_key) {
  return LookUpCode(screen, group, item, item_key).value_or(std::string());
}

bool IsUnencodableOptionValue(const ScreenState& screen, int group, int item, std::string_view item_key) {
  return !LookUpCode(screen, group, item, item_key);
}

int OutputTableColumn(const ScreenState& screen) {
  const std::string& link = InputTypes(screen).Cell(
      FindInputTypeRow(screen, screen.Image.Value(kItemGroup, kInputTypeItem)), InputTypeField::kRangeKey);
  return std::min(RangeListTitled(screen, link), kOutputTableColumns);
}

}  // namespace virdal
