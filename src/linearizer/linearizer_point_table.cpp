#include "linearizer/linearizer_point_table.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_table_check.h"
#include "linearizer/table_buttons_lock.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr int kMostPoints = 100;
constexpr double kPercentPerFraction = 100;
constexpr double kBarAtStart = 5;
constexpr double kBarStep = 5;
constexpr double kBarFull = 100;
// The read's bar: ten steps over the X pass, ten more over the Y pass; the write's twenty steps.
constexpr int kReadSteps = 10;
constexpr int kWriteSteps = 20;

// How the two runs differ.
struct RunRule {
  const char* bar;
  // The button's own run: busy flags and table buttons held, WRITE IN in programming mode, the bar
  // back to 0 at the end.
  bool own_run;
  void (*read_done)(MessageBoxHost&);
  void (*read_failed)(MessageBoxHost&);
  void (*write_done)(MessageBoxHost&);
};

constexpr RunRule kRunRules[] = {
    {"Table_ProgressBar", true, MsgTableRead, MsgTableReadFailed, MsgTableWritten},
    {"LnrProgressBar", false, nullptr, nullptr, nullptr},
};

const RunRule& RuleOf(PointTableRun run) { return kRunRules[static_cast<int>(run)]; }

void Show(ScreenState& screen, void (*message)(MessageBoxHost&)) {
  if (message) message(screen.app().messages());
}

ProgressBar& BarOf(ScreenState& screen, const RunRule& rule) { return screen.form().Get<ProgressBar>(rule.bar); }

TextBox& SizeBox(ScreenState& screen) { return screen.form().Get<TextBox>("txtSize"); }

// One command to the table item with its retries; "" when it went unanswered.
std::string Exchange(ScreenState& screen, const std::string& value) {
  return PromptDialect(screen.app().link(), screen.app().device_item_names())
      .PromptWriteItemRetry(kRetries, "01", "62", value);
}
std::string ExchangePair(ScreenState& screen, const std::string& letter, const std::string& argument) {
  return PromptDialect(screen.app().link(), screen.app().device_item_names())
      .PromptWriteItemPairRetry(kRetries, "01", "62", argument, letter);
}

// The bar after point k of `points`: step j of `steps` (from `base` on) for every j whose share of
// the points, (points div steps) × j, is k. Fewer points than steps run every step after point 0.
void ShowProgressAfter(ProgressBar& bar, int k, int points, int steps, double base) {
  for (int j = 1; j <= steps; ++j)
    if ((points / steps) * j == k) bar.SetValue(base + kBarStep * j);
}

