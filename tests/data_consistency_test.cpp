// Checks the model list and definition files that the build installs beside the program: the list
// names only models a screen can load, every file reads without a message on its screen, and each
// row names only controls the screen has, all on one tab, and only sections its file holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/application.h"
#include "common/eeprom/model_families.h"
#include "common/protocol/protocol_profile.h"
#include "common/screen_id.h"
#include "common/text/cp932.h"
#include "common/text/text_reader.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "common/texts/file_filters.h"
#include "files/definition_file.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "items/row_check_profile.h"
#include "items/row_checks.h"
#include "monitor/monitor_profile.h"
#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/screen_registry.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/shell_profile.h"
#include "support/open_fixture.h"
#include "support/scratch_folder.h"
#include "tables/sensor_table_list.h"
#include "transfer/default_values.h"
#include "transfer/definition_field.h"
#include "transfer/option_rules.h"
#include "transfer/send_list_profile.h"
#include "transfer/transfer_profile.h"
#include "transfer/upload_profile.h"

namespace virdal {
namespace data_consistency_test {

namespace fs = std::filesystem;

const fs::path kInstalledFolder{VIRDAL_BUILD_DIR};

struct ListedModel {
  int row;
  std::string display_name;
  std::string def_file;
  std::string family_tag;
};

ModelTable InstalledModelTable() {
  ModelTable table;
  TextReaderState reader;
  EXPECT_TRUE(ReadModelList(reader, ModelListPath(kInstalledFolder), table)) << "model list not installed";
  return table;
}

// Rows 1 on, up to the first empty row.
std::vector<ListedModel> ListedModels(const ModelTable& table) {
  std::vector<ListedModel> models;
  for (int row = 1; row < kModelRows && !table.DisplayName(row).empty(); ++row)
    models.push_back({row, table.DisplayName(row), table.DefFileName(row), table.FamilyTag(row)});
  return models;
}

bool IsDecimal(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ShownMessages(const HeadlessPlatform& headless) {
  std::string text;
  for (const ShownBox& box : headless.messages.Log()) text += "[" + box.title + "] " + box.prompt + "\n";
  return text;
}

// One line of a definition source, numbered from 1, and its fields split at every comma.
struct SourceLine {
  int number;
  std::string text;
  std::vector<std::string> fields;
};

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

std::vector<SourceLine> SourceLines(const std::string& text) {
  std::vector<SourceLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back({static_cast<int>(lines.size()) + 1, line, SplitFields(line)});
  }
  return lines;
}

// An installed definition file as UTF-8 text.
std::string InstalledText(const fs::path& path) { return Cp932ToUtf8(test_support::FileBytes(path)); }

// The installed definition file of a listed model.
fs::path InstalledDefinition(const ListedModel& model) {
  const std::optional<ScreenId> screen = ScreenForFamilyTag(model.family_tag);
  if (!screen) throw std::invalid_argument("unknown family tag " + model.family_tag);
  const std::optional<fs::path> path =
      BuildDefinitionFilePath(kInstalledFolder, DefinitionProfileOf(*screen), model.def_file);
  if (!path) throw std::invalid_argument("unsafe definition name " + model.def_file);
  return *path;
}

// The data lines of each section by key; "$I11Title" and "$I11Body" count as sections of their own,
// and the "$I11" container as a section without lines.
std::map<std::string, std::vector<SourceLine>> SectionsOf(const std::vector<SourceLine>& lines) {
  std::map<std::string, std::vector<SourceLine>> sections;
  std::string key;
  for (const SourceLine& line : lines) {
    if (line.text.starts_with('$')) {
      key = line.text;
      sections[key];
    } else if (!key.empty()) {
      sections[key].push_back(line);
    }
  }
  return sections;
}

// The tab page on which each element of the screen's control arrays stands, -1 for none.
class ControlPages {
 public:
  explicit ControlPages(ScreenId screen) : description_(DescribeScreen(screen)) {}

  bool Has(const std::string& name, int index) const { return description_.Contains(name, index); }

  int PageOf(const std::string& name, int index) const {
    for (const ControlDesign& design : description_.Designs()) {
      if (design.name != name || design.index != index) continue;
      if (design.tab_page >= 0 || design.container.empty()) return design.tab_page;
      return PageOf(design.container, design.container_index);
    }
    return -1;
  }

 private:
  const ScreenDescription& description_;
};

// The index columns of a definition row and the control array each one names.
struct IndexColumn {
  DefinitionColumn column;
  const char* control;
};
constexpr IndexColumn kIndexColumns[] = {
    {DefinitionColumn::kItemLabelIndex, "lbl_Item"}, {DefinitionColumn::kTitleIndex, "Label"},
    {DefinitionColumn::kTextIndex, "Text"},          {DefinitionColumn::kComboIndex, "Combo"},
    {DefinitionColumn::kFrameIndex, "Frame"},        {DefinitionColumn::kUnitLabelIndex, "lbl_unit"},
    {DefinitionColumn::kUnitComboIndex, "cbo_unit"},
};

// The columns that name an option section of the file.
constexpr DefinitionColumn kSectionColumns[] = {DefinitionColumn::kOptionKey, DefinitionColumn::kUnitOptionKey};

// The fields of "$I11Title" and the field of an "$I10" row that names the type's range list.
constexpr size_t kI11Fields = 10;
constexpr size_t kRangeKeyField = 7;

// The first-generation models whose input types choose among the range lists of "$I11".
bool HasRangeLists(ScreenId screen, const std::string& def_file) {
  return screen == ScreenId::QyConfig && (def_file == "QHY.def" || def_file == "QN.def" || def_file.starts_with("QHW"));
}

// The first five "$I11Title" titles: an input type linked to title c (1 to 4) has its output texts
// in body field c.
constexpr size_t kLinkedTitles = 5;

// What a definition source gets wrong against its screen, beyond what the reader reports: each
// problem names the file and the line.
class DefinitionChecker {
 public:
  DefinitionChecker(ScreenId screen, std::string file, const std::vector<SourceLine>& lines)
      : screen_(screen),
        profile_(DefinitionProfileOf(screen)),
        file_(std::move(file)),
        sections_(SectionsOf(lines)),
        pages_(screen) {}

  std::vector<std::string> Problems() {
    for (const SourceLine& line : Section("$Data")) CheckDataRow(line);
    if (HasRangeLists(screen_, file_)) CheckRangeListKeys();
    CheckSendSlots();
    CheckDisplayTextsUnique();
    CheckCompactTypeSections();
    return problems_;
  }

 private:
  const std::vector<SourceLine>& Section(const std::string& key) const {
    static const std::vector<SourceLine> kNone;
    const auto found = sections_.find(key);
    return found == sections_.end() ? kNone : found->second;
  }

  bool HasSection(const std::string& key) const {
    if (profile_.i11_title_and_body && key == "$I11")
      return sections_.contains("$I11Title") && sections_.contains("$I11Body");
    if (key == "$I10" && !sections_.contains(key) && sections_.contains("$I00")) return HasInputKindSections();
    return sections_.contains(key);
  }

  // On the screens whose input types go by the input kind, "$I10" stands for the section each kind
  // names.
  bool HasInputKindSections() const {
    for (const SourceLine& kind : Section("$I00"))
      if (kind.fields.size() < 3 || !sections_.contains(kind.fields[2])) return false;
    return !Section("$I00").empty();
  }

  const std::string& Field(const SourceLine& line, DefinitionColumn column) const {
    static const std::string kEmpty;
    const int field = ColumnIndex(profile_.layout, column);
    return field >= 0 && field < static_cast<int>(line.fields.size()) ? line.fields[field] : kEmpty;
  }

  void Report(const SourceLine& line, const std::string& problem) {
    problems_.push_back(file_ + ":" + std::to_string(line.number) + ": " + problem);
  }

  // A row's group lies in the screen's value image, its item is two digits with an optional
  // qualifier, every index it names is a control of the screen, all on one tab page, and every
  // section it names is in the file.
  void CheckDataRow(const SourceLine& line) {
    const std::string& group = Field(line, DefinitionColumn::kGroup);
    const std::string& item = Field(line, DefinitionColumn::kItem);
    if (group.empty() && item.empty()) return;
    if (!IsDecimal(group) || group.size() != 2 || std::stoi(group) >= profile_.image_groups)
      Report(line, "group \"" + group + "\"");
    if (item.size() < 2 || !IsDecimal(item.substr(0, 2)) || (item.size() > 2 && item[2] != '_'))
      Report(line, "item \"" + item + "\"");
    std::set<int> pages;
    for (const IndexColumn& index : kIndexColumns) {
      const std::string& text = Field(line, index.column);
      if (text.empty()) continue;
      const std::string control = std::string(index.control) + "(" + text + ")";
      if (!IsDecimal(text) || !pages_.Has(index.control, std::stoi(text))) {
        Report(line, "names " + control + ", which the screen lacks");
        continue;
      }
      pages.insert(pages_.PageOf(index.control, std::stoi(text)));
    }
    if (pages.size() > 1) Report(line, "names controls on more than one tab");
    for (DefinitionColumn column : kSectionColumns) {
      const std::string& key = Field(line, column);
      if (!key.empty() && !HasSection(key)) Report(line, "names section " + key + ", which the file lacks");
    }
  }

