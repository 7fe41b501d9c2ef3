#include "linearizer/linearizer_point_lists.h"

#include <array>
#include <optional>

#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/text/utf8_chars.h"
#include "common/texts/messages.h"
#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_table_check.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr int kEntries = 100;

// How the two lists differ.
struct ListRule {
  const char* choice;        // the data command choosing the list
  const char* read_reply;    // its answer in monitor mode
  const char* write_reply;   // its answer in programming mode
  const char* separator;
  int column;
  double bar_start;
};

constexpr ListRule kLists[] = {{"I", "input number", "input num-data", ":", 1, 0},
                               {"O", "output number", "output num-data", " ", 2, 50}};

const ListRule& RuleOf(PointList list) { return kLists[static_cast<int>(list)]; }

std::string Exchange(ScreenState& screen, const std::string& data) {
  return PromptDialect(screen.app().link(), screen.app().device_item_names())
      .PromptWriteItemRetry(kRetries, "01", "42", data);
}

void ShowProgress(ScreenState& screen, const ListRule& rule, int index) {
  screen.form().Get<ProgressBar>("LnrProgressBar").SetValue(rule.bar_start + (index + 1) / 200.0 * 100);
}

// Reads one list into its column; false when its choice or an entry was not answered as expected.
bool ReadList(ScreenState& screen, PointList list) {
  const ListRule& rule = RuleOf(list);
  if (Exchange(screen, rule.choice) != rule.read_reply) return false;
  Grid& grid = LinearizerGrid(screen);
  for (int index = 0; index < kEntries; ++index) {
    const std::string reply = Exchange(screen, TwoDigits(index));
    if (reply.empty()) return false;
    const LinearizerCell cell{index + 1, rule.column};
    const std::string text = GetReplyAfterColons(reply, list);
    if (MakeLinearizerCellCurrent(grid, cell)) {
      grid.SetText(text);
      PaintCellNormal(grid);
    }
    StoreCellInImage(screen, cell, text);
    ShowProgress(screen, rule, index);
  }
  return true;
}

// The entries of one list as they are sent.
using ListEntries = std::array<std::string, kEntries>;
using ListsToSend = std::array<ListEntries, std::size(kLists)>;

// What the lists send: the number each cell holds in the table's form (LinearizerCellNumber), ""
// for an empty one, never the typed text. Nothing when a cell holds no such number (one the table
// check did not judge), which is marked.
std::optional<ListsToSend> EntriesToSend(ScreenState& screen) {
  Grid& grid = LinearizerGrid(screen);
  ListsToSend lists;
  bool every_number = true;
  for (std::size_t list = 0; list < std::size(kLists); ++list)
    for (int index = 0; index < kEntries; ++index) {
      const LinearizerCell cell{index + 1, kLists[list].column};
      const std::optional<std::string> number = LinearizerCellNumber(screen, grid.TextMatrix(cell.row, cell.col));
      if (!number && MakeLinearizerCellCurrent(grid, cell)) PaintCellInverted(grid);
      every_number = every_number && number.has_value();
      lists[list][index] = number.value_or("");
    }
  if (!every_number) return std::nullopt;
  return lists;
}

// Writes one list's entries; false when its choice or an entry was not answered as expected.
bool WriteList(ScreenState& screen, PointList list, const ListEntries& entries) {
  const ListRule& rule = RuleOf(list);
  if (Exchange(screen, rule.choice) != rule.write_reply) return false;
  for (int index = 0; index < kEntries; ++index) {
    if (Exchange(screen, TwoDigits(index) + "-" + entries[index]).empty()) return false;
    ShowProgress(screen, rule, index);
  }
  return true;
}

bool WriteLists(ScreenState& screen, const ListsToSend& lists) {
  const bool input_written = WriteList(screen, PointList::kInput, lists[0]);
  return WriteList(screen, PointList::kOutput, lists[1]) && input_written;
}

}  // namespace

std::string GetReplyAfterColons(std::string_view reply, PointList list) {
  const std::string_view separator = RuleOf(list).separator;
  const std::size_t first = Utf8Find(reply, separator);
  const std::size_t second = first == 0 ? 0 : Utf8Find(reply, separator, first + 1);
  if (second == 0) return "";
  return std::string(Utf8DropLast(Utf8Mid(reply, second + 1)));
}

bool ReadLinearizerPoints(ScreenState& screen) {
  SetLinearizerGridHeaders(screen);
  const bool input_read = ReadList(screen, PointList::kInput);
  return ReadList(screen, PointList::kOutput) && input_read;
}

bool WriteLinearizerPoints(ScreenState& screen) {
  const std::optional<ListsToSend> lists = EntriesToSend(screen);
  return lists && WriteLists(screen, *lists);
}

bool DownloadLinearizerPoints(ScreenState& screen) {
  screen.form().Get<ProgressBar>("LnrProgressBar").SetValue(5);
  const std::optional<ListsToSend> lists = EntriesToSend(screen);
  if (!lists) {
    MsgInvalidData(screen.app().messages());
    return false;
  }
  if (!ModeWriter(screen.app(), screen.id()).EnterProgrammingMode()) return false;
  if (WriteLists(screen, *lists)) return true;
  MsgLinearizerProcessingError(screen.app().messages());
  return false;
}

}  // namespace virdal
