/*
 * Keeps a log of text writes in front of another set of table controls. Setters only append to the
 * log, getters look there before asking the target, and Apply replays it into the target. Writes
 * not applied are lost with the object.
 */
#include "shell/deferred_table_controls.h"

#include <algorithm>

namespace virdal {

const DeferredTableControls::Write* DeferredTableControls::LastWrite(std::string_view control,
                                                                     std::optional<std::pair<int, int>> cell) const {
  // Searched from the newest entry, so a cell written twice reads back its last text; nullopt
  // matches only field writes.
  const auto found = std::find_if(writes_.rbegin(), writes_.rend(),
                                  [&](const Write& w) { return w.control == control && w.cell == cell; });
  return found == writes_.rend() ? nullptr : &*found;
}

std::string DeferredTableControls::Text(std::string_view name, int index) const {
  // Held-back field writes carry no index, so a read with one goes straight to the target.
  if (index == Control::kNoIndex)
    if (const Write* write = LastWrite(name, std::nullopt)) return write->text;
  return target_.Text(name, index);
}

void DeferredTableControls::SetText(std::string_view name, const std::string& text) {
  writes_.push_back({std::string(name), std::nullopt, text});
}

std::string DeferredTableControls::Cell(std::string_view grid, int row, int col) const {
  const Write* write = LastWrite(grid, std::pair{row, col});
  return write ? write->text : target_.Cell(grid, row, col);
}

void DeferredTableControls::SetCell(std::string_view grid, int row, int col, const std::string& text) {
  writes_.push_back({std::string(grid), std::pair{row, col}, text});
}

void DeferredTableControls::Apply() {
  for (const Write& write : writes_) {
    if (write.cell)
      target_.SetCell(write.control, write.cell->first, write.cell->second, write.text);
    else
      target_.SetText(write.control, write.text);
  }
  writes_.clear();
}

}  // namespace virdal
