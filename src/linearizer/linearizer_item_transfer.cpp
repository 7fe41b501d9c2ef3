/*
 * Moves a linearizer table between the device and the value image one item at a time, X then Y of
 * each point. Reading stores each reply without its label and carries on past failures. Writing
 * first turns the whole table into numbers, then sends them in order and compares each echo,
 * stopping at the first that disagrees; the DOWNLOAD steps enter programming mode between the two.
 * The 16-point and 100-point routines share this path and differ by a WriteRule, while the
 * screen's profile decides how closely an echo must agree.
 */
#include "linearizer/linearizer_item_transfer.h"

#include <optional>
#include <vector>

#include "common/protocol/mode_writer.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_table_check.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr std::size_t kLabelLength = 6;
constexpr double kTolerance = 0.01;

// What differs between the 16-point and the 100-point writes.
struct WriteRule {
  // An unanswered 16-point write is read back before it is compared.
  bool reads_back_unanswered;
  void (*mismatch_message)(MessageBoxHost&);
};

constexpr WriteRule kSixteenPointWrite{true, MsgLnr16VerifyError};
constexpr WriteRule kHundredPointWrite{false, MsgLnrVerifyError};

ReplyCodeDialect Dialect(ScreenState& screen) { return ReplyCodeDialect(screen.app().link(), screen.app().globals()); }

// How far the table's run has come after an item: a 16-point table is one run of 32 items, a
// 100-point table a run of 100 items per group.
double RunFraction(ItemAddress item) {
  // Item 60 of group 1 gives 1/32 and item 91 gives 1. In the table layout item 0 of group 3 gives
  // 0.01 again, so the bar starts over for the second group.
  return IsSixteenPointItem(item) ? (item.item - 59) / 32.0 : (item.item + 1) / 100.0;
}

void ShowLinearizerProgress(ScreenState& screen, double percent) {
  screen.form().Get<ProgressBar>("LnrProgressBar").SetValue(percent);
}

bool ReadTable(ScreenState& screen, int points) {
  ReplyCodeDialect dialect = Dialect(screen);
  bool every_answered = true;
  for (const ItemAddress& item : TableItems(LinearizerTableOf(screen, points))) {
    const std::string reply = dialect.ReadItemRetry(kRetries, TwoDigits(item.group), TwoDigits(item.item));
    if (reply.empty() || reply == ReplyCodeDialect::kRefused) every_answered = false;
    // Differs from the test above by the not-applicable reply: it counts as answered, but its text
    // must not be stored as a value.
    const bool has_value = !reply.empty() && reply != ReplyCodeDialect::kRefused &&
                           reply != ReplyCodeDialect::kNotApplicable;
    screen.Image.SetValue(item.group, item.item, has_value ? LinearizerReplyValue(reply) : "");
    ShowLinearizerProgress(screen, RunFraction(item) * 100);
  }
  return every_answered;
}

// What each coordinate sends: the number of its cell as the table check reads it, without blanks
// or the unit the check lets pass where the screen shows one; an empty value "0" where the
// echo is compared within a hundredth. Nothing when a value holds no such number (one the check did
// not judge), whose cell is marked.
std::optional<std::vector<std::string>> ValuesToSend(ScreenState& screen, int points) {
  const bool exact = LinearizerProfileOf(screen.id()).echo == EchoComparison::kExact;
  Grid& grid = LinearizerGrid(screen);
  std::vector<std::string> values;
  // The loop goes on after a bad value, so one pass marks the cells of all of them.
  bool every_number = true;
  for (const ItemAddress& item : TableItems(LinearizerTableOf(screen, points))) {
    const std::optional<std::string> number = LinearizerItemNumber(screen, item);
    if (!number && MakeLinearizerCellCurrent(grid, CellOfItem(item))) PaintCellInverted(grid);
    every_number = every_number && number.has_value();
    std::string value = number.value_or("");
    if (value.empty() && !exact) value = "0";
    values.push_back(value);
  }
  if (!every_number) return std::nullopt;
  return values;
}

