#pragma once

#include "transfer/upload_routines.h"

namespace virdal {

class ScreenState;

// The linearizer steps of UPLOAD after the rebuild; each true when every point it had to read was
// read (a failed read has shown its own message).

// The third compact generation: model "G2YPA.def" enables the table tab and reads its input and
// output points, or, with linearization off, empties the grid and disables the tab; the other models
// have no linearizer, and the tab goes off.
bool UploadPulseLinearizer(ScreenState& screen, const UploadRoutines& routines);

// The third generation's models with a 16-point linearizer: with it off the grid is emptied,
// otherwise its points are read and shown. Other models have nothing to read.
bool UploadModelLinearizer(ScreenState& screen, const UploadRoutines& routines);

}  // namespace virdal
