/*
 * Checks the parser that turns the text of a sensor reference into a ReferenceData: one
 * well-formed text is compared field by field, and a table of faulty ones is compared by error
 * message. The text comes from strings in memory, handed over by Parse.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tablegen/reference_reader.h"

namespace virdal::tablegen {
namespace table_reference_reader_test {

// No file is opened: "ref.txt" is just the name that error messages begin with.
ReferenceData Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseReference(in, "ref.txt");
}

TEST(TableReferenceReaderTest, ReadsSegmentsWithTheirExponentialAndChecksAsPrinted) {
  // Some lines end in CR LF and others in LF alone, so a stray CR in a unit or an origin would
  // show up below.
  const ReferenceData data = Parse(
      "# a comment\n"
      "source somewhere, with words\n"
      "unit mV\r\n"
      "range -270 1372.5\n"
      "polynomial -270 0 0 0.5\n"
      "polynomial 0 1372.5 1 2 3\n"
      "exponential 0.1 -0.001 126.9\n"
      "check 100 4.090 yes NIST table (all.tab)\r\n");
  EXPECT_EQ(data.unit, ReferenceUnit::kMillivolt);
  EXPECT_EQ(data.range_high, 1372.5);
  // std::get throws if the parser stored an RTD curve instead, which fails the test.
  const auto& segments = std::get<std::vector<PolynomialSegment>>(data.function);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_FALSE(segments[0].exponential.has_value());
  // The exponential line belongs to the segment right before it, so the first segment has none.
  ASSERT_TRUE(segments[1].exponential.has_value());
  EXPECT_EQ(segments[1].exponential->a2, 126.9);
  EXPECT_EQ(segments[1].coefficients, (std::vector<double>{1, 2, 3}));
  ASSERT_EQ(data.checks.size(), 1u);
  // The printed value is kept as text, since a number would lose the last zero of 4.090.
  EXPECT_EQ(data.checks[0].printed, "4.090");
  EXPECT_TRUE(data.checks[0].use_in_tests);
  EXPECT_EQ(data.checks[0].origin, "NIST table (all.tab)");
}

// A faulty reference stops the generator with the file, the line and the fault.
TEST(TableReferenceReaderTest, RefusesFaultyReferences) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Faults tied to a line carry its number; those of the reference as a whole, such as a lack of
  // any unit, carry just the file name.
  const Case cases[] = {
      {"unit mV\nrange 0 10\n", "ref.txt: needs exactly one function: polynomial segments or one RTD curve"},
      {"unit mV\nrange 0 10\nexponential 1 2 3\n",
       "ref.txt:3: an exponential term needs a polynomial segment before it"},
      {"unit mV\nrange 0 1O\n", "ref.txt:2: \"1O\" is not a number"},
      {"unit mV\nrange 10 0\n", "ref.txt:2: the range is empty"},
      {"unit ohm\nrange 0 10\npolynomial 0 10 1 2\n", "ref.txt: polynomial segments give mV, RTD curves ohm"},
      {"unit mV\nrange 0 10\npolynomial 0 10\n", "ref.txt:3: the segment has no coefficients"},
      {"unit ohm\nrange 0 10\nnickel 100 1 2 3\n", "ref.txt:3: a value is missing"},
      {"unit ohm\nrange 0 10 20\n", "ref.txt:2: too many values"},
      {"unit uV\n", "ref.txt:1: unknown unit \"uV\""},
      {"colour red\n", "ref.txt:1: unknown key \"colour\""},
      {"check 10 1.5 maybe K\n", "ref.txt:1: \"maybe\" is neither yes nor no"},
      {"range 0 10\ncallendar-van-dusen 100 1 2 3\n", "ref.txt: no unit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text);
      // Parse must throw; reaching this line means that a faulty text was taken.
      ADD_FAILURE() << "accepted";
    } catch (const TableGenError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace table_reference_reader_test
}  // namespace virdal::tablegen
