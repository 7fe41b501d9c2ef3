#include "files/config_file_format.h"

#include <limits>
#include <string>

#include "common/text/numbers.h"
#include "common/texts/messages.h"
#include "files/section_reader.h"

namespace virdal {

CfgRecord SplitCfgRecord(TextReaderState& reader, std::string_view line) {
  CfgRecord record;
  int position = 1;
  while (record.count < 3 && position != -1) {
    position = NextCsvField(reader, position, line);
    record.fields[record.count++] = reader.CurrentField;
  }
  record.more = position != -1;
  return record;
}

std::optional<int> CfgFieldNumber(std::string_view field) {
  const std::optional<long long> number = LeadingInteger(field);
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*number);
}

void ReadCfgRecordSection(TextReaderState& reader, MessageBoxHost& host,
                          const std::function<bool(const CfgRecord&)>& apply) {
  while (const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kConfigFileNumber)) {
    if (IsKeyLine(*line)) {
      PushBackLine(reader, *line);
      return;
    }
    const CfgRecord record = SplitCfgRecord(reader, *line);
    if (record.count < 3 || !apply(record) || record.more) {
      MsgCfgGroupItemFormatError(host);
      return;
    }
  }
}

void WriteCfgNumberedRecord(TextWriter& out, int first, int second, std::string_view text) {
  out.WriteRecordLine({std::to_string(first), std::to_string(second), text});
}

void WriteCfgValueRecords(TextWriter& out, const ConfigImage& image, int group_count) {
  for (int group = 0; group < group_count; ++group)
    for (int item = 0; item < ConfigImage::kItems; ++item)
      if (const std::string& value = image.Value(group, item); !value.empty())
        WriteCfgNumberedRecord(out, group, item, value);
}

}  // namespace virdal
