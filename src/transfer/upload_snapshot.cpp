/*
 * Copies the parts of a screen that an UPLOAD may change and writes them back on request. The
 * constructor takes the copies and notes the visibility of the item controls; Restore assigns them
 * again and keeps the copies. The noted controls are borrowed pointers, so they and the screen
 * must outlive the snapshot.
 */
#include "transfer/upload_snapshot.h"

#include <string_view>

#include "files/screen_state.h"

namespace virdal {

namespace {

// The control arrays the definition rows name: what a family's step may show or hide.
constexpr std::string_view kItemArrays[] = {"lbl_Item", "Label", "Text", "Combo", "Frame", "lbl_unit"};

bool IsItemControl(const Control& control) {
  for (std::string_view array : kItemArrays)
    if (control.Name() == array) return true;
  return false;
}

}  // namespace

UploadSnapshot::UploadSnapshot(ScreenState& screen)
    : screen_(screen),
      image_(screen.Image),
      definition_rows_(screen.Definition.Data),
      tab_states_(screen.Definition.TabFlags) {
  // Controls whose name is not in kItemArrays are left out, so Restore does not touch their
  // visibility.
  for (Control* control : screen.form().Controls())
    if (IsItemControl(*control)) item_controls_shown_.emplace_back(control, control->Visible());
}

void UploadSnapshot::Restore() const {
  screen_.Image = image_;
  screen_.Definition.Data = definition_rows_;
  screen_.Definition.TabFlags = tab_states_;
  for (const auto& [control, shown] : item_controls_shown_) control->SetVisible(shown);
}

}  // namespace virdal
