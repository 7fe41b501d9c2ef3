/*
 * Moves the EEPROM linearizer between the device and the value image by walking one 100-point item
 * list in both directions, an even index being an X and the odd one after it its Y.
 */
#include "linearizer/linearizer_eeprom_steps.h"

#include <vector>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "linearizer/eeprom_user_linearizer.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_grid.h"

namespace virdal {

namespace {

TableDownloadContext ContextOf(ScreenState& screen) {
  // The callback holds the screen by reference, so the context must not outlive it.
  return {screen.app(), [&screen](double percent) {
            screen.form().Get<ProgressBar>("LnrProgressBar").SetValue(percent);
          }};
}

std::string ModelText(const ScreenState& screen) { return UserLinearizerModelText(screen.DefFileName); }

std::vector<ItemAddress> HundredPointItems(const ScreenState& screen) {
  return TableItems(LinearizerTableOf(screen, kMaxUserLinearizerPoints));
}

}  // namespace

bool UploadLinearizerEeprom(ScreenState& screen) {
  UserLinearizerPoints points;
  const UserLinearizerRead read = UploadUserLinearizer(ContextOf(screen), ModelText(screen), points);
  const std::vector<ItemAddress> items = HundredPointItems(screen);
  for (int n = 0; n < static_cast<int>(items.size()); ++n) {
    const int k = n / 2;
    const double value = n % 2 == 0 ? points.x[k] : points.y[k];
    // Items past the points read are overwritten too, so nothing of a longer earlier table stays:
    // with 3 points, n = 0 to 5 are filled and the rest emptied.
    screen.Image.SetValue(items[n].group, items[n].item, k < read.points ? FormatTwoDecimals(value) : "");
  }
  return read.answered;
}

void RefreshLinearizerGrid(ScreenState& screen) { FillLinearizerGrid(screen); }

bool DownloadLinearizerEeprom(ScreenState& screen) {
  UserLinearizerPoints points;
  int values = 0;
  for (const ItemAddress& item : HundredPointItems(screen)) {
    const std::string& text = screen.Image.Value(item.group, item.item);
    if (text.empty()) break;
    const double value = LeadingNumber(StripNonNumericTail(text));
    (values % 2 == 0 ? points.x : points.y)[values / 2] = value;
    ++values;
  }
  // Integer division drops a trailing X: 7 values give 3 points.
  return DownloadUserLinearizer(ContextOf(screen), ModelText(screen), values / 2, points) == 0;
}

}  // namespace virdal