  // The compact first generation's DOWNLOAD looks its types up in "$I10" and "$I11"; on a
  // thermocouple or RTD model a standard type's code is the number of its table, written as a plain
  // integer, and the user's own type has a code that names no standard table.
  void CheckCompactTypeSections() {
    if (screen_ != ScreenId::g2QyConfig) return;
    for (const char* key : {"$I10", "$I11"})
      if (!HasSection(key)) problems_.push_back(file_ + ": no section " + key);
    const HeadFamily family = FamilyOfHead(fs::path(file_).stem().string());
    if (family != HeadFamily::kThermocouple && family != HeadFamily::kRtd) return;
    const SensorKind kind = family == HeadFamily::kRtd ? SensorKind::kRtd : SensorKind::kThermocouple;
    for (const SourceLine& line : Section("$I10")) {
      const std::string code = line.fields.empty() ? "" : line.fields[0];
      const std::string text = line.fields.size() > 1 ? line.fields[1] : "";
      const bool plain = IsDecimal(code) && (code.size() == 1 || code.front() != '0');
      const SensorTableEntry* table = plain ? FindSensorTable(kind, std::stoi(code)) : nullptr;
      if (!plain) {
        Report(line, "input type code \"" + code + "\" is no plain number");
      } else if (text == "User's Define") {
        if (table) Report(line, "the user's type names standard table " + code);
      } else if (!table || TableOfType(kind, text) != table->number) {
        Report(line, "type \"" + text + "\" does not have table number " + code);
      }
    }
  }

  // The standard table number of a type name of the compact first generation, -1 for none.
  static int TableOfType(SensorKind kind, const std::string& text) {
    static const std::map<std::string, int> kRtdTables = {{"JPt100", 0}, {"Pt100(1989)", 1}, {"Pt100", 2},
                                                          {"Pt50", 3},   {"Ni508.4", 4},     {"Pt1000", 5},
                                                          {"Ni100", 6},  {"Cu10", 7}};
    if (kind == SensorKind::kRtd) return kRtdTables.contains(text) ? kRtdTables.at(text) : -1;
    for (const SensorTableEntry& table : kSensorTables)
      if (table.kind == kind && table.file_name.starts_with("TC_Type" + text + "_")) return table.number;
    return -1;
  }

  // Every input type with a code names its range list by a title of "$I11Title".
  void CheckRangeListKeys() {
    std::vector<std::string> title(kI11Fields);
    for (const SourceLine& line : Section("$I11Title"))
      std::copy_n(line.fields.begin(), std::min(line.fields.size(), title.size()), title.begin());
    for (const SourceLine& line : Section("$I10")) {
      if (line.fields[0].empty()) continue;
      const std::string key = line.fields.size() > kRangeKeyField ? line.fields[kRangeKeyField] : "";
      if (std::find(title.begin(), title.end(), key) == title.end())
        Report(line, "$I10 key \"" + key + "\" is no $I11Title title");
    }
  }

  // Every sent row lies in the send list and has a slot of its own: a later row in the same slot
  // would send its value under the first one's key. The tag row of the screens that always send
  // their tag first takes slot 0 whatever its slot field says.
  void CheckSendSlots() {
    const SendListProfile& send = SendListProfileOf(screen_);
    std::map<long long, int> taken;
    for (const SourceLine& line : Section("$Data")) {
      const bool tag = !send.tag_key.empty() && Field(line, DefinitionColumn::kItem) == send.tag_key;
      const std::string& text = Field(line, DefinitionColumn::kSendSlot);
      if (!tag && text.empty()) continue;
      const long long slot = tag ? 0 : IsDecimal(text) ? std::stoll(text) : -1;
      if (slot < 0 || slot >= send.slots) {
        Report(line, "slot \"" + text + "\" outside the send list");
        continue;
      }
      const auto [first, fresh] = taken.emplace(slot, line.number);
      if (!fresh) Report(line, "slot " + std::to_string(slot) + " taken by line " + std::to_string(first->second));
    }
  }

  // The display texts that DOWNLOAD looks its codes up by, for the rows of this file: the fields its
  // option rules search, by section.
  std::set<std::pair<std::string, size_t>> SearchedDisplayFields() const {
    std::set<std::pair<std::string, size_t>> fields;
    for (const SourceLine& line : Section("$Data")) {
      const OptionRule* rule = FindOptionRule(screen_, file_, Field(line, DefinitionColumn::kItem));
      if (!rule) continue;
      const auto field = static_cast<size_t>(rule->display_field);
      switch (rule->source) {
        case OptionSource::kSection: fields.emplace(rule->section, field); break;
        case OptionSource::kRangeList: fields.emplace("$I11Body", field); break;
        case OptionSource::kRangeListOfInputType:
          for (size_t column : LinkedRangeColumns()) fields.emplace("$I11Body", column);
          break;
        case OptionSource::kSectionOfInputKind:
          for (const SourceLine& kind : Section(std::string(rule->section)))
            if (kind.fields.size() > 2) fields.emplace(kind.fields[2], 1);
          break;
        case OptionSource::kStoredValue: break;
      }
    }
    return fields;
  }

  // The "$I11Body" fields of the range lists the file's input types link to.
  std::set<size_t> LinkedRangeColumns() const {
    std::vector<std::string> titles;
    for (const SourceLine& line : Section("$I11Title")) titles = line.fields;
    titles.resize(kLinkedTitles);
    std::set<size_t> columns;
    for (const SourceLine& line : Section("$I10")) {
      const std::string link = line.fields.size() > kRangeKeyField ? line.fields[kRangeKeyField] : "";
      const size_t column = std::find(titles.begin(), titles.end(), link) - titles.begin();
      if (column > 0 && column < kLinkedTitles) columns.insert(column);
    }
    return columns;
  }

  // A display text that two rows of a section hold would give the second row's choice the first
  // one's code.
  void CheckDisplayTextsUnique() {
    for (const auto& [key, field] : SearchedDisplayFields()) {
      std::set<std::string> seen;
      for (const SourceLine& line : Section(key)) {
        const std::string text = field < line.fields.size() ? line.fields[field] : "";
        if (!text.empty() && !seen.insert(text).second)
          Report(line, key + " field " + std::to_string(field) + " repeats \"" + text + "\"");
      }
    }
  }

