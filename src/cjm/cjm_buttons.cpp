/*
 * Binds the names of the five cold-junction buttons to their click routines, so that a click runs
 * its routine through GuardedUserHandler on the screen it was wired for.
 */
#include "cjm/cjm_buttons.h"

#include "cjm/cjm_frame.h"
#include "cjm/cjm_profile.h"
#include "cjm/cjm_write.h"
#include "files/busy_guard.h"
#include "platform/controls.h"

namespace virdal {

namespace {

struct CjmButton {
  const char* name;
  void (*click)(ScreenState&);
};
constexpr CjmButton kButtons[] = {{"cmdChangeCJM", cmdChangeCJM_Click},
                                  {"cmdCJMcheck", cmdCJMcheck_Click},
                                  {"cmdWriteInCJM", cmdWriteInCJM_Click},
                                  {"cmdDefaultCJM", cmdDefaultCJM_Click},
                                  {"cmdCancelCJM", cmdCancelCJM_Click}};

}  // namespace

void WireCjmButtons(ScreenState& screen) {
  if (!CjmProfileOf(screen.id())) return;
  // A button the form does not have is skipped. The handler keeps a reference to the screen, so
  // the screen must live as long as the handler can run.
  for (const CjmButton& button : kButtons)
    if (auto* control = screen.form().Find<CommandButton>(button.name))
      control->OnClick = GuardedUserHandler(screen.app(), [&screen, click = button.click] { click(screen); });
}

}  // namespace virdal
