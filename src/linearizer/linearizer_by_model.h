#pragma once

#include "files/screen_state.h"
#include "linearizer/linearizer_item_transfer.h"

namespace virdal {

// Which user linearizer a model carries (none, items, EEPROM table, item-42 lists) and the steps
// that move it after the items of an UPLOAD or a DOWNLOAD, decided by the definition file name, the
// option buttons, the tab flags and the input type.

// Whether the screen reads its linearizer through UploadLinearizer, and writes it through
// DownloadLinearizer.
bool HasUploadLinearizer(ScreenId screen);
bool HasDownloadLinearizer(ScreenId screen);

// Whether the model has a linearizer table that its DOWNLOAD can write: false on the first compact
// generation for a model outside the EEPROM-table models, true on every other screen, where the
// option, the tab flags and the input type decide alone. The linearizer tab of a model without one
// stays disabled whatever the linearization option shows, so that no table is typed, checked or
// taken for sent.
bool ModelTakesLinearizerTable(const ScreenState& screen);

// After the items of an UPLOAD: reads the model's table where it is switched on, shows it and sets
// the linearizer tab. A failed read shows MsgTableReadFailed once and returns false (the UPLOAD
// then shows no completion); a model without a table never fails.
bool UploadLinearizer(ScreenState& screen);

// After the items of a DOWNLOAD: writes the model's table where its tab flag (saved at the lock)
// and its switch say so; `write` is the DOWNLOAD's checked item write. False ends the DOWNLOAD
// without its completion message (the failure's messages shown); `LnrProgressBar` is 0 then.
bool DownloadLinearizer(ScreenState& screen, const CheckedItemWriter& write);

// Programming mode, then the EEPROM table; its failure shows MsgLinearizerProcessingError.
bool ProgramAndDownloadLinearizer(ScreenState& screen);

}  // namespace virdal