  ScreenId screen_;
  const DefinitionProfile& profile_;
  std::string file_;
  std::map<std::string, std::vector<SourceLine>> sections_;
  ControlPages pages_;
  std::vector<std::string> problems_;
};

// Every default of a row whose item key names option groups of the screen is a button of each.
void ExpectDefaultsNameButtons(const ConfigScreen& screen) {
  const DefinitionData& definition = screen.Definition;
  const DefinitionLayout layout = definition.Profile.layout;
  for (int row = NextRowWithDefault(screen, -1); row != -1; row = NextRowWithDefault(screen, row)) {
    const std::string& key = definition.Data.Cell(row, ColumnIndex(layout, DefinitionColumn::kItem));
    const std::string& text = definition.Data.Cell(row, ColumnIndex(layout, DefinitionColumn::kDefault));
    const std::optional<long long> index = LeadingInteger(text);
    for (const DefaultOptionGroup& entry : TransferProfileOf(screen.id()).default_options) {
      if (entry.key != key) continue;
      EXPECT_TRUE(index && screen.Has(std::string(entry.group), static_cast<int>(*index)))
          << "row " << row << " key " << key << ": default \"" << text << "\" is no button of " << entry.group;
    }
  }
}

// On a prompt-dialect screen the device must name an item with a known name before it is read or
// written: every row that UPLOAD reads or DOWNLOAD writes has a device item name, unless UPLOAD
// takes the item's name as its value.
void ExpectReadAndWrittenRowsNamed(const ConfigScreen& screen) {
  if (ProtocolProfileOf(screen.id()).dialect != Dialect::TextPrompt) return;
  const DefinitionData& definition = screen.Definition;
  const auto field = [&](int row, DefinitionColumn column) { return DefinitionField(definition, row, column); };
  for (int row = 0; row < definition.Data.rows(); ++row) {
    const bool read = field(row, DefinitionColumn::kUpload) == "Y";
    const bool written = field(row, DefinitionColumn::kDownloadCondition) == "Y";
    if (!read && !written) continue;
    bool named_by_device = false;
    for (const SpecialItem& special : UploadProfileOf(screen.id()).special_items)
      named_by_device = named_by_device || (special.read == SpecialRead::kNameAtSelection &&
                                            special.group == field(row, DefinitionColumn::kGroup) &&
                                            special.item == field(row, DefinitionColumn::kItem));
    EXPECT_TRUE(named_by_device || !field(row, DefinitionColumn::kDeviceItemName).empty())
        << "row " << row << " (" << field(row, DefinitionColumn::kGroup) << "/" << field(row, DefinitionColumn::kItem)
        << ") is read or written without a device item name";
  }
}

TEST(DataConsistencyTest, ModelListNamesEveryModelOnceWithAKnownFamily) {
  const ModelTable table = InstalledModelTable();
  ASSERT_FALSE(table.DisplayName(0).empty()) << "row 0 shows the prompt to choose a model";
  EXPECT_FALSE(ScreenForFamilyTag(table.FamilyTag(0))) << "row 0 stands for no model";

  const std::vector<ListedModel> models = ListedModels(table);
  ASSERT_FALSE(models.empty());
  for (int row = static_cast<int>(models.size()) + 1; row < kModelRows; ++row)
    EXPECT_EQ(table.DisplayName(row) + table.DefFileName(row) + table.FamilyTag(row), "")
        << "row " << row << " follows an empty row";

  std::set<std::string> display_names = {table.DisplayName(0)};
  std::set<std::string> def_files;
  int universal_rows = 0;
  for (const ListedModel& model : models) {
    SCOPED_TRACE("row " + std::to_string(model.row) + " " + model.display_name);
    EXPECT_TRUE(display_names.insert(model.display_name).second) << "display name listed twice";
    EXPECT_TRUE(def_files.insert(model.def_file).second) << "definition file listed twice";
    EXPECT_TRUE(ScreenForFamilyTag(model.family_tag)) << "unknown family tag \"" << model.family_tag << "\"";
    EXPECT_TRUE(model.def_file.ends_with(".def") && IsSafeDefinitionName(model.def_file)) << model.def_file;
    // The universal screen's own configuration files name its fixed file, which its OPEN takes as
    // a file of no listed model; listing it would make that screen refuse its own files.
    EXPECT_NE(model.def_file, DefinitionProfileOf(ScreenId::UnivConfig).fixed_file);
    if (ScreenForFamilyTag(model.family_tag) == ScreenId::UnivConfig) ++universal_rows;
  }
  EXPECT_EQ(universal_rows, 1);
}

TEST(DataConsistencyTest, EveryListedFileIsInstalledUnderItsExactName) {
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const std::optional<ScreenId> screen = ScreenForFamilyTag(model.family_tag);
    if (!screen) continue;
    const DefinitionProfile& profile = DefinitionProfileOf(*screen);
    const std::optional<fs::path> path = BuildDefinitionFilePath(kInstalledFolder, profile, model.def_file);
    ASSERT_TRUE(path.has_value()) << model.def_file;
    const std::string name = path->filename().string();
    bool found = false;
    if (fs::is_directory(path->parent_path()))
      for (const fs::directory_entry& entry : fs::directory_iterator(path->parent_path()))
        found = found || entry.path().filename().string() == name;
    EXPECT_TRUE(found) << "row " << model.row << ": no file named exactly " << name << " in " << profile.folder;
  }
}

// A definition source that no row lists is a misspelt or forgotten model. Looked for among the
// sources, since the build folder keeps files installed under an earlier name; the pictures beside
// them are no definitions.
TEST(DataConsistencyTest, EveryDefinitionSourceIsListedUnderItsFamilysFolder) {
  const std::vector<ListedModel> models = ListedModels(InstalledModelTable());
  const fs::path sources = fs::path(VIRDAL_SOURCE_DIR) / "data";
  for (const ScreenIdentity& screen : kScreens) {
    const DefinitionProfile& profile = DefinitionProfileOf(screen.id);
    std::set<std::string> expected;
    if (!profile.fixed_file.empty()) {
      expected.insert(std::string(profile.fixed_file));
    } else {
      for (const ListedModel& model : models)
        if (model.family_tag == screen.family_tag) expected.insert(model.def_file);
    }
    std::set<std::string> present;
    const fs::path folder = sources / profile.folder;
    if (fs::is_directory(folder))
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".def") present.insert(entry.path().filename().string());
    EXPECT_EQ(present, expected) << screen.name << ": files in data/" << profile.folder;
  }
}

// What the reader tolerates silently (a last line that is no accepted key, a section longer than
// its table when it ends the file, extra fields) is an authoring error here: each key must be one
// the screen accepts, each section must fit its table and the file must end with "$End".
void ExpectFileFitsScreen(const fs::path& path, const DefinitionProfile& profile) {
  const std::string bytes = test_support::FileBytes(path);
  ASSERT_TRUE(bytes.ends_with("\r\n")) << path << ": installed with CR LF line ends";

  struct Section {
    int rows = 0;
    int fields = 0;
    bool line_section = false;
  };
  std::optional<Section> section;
  std::string key;
  int data_lines = 0;
  bool inside_i11 = false;
  bool ended = false;
  for (const SourceLine& line : SourceLines(Cp932ToUtf8(bytes))) {
    SCOPED_TRACE(path.filename().string() + ":" + std::to_string(line.number));
    ASSERT_FALSE(ended) << "lines after $End";
    if (line.text.starts_with('$')) {
      key = line.text;
      data_lines = 0;
      section.reset();
      if (key == "$End") {
        ended = true;
      } else if (key == "$Data") {
        section = Section{profile.data_rows, kDefinitionFields};
      } else if (key == "$SSTab") {
        EXPECT_TRUE(profile.tab_flags_from_file) << "the screen takes no $SSTab";
        section = Section{1, profile.tab_flag_count, true};
      } else if (profile.i11_title_and_body && key == "$I11") {
        inside_i11 = true;
        continue;
      } else if (inside_i11 && key == "$I11Title") {
        section = Section{1, static_cast<int>(kI11Fields), true};
        continue;
      } else if (inside_i11 && key == "$I11Body") {
        section = Section{5, static_cast<int>(kI11Fields)};
        continue;
      } else {
        const auto option = std::find_if(profile.option_sections.begin(), profile.option_sections.end(),
                                         [&](const OptionSectionSize& size) { return size.key == key; });
        EXPECT_NE(option, profile.option_sections.end()) << "the screen takes no " << key;
        if (option != profile.option_sections.end()) section = Section{option->rows, option->fields};
      }
      inside_i11 = false;
      continue;
    }
    ASSERT_TRUE(section.has_value()) << "data line outside a section: " << line.text;
    ++data_lines;
    const int fields = static_cast<int>(line.fields.size());
    EXPECT_LE(data_lines, section->rows) << key << " has more lines than its table";
    if (section->line_section) {
      EXPECT_EQ(fields, section->fields) << key << ": " << line.text;
    } else {
      EXPECT_LE(fields, section->fields) << key << ": " << line.text;
    }
    if (key == "$SSTab") {
      for (const std::string& flag : line.fields)
        EXPECT_TRUE(flag == "True" || flag == "False") << "tab flag \"" << flag << "\"";
    }
  }
  EXPECT_TRUE(ended) << path << " ends with $End";
}

TEST(DataConsistencyTest, EveryDefinitionFileUsesOnlyItsScreensKeysAndSizes) {
  for (const ListedModel& model : ListedModels(InstalledModelTable()))
    ExpectFileFitsScreen(InstalledDefinition(model), DefinitionProfileOf(*ScreenForFamilyTag(model.family_tag)));
}

TEST(DataConsistencyTest, EveryDefinitionRowFitsItsScreenAndNamesSectionsOfItsFile) {
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const std::vector<SourceLine> lines = SourceLines(InstalledText(InstalledDefinition(model)));
    DefinitionChecker checker(*ScreenForFamilyTag(model.family_tag), model.def_file, lines);
    EXPECT_EQ(checker.Problems(), std::vector<std::string>{});
  }
}

// The checks find what the reader passes silently: a section no row can fill from, a control the
// screen lacks, a row split over two tabs and an input type whose range list has no title.
TEST(DataConsistencyTest, CheckerNamesFileAndLineOfEachProblem) {
  const std::vector<SourceLine> lines = SourceLines(
      "$Data\n"
      "01,10,2,10,Y,Y,4,入力種類,Input type,,0,$I10,,,,,,,,$I10,Y,,,1,,\n"
      "01,11,3,11,Y,Y,5,入力レンジ,Input range,,1,$I11,,,,,,,,N,$I10_CNECTI11,,,2,,\n"
      "01,23,14,23,Y,Y,1,フィルタ種類,Filter type,,2,$I23,,,,,,,,N,Y,,,3,,\n"
      "01,14,4,14,Y,Y,6,入力スケール 0%,Input scale 0%,44,,,,0,,$I10,,,,N,Y,,IZ:,4,,\n"
      "01,15,5,15,Y,Y,7,入力スケール 100%,Input scale 100%,11,,,,1,,$I10,,,,N,Y,,IS:,5,,\n"
      "$I10\n"
      "1,DC-1: mV,,,,N,Y,VOLTAGE,mV\n"
      "2,DC-2: mA,,,,N,Y,AMPERE,mA\n"
      "$I11\n"
      "$I11Title\n"
      ",CURRENT,VOLTAGE,,,,,,,\n"
      "$I11Body\n"
      "0,0-1mA,0-10mV\n"
      "$End\n");
  DefinitionChecker checker(ScreenId::QyConfig, "QN.def", lines);
  EXPECT_EQ(checker.Problems(), (std::vector<std::string>{
                                    "QN.def:4: names section $I23, which the file lacks",
                                    "QN.def:5: names Text(44), which the screen lacks",
                                    "QN.def:6: names controls on more than one tab",
                                    "QN.def:9: $I10 key \"AMPERE\" is no $I11Title title",
                                }));
}

