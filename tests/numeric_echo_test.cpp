// DOWNLOAD compares the echo or read-back of a numeric item with the value sent: an echo that holds
// no number matches no value, 0 included.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/item_write.h"
#include "support/download_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace numeric_echo_test {

using test_support::BoxOf;
using test_support::DownloadProgram;
using test_support::Transcript;

// The frequency model QEKF filled by UPLOAD with values CHECK passes, item 14 at 0; its device
// answers the write of item 14 with the echo given.
TEST(NumericEchoTest, AnEchoWithoutANumberIsAMismatchAlsoForZero) {
  const struct {
    const char* echo;
    bool matches;
  } kCases[] = {{"NG", false}, {"", false}, {"0", true}, {"0.01", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("echo \"") + c.echo + "\"");
    DownloadProgram program;
    ConfigScreen& screen = program.Start("QEKF.def");
    for (const auto& [item, value] : std::vector<std::pair<const char*, const char*>>{
             {"02", "TAG1"}, {"08", "0"},   {"09", "1"},   {"12", "10"}, {"13", "100"}, {"14", "0"},   {"15", "1000"},
             {"18", "100"},  {"19", "100"}, {"20", "100"}, {"21", "50"}, {"22", "50"},  {"24", "50"},  {"25", "10"},
             {"33", "1"}})
      program.device->store().SetValue("01", item, value);
    ASSERT_TRUE(program.Upload(screen));
    program.device->store().Find("01", "14")->echo_fault = devsim::OtherText(c.echo);
    program.ClearLogs();

    program.Download(screen);

    const std::vector<ShownBox>& boxes = program.headless.messages.Log();
    ASSERT_FALSE(boxes.empty());
    if (c.matches) {
      EXPECT_EQ(boxes.back(), BoxOf(MsgDownloadComplete));
      continue;
    }
    EXPECT_EQ(boxes.back(), BoxOf(MsgDownloadVerifyError));
    const Transcript& sent = program.line.Transcript();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(Transcript(sent.end() - 3, sent.end()), (Transcript{"G01", "I01", "D0"})) << "monitor mode at the end";
    EXPECT_EQ(program.device->Mode(), "0");
  }
}

}  // namespace numeric_echo_test
}  // namespace virdal
