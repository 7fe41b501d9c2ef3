/*
 * Checks the exact text one writer accumulates over successive calls, since key lines and quoted
 * records must appear in call order.
 */
#include "common/text/text_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace virdal {
namespace text_writer_test {

TEST(TextWriterTest, WritesBareKeysAndQuotedRecordsWithCrLf) {
  TextWriter writer;
  writer.WriteKeyLine("$DefFile");
  writer.WriteRecordLine({"QK.def"});
  writer.WriteRecordLine({"3", "99", ""});
  // Inner quotes are neither doubled nor escaped: a,"b" becomes "a,"b"".
  writer.WriteRecordLine({"0", "a,\"b\""});
  // Line breaks inside a field pass through unchanged, so one record can span several lines.
  writer.WriteRecordLine({"1", "line 1\r\n\r\nline 3"});
  writer.WriteKeyLine("$End");
  EXPECT_EQ(writer.Text(),
            "$DefFile\r\n"
            "\"QK.def\"\r\n"
            "\"3\",\"99\",\"\"\r\n"
            "\"0\",\"a,\"b\"\"\r\n"
            "\"1\",\"line 1\r\n\r\nline 3\"\r\n"
            "$End\r\n");
}

}  // namespace text_writer_test
}  // namespace virdal