// On a thermocouple or RTD model of the compact first generation a type's code picks the table its
// DOWNLOAD writes into the device.
TEST(DataConsistencyTest, CheckerRefusesTypeCodesThatPickAnotherSensorTable) {
  const std::vector<SourceLine> lines = SourceLines(
      "$Data\n"
      "$I10\n"
      "0,JPt100,-200,500,20,,J,0,Y,\n"
      "2,Pt100(1989),-200,850,20,,P,0,Y,\n"
      "03,Pt50,-200,649,20,,H,0,Y,\n"
      "7,User's Define,-200,850,20,,X,0,Y,\n"
      "$I11\n"
      "0,DC 4-20mA,4,20,1.6,mA,A\n"
      "$End\n");
  DefinitionChecker checker(ScreenId::g2QyConfig, "G2YR.def", lines);
  EXPECT_EQ(checker.Problems(), (std::vector<std::string>{
                                    "G2YR.def:4: type \"Pt100(1989)\" does not have table number 2",
                                    "G2YR.def:5: input type code \"03\" is no plain number",
                                    "G2YR.def:6: the user's type names standard table 7",
                                }));
}

std::string FieldOf(const SourceLine& line, std::size_t field) {
  return field < line.fields.size() ? line.fields[field] : "";
}

std::set<std::string> ColumnOf(const std::vector<SourceLine>& lines, std::size_t field) {
  std::set<std::string> column;
  for (const SourceLine& line : lines) column.insert(FieldOf(line, field));
  return column;
}

// The universal input's one definition file holds the rows, types and choices its screen, its
// transfers and its checks read.
TEST(DataConsistencyTest, TheUniversalInputDefinitionHoldsWhatItsScreenReads) {
  const DefinitionProfile& profile = DefinitionProfileOf(ScreenId::UnivConfig);
  const auto sections =
      SectionsOf(SourceLines(InstalledText(kInstalledFolder / profile.folder / profile.fixed_file)));
  const auto section = [&](const std::string& key) {
    const auto found = sections.find(key);
    return found == sections.end() ? std::vector<SourceLine>{} : found->second;
  };

  // The rows: row 0 the ROM version, then one row per item, by item key.
  const std::vector<SourceLine> rows = section("$Data");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(FieldOf(rows[0], 0) + "/" + FieldOf(rows[0], 1), "00/99");
  std::map<std::string, SourceLine> by_item;
  for (std::size_t at = 1; at < rows.size(); ++at) {
    EXPECT_EQ(FieldOf(rows[at], 0), "01") << rows[at].text;
    EXPECT_TRUE(by_item.emplace(FieldOf(rows[at], 1), rows[at]).second) << "item twice: " << rows[at].text;
  }
  std::set<std::string> items;
  for (const auto& [item, line] : by_item) items.insert(item);
  EXPECT_EQ(items, (std::set<std::string>{"02", "03_mon", "03_set", "04", "05", "06", "07", "10", "11", "12",
                                          "13", "14", "15", "19", "20", "21", "23", "24", "25", "26", "27",
                                          "28", "29", "30", "31", "34", "35", "38", "39", "80", "81", "82",
                                          "83", "84", "85"}));
  const auto field_of_item = [&](const std::string& item, std::size_t field) {
    return by_item.contains(item) ? FieldOf(by_item.at(item), field) : "(no row)";
  };
  constexpr std::size_t kUnitColumn = 14, kCheckColumn = 20, kSlotColumn = 23;
  for (const char* item : {"14", "15"}) EXPECT_EQ(field_of_item(item, kUnitColumn), "$in") << item;
  for (const char* item : {"12", "13"}) EXPECT_EQ(field_of_item(item, kUnitColumn), "$ou") << item;
  for (const char* item : {"26", "27"}) EXPECT_EQ(field_of_item(item, kUnitColumn), "$inA1") << item;
  for (const char* item : {"29", "30"}) EXPECT_EQ(field_of_item(item, kUnitColumn), "$inA2") << item;
  for (const char* item : {"02", "12", "13", "14", "15", "19", "20", "26", "27", "29", "30", "80", "81", "82", "83"})
    EXPECT_EQ(field_of_item(item, kCheckColumn), "Y") << "CHECK judges item " << item;
  // DOWNLOAD's alarm tolerance names these slots.
  const std::pair<const char*, const char*> kSlots[] = {{"26", "18"}, {"27", "19"}, {"29", "23"}, {"30", "24"}};
  for (const auto& [item, slot] : kSlots) EXPECT_EQ(field_of_item(item, kSlotColumn), slot) << item;
  std::set<std::string> slots;
  for (const SourceLine& row : rows) {
    const std::string slot = FieldOf(row, kSlotColumn);
    if (slot.empty()) continue;
    EXPECT_TRUE(IsDecimal(slot) && std::stoi(slot) <= 36 && slots.insert(slot).second) << "slot " << row.text;
  }
  // The build labels an alarm's values with the setpoint unit its group shows by then.
  const auto row_number = [&](const std::string& item) { return by_item.contains(item) ? by_item.at(item).number : 0; };
  for (const char* item : {"26", "27"}) EXPECT_LT(row_number("38"), row_number(item)) << item;
  for (const char* item : {"29", "30"}) EXPECT_LT(row_number("39"), row_number(item)) << item;

  // The input types: every class, every code the wiring pictures know, every list mark and mode.
  const std::vector<SourceLine> inputs = section("$I10");
  EXPECT_EQ(inputs.size(), 25u);
  std::set<std::string> codes = ColumnOf(inputs, 0);
  EXPECT_EQ(codes, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "99", "11", "12", "13",
                                          "14", "15", "16", "17", "18", "31", "32", "98", "41", "51", "97"}));
  const std::set<std::string> names = ColumnOf(inputs, 1);
  EXPECT_TRUE(names.contains("mV-Z:") && names.contains("mV-0:"));
  const std::set<std::string> marks = ColumnOf(inputs, 7);
  EXPECT_EQ(marks, (std::set<std::string>{"Y", "N", ""}));
  EXPECT_EQ(ColumnOf(inputs, 8), (std::set<std::string>{"N", "L", "T", "R"}));
  bool thermocouple_from_minus_200 = false;
  for (const SourceLine& type : inputs) {
    SCOPED_TRACE(type.text);
    const std::string name = FieldOf(type, 1);
    EXPECT_TRUE(name.starts_with("Tc-") || name.starts_with("RB") || name.starts_with("mV-") || name.starts_with("POT"));
    for (std::size_t field : {2u, 3u, 4u}) EXPECT_TRUE(IsNumeric(FieldOf(type, field))) << "field " << field;
    EXPECT_EQ(FieldOf(type, 5).empty(), !name.starts_with("mV-")) << "the unit of the millivolt types";
    thermocouple_from_minus_200 = thermocouple_from_minus_200 || (name.starts_with("Tc-") && FieldOf(type, 2) == "-200");
  }
  EXPECT_TRUE(thermocouple_from_minus_200);

  const std::vector<SourceLine> outputs = section("$I11");
  EXPECT_EQ(ColumnOf(outputs, 0), (std::set<std::string>{"11", "12", "13", "14", "15", "16", "17", "18"}));
  EXPECT_TRUE(ColumnOf(outputs, 1).contains("mV-0:"));
  for (const SourceLine& type : outputs) {
    for (std::size_t field : {2u, 3u, 4u}) EXPECT_TRUE(IsNumeric(FieldOf(type, field))) << type.text;
    EXPECT_FALSE(FieldOf(type, 5).empty()) << type.text;
  }

  // The captions the option groups show and the values DOWNLOAD's tolerance compares.
  const auto captions = [&](const std::string& key) {
    std::vector<std::string> texts;
    for (const SourceLine& line : section(key)) texts.push_back(FieldOf(line, 2));
    return texts;
  };
  EXPECT_EQ(captions("$I21"), (std::vector<std::string>{"deg C", "deg F", "K"}));
  for (const auto& [key, engineering] : {std::pair{"$I38", "AL1SET REAL"}, std::pair{"$I39", "AL2SET REAL"}}) {
    EXPECT_EQ(captions(key), (std::vector<std::string>{"%", "Engineering"})) << key;
    EXPECT_EQ(section(key).size() > 1 ? FieldOf(section(key)[1], 1) : "", engineering) << key;
  }
}

// What the families' UPLOAD steps read in the installed definitions: the input kinds of the
// universal compact model and the rows they take off the screen, the micro temperature models'
// type ranges and units, the counters' direction texts and the items converted.
class InstalledDefinitions {
 public:
  InstalledDefinitions() { headless_.messages.AcceptOkBoxes(true); }

  DefinitionData Read(ScreenId screen, const std::string& def_file) {
    DefinitionData data(DefinitionProfileOf(screen));
    ReadDefinitionFile(app_, def_file, data);
    EXPECT_TRUE(headless_.messages.Log().empty()) << def_file << ": " << ShownMessages(headless_);
    return data;
  }

 private:
  HeadlessPlatform headless_;
  Application app_{headless_.platform, kInstalledFolder};
};

const std::string& FieldOfItem(const DefinitionData& data, const std::string& item, DefinitionColumn column) {
  const int row = FindDataRowByColumn(data.Data, item, ColumnIndex(data.Profile.layout, DefinitionColumn::kItem));
  return DefinitionField(data, row, column);
}

