#include "transfer/option_encoding.h"

#include <algorithm>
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

std::string CodeOf(const TextTable& table, std::string_view text, int display_field) {
  const int row = FindOptionRow(table, text, display_field);
  return row < 0 ? std::string() : table.Cell(row, kCodeField);
}

// The input-type section of the stored input kind; "" when its row names none of the kinds'.
std::string_view SectionOfInputKind(const ScreenState& screen, std::string_view kinds) {
  const TextTable& table = screen.Definition.Option(kinds);
  const std::string& kind = screen.Image.Value(kItemGroup, kInputKindItem);
  const std::string& named = table.Cell(FindOptionRow(table, kind, kDisplayField), kInputKindSectionField);
  const auto found = std::ranges::find(kInputKindSections, named);
  return found == std::end(kInputKindSections) ? std::string_view() : *found;
}

std::string CodeByRule(const ScreenState& screen, const OptionRule& rule, std::string_view text) {
  const DefinitionData& definition = screen.Definition;
  switch (rule.source) {
    case OptionSource::kSection:
      return CodeOf(definition.Option(rule.section), text, rule.display_field);
    case OptionSource::kRangeList:
      return CodeOf(definition.I11Body, text, rule.display_field);
    case OptionSource::kRangeListOfInputType: {
      const int column = OutputTableColumn(screen);
      return column == kNoOutputColumn ? std::string() : CodeOf(definition.I11Body, text, column);
    }
    case OptionSource::kSectionOfInputKind: {
      const std::string_view section = SectionOfInputKind(screen, rule.section);
      return section.empty() ? std::string() : CodeOf(definition.Option(section), text, rule.display_field);
    }
    case OptionSource::kStoredValue:
      return std::string(text);
  }
  return {};
}

}  // namespace

std::string EncodeOptionValue(const ScreenState& screen, int group, int item, std::string_view item_key) {
  const std::string text = TrimBlanks(screen.Image.Value(group, item));
  if (text.empty()) return {};
  const OptionRule* rule = FindOptionRule(screen.id(), screen.DefFileName, item_key);
  if (!rule) return {};
  if (rule->passes_needless && text == ReplyCodeDialect::kNotApplicable) return text;
  return CodeByRule(screen, *rule, text);
}

int OutputTableColumn(const ScreenState& screen) {
  const std::string& link = InputTypes(screen).Cell(
      FindInputTypeRow(screen, screen.Image.Value(kItemGroup, kInputTypeItem)), InputTypeField::kRangeKey);
  return std::min(RangeListTitled(screen, link), kOutputTableColumns);
}

}  // namespace virdal
