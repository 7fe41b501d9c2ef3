/*
 * Brings the linearizer grid, and on one screen its tab, in line with the uploaded model and its
 * on/off option, calling the caller's read routines only when there are points to fetch.
 */
#include "transfer/after_upload_linearizers.h"

#include <string_view>

#include "files/screen_state.h"
#include "items/item_rows.h"
#include "transfer/upload_profile.h"

namespace virdal {

namespace {

constexpr int kTableTab = 3;
constexpr std::string_view kPointListModels[] = {"G2YPA.def"};

// Button 0 ("OFF") of the option group is chosen.
bool OffChosen(const ScreenState& screen, const char* option) {
  const auto* off = screen.form().Find<OptionButton>(option, 0);
  return off && off->Value();
}

}  // namespace

bool UploadPulseLinearizer(ScreenState& screen, const UploadRoutines& routines) {
  const bool has_points = ModelIsOneOf(screen, kPointListModels);
  // Set in both directions, so a tab state left by an earlier model does not survive.
  screen.Tabs().SetTabEnabled(kTableTab, has_points);
  if (!has_points) return true;
  if (!OffChosen(screen, "Opt_Lnr")) return routines.ReadLinearizerPoints();
  screen.RunStep(ScreenStep::ResetLinearizerGrid);
  // Takes back the enabling above, which went by the model alone.
  screen.Tabs().SetTabEnabled(kTableTab, false);
  return true;
}

bool UploadModelLinearizer(ScreenState& screen, const UploadRoutines& routines) {
  if (!ModelIsOneOf(screen, kThirdGenerationLinearizerModels)) return true;
  if (OffChosen(screen, "Opt_Table")) {
    screen.RunStep(ScreenStep::ResetLinearizerGrid);
    return true;
  }
  // The result is held back so that the grid is shown even after a failed read.
  const bool read = routines.ReadLinearizer16();
  screen.RunStep(ScreenStep::ShowLinearizerGrid16);
  return read;
}

}  // namespace virdal