TEST(DataConsistencyTest, TheFamiliesUploadStepsFindWhatTheyRead) {
  InstalledDefinitions installed;

  const DefinitionData universal = installed.Read(ScreenId::g2UnivConfig, "G2YU.def");
  const TextTable& kinds = universal.Option("$I00");
  std::set<std::string> kind_sections;
  for (int row = 0; row < kinds.rows(); ++row) {
    EXPECT_FALSE(kinds.Cell(row, 1).empty()) << "$I00 row " << row;
    kind_sections.insert(kinds.Cell(row, 2));
  }
  EXPECT_EQ(kind_sections, (std::set<std::string>{"$I10DC", "$I10TC", "$I10RTD", "$I10PM"}));
  for (const char* item : {"21", "23", "24", "25"}) {
    EXPECT_FALSE(FieldOfItem(universal, item, DefinitionColumn::kFrameIndex).empty()) << item;
    EXPECT_EQ(FieldOfItem(universal, item, DefinitionColumn::kDownloadCondition), "Y") << item;
  }
  EXPECT_FALSE(FieldOfItem(universal, "24", DefinitionColumn::kItemLabelIndex).empty());
  for (DefinitionColumn column : {DefinitionColumn::kTextIndex, DefinitionColumn::kUnitLabelIndex,
                                  DefinitionColumn::kItemLabelIndex, DefinitionColumn::kTitleIndex})
    EXPECT_FALSE(FieldOfItem(universal, "07", column).empty()) << "07, column " << static_cast<int>(column);

  for (const char* model : {"G8YT2.def", "G8YR2.def"}) {
    SCOPED_TRACE(model);
    const DefinitionData micro = installed.Read(ScreenId::g8QyConfig, model);
    const TextTable& types = micro.Option("$I10");
    EXPECT_FALSE(types.Cell(0, 1).empty());
    for (int row = 0; row < types.rows(); ++row) {
      if (types.Cell(row, 1).empty()) continue;
      EXPECT_TRUE(IsNumeric(types.Cell(row, 2)) && IsNumeric(types.Cell(row, 3))) << "$I10 row " << row;
    }
    const TextTable& units = micro.Option("$I21");
    std::set<std::string> unit_names;
    for (int row = 0; row < units.rows(); ++row)
      if (!units.Cell(row, 1).empty()) unit_names.insert(units.Cell(row, 2));
    EXPECT_EQ(unit_names, (std::set<std::string>{"deg C", "deg F", "K"}));
  }

  const std::map<std::string, std::vector<std::string>> converted = {{"QDK2.def", {"06", "07", "09"}},
                                                                     {"QDZ3.def", {"07", "08", "10"}}};
  for (const auto& [model, items] : converted) {
    SCOPED_TRACE(model);
    const DefinitionData counter = installed.Read(ScreenId::QyConfig_V3, model);
    const TextTable& directions = counter.Option("$I09QDK2");
    for (int row = 0; row < 2; ++row)
      EXPECT_TRUE(!directions.Cell(row, 1).empty() && !directions.Cell(row, 2).empty()) << "$I09QDK2 row " << row;
    for (const std::string& item : items) {
      const int row = FindItemRow(counter.Data, "01", item);
      EXPECT_EQ(DefinitionField(counter, row, DefinitionColumn::kUpload), "Y") << item;
    }
  }
}

// Every monitored item a model shows sits past row 0 (the screens whose box lookup skips row 0
// would never read it) with a value box, and a unit label where the screen reads only items whose
// label shows a unit; the universal input lists the millivolt and potentiometer types whose monitor
// units it reads.
TEST(DataConsistencyTest, EveryMonitoredItemHasABoxPastRowZero) {
  InstalledDefinitions installed;
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const auto screen = ScreenForFamilyTag(model.family_tag);
    if (!screen) continue;
    SCOPED_TRACE(model.def_file);
    const DefinitionData data = installed.Read(*screen, model.def_file);
    const MonitorProfile& profile = MonitorProfileOf(*screen);
    for (const MonitorPassItem& item : profile.pass) {
      const int row = FindItemRow(data.Data, "01", item.code);
      if (row < 0 || DefinitionField(data, row, DefinitionColumn::kShown) != "Y") continue;
      EXPECT_GT(row, 0) << item.code;
      EXPECT_FALSE(DefinitionField(data, row, DefinitionColumn::kTextIndex).empty()) << item.code;
      if (profile.unit_label_gate) {
        EXPECT_FALSE(DefinitionField(data, row, DefinitionColumn::kUnitLabelIndex).empty()) << item.code;
      }
    }
  }
  const DefinitionData universal = installed.Read(ScreenId::UnivConfig, "QAE.def");
  const TextTable& types = universal.Option("$I10");
  bool millivolt_unit = false;
  bool potentiometer = false;
  for (int row = 0; row < types.rows(); ++row) {
    millivolt_unit |= types.Cell(row, 1).starts_with("mV-") && !types.Cell(row, 5).empty();
    potentiometer |= types.Cell(row, 1).starts_with("POT");
  }
  EXPECT_TRUE(millivolt_unit);
  EXPECT_TRUE(potentiometer);
}

// The send checks find a slot outside the list, a slot taken twice (also by a row that collides with
// the tag row's slot 0) and a display text that two rows of a searched section hold.
// The thermocouple models' cold-junction rows name the two value boxes of the frame `fraCJM`, and on
// the screens that select items by their device names, the items the calibration exchanges select.
TEST(DataConsistencyTest, TheColdJunctionRowsNameTheFramesBoxesAndTheDevicesItems) {
  struct CjmModel {
    ScreenId screen;
    const char* def_file;
    int first_box;
    bool pair;
  };
  const CjmModel models[] = {{ScreenId::UnivConfig, "Univ.def", 12, false},
                             {ScreenId::g2QyConfig, "G2YT.def", 9, false},
                             {ScreenId::g2QyConfig, "G2YT2.def", 9, false},
                             {ScreenId::g2QyConfig, "G8YT.def", 9, false},
                             {ScreenId::g2UnivConfig, "G2YU.def", 12, false},
                             {ScreenId::g8QyConfig, "G8YT2.def", 12, true}};
  InstalledDefinitions installed;
  for (const CjmModel& model : models) {
    SCOPED_TRACE(model.def_file);
    const DefinitionData data = installed.Read(model.screen, model.def_file);
    EXPECT_EQ(GetItemTextIndex(data.Data, "01", "34"), model.first_box);
    EXPECT_EQ(GetItemTextIndex(data.Data, "01", "35"), model.first_box + 1);
    if (!data.Profile.publishes_item_names) continue;
    const auto name_of = [&data](const char* group, const char* item) {
      const int row = FindItemRow(data.Data, group, item);
      return row < 0 ? std::string() : DefinitionField(data, row, DefinitionColumn::kDeviceItemName);
    };
    EXPECT_FALSE(name_of("01", "34").empty());
    if (!model.pair) {
      EXPECT_FALSE(name_of("01", "35").empty());
    }
  }
}

// The universal compact model's Modbus rows name the tab's box and list boxes and the sections
// that fill them, and every item the Modbus exchanges select has its device name.
TEST(DataConsistencyTest, TheModbusRowsNameTheTabsControlsAndTheDevicesItems) {
  InstalledDefinitions installed;
  const DefinitionData data = installed.Read(ScreenId::g2UnivConfig, "G2YU.def");
  EXPECT_EQ(GetItemTextIndex(data.Data, "01", "81"), 20);
  EXPECT_EQ(FieldOfItem(data, "81", DefinitionColumn::kUnit), "") << "the address is stored as typed";
  const std::pair<const char*, int> lists[] = {{"82", 3}, {"83", 3}, {"84", 2}};
  int combo = 4;
  for (const auto& [item, rows] : lists) {
    SCOPED_TRACE(item);
    EXPECT_EQ(FieldOfItem(data, item, DefinitionColumn::kComboIndex), std::to_string(combo++));
    const std::string section = "$I" + std::string(item);
    EXPECT_EQ(FieldOfItem(data, item, DefinitionColumn::kOptionKey), section);
    const TextTable& options = data.Option(section);
    int filled = 0;
    for (int row = options.first_row(); row < options.end_row(); ++row) filled += !options.Cell(row, 1).empty();
    EXPECT_EQ(filled, rows);
  }
  const std::pair<const char*, const char*> items[] = {{"00", "88"}, {"01", "81"}, {"01", "82"}, {"01", "83"}, {"01", "84"}};
  for (const auto& [group, item] : items) {
    const int row = FindItemRow(data.Data, group, item);
    ASSERT_GE(row, 0) << group << "/" << item;
    EXPECT_FALSE(DefinitionField(data, row, DefinitionColumn::kDeviceItemName).empty()) << group << "/" << item;
  }
}

TEST(DataConsistencyTest, CheckerNamesRowsSharingASlotAndRepeatedDisplayTexts) {
  DefinitionChecker first_series(ScreenId::QyConfig, "QN.def", SourceLines(
      "$Data\n"
      "01,02,1,02,Y,Y,0,タグ番号,Tag No.,1,,,,,,,,,,N,Y,,TG:,0,,\n"
      "01,23,14,23,Y,Y,1,フィルタ種類,Filter type,,2,$I23,,,,,,,,N,Y,,,1,,\n"
      "01,24,15,24,Y,Y,2,時定数,Time constant,2,,,,7,s,,,,,N,Y,,TC:,1,,\n"
      "01,25,16,25,Y,Y,3,移動平均回数,Moving average count,3,,,,,,,,,,N,Y,,MA:,21,,\n"
      "$I23\n"
      "0,FILTER\n"
      "1,FILTER\n"
      "$End\n"));
  EXPECT_EQ(first_series.Problems(), (std::vector<std::string>{
                                         "QN.def:4: slot 1 taken by line 3",
                                         "QN.def:5: slot \"21\" outside the send list",
                                         "QN.def:8: $I23 field 1 repeats \"FILTER\"",
                                     }));

  DefinitionChecker pulse(ScreenId::g2QyConfig_V4, "G2YPA4.def", SourceLines(
      "$Data\n"
      "01,02,,,Y,,,,,,,,,,,,,,,,,,TG:,,,\n"
      "01,07,,,Y,,,,,,,,,,,,,,,,Y,O,,0,,\n"
      "$End\n"));
  EXPECT_EQ(pulse.Problems(), std::vector<std::string>{"G2YPA4.def:3: slot 0 taken by line 2"});
}

