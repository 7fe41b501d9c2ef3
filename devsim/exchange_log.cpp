/*
 * Writes exchanges as tab-separated lines and reads them back, and works out the least time the
 * logged traffic could take on the line. The header has to be written first, because reading
 * checks it before anything else. Reading is strict: one malformed line makes the whole log count
 * as unreadable.
 */
#include "devsim/exchange_log.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace devsim {

namespace {

constexpr char kHeaderWord[] = "# virdal-devsim baud";

std::string Escape(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    // Doubling the backslash keeps it apart from the escapes; tabs and line ends become "\x09" and
    // "\x0A", so they cannot be mistaken for separators.
    if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else out += static_cast<char>(c);
  }
  return out;
}

std::optional<std::string> Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x') {
      // Digits that are not hex can make std::stoi throw, which ParseLine catches.
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else return std::nullopt;
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  // std::getline gives no field after a trailing tab. An empty reply is written just so, and
  // without this its line would have five fields and be rejected.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

std::optional<Exchange> ParseLine(const std::string& line) {
  const auto fields = SplitTabs(line);
  // A silent exchange has five fields, an answered one six with the reply last.
  if (fields.size() != 5 && fields.size() != 6) return std::nullopt;
  try {
    Exchange exchange{std::stod(fields[0]), std::stod(fields[1]), std::stod(fields[2]), "", std::nullopt};
    const auto command = Unescape(fields[4]);
    if (!command) return std::nullopt;
    exchange.command = *command;
    if (fields[3] == "answered") {
      const auto reply = fields.size() == 6 ? Unescape(fields[5]) : std::nullopt;
      if (!reply) return std::nullopt;
      exchange.reply = *reply;
    } else if (fields[3] != "silent" || fields.size() != 5) return std::nullopt;
    return exchange;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void WriteLogHeader(std::ostream& out, int baud, double turnaround_ms) {
  out << kHeaderWord << ' ' << baud << " turnaround_ms " << turnaround_ms << '\n';
}

void WriteLogLine(std::ostream& out, const Exchange& exchange) {
  char times[96];
  // Times keep three decimals, so one read back may differ slightly from the one written.
  std::snprintf(times, sizeof times, "%.3f\t%.3f\t%.3f", exchange.arrived_ms, exchange.heard_ms, exchange.replied_ms);
  out << times << '\t' << (exchange.reply ? "answered" : "silent") << '\t' << Escape(exchange.command);
  if (exchange.reply) out << '\t' << Escape(*exchange.reply);
  out << '\n';
  // Flushed per exchange, so the log can be followed while the device still runs.
  out.flush();
}

std::optional<ExchangeLog> ReadExchangeLog(std::istream& in) {
  std::string line;
  if (!std::getline(in, line) || !line.starts_with(kHeaderWord)) return std::nullopt;
  ExchangeLog log;
  // sizeof counts the terminating zero, hence the - 1.
  std::istringstream header(line.substr(sizeof kHeaderWord - 1));
  std::string word;
  // A speed of 0 or less is turned down here because LineFloorMs divides by it.
  if (!(header >> log.baud >> word >> log.turnaround_ms) || word != "turnaround_ms" || log.baud <= 0) return std::nullopt;
  while (std::getline(in, line)) {
    const auto exchange = ParseLine(line);
    if (!exchange) return std::nullopt;
    log.exchanges.push_back(*exchange);
  }
  return log;
}

double LineFloorMs(const ExchangeLog& log) {
  // Ten bits per character make about 1.04 ms at 9600 baud.
  const double character_ms = 10.0 * 1000.0 / log.baud;
  double floor = 0;
  for (const Exchange& exchange : log.exchanges) {
    // The + 1 is the CR, which the stored texts lack. At 9600 baud with 5 ms turnaround, "G00"
    // answered by "D" costs 4 + 2 characters, 6.25 ms, plus 5 ms: 11.25 ms. A silent exchange adds
    // only its command.
    floor += static_cast<double>(exchange.command.size() + 1) * character_ms;
    if (exchange.reply) floor += static_cast<double>(exchange.reply->size() + 1) * character_ms + log.turnaround_ms;
  }
  return floor;
}

}  // namespace devsim
