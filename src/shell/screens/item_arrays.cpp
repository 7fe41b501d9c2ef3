#include "shell/screens/item_arrays.h"

#include "shell/screens/shared_blocks.h"

namespace virdal {

void AddItemNumberLabels(ScreenDescription::Place place, int first, int last, bool hidden) {
  for (int i = first; i <= last; ++i) {
    ControlSpec& spec = place.Label("lbl_Item", i, "Item");
    spec.font_name = "ＭＳ ゴシック";
    spec.font_size = 8.25;
    spec.visible = !hidden;
  }
}

void AddItemTitleLabels(ScreenDescription::Place place, int first, int last, bool hidden) {
  for (int i = first; i <= last; ++i) place.Label("Label", i, "Label").visible = !hidden;
}

void AddUnitLabels(ScreenDescription::Place place, int first, int last, bool hidden) {
  for (int i = first; i <= last; ++i) {
    ControlSpec& spec = place.Label("lbl_unit", i, "UNIT");
    spec.font_name = "Arial";
    spec.font_size = 9;
    spec.visible = !hidden;
  }
}

void AddValueBoxes(ScreenDescription::Place place, int first, int last, bool hidden, int max_length) {
  for (int i = first; i <= last; ++i) {
    ControlSpec& spec = place.TextBox("Text", i);
    spec.max_length = max_length;
    spec.visible = !hidden;
  }
}

void AddItemCombos(ScreenDescription::Place place, int first, int last, bool hidden) {
  for (int i = first; i <= last; ++i) place.ComboBox("Combo", i).visible = !hidden;
}

void AddMonitorBoxes(ScreenDescription::Place place, int first, int last) {
  for (int i = first; i <= last; ++i) {
    ControlSpec& spec = place.TextBox("Text", i);
    spec.max_length = 16;
    MakeDisplayOnly(spec);
  }
}

void AddOptionFrame(ScreenDescription::Place place, int frame_index, const std::string& caption,
                    const std::string& group, const std::vector<std::string>& options, int item_label, bool hidden) {
  place.Frame("Frame", frame_index, caption).visible = !hidden;
  auto frame = place.InFrame("Frame", frame_index);
  frame.Options(group, options);
  AddItemNumberLabels(frame, item_label, item_label, false);
}

}  // namespace virdal
