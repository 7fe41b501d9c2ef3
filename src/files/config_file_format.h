#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/text_reader.h"
#include "common/text/text_writer.h"
#include "files/config_image.h"

namespace virdal {

class MessageBoxHost;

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

// A record of two numbers and a text, the numbers as plain decimal text ("3","99","value").
void WriteCfgNumberedRecord(TextWriter& out, int first, int second, std::string_view text);

// A record of group, item and value for every value that is not "", groups 0 to `group_count` - 1
// in ascending order and within each the items 0 to 99.
void WriteCfgValueRecords(TextWriter& out, const ConfigImage& image, int group_count);

}  // namespace virdal
