// The fuzzer's alterations of a simulated device's answers, as the program's link receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/reply_alterations.h"
#include "support/link_fixture.h"

namespace virdal::fuzz {
namespace reply_alterations_test {

struct Case {
  const char* name;
  std::string script;
  // The replies the link takes to the commands "A", "B" and "C" (answered "DA", "DB", "DC").
  std::vector<std::string> replies;
};

// Runs the three commands over one link with one ReplyAlterations, so that the answer count and
// bytes still under way carry over from one command to the next.
std::vector<std::string> RepliesUnder(const std::string& script) {
  test_support::LinkFixture f;
  f.answers = {{"A", "DA"}, {"B", "DB"}, {"C", "DC"}};
  ReplyAlterations alterations(script);
  alterations.AlterFrom(f.device);
  std::vector<std::string> replies;
  for (const char* command : {"A\r", "B\r", "C\r"}) replies.push_back(f.link.TransactCommand(command));
  return replies;
}

TEST(ReplyAlterationsTest, EachKindChangesTheAnswerItNames) {
  using namespace std::string_literals;
  // The s suffix keeps the 0x00 bytes, at which a plain literal would end. In the split row 0xff
  // makes a gap of 255 * 25 = 6375 ms, so the first two commands time out and the third takes the
  // "A" left of the first answer. The last row joins two literals because "\x06E" would be read as
  // the single byte 0x6E.
  const Case cases[] = {
      {"no records: every answer as the device gives it", "", {"DA", "DB", "DC"}},
      {"silence for the second answer", "\x01\x00\x00"s, {"DA", "", "DC"}},
      {"the payload instead", "\x00\x01XY\r\x00"s, {"XY", "DB", "DC"}},
      {"the payload before the answer", "\x02\x02Z\x00"s, {"DA", "DB", "ZDC"}},
      {"the answer cut to one byte: no line end, so the reply times out", "\x00\x03\x01\x00"s, {"", "DB", "DC"}},
      {"split, the rest past the reply time-out: the line stays taken until it has gone out",
       "\x00\x04\x01\xff\x00"s,
       {"", "", "A"}},
      {"a well-formed answer of the wrong content", "\x01\x06NO\x00"s, {"DA", "NO", "DC"}},
      {"one byte replaced", "\x00\x07\x01Q\x00"s, {"DQ", "DB", "DC"}},
      {"two records count on from the first", "\x00\x00\x00\x00\x06"s + "E\x00"s, {"", "E", "DC"}},
  };
  // EXPECT and not ASSERT, so a failing row does not keep the later ones from running.
  for (const Case& c : cases) EXPECT_EQ(RepliesUnder(c.script), c.replies) << c.name;
}

}  // namespace reply_alterations_test
}  // namespace virdal::fuzz
