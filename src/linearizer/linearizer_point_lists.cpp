#include "linearizer/linearizer_point_lists.h"

#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/text/utf8_chars.h"
#include "common/texts/messages.h"
#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_grid.h"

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

// Writes one list from its column; false when its choice or an entry was not answered as expected.
bool WriteList(ScreenState& screen, PointList list) {
  const ListRule& rule = RuleOf(list);
  if (Exchange(screen, rule.choice) != rule.write_reply) return false;
  const Grid& grid = LinearizerGrid(screen);
  for (int index = 0; index < kEntries; ++index) {
    if (Exchange(screen, TwoDigits(index) + "-" + grid.TextMatrix(index + 1, rule.column)).empty()) return false;
    ShowProgress(screen, rule, index);
  }
  return true;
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
  const bool input_written = WriteList(screen, PointList::kInput);
  return WriteList(screen, PointList::kOutput) && input_written;
}

bool DownloadLinearizerPoints(ScreenState& screen) {
  screen.form().Get<ProgressBar>("LnrProgressBar").SetValue(5);
  if (!ModeWriter(screen.app(), screen.id()).EnterProgrammingMode()) return false;
  if (WriteLinearizerPoints(screen)) return true;
  MsgLinearizerProcessingError(screen.app().messages());
  return false;
}

}  // namespace virdal
