/*
 * Appends key lines and record lines to one growing string, so the order of calls is the order of
 * lines in the finished text.
 */
#include "common/text/text_writer.h"

namespace virdal {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

void TextWriter::WriteKeyLine(std::string_view key) {
  text_ += key;
  text_ += kLineEnd;
}

void TextWriter::WriteRecordLine(std::span<const std::string_view> fields) {
  // Empty before the first field only, so no comma leads or trails; an empty field list still
  // writes a bare line end.
  const char* separator = "";
  for (const std::string_view field : fields) {
    text_ += separator;
    text_ += '"';
    text_ += field;
    text_ += '"';
    separator = ",";
  }
  text_ += kLineEnd;
}

}  // namespace virdal