// The compact and micro screens whose files are complete: their rows are found by the plain text of
// their index fields and judged key by key, so the data itself must hold what the rules compare.
// A row that a build reads while it builds later rows: each later item must come after it.
struct RowOrder {
  std::string first;
  std::vector<std::string> later;
};

struct RuledFamily {
  ScreenId screen;
  // The group and item of row 0, the ROM version.
  std::string rom_row;
  // Items shown read-only: row 0's ROM version and the monitored values.
  std::vector<std::string> read_only_items;
  // Controls that disappear unless a shown row names them.
  std::vector<std::pair<std::string, int>> named_controls;
  // The temperature unit (21) before the rows it labels, the type lists before the rows they range.
  std::vector<RowOrder> orders;
};

const RuledFamily kRuledFamilies[] = {
    {ScreenId::g2QyConfig,
     "00/99",
     {"99", "03_mon", "04", "05", "06", "07"},
     {{"Frame", 5}, {"Text", 11}, {"Text", 12}, {"Text", 13}, {"Text", 14}, {"Text", 15}, {"Text", 16}},
     {{"21", {"14", "15", "04", "07"}}}},
    {ScreenId::g2UnivConfig,
     "00/99",
     {"99", "03_mon", "04", "05", "06", "07"},
     {{"Frame", 7}, {"Text", 14}, {"Text", 15}, {"Text", 16}, {"Text", 17}, {"Text", 18}, {"Text", 19}},
     {{"21", {"14", "15", "04", "07"}}}},
    {ScreenId::g8QyConfig,
     "00/99",
     {"99", "03_mon", "04", "05", "06", "07"},
     {{"Frame", 7}, {"Text", 14}, {"Text", 15}, {"Text", 16}, {"Text", 17}, {"Text", 18}, {"Text", 19}},
     {{"21", {"14_0", "14_100", "15_Min", "15_Max", "04", "07"}}, {"10", {"14_0", "14_100"}}}},
    {ScreenId::g2QyConfig_V2, "01/90_rom", {"90_rom", "03_mon", "06", "07"}, {{"Frame", 5}, {"Text", 22}}, {}},
    {ScreenId::g2QyConfig_V3, "00/99", {"99", "03_mon", "05", "06"}, {{"Frame", 4}, {"Text", 12}}, {}},
    {ScreenId::g2QyConfig_V4, "00/99", {"99", "03_mon", "04", "05", "06"}, {{"Frame", 5}, {"Text", 22}}, {}},
    {ScreenId::g2QyConfig_V5,
     "00/99",
     {"99", "03_mon", "04", "05", "06"},
     {{"Frame", 5}, {"Text", 22}},
     {{"07", {"11", "08"}}}},
};

const RuledFamily* RuledFamilyOf(const std::string& family_tag) {
  const std::optional<ScreenId> screen = ScreenForFamilyTag(family_tag);
  for (const RuledFamily& family : kRuledFamilies)
    if (screen == family.screen) return &family;
  return nullptr;
}

// A definition row by item key, with its line number.
class ItemRows {
 public:
  ItemRows(ScreenId screen, const std::vector<SourceLine>& rows) : layout_(DefinitionProfileOf(screen).layout) {
    for (const SourceLine& row : rows) rows_.push_back(row);
  }

  const std::vector<SourceLine>& All() const { return rows_; }

  const std::string& Field(const SourceLine& row, DefinitionColumn column) const {
    static const std::string kEmpty;
    const int field = ColumnIndex(layout_, column);
    return field >= 0 && field < static_cast<int>(row.fields.size()) ? row.fields[field] : kEmpty;
  }

  const SourceLine* Find(const std::string& item) const {
    for (const SourceLine& row : rows_)
      if (Field(row, DefinitionColumn::kItem) == item) return &row;
    return nullptr;
  }

 private:
  DefinitionLayout layout_;
  std::vector<SourceLine> rows_;
};

// Every index field is plain decimal ("5", never "05"), every control element is named by one row
// only, every row with a rule is marked for CHECK, read-only rows are marked so, the controls that
// vanish unless named are named by shown rows, and the rows a build reads come before the rows it
// builds from them.
TEST(DataConsistencyTest, CompactRowsNameEachControlOnceAndMarkTheirRules) {
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const RuledFamily* family = RuledFamilyOf(model.family_tag);
    if (!family) continue;
    SCOPED_TRACE(model.def_file);
    const auto sections = SectionsOf(SourceLines(InstalledText(InstalledDefinition(model))));
    const ItemRows rows(family->screen, sections.at("$Data"));
    ASSERT_FALSE(rows.All().empty());
    EXPECT_EQ(rows.Field(rows.All()[0], DefinitionColumn::kGroup) + "/" +
                  rows.Field(rows.All()[0], DefinitionColumn::kItem), family->rom_row)
        << "row 0 holds the ROM version";

    std::map<std::string, int> named;
    for (const SourceLine& row : rows.All()) {
      for (const IndexColumn& index : kIndexColumns) {
        const std::string& text = rows.Field(row, index.column);
        if (text.empty()) continue;
        EXPECT_TRUE(IsDecimal(text) && (text.size() == 1 || text[0] != '0')) << row.text;
        const auto [first, fresh] = named.emplace(std::string(index.control) + "(" + text + ")", row.number);
        EXPECT_TRUE(fresh) << first->first << " named by lines " << first->second << " and " << row.number;
      }
    }

    const RowCheckProfile& checks = RowCheckProfileOf(family->screen);
    for (const auto* keys : {&checks.keys, &checks.own_keys})
      for (const KeyCheck& check : *keys)
        if (const SourceLine* row = rows.Find(std::string(check.key))) {
          EXPECT_EQ(rows.Field(*row, DefinitionColumn::kDownloadCondition), "Y") << "rule on " << check.key;
        }
    for (const std::string& item : family->read_only_items)
      if (const SourceLine* row = rows.Find(item)) {
        EXPECT_EQ(rows.Field(*row, DefinitionColumn::kDisplayOnly), "Y") << "read-only " << item;
      }

    for (const auto& [control, index] : family->named_controls) {
      const auto found = named.find(control + "(" + std::to_string(index) + ")");
      ASSERT_NE(found, named.end()) << control << "(" << index << ") named by no row";
      for (const SourceLine& row : rows.All())
        if (row.number == found->second) {
          EXPECT_EQ(rows.Field(row, DefinitionColumn::kShown), "Y") << row.text;
        }
    }

    for (const RowOrder& order : family->orders)
      if (const SourceLine* first = rows.Find(order.first))
        for (const std::string& item : order.later)
          if (const SourceLine* row = rows.Find(item)) {
            EXPECT_LT(first->number, row->number) << item << " after " << order.first;
          }
  }
}

// The three input-range lists the first compact generation's input scale is judged by.
const std::map<std::string, std::set<std::string>> kFirstCompactInputLists = {
    {"temperature", {"G2YT.def", "G2YT2.def", "G2YR.def", "G2YR2.def", "G8YT.def", "G8YR.def"}},
    {"direct current", {"G2YV.def", "G2YV2.def", "G2YF.def", "G2YF2.def", "G8YV.def", "G8YF.def"}},
    {"potentiometer", {"G2YM.def", "G2YM2.def", "G8YM.def"}},
};

// Each type row's lowest and highest value span at least its least span, so its default scale passes.
void ExpectTypeRowsSpanTheirLeastSpan(const std::vector<SourceLine>& types) {
  for (const SourceLine& type : types) {
    const std::string low = FieldOf(type, 2), high = FieldOf(type, 3), span = FieldOf(type, 4);
    ASSERT_TRUE(IsNumeric(low) && IsNumeric(high) && IsNumeric(span)) << type.text;
    EXPECT_GE(std::stod(high) - std::stod(low), std::stod(span)) << type.text;
  }
}

