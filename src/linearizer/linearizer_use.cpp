/*
 * Answers from the screen's option buttons, model file name and stored input type, tried in that
 * order, and changes nothing.
 */
#include "linearizer/linearizer_use.h"

#include <string>

#include "platform/controls.h"

namespace virdal {

namespace {

constexpr int kOnButton = 1;

bool OnButtonChosen(const ScreenState& screen, const char* buttons) {
  // A form without this button counts as not chosen, so the later tests still decide.
  const auto* on = screen.form().Find<OptionButton>(buttons, kOnButton);
  return on && on->Value();
}

}  // namespace

bool NamesLinearizerFunction(std::string_view input_type) {
  // Both matches are exact in case and spacing: "Fx: linearizer" fits neither.
  return input_type == "Fx:linearizer" || input_type == "FX: Linearizer";
}

bool IsLinearizerUsed(const ScreenState& screen) {
  return OnButtonChosen(screen, "Opt_Lnr") || OnButtonChosen(screen, "Opt_Table") || screen.DefFileName == "QHY.def" ||
         (screen.DefFileName == "QLB.def" && NamesLinearizerFunction(screen.Image.Value(1, 10)));
}

}  // namespace virdal
