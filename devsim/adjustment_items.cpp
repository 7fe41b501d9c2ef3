/*
 * Gives stored items a dialogue function, so that a write to them triggers an action on the item's
 * value. The functions keep pointers into the device's item store, so the items must stay where
 * they are as long as the device takes commands.
 */
#include "devsim/adjustment_items.h"

#include <string>

#include "common/text/value_routines.h"

namespace devsim {

namespace {

constexpr const char* kGroup = "01";
constexpr const char* kInputItem = "06";
constexpr const char* kCompensationItem = "27";
constexpr const char* kCompensationName = "Sensor Comp.";
constexpr const char* kUncompensated = "0 0";

}  // namespace

void AddZeroSpanCapture(Personality& device) {
  ItemStore& store = device.store();
  for (const char* item : {"12", "13"}) {
    StoredItem* point = store.Find(kGroup, item);
    // A model that lacks one of the two items simply goes without its capture.
    if (!point) continue;
    point->dialogue = [&store, point](const std::string& data) -> std::optional<std::string> {
      // A write that carries data captures nothing and leaves the value alone.
      if (!data.empty()) return std::nullopt;
      point->value = store.Value(kGroup, kInputItem);
      return "D" + point->prefix + point->value + point->unit;
    };
  }
}

void AddSensorCompensation(Personality& device) {
  ItemStore& store = device.store();
  store.Define(kGroup, kCompensationItem, {kCompensationName, kUncompensated});
  // Found only after Define has created it, as the pointer is used unchecked.
  StoredItem* compensation = store.Find(kGroup, kCompensationItem);
  compensation->dialogue = [compensation](const std::string& data) -> std::optional<std::string> {
    const std::string first = virdal::FirstToken(compensation->value);
    const std::string second = virdal::SecondToken(compensation->value);
    if (data == "D") return "D" + compensation->value;
    // Each capture replaces one half and keeps the other: from "0 0", "Z" makes "12.3 0" and a
    // following "S" makes "12.3 0.45".
    if (data == "Z") compensation->value = std::string(kCapturedFirstValue) + " " + second;
    else if (data == "S") compensation->value = first + " " + kCapturedSecondValue;
    else if (data == "R") compensation->value = kUncompensated;
    else return std::nullopt;
    return "D" + data;
  };
}

}  // namespace devsim
