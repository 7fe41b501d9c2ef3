#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/text_reader.h"
#include "common/text/text_writer.h"
#include "common/texts/messages.h"
#include "files/config_image.h"
#include "files/definition_data.h"
#include "files/definition_lookups.h"

namespace virdal {

// Lines and fields of configuration files (*.cfg), shared by their reader and writer.

inline constexpr std::string_view kCfgKeyDefFile = "$DefFile";
inline constexpr std::string_view kCfgKeyData = "$Data";
inline constexpr std::string_view kCfgKeyMemo = "$Memo";
inline constexpr std::string_view kCfgKeyEnd = "$End";

// A record line cut into its first three fields, each trimmed.
struct CfgRecord {
  std::array<std::string, 3> fields;
  int count = 0;      // how many fields the line has, three at most
  bool more = false;  // a fourth field follows the third
};

CfgRecord SplitCfgRecord(TextReaderState& reader, std::string_view line);

// A numeric field: the number its leading characters form (0 when there is none), rounded to the
// nearest integer with halves to the even neighbour ("05" is 5, "1.5" and "2.5" are 2). Nothing
// when that number does not fit in an int.
std::optional<int> CfgFieldNumber(std::string_view field);

// Reads the records of a section from the configuration file, up to a key line (pushed back) or the
// end of the file. A record with fewer than three fields, an empty line included, or one that
// `apply` refuses shows the group-item format message and ends the section; a record with a fourth
// field is applied, then does the same. After such an end the next line is read as a key.
void ReadCfgRecordSection(TextReaderState& reader, MessageBoxHost& host,
                          const std::function<bool(const CfgRecord&)>& apply);

// A line that begins a section of the screen's files: "$DefFile", "$Data", "$Memo", "$End" or the
// screen's table key (`table_key`, "" for none).
bool IsCfgSectionKey(std::string_view line, std::string_view table_key);

// How a record's text is read back: a value up to the next comma, the author and the memo up to the
// line's end (the memo over several lines, each up to a line that begins a section).
enum class CfgTextForm { kValue, kAuthor, kMemo };

// What a text holds that its record cannot carry, and where a memo's line is to blame, that line
// (counted from 1; 0 names the whole text).
struct UnsavableCfgText {
  UnsavableText why;
  int line = 0;
};

// What a text holds that its record cannot carry; nothing when the file reads it back. The reader
// trims every line and field of blanks, tabs and double quotes: an author or a memo line must not
// begin or end with one, nor a value with a tab or a double quote (a value's blanks at its ends
// are not kept: the device's replies come trimmed of them and a value of blanks only is unset).
std::optional<UnsavableCfgText> FindUnsavableCfgText(std::string_view text, CfgTextForm form,
                                                     std::string_view table_key);

// The characters of the text whose code-page bytes also form a UTF-8 character of three or more
// bytes (a rare kanji and a half-width katakana can): a file that is UTF-8 throughout with such a
// character opens as UTF-8, and the text would come back changed. Nothing when they form none.
std::optional<std::string> FirstCharactersReadAsUtf8(std::string_view text);

// Typing into the tag box drops a comma, which would split its record in a configuration file, as a
// full box drops a key. A number box keeps it: CHECK refuses it there as any malformed number.
void DropCfgSeparatorKey(int& key);

// The lines of a configuration file being composed, and the first text among them that the file
// cannot carry, with the name of its place on the screen: a save refuses such a file. Nor can it
// carry a character that its code page (CP932) would give back as another (FirstCharacterCp932Changes),
// or a text whose code-page bytes read as UTF-8 when all of the file's bytes do.
class CfgWriter {
 public:
  // What the file cannot carry: a text its record cannot hold (`why`), otherwise a character that
  // the code page lacks or would give back as another (`character`).
  struct Refusal {
    std::string place;
    std::optional<UnsavableText> why;
    std::string character;
  };
  // Names a record's place for the user; asked only for a text the file cannot carry.
  using PlaceName = std::function<std::string()>;

  // The writer of a file of the screen whose table key is given ("" for none).
  explicit CfgWriter(std::string_view table_key) : table_key_(table_key) {}

  void WriteKeyLine(std::string_view key) { out_.WriteKeyLine(key); }
  // A record of leading fields and the stored text.
  void WriteRecordLine(std::initializer_list<std::string_view> leading, std::string_view text, const PlaceName& place,
                       CfgTextForm form = CfgTextForm::kValue);

  const std::string& Text() const { return out_.Text(); }
  std::optional<Refusal> FirstRefusal() const;

 private:
  std::string_view table_key_;
  TextWriter out_;
  std::optional<Refusal> refusal_;
  std::optional<Refusal> read_as_utf8_;
};

// A record of two numbers and a text, the numbers as plain decimal text ("3","99","value").
void WriteCfgNumberedRecord(CfgWriter& out, int first, int second, std::string_view text,
                            const CfgWriter::PlaceName& place);

// A row of a table as the user finds it in its grid: "ﾃｰﾌﾞﾙの3行目".
std::string CfgTableRowPlace(int row);

// Where the linearizer grid shows a value-image item (its row), if it shows it.
using TableRowOfItem = std::function<std::optional<int>(ItemAddress)>;

// A value-image item as the user finds it: "01-10" and the title of its first titled row; a cell of
// the linearizer table the image keeps by its row of the grid.
std::string CfgItemPlace(const DefinitionData& definition, const TableRowOfItem& table_row, int group, int item);

// A record of group, item and value for every value that is not "", groups 0 to `group_count` - 1
// in ascending order and within each the items 0 to 99; items are named by the definition's rows,
// the linearizer table's cells by their rows of the grid.
void WriteCfgValueRecords(CfgWriter& out, const ConfigImage& image, int group_count, const DefinitionData& definition,
                          const TableRowOfItem& table_row);

}  // namespace virdal
