/*
 * Holds one constant row per screen with the shared table tab and finds the row for a screen and
 * the look for a sensor kind. Callers fetch the row first, test the pointer, then take the header,
 * caption and check rule of the table they work on. The rows have static storage, so the pointers
 * and references handed out stay valid for the whole run.
 */
#include "tables/user_table_profile.h"

namespace virdal {

namespace {

// Points in mV and in ohms.
constexpr double kEmfLimit = 78;
constexpr double kResistanceHigh = 8000;

// The inclusive lower bound admits exactly -78 mV, and this walk sets no order, so equal or
// falling points pass.
constexpr UserTableCheckRule kUniversalTcCheck{
    .size = {1, 1000},
    .step = std::nullopt,
    .base = std::nullopt,
    .first_point_low = {-kEmfLimit, true},
    .later_point_low = {-kEmfLimit, true},
    .point_high = kEmfLimit,
    .walk = PointWalk::kToLastRowUntilBlank,
    .bad_field_stops = false,
};

// Both lower bounds exclude their value: 0 ohm is refused even in row 1, while 0.001 passes them.
constexpr UserTableCheckRule kUniversalRtdCheck{
    .size = {1, 1000},
    .step = std::nullopt,
    .base = std::nullopt,
    .first_point_low = {0, false},
    .later_point_low = {0, false},
    .point_high = kResistanceHigh,
    .walk = PointWalk::kToLastRowUntilBlank,
    .bad_field_stops = false,
};

// These ranges serve both micro tables, so a change here alters the thermocouple and the RTD check
// together.
constexpr WholeRange kMicroSize{1, 300};
constexpr WholeRange kMicroStep{1, 10};
constexpr WholeRange kMicroBase{-274, 10000};

// This walk runs to the Size field's number, so a bad size has to end the check before any row is
// examined.
constexpr UserTableCheckRule kMicroTcCheck{
    .size = kMicroSize,
    .step = kMicroStep,
    .base = kMicroBase,
    .first_point_low = {-kEmfLimit, true},
    .later_point_low = {-kEmfLimit, true},
    .point_high = kEmfLimit,
    .walk = PointWalk::kToSizeRising,
    .bad_field_stops = true,
};

// The micro series takes 0 ohm as its first point.
constexpr UserTableCheckRule kMicroRtdCheck{
    .size = kMicroSize,
    .step = kMicroStep,
    .base = kMicroBase,
    .first_point_low = {0, true},
    .later_point_low = {0, false},
    .point_high = kResistanceHigh,
    .walk = PointWalk::kToSizeRising,
    .bad_field_stops = true,
};

// With these first labels data row 5 reads "04" on the compact screen and "05" on the micro one.
constexpr UserTableTabProfile kProfiles[] = {
    {.screen = ScreenId::g2UnivConfig,
     .series = TableSeries::kCompact,
     .first_label = 0,
     .select_sets_tab_enabled = true,
     .linearization_shows_linearizer = true,
     .thermocouple = {"  X(k)       mV", "", kUniversalTcCheck},
     .rtd = {"  X(k)       OHM", "", kUniversalRtdCheck}},
    {.screen = ScreenId::g8QyConfig,
     .series = TableSeries::kMicro,
     .first_label = 1,
     .select_sets_tab_enabled = false,
     .linearization_shows_linearizer = false,
     .thermocouple = {"  Emf(k)     mV", "-78mV =< Emf(k) =< 78mV", kMicroTcCheck},
     .rtd = {"  Rtd(k)     OHM", "0 Ohm =< Rtd(k) =< 8000 Ohm", kMicroRtdCheck}},
};

}  // namespace

const UserTableTabProfile* UserTableTabProfileOf(ScreenId screen) {
  for (const auto& profile : kProfiles)
    if (profile.screen == screen) return &profile;
  return nullptr;
}

const UserTableLook& UserTableLookOf(const UserTableTabProfile& profile, SensorKind kind) {
  return kind == SensorKind::kThermocouple ? profile.thermocouple : profile.rtd;
}

std::string_view UserTableGridName(SensorKind kind) {
  // The grid is looked up on the form by this name, so it must match the control's name exactly.
  return kind == SensorKind::kThermocouple ? "TCFlexGrid" : "RTDFlexGrid";
}

}  // namespace virdal