// A whole number within 16 bits; nothing for any other text.
std::optional<int> SixteenBitWhole(const std::string& text) {
  std::int16_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void SetCell(Grid& grid, LinearizerCell cell, const std::string& text) {
  if (MakeLinearizerCellCurrent(grid, cell)) grid.SetText(text);
}

void ClearGrid(ScreenState& screen) {
  Grid& grid = LinearizerGrid(screen);
  for (int row = 1; row <= kMostPoints; ++row)
    for (int col : {1, 2})
      if (MakeLinearizerCellCurrent(grid, {row, col})) {
        grid.SetText("");
        PaintCellNormal(grid);
      }
}

// One pass over the points, each asked for again, filling one column (1: X, the reply's second
// field; 2: Y, the text after its second blank) in percent.
bool ReadColumn(ScreenState& screen, ProgressBar& bar, int points, int col) {
  Grid& grid = LinearizerGrid(screen);
  for (int k = 0; k < points; ++k) {
    const std::string reply = Exchange(screen, "T" + std::to_string(k));
    if (reply.empty()) return false;
    const std::string coordinates = SecondToken(reply);
    const std::string fraction = col == 1 ? FirstToken(coordinates) : SecondToken(coordinates);
    SetCell(grid, {k + 1, col}, FormatTwoDecimals(LeadingNumber(fraction) * kPercentPerFraction));
    ShowProgressAfter(bar, k, points, kReadSteps, col == 1 ? 0 : kBarFull / 2);
  }
  return true;
}

bool ReadSizeAndPoints(ScreenState& screen, ProgressBar& bar) {
  const std::string reply = Exchange(screen, "P");
  if (reply.empty()) return false;
  const std::string size_text = SecondToken(SecondToken(reply));
  const std::optional<int> size = SixteenBitWhole(size_text);
  if (!size) return false;
  SizeBox(screen).SetText(*size > kMostPoints ? std::to_string(kMostPoints) : size_text);
  const int points = std::min(*size, kMostPoints);
  return ReadColumn(screen, bar, points, 1) && ReadColumn(screen, bar, points, 2);
}

// A cell's percent as the device's fraction.
std::string WireFraction(const Grid& grid, LinearizerCell cell) {
  return FormatFourDecimals(LeadingNumber(StripNonNumericTail(grid.TextMatrix(cell.row, cell.col))) /
                            kPercentPerFraction);
}

// Size, points and "DF"; false after its message when the table did not go down whole.
bool SendTable(ScreenState& screen, ProgressBar& bar) {
  MessageBoxHost& messages = screen.app().messages();
  const std::string size_text = SizeBox(screen).Text();
  if (TrimBlanks(size_text).empty()) {
    MsgTableBlankItem(messages);
    return false;
  }
  if (!CheckLinearizerTable(screen)) {
    MsgInvalidData(messages);
    return false;
  }
  const int points = static_cast<int>(LeadingInteger(size_text).value_or(0));
  bool taken = !ExchangePair(screen, "P", std::to_string(points)).empty();
  const Grid& grid = LinearizerGrid(screen);
  for (int k = 0; taken && k < points; ++k) {
    const std::string point = "T" + std::to_string(k) + " " + WireFraction(grid, {k + 1, 1}) + " " +
                              WireFraction(grid, {k + 1, 2});
    taken = !Exchange(screen, point).empty();
    if (taken) ShowProgressAfter(bar, k, points, kWriteSteps, 0);
  }
  if (!taken) {
    MsgTableWriteFailed(messages);
    return false;
  }
  ExchangePair(screen, "F", "");
  return true;
}

}  // namespace

bool ReadPointTable(ScreenState& screen, PointTableRun run) {
  const RunRule& rule = RuleOf(run);
  std::optional<TableButtonsLock> lock;
  if (rule.own_run) lock.emplace(screen, false);
  ProgressBar& bar = BarOf(screen, rule);
  bar.SetValue(kBarAtStart);
  ClearGrid(screen);
  const bool read = ReadSizeAndPoints(screen, bar);
  if (read) {
    bar.SetValue(kBarFull);
    Show(screen, rule.read_done);
  } else {
    Show(screen, rule.read_failed);
  }
  if (rule.own_run) bar.SetValue(0);
  return read;
}

bool WritePointTable(ScreenState& screen, PointTableRun run) {
  const RunRule& rule = RuleOf(run);
  ModeWriter modes(screen.app(), screen.id());
  if (rule.own_run && !modes.EnterProgrammingMode()) return false;
  std::optional<TableButtonsLock> lock;
  if (rule.own_run) lock.emplace(screen, true);
  ProgressBar& bar = BarOf(screen, rule);
  bar.SetValue(kBarAtStart);
  const bool written = SendTable(screen, bar);
  if (written) {
    bar.SetValue(kBarFull);
    Show(screen, rule.write_done);
  }
  if (rule.own_run) {
    bar.SetValue(0);
    modes.EnterMonitorMode();
  }
  return written;
}

bool ReadLinearizerTable(ScreenState& screen) {
  if (ReadPointTable(screen, PointTableRun::kTransferStep) || !GetLinearizationOption(screen)) return true;
  MsgTableReadFailed(screen.app().messages());
  return false;
}

bool WriteLinearizerTable(ScreenState& screen) { return WritePointTable(screen, PointTableRun::kTransferStep); }

}  // namespace virdal
