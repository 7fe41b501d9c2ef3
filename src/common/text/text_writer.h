#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace virdal {

// Builds the text of a key-and-record file such as a configuration file. Every line ends with
// CR LF. Pass the result to WriteTextFile.
class TextWriter {
 public:
  // A key line: the key alone ("$Data").
  void WriteKeyLine(std::string_view key);

  // A record line: each field between double quotes, separated by commas, nothing else
  // ("0","Author"). Fields go in unchanged: quotes, commas and line breaks inside them are not
  // escaped, which the file format does not provide for.
  void WriteRecordLine(std::span<const std::string_view> fields);
  void WriteRecordLine(std::initializer_list<std::string_view> fields) {
    WriteRecordLine(std::span(fields.begin(), fields.size()));
  }

  // The UTF-8 text written so far.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace virdal