// The first compact generation: the combo of input types, every model in one input-range list,
// the user-defined type on temperature models and a current type on direct-current models, and
// the option sections' texts the rules and the unit handling compare.
TEST(DataConsistencyTest, TheFirstCompactGenerationHoldsTheTextsItsRulesCompare) {
  std::set<std::string> listed;
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    if (ScreenForFamilyTag(model.family_tag) != ScreenId::g2QyConfig) continue;
    SCOPED_TRACE(model.def_file);
    listed.insert(model.def_file);
    const auto sections = SectionsOf(SourceLines(InstalledText(InstalledDefinition(model))));
    const ItemRows rows(ScreenId::g2QyConfig, sections.at("$Data"));
    const SourceLine* input_type = rows.Find("10");
    ASSERT_NE(input_type, nullptr);
    EXPECT_EQ(rows.Field(*input_type, DefinitionColumn::kComboIndex), "0");

    std::string list;
    for (const auto& [name, files] : kFirstCompactInputLists)
      if (files.contains(model.def_file)) list = name;
    ASSERT_FALSE(list.empty()) << "in no input-range list";
    const std::vector<SourceLine>& types = sections.at("$I10");
    const std::set<std::string> names = ColumnOf(types, 1);
    EXPECT_EQ(names.contains("User's Define"), list == "temperature");
    if (list == "direct current") {
      EXPECT_TRUE(ColumnOf(types, 5).contains("mA"));
    }
    ExpectTypeRowsSpanTheirLeastSpan(types);
    ExpectTypeRowsSpanTheirLeastSpan(sections.at("$I11"));

    if (sections.contains("$I21")) {
      std::vector<std::string> units;
      for (const SourceLine& line : sections.at("$I21")) units.push_back(FieldOf(line, 2));
      EXPECT_EQ(units, (std::vector<std::string>{"deg C", "deg F", "K"}));
    }
    for (const SourceLine& line : sections.at("$I16")) EXPECT_FALSE(FieldOf(line, 0).empty()) << line.text;
  }
  std::set<std::string> all_lists;
  for (const auto& [name, files] : kFirstCompactInputLists) all_lists.insert(files.begin(), files.end());
  EXPECT_EQ(listed, all_lists);
}

// The universal compact input: the type sections its input kinds name, the user-table types the
// rules exempt, the linearization choices and the Modbus address without a unit.
TEST(DataConsistencyTest, TheUniversalCompactInputHoldsTheTextsItsRulesCompare) {
  const DefinitionProfile& profile = DefinitionProfileOf(ScreenId::g2UnivConfig);
  const auto sections = SectionsOf(SourceLines(InstalledText(kInstalledFolder / profile.folder / "G2YU.def")));
  std::vector<std::string> kind_sections;
  for (const SourceLine& kind : sections.at("$I00")) kind_sections.push_back(FieldOf(kind, 2));
  EXPECT_EQ(kind_sections, (std::vector<std::string>{"$I10DC", "$I10TC", "$I10RTD", "$I10PM"}));
  for (const std::string& key : kind_sections) ExpectTypeRowsSpanTheirLeastSpan(sections.at(key));
  EXPECT_TRUE(ColumnOf(sections.at("$I10TC"), 1).contains("User's TC"));
  EXPECT_TRUE(ColumnOf(sections.at("$I10RTD"), 1).contains("User's RTD"));
  for (const char* key : {"$I11", "$I41"}) ExpectTypeRowsSpanTheirLeastSpan(sections.at(key));
  std::vector<std::string> linearization, units;
  for (const SourceLine& line : sections.at("$I25")) linearization.push_back(FieldOf(line, 1));
  EXPECT_EQ(linearization, (std::vector<std::string>{"OFF", "ON"}));
  for (const SourceLine& line : sections.at("$I21")) units.push_back(FieldOf(line, 2));
  EXPECT_EQ(units, (std::vector<std::string>{"deg C", "deg F", "K"}));
  const ItemRows rows(ScreenId::g2UnivConfig, sections.at("$Data"));
  const SourceLine* address = rows.Find("81");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(rows.Field(*address, DefinitionColumn::kUnit), "");
}

// The micro models: the user-table types stand at the rows the table handling goes by, every
// type's resolution is one the device shows (and the least span), the ranges read whole and the
// linearization choices store their own codes.
TEST(DataConsistencyTest, TheMicroModelsHoldTheTextsTheirRulesCompare) {
  const DefinitionProfile& profile = DefinitionProfileOf(ScreenId::g8QyConfig);
  const std::map<std::string, std::pair<std::size_t, std::string>> kUserTypes = {
      {"G8YT2.def", {13, "User's TC"}}, {"G8YR2.def", {8, "User's RTD"}}};
  for (const char* model : {"G8YV2.def", "G8YT2.def", "G8YR2.def", "G8YM2.def"}) {
    SCOPED_TRACE(model);
    const auto sections = SectionsOf(SourceLines(InstalledText(kInstalledFolder / profile.folder / model)));
    if (kUserTypes.contains(model)) {
      const auto& [row, name] = kUserTypes.at(model);
      const std::vector<SourceLine>& types = sections.at("$I10");
      ASSERT_GT(types.size(), row);
      EXPECT_EQ(FieldOf(types[row], 1), name);
      for (const SourceLine& type : types) {
        EXPECT_TRUE(FieldOf(type, 4) == "0.1" || FieldOf(type, 4) == "0.01") << type.text;
        EXPECT_GE(std::stod(FieldOf(type, 3)) - std::stod(FieldOf(type, 2)), std::stod(FieldOf(type, 4))) << type.text;
      }
      std::vector<std::string> units;
      for (const SourceLine& line : sections.at("$I21")) units.push_back(FieldOf(line, 2));
      EXPECT_EQ(units, (std::vector<std::string>{"deg C", "deg F", "K"}));
    }
    // UPLOAD keeps only the numeric characters of a "VAL" row's reply, which would join a range's
    // two numbers into one.
    const ItemRows rows(ScreenId::g8QyConfig, sections.at("$Data"));
    for (const char* pair : {"12_0", "13_Min", "14_0", "15_Min", "42_0", "43_Min"})
      if (const SourceLine* row = rows.Find(pair)) {
        EXPECT_EQ(rows.Field(*row, DefinitionColumn::kValueForm), "") << row->text;
      }
    std::vector<std::string> codes;
    for (const SourceLine& line : sections.at("$I25")) {
      EXPECT_EQ(FieldOf(line, 0), FieldOf(line, 1)) << line.text;
      codes.push_back(FieldOf(line, 0));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"0", "1"}));
  }
}

// A control that a step of the screen addresses by its index rather than through the row.
struct FixedIndex {
  ScreenId screen;
  const char* item;
  DefinitionColumn column;
  int index;
  // The one model whose file has the row; nullptr: every model of the screen.
  const char* model = nullptr;
};

constexpr DefinitionColumn kCombo = DefinitionColumn::kComboIndex;
constexpr DefinitionColumn kBox = DefinitionColumn::kTextIndex;
constexpr DefinitionColumn kUnitLabel = DefinitionColumn::kUnitLabelIndex;

const FixedIndex kFixedIndices[] = {
    {ScreenId::g2QyConfig, "10", kCombo, 0},
    // The micro screen's type lists, the first unit label of each range, the range boxes and the
    // cold-junction labels.
    {ScreenId::g8QyConfig, "10", kCombo, 0},
    {ScreenId::g8QyConfig, "11", kCombo, 1},
    {ScreenId::g8QyConfig, "41", kCombo, 3},
    {ScreenId::g8QyConfig, "14_0", kUnitLabel, 2},
    {ScreenId::g8QyConfig, "12_0", kUnitLabel, 0},
    {ScreenId::g8QyConfig, "42_0", kUnitLabel, 6},
    {ScreenId::g8QyConfig, "12_0", kBox, 2},
    {ScreenId::g8QyConfig, "12_100", kBox, 3},
    {ScreenId::g8QyConfig, "14_0", kBox, 4},
    {ScreenId::g8QyConfig, "14_100", kBox, 5},
    {ScreenId::g8QyConfig, "13_Min", kBox, 6},
    {ScreenId::g8QyConfig, "13_Max", kBox, 7},
    {ScreenId::g8QyConfig, "42_0", kBox, 8},
    {ScreenId::g8QyConfig, "42_100", kBox, 9},
    {ScreenId::g8QyConfig, "43_Min", kBox, 10},
    {ScreenId::g8QyConfig, "43_Max", kBox, 11},
    {ScreenId::g8QyConfig, "15_Min", kBox, 20},
    {ScreenId::g8QyConfig, "15_Max", kBox, 21},
    {ScreenId::g8QyConfig, "35", DefinitionColumn::kItemLabelIndex, 21, "G8YT2.def"},
    {ScreenId::g8QyConfig, "35", DefinitionColumn::kTitleIndex, 21, "G8YT2.def"},
    // The second compact generation's image copy before CHECK.
    {ScreenId::g2QyConfig_V2, "13", kCombo, 0},
    {ScreenId::g2QyConfig_V2, "20", kCombo, 1},
    {ScreenId::g2QyConfig_V2, "05", kCombo, 2},
    {ScreenId::g2QyConfig_V2, "02", kCombo, 3},
    {ScreenId::g2QyConfig_V2, "32", kCombo, 4},
    {ScreenId::g2QyConfig_V2, "33", kCombo, 5},
    {ScreenId::g2QyConfig_V2, "90_rom", kBox, 0},
    {ScreenId::g2QyConfig_V2, "90_tag", kBox, 1},
    {ScreenId::g2QyConfig_V2, "09_0", kBox, 11},
    {ScreenId::g2QyConfig_V2, "09_100", kBox, 12},
    {ScreenId::g2QyConfig_V2, "28_zero", kBox, 13},
    {ScreenId::g2QyConfig_V2, "28_span", kBox, 14},
    {ScreenId::g2QyConfig_V2, "26_0", kBox, 15},
    {ScreenId::g2QyConfig_V2, "26_100", kBox, 16},
    {ScreenId::g2QyConfig_V2, "20", kUnitLabel, 15},
    // The fifth generation's input-type rules.
    {ScreenId::g2QyConfig_V5, "11", kCombo, 2},
    {ScreenId::g2QyConfig_V5, "07", kCombo, 3},
    {ScreenId::g2QyConfig_V5, "08", kCombo, 5},
    {ScreenId::g2QyConfig_V5, "09", kBox, 10},
    {ScreenId::g2QyConfig_V5, "14", kBox, 5},
    {ScreenId::g2QyConfig_V5, "15", kBox, 6},
    {ScreenId::g2QyConfig_V5, "13", kUnitLabel, 7},
};