// Both comparisons drop the reply's label first, as its point number would otherwise be taken for
// the value. The exact one compares numbers, not texts, so "5.0" and "5.00" agree.
bool EchoMatches(const ScreenState& screen, const std::string& reply, const std::string& value) {
  if (LinearizerProfileOf(screen.id()).echo == EchoComparison::kWithinHundredth)
    return VerifyLinearizerValue(reply, value);
  return !reply.empty() && LeadingNumber(LinearizerReplyValue(reply)) == LeadingNumber(value);
}

bool WriteValues(ScreenState& screen, int points, const std::vector<std::string>& values,
                 const CheckedItemWriter& write, const WriteRule& rule) {
  const std::vector<ItemAddress> items = TableItems(LinearizerTableOf(screen, points));
  // Items and values pair up by index because both were built from the same table in TableItems
  // order.
  for (std::size_t n = 0; n < items.size(); ++n) {
    const ItemAddress item = items[n];
    const std::string group = TwoDigits(item.group), number = TwoDigits(item.item);
    const std::string& value = values[n];
    std::string reply = write(group, number, value);
    // A missing echo does not prove that the write failed, so the item is read back and passes if
    // it holds the value. Without this rule the empty reply goes straight to the comparison and
    // fails.
    if (reply.empty() && rule.reads_back_unanswered) reply = Dialect(screen).ReadItemRetry(kRetries, group, number);
    if (!EchoMatches(screen, reply, value)) {
      rule.mismatch_message(screen.app().messages());
      // Items already sent keep their new values; nothing is rolled back here.
      return false;
    }
    // Scales the run to 10 to 100 percent, above the 5 shown while the values are prepared: item
    // 60 of group 1 gives about 12.8, item 91 gives 100.
    ShowLinearizerProgress(screen, RunFraction(item) * 90 + 10);
  }
  return true;
}

bool WriteTable(ScreenState& screen, int points, const CheckedItemWriter& write, const WriteRule& rule) {
  const std::optional<std::vector<std::string>> values = ValuesToSend(screen, points);
  // Values that cannot be sent end in false without a message, and the mode is not changed here;
  // DownloadTable handles both itself.
  return values && WriteValues(screen, points, *values, write, rule);
}

bool DownloadTable(ScreenState& screen, int points, const CheckedItemWriter& write, const WriteRule& rule) {
  ShowLinearizerProgress(screen, 5);
  const std::optional<std::vector<std::string>> values = ValuesToSend(screen, points);
  if (!values) {
    MsgInvalidData(screen.app().messages());
    return false;
  }
  // Comes after the value check, so a table with a bad value never changes the device's mode.
  if (!ModeWriter(screen.app(), screen.id()).EnterProgrammingMode()) return false;
  if (WriteValues(screen, points, *values, write, rule)) return true;
  // WriteValues has already shown the mismatch message, so this one appears second.
  MsgLinearizerProcessingError(screen.app().messages());
  return false;
}

}  // namespace

std::string LinearizerReplyValue(std::string_view reply) {
  // The start position counts from 1, so 7 is the first character after the label: "X(01): 12.5"
  // gives "12.5".
  return TrimBlanks(Utf8Mid(reply, kLabelLength + 1));
}

bool VerifyLinearizerValue(const std::string& reply, const std::string& written) {
  if (reply.empty()) return false;
  const double read = LeadingNumber(LinearizerReplyValue(reply));
  const double sent = LeadingNumber(written);
  // For a sent 12.5, a reply of 12.495 passes and 12.52 fails.
  return sent - kTolerance <= read && read <= sent + kTolerance;
}

bool ReadLinearizer16(ScreenState& screen) { return ReadTable(screen, 16); }

bool ReadLinearizer100(ScreenState& screen) { return ReadTable(screen, 100); }

bool WriteLinearizer16Points(ScreenState& screen, const CheckedItemWriter& write) {
  return WriteTable(screen, 16, write, kSixteenPointWrite);
}

bool WriteLinearizer100Points(ScreenState& screen, const CheckedItemWriter& write) {
  return WriteTable(screen, 100, write, kHundredPointWrite);
}

bool DownloadLinearizer16(ScreenState& screen, const CheckedItemWriter& write) {
  return DownloadTable(screen, 16, write, kSixteenPointWrite);
}

bool DownloadLinearizer100(ScreenState& screen, const CheckedItemWriter& write) {
  return DownloadTable(screen, 100, write, kHundredPointWrite);
}

}  // namespace virdal
