/*
 * Parses a reference text, one keyed line at a time, into a ReferenceData. ParseReference gives
 * each line that is neither blank nor a comment to ReadLine, which picks a reader by the first
 * word; the readers pull words from a LineParser and fill a shared ReaderState. Finish then checks
 * what no single line can show: that unit, range and exactly one kind of function are present and
 * agree. Faults in the text throw TableGenError with the file name, and with the line number while
 * lines are being read.
 */
#include "tablegen/reference_reader.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace virdal::tablegen {
namespace {

// The whole word must be used up: "12x" stops at the x and fails, and "1.5" fails as an int
// because parsing stops at the point. std::from_chars ignores the locale, so the decimal sign is a
// point everywhere.
template <typename Number>
bool ParseWord(const std::string& word, Number& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The carriage return is in the list so that an empty line of a file with CRLF line ends still
// counts as blank.
bool IsBlankOrComment(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  return first == std::string::npos || text[first] == '#';
}

// Hands out the words of one line from left to right. Each read uses up what it returns, so the
// order of calls must follow the order of the values on the line.
class LineParser {
 public:
  LineParser(const std::string& name, int line_number, const std::string& line)
      : where_(name + ":" + std::to_string(line_number) + ": "), words_(line) {}

  [[noreturn]] void Fail(const std::string& message) const { throw TableGenError(where_ + message); }

  std::string Word() {
    std::string word;
    if (!(words_ >> word)) Fail("a value is missing");
    return word;
  }

  // The next word, which must be a decimal number.
  std::string NumberText() {
    // The text is returned, not the value, so a printed "4.10" keeps the last zero that shows its
    // precision.
    std::string word = Word();
    double value = 0;
    if (!ParseWord(word, value)) Fail("\"" + word + "\" is not a number");
    return word;
  }

  double Number() {
    double value = 0;
    // The result needs no test: NumberText has already thrown if the word does not parse.
    ParseWord(NumberText(), value);
    return value;
  }

  int WholeNumber() {
    const std::string word = Word();
    int value = 0;
    if (!ParseWord(word, value)) Fail("\"" + word + "\" is not a whole number");
    return value;
  }

  std::vector<double> RemainingNumbers() {
    std::vector<double> numbers;
    while (HasMore()) numbers.push_back(Number());
    return numbers;
  }

  std::string Rest() {
    std::string rest;
    std::getline(words_ >> std::ws, rest);
    // With no text left, find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase is
    // valid and the result is empty.
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    return rest;
  }

  // Skipping blanks sets the end flag when nothing follows them, so trailing blanks do not count
  // as a value.
  bool HasMore() { return !(words_ >> std::ws).eof(); }

  void ExpectEnd() {
    if (HasMore()) Fail("too many values");
  }

 private:
  std::string where_;
  std::istringstream words_;
};

// Collects the results of the lines until Finish. The segments stay apart from data.function so
// that a later exponential line can still amend the last one.
struct ReaderState {
  ReferenceData data;
  std::vector<PolynomialSegment> segments;
  bool has_unit = false;
  bool has_range = false;
  int rtd_functions = 0;
};

void ReadUnit(LineParser& line, ReaderState& state) {
  const std::string unit = line.Word();
  if (unit == "mV") {
    state.data.unit = ReferenceUnit::kMillivolt;
  } else if (unit == "ohm") {
    state.data.unit = ReferenceUnit::kOhm;
  } else {
    line.Fail("unknown unit \"" + unit + "\"");
  }
  state.has_unit = true;
}

void ReadRange(LineParser& line, ReaderState& state) {
  state.data.range_low = line.Number();
  state.data.range_high = line.Number();
  // Written as a negation so that a NaN bound, which from_chars accepts, is refused along with
  // equal or reversed bounds.
  if (!(state.data.range_low < state.data.range_high)) line.Fail("the range is empty");
  state.has_range = true;
}

void ReadPolynomial(LineParser& line, ReaderState& state) {
  PolynomialSegment segment;
  segment.t_min = line.Number();
  segment.t_max = line.Number();
  segment.coefficients = line.RemainingNumbers();
  if (segment.coefficients.empty()) line.Fail("the segment has no coefficients");
  state.segments.push_back(std::move(segment));
}

void ReadExponential(LineParser& line, ReaderState& state) {
  if (state.segments.empty()) line.Fail("an exponential term needs a polynomial segment before it");
  // Braces fix the evaluation order from left to right, so the three words land in a0, a1 and a2.
  // The RTD curves below rely on the same rule; a call with parentheses would not promise it.
  state.segments.back().exponential = Exponential{line.Number(), line.Number(), line.Number()};
}

void ReadCallendarVanDusen(LineParser& line, ReaderState& state) {
  state.data.function = CallendarVanDusen{line.Number(), line.Number(), line.Number(), line.Number()};
  ++state.rtd_functions;
}

void ReadNickel(LineParser& line, ReaderState& state) {
  state.data.function = NickelCurve{line.Number(), line.Number(), line.Number(), line.Number(), line.Number()};
  ++state.rtd_functions;
}

void ReadCheck(LineParser& line, ReaderState& state) {
  CheckValue check;
  check.temperature = line.WholeNumber();
  check.printed = line.NumberText();
  const std::string use = line.Word();
  if (use != "yes" && use != "no") line.Fail("\"" + use + "\" is neither yes nor no");
  check.use_in_tests = use == "yes";
  check.origin = line.Rest();
  state.data.checks.push_back(std::move(check));
}

void ReadLine(LineParser& line, ReaderState& state) {
  const std::string key = line.Word();
  // The text after these keys is skipped, and ExpectEnd is not run on it.
  if (key == "status" || key == "standard" || key == "source") return;
  if (key == "unit") {
    ReadUnit(line, state);
  } else if (key == "range") {
    ReadRange(line, state);
  } else if (key == "polynomial") {
    ReadPolynomial(line, state);
  } else if (key == "exponential") {
    ReadExponential(line, state);
  } else if (key == "callendar-van-dusen") {
    ReadCallendarVanDusen(line, state);
  } else if (key == "nickel") {
    ReadNickel(line, state);
  } else if (key == "check") {
    ReadCheck(line, state);
    // Rest has taken the line to its end, so nothing is left for ExpectEnd.
    return;
  } else {
    line.Fail("unknown key \"" + key + "\"");
  }
  line.ExpectEnd();
}

ReferenceData Finish(ReaderState& state, const std::string& name) {
  const auto fail = [&name](const std::string& message) { throw TableGenError(name + ": " + message); };
  if (!state.has_unit) fail("no unit");
  if (!state.has_range) fail("no range");
  const bool polynomial = !state.segments.empty();
  // All segments together count as 1 and each RTD line as 1. Three segments give 1 and pass;
  // segments with a nickel line give 2, and a file without a function gives 0, and both are
  // refused.
  if (polynomial + state.rtd_functions != 1) fail("needs exactly one function: polynomial segments or one RTD curve");
  // Relies on the test before it: without segments there is exactly one RTD curve, so the unit
  // must then be ohm.
  if (polynomial != (state.data.unit == ReferenceUnit::kMillivolt)) fail("polynomial segments give mV, RTD curves ohm");
  if (polynomial) state.data.function = std::move(state.segments);
  return std::move(state.data);
}

}  // namespace

ReferenceData ParseReference(std::istream& in, const std::string& name) {
  ReaderState state;
  std::string text;
  // Skipped lines are counted too, so the number in a message matches the line in the file.
  for (int line_number = 1; std::getline(in, text); ++line_number) {
    if (IsBlankOrComment(text)) continue;
    LineParser line(name, line_number, text);
    ReadLine(line, state);
  }
  return Finish(state, name);
}

ReferenceData ReadReferenceFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw TableGenError(path.string() + ": cannot be read");
  return ParseReference(in, path.string());
}

}  // namespace virdal::tablegen