TEST(DataConsistencyTest, TheControlsStepsAddressByIndexAreTheRowsOfTheirItems) {
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const std::optional<ScreenId> screen = ScreenForFamilyTag(model.family_tag);
    SCOPED_TRACE(model.def_file);
    std::optional<ItemRows> rows;
    for (const FixedIndex& fixed : kFixedIndices) {
      if (fixed.screen != screen || (fixed.model && model.def_file != fixed.model)) continue;
      if (!rows) rows.emplace(*screen, SectionsOf(SourceLines(InstalledText(InstalledDefinition(model)))).at("$Data"));
      const SourceLine* row = rows->Find(fixed.item);
      ASSERT_NE(row, nullptr) << "no row of item " << fixed.item;
      EXPECT_EQ(rows->Field(*row, fixed.column), std::to_string(fixed.index)) << row->text;
    }
  }
}

// The option sections of a listed model, by key.
std::map<std::string, std::vector<SourceLine>> InstalledSections(const ListedModel& model) {
  return SectionsOf(SourceLines(InstalledText(InstalledDefinition(model))));
}

std::vector<std::string> FieldsOf(const std::vector<SourceLine>& lines, std::size_t field) {
  std::vector<std::string> fields;
  for (const SourceLine& line : lines) fields.push_back(FieldOf(line, field));
  return fields;
}

// The later compact generations: the codes the linearization stores, the output unit named as the
// device names it, the input code whose frame the third generation shows, the frequency units, the
// type codes the fourth and fifth generations' rules go by and the fifth generation's special type.
TEST(DataConsistencyTest, TheLaterCompactGenerationsHoldTheTextsTheirRulesCompare) {
  std::set<ScreenId> seen;
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const std::optional<ScreenId> screen = ScreenForFamilyTag(model.family_tag);
    SCOPED_TRACE(model.def_file);
    const auto sections = InstalledSections(model);
    const auto section = [&](const std::string& key) {
      return sections.contains(key) ? sections.at(key) : std::vector<SourceLine>{};
    };
    if (screen == ScreenId::g2QyConfig_V2) {
      seen.insert(*screen);
      for (const SourceLine& line : section("$I61")) EXPECT_EQ(FieldOf(line, 0), FieldOf(line, 1)) << line.text;
      const std::vector<std::string> names = UnitNameTableOf(*screen);
      ASSERT_FALSE(section("$I20").empty());
      for (const SourceLine& line : section("$I20"))
        EXPECT_NE(std::find(names.begin(), names.end(), FieldOf(line, 5)), names.end()) << line.text;
    } else if (screen == ScreenId::g2QyConfig_V3) {
      seen.insert(*screen);
      EXPECT_TRUE(ColumnOf(section("$I40"), 1).contains("B"));
      ASSERT_FALSE(section("$I41").empty());
      for (const SourceLine& line : section("$I41"))
        EXPECT_TRUE(FieldOf(line, 2) == "Hz" || FieldOf(line, 2) == "kHz") << line.text;
    } else if (screen == ScreenId::g2QyConfig_V4 || screen == ScreenId::g2QyConfig_V5) {
      seen.insert(*screen);
      EXPECT_EQ(FieldsOf(section("$I11"), 0), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
      if (screen == ScreenId::g2QyConfig_V5) {
        EXPECT_EQ(section("$I07").size(), 5u) << "row 4 is the type with its own rules";
      }
    }
  }
  EXPECT_EQ(seen.size(), 4u);
}

// Chooses every entry of a type list in turn; the scale rows of each type pass their CHECK.
void ExpectEveryTypesScalePasses(ConfigScreen& screen, ComboBox& list, const std::vector<std::string>& scale_items) {
  ASSERT_GT(list.ListCount(), 0);
  test_support::OpenFixture::Show(list);
  for (int entry = 0; entry < list.ListCount(); ++entry) {
    ASSERT_TRUE(list.UserChoose(entry));
    for (const std::string& item : scale_items) {
      const int row = FindItemRow(screen.Definition.Data, "01", item);
      ASSERT_GE(row, 0) << item;
      EXPECT_TRUE(ValidateItemRow(screen, row)) << list.Text() << ": item " << item << " = "
                                                << screen.Image.Value(1, std::stoi(item));
    }
  }
}

// After a user's choice of each type the lists offer, the scale rows of that type pass their CHECK.
TEST(DataConsistencyTest, EveryOfferedTypesDefaultScalePassesItsCheck) {
  struct TypeCombo {
    int combo;
    std::vector<std::string> scale_items;
    // The combo whose every entry is chosen first, for types that depend on it (-1 for none).
    int kind_combo = -1;
  };
  const std::map<ScreenId, std::vector<TypeCombo>> kTypeCombos = {
      {ScreenId::g2QyConfig, {{0, {"14", "15"}}, {1, {"12", "13"}}}},
      {ScreenId::g2UnivConfig, {{2, {"14", "15"}, 0}, {1, {"12", "13"}}, {3, {"42", "43"}}}},
      {ScreenId::g8QyConfig, {{0, {"14_0", "14_100"}}, {1, {"12_0", "12_100"}}, {3, {"42_0", "42_100"}}}},
      {ScreenId::g2QyConfig_V2, {{2, {"09_0", "09_100"}}, {1, {"26_0", "26_100"}}}},
      {ScreenId::g2QyConfig_V3, {{1, {"43", "44"}}}},
      {ScreenId::g2QyConfig_V4, {{2, {"14", "15"}}, {1, {"22", "23"}}}},
      {ScreenId::g2QyConfig_V5, {{2, {"14", "15"}, 3}, {1, {"22", "23"}}}},
  };
  for (const ListedModel& model : ListedModels(InstalledModelTable())) {
    const std::optional<ScreenId> id = ScreenForFamilyTag(model.family_tag);
    if (!id || !kTypeCombos.contains(*id)) continue;
    SCOPED_TRACE(model.def_file);
    HeadlessPlatform headless;
    headless.messages.AcceptOkBoxes(true);
    Application app{headless.platform, kInstalledFolder};
    StartProgram(app);
    ASSERT_TRUE(ScreenInstance(app, ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect").UserChoose(model.row));
    ConfigScreen& screen = ScreenInstance(app, *id);
    for (const TypeCombo& types : kTypeCombos.at(*id)) {
      ComboBox* kinds = types.kind_combo < 0 ? nullptr : &screen.Get<ComboBox>("Combo", types.kind_combo);
      for (int kind = 0; kind < (kinds ? kinds->ListCount() : 1); ++kind) {
        if (kinds) {
          test_support::OpenFixture::Show(*kinds);
          ASSERT_TRUE(kinds->UserChoose(kind));
        }
        ExpectEveryTypesScalePasses(screen, screen.Get<ComboBox>("Combo", types.combo), types.scale_items);
      }
    }
    EXPECT_TRUE(headless.messages.Log().empty()) << ShownMessages(headless);
  }
}

TEST(DataConsistencyTest, EveryListedModelLoadsOnItsScreenWithoutAMessage) {
  const std::vector<ListedModel> models = ListedModels(InstalledModelTable());
  for (const ListedModel& model : models) {
    SCOPED_TRACE("row " + std::to_string(model.row) + " " + model.display_name + " (" + model.def_file + ")");
    const std::optional<ScreenId> id = ScreenForFamilyTag(model.family_tag);
    ASSERT_TRUE(id.has_value());

    HeadlessPlatform headless;
    headless.messages.AcceptOkBoxes(true);
    Application app{headless.platform, kInstalledFolder};
    try {
      StartProgram(app);
      ASSERT_TRUE(ScreenInstance(app, ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect").UserChoose(model.row));
    } catch (const std::exception& error) {
      ADD_FAILURE() << "choosing the model failed: " << error.what();
      continue;
    }

    ConfigScreen& screen = ScreenInstance(app, *id);
    EXPECT_TRUE(screen.Visible());
    EXPECT_EQ(app.forms().ActiveForm(), &screen);
    EXPECT_TRUE(headless.messages.Log().empty()) << ShownMessages(headless);
    const DefinitionProfile& profile = screen.Definition.Profile;
    if (profile.fixed_file.empty()) {
      EXPECT_EQ(screen.DefFileName, model.def_file);
    }
    if (profile.tab_flags_from_file) {
      for (int tab = 0; tab < profile.tab_flag_count; ++tab) {
        const std::string& flag = screen.Definition.TabFlags.Cell(0, tab);
        EXPECT_TRUE(flag == "True" || flag == "False") << "tab " << tab << " flag \"" << flag << "\"";
      }
    }
    ExpectDefaultsNameButtons(screen);
    ExpectReadAndWrittenRowsNamed(screen);
  }
}

}  // namespace data_consistency_test
}  // namespace virdal
