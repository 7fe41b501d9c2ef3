/*
 * Builds a screen's definition tables in the sizes its profile gives, empties them before another
 * file is read, and finds an option table by its key.
 */
#include "files/definition_data.h"

namespace virdal {

namespace {

constexpr int kI11Fields = 10;
constexpr int kI11BodyRows = 5;

TextTable I11Table(const DefinitionProfile& profile, int rows) {
  return profile.i11_title_and_body ? TextTable(rows, kI11Fields) : TextTable();
}

}  // namespace

DefinitionData::DefinitionData(const DefinitionProfile& profile)
    : Profile(profile),
      Data(profile.data_rows, kDefinitionFields),
      I11Title(I11Table(profile, 1)),
      I11Body(I11Table(profile, kI11BodyRows)),
      TabFlags(1, profile.tab_flag_count) {
  // emplace keeps the first table when a key comes twice, so a profile must list each key once.
  for (const OptionSectionSize& section : profile.option_sections)
    Options.emplace(section.key, TextTable(section.rows, section.fields, section.first_row));
}

const TextTable& DefinitionData::Option(std::string_view key) const {
  // The caller gets a reference, so the fallback has to outlive the call.
  static const TextTable kNone;
  const auto found = Options.find(key);
  return found == Options.end() ? kNone : found->second;
}

void ClearDefinitionTables(DefinitionData& data) {
  data.Data.Clear();
  for (auto& [key, table] : data.Options) table.Clear();
  data.I11Title.Clear();
  data.I11Body.Clear();
}

}  // namespace virdal
