/*
 * Parses a settings text by splitting it at commas and converting each field strictly, one refused
 * field refusing the whole, and separately maps a port number to a device path.
 */
#include "gui/platform/line_settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace virdal {

namespace {

// An empty field between commas is kept, so "1200,,8,1" still has four fields and is refused for
// its parity.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> fields;
  std::istringstream in(text);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  // from_chars skips no blanks and takes no plus sign; with the end check, " 8", "8x", an empty
  // text and a number too large for int are all refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<LineSettings::Parity> ParityOf(const std::string& text) {
  if (text.size() != 1) return std::nullopt;
  // tolower needs a value in unsigned char's range, which a negative char is not.
  switch (std::tolower(static_cast<unsigned char>(text[0]))) {
    case 'n': return LineSettings::Parity::None;
    case 'e': return LineSettings::Parity::Even;
    case 'o': return LineSettings::Parity::Odd;
    case 'm': return LineSettings::Parity::Mark;
    case 's': return LineSettings::Parity::Space;
    default: return std::nullopt;
  }
}

std::optional<LineSettings::StopBits> StopBitsOf(const std::string& text) {
  if (text == "1") return LineSettings::StopBits::One;
  if (text == "1.5") return LineSettings::StopBits::OneAndHalf;
  if (text == "2") return LineSettings::StopBits::Two;
  return std::nullopt;
}

}  // namespace

std::optional<LineSettings> ParseLineSettings(const std::string& text) {
  const auto fields = SplitAtCommas(text);
  if (fields.size() != 4) return std::nullopt;
  const auto baud = WholeNumber(fields[0]);
  const auto parity = ParityOf(fields[1]);
  const auto data_bits = WholeNumber(fields[2]);
  const auto stop_bits = StopBitsOf(fields[3]);
  // Presence is tested before each dereference, so the order of these tests matters.
  if (!baud || *baud <= 0 || !parity || !data_bits || *data_bits < 5 || *data_bits > 8 || !stop_bits)
    return std::nullopt;
  return LineSettings{*baud, *parity, *data_bits, *stop_bits};
}

std::string PortDevice(int port_number) {
  const std::string variable = "VIRDAL_COM" + std::to_string(port_number);
  const char* named = std::getenv(variable.c_str());
  // A variable set but empty counts as unset; port 1 then gives "/dev/ttyS0".
  if (named && *named) return named;
  return "/dev/ttyS" + std::to_string(port_number - 1);
}

}  // namespace virdal
