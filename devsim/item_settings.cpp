/*
 * Applies textual settings to a device that already has its items: plain values for items, and
 * generated points for user tables. Each setting is parsed, checked and applied before the next
 * one is looked at, so when one throws, those before it stay applied. Values go straight into the
 * store, past the option and decimal handling that a device write gets.
 */
#include "devsim/item_settings.h"

#include <charconv>
#include <stdexcept>

#include "devsim/user_tables.h"

namespace devsim {

namespace {

// With a point whatever the locale, as the devices answer.
std::string FourDecimals(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  return error == std::errc() ? std::string(text, end) : std::string();
}

// Old points are cleared first, so a shorter table keeps none of the longer one before it. A
// linearizer fills only x and y, the other kinds only the points.
void FillTable(UserTable& table, int points) {
  table.step = "1";
  table.base = "0";
  table.size = points;
  table.points.clear();
  table.x.clear();
  table.y.clear();
  // Spreads the points so that the last lands on 100: five points give a step of 25 and the values
  // 0, 25, 50, 75, 100. A single point takes step 0, which avoids dividing by zero.
  const double linearizer_step = points > 1 ? 100.0 / (points - 1) : 0;
  for (int k = 0; k < points; ++k) {
    if (table.kind == TableKind::kLinearizer) {
      table.x[k] = table.y[k] = FourDecimals(k * linearizer_step);
      continue;
    }
    // For k = 2 a thermocouple table gets 0.1000 and the other kind 100.7000.
    table.points[k] = FourDecimals(table.kind == TableKind::kThermocouple ? 0.05 * k : 100 + 0.35 * k);
  }
}

}  // namespace

void ApplyItemSettings(Personality& device, const std::vector<std::string>& settings) {
  for (const std::string& setting : settings) {
    // Only the first slash and the first equals sign divide the setting, so the value may hold
    // more of either: "01/14=a=b" stores "a=b".
    const auto slash = setting.find('/');
    const auto equals = setting.find('=');
    if (slash == std::string::npos || equals == std::string::npos || equals < slash)
      throw std::runtime_error(setting + ": not GROUP/ITEM=VALUE");
    const std::string group = setting.substr(0, slash);
    const std::string item = setting.substr(slash + 1, equals - slash - 1);
    if (!device.store().Has(group, item)) throw std::runtime_error(setting + ": the device has no such item");
    device.store().SetValue(group, item, setting.substr(equals + 1));
  }
}

void ApplyTableSettings(Personality& device, const std::vector<std::string>& settings) {
  for (const std::string& setting : settings) {
    const auto equals = setting.find('=');
    int points = 0;
    // Without an equals sign the range to parse is empty and the setting is refused below. Parsing
    // must also reach the end of the text, so "60=300x" is refused too.
    const char* count = setting.data() + (equals == std::string::npos ? setting.size() : equals + 1);
    const char* end = setting.data() + setting.size();
    const auto [last, error] = std::from_chars(count, end, points);
    if (equals == std::string::npos || error != std::errc() || last != end || points < 1)
      throw std::runtime_error(setting + ": not ITEM=POINTS");
    UserTable* table = UserTableOf(device, setting.substr(0, equals));
    if (!table) throw std::runtime_error(setting + ": the device holds no table at that item");
    FillTable(*table, points);
  }
}

}  // namespace devsim
