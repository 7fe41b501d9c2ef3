/*
 * Turns a device's coded answer into a unit text: the reply to one group 01 item selects a row of
 * an option section in the screen's definition, and one cell of that row is the unit.
 */
#include "monitor/device_units.h"

#include "common/application.h"
#include "common/protocol/screen_dialect.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"

namespace virdal {

namespace {

constexpr const char* kGroup = "01";
constexpr int kReplyField = 1;
constexpr int kUnitRetries = 5;

}  // namespace

std::string DeviceOptionUnit(ScreenState& screen, const std::string& item, int retries, const std::string& section,
                             int unit_field) {
  Application& app = screen.app();
  const std::string reply =
      ScreenDialect(app.link(), app.globals(), app.device_item_names(), screen.id()).ReadItemRetry(retries, kGroup, item);
  const TextTable& rows = screen.Definition.Option(section);
  return rows.Cell(FindOptionRow(rows, reply, kReplyField), unit_field);
}

// Field 2 of the "$I21" rows is the unit text; field 1 is what the reply must match.
std::string GetTemperatureUnit(ScreenState& screen) { return DeviceOptionUnit(screen, "21", kUnitRetries, "$I21", 2); }

}  // namespace virdal
