#pragma once

#include "tablegen/reference_data.h"
#include "tables/sensor_table_list.h"

namespace virdal::tablegen {

// Table values are whole numbers of a fixed fraction of the reference's unit: thermocouple EMF in
// 0.1 uV, RTD resistance in 1 mOhm. These are the finest decimal steps at which every point and
// span of the shipped tables fits the 24 bits that reach the device.
double UnitsPerReferenceUnit(ReferenceUnit unit);

// The whole degrees of a reference's valid range: its low end rounded up, its high end rounded
// down.
struct WholeDegreeRange {
  int low = 0;
  int high = 0;
};
WholeDegreeRange ValidWholeDegrees(const ReferenceData& reference);

// The 2545 entries of a table: T(i) for lowest + i deg C while i < size, 0 from T(size) on. Inside
// the valid whole degrees T is the reference function scaled and rounded to the nearest whole
// number (halves away from zero); beyond them a straight line that repeats the last rounded step
// inside, so that no polynomial is evaluated outside its range. Throws TableGenError naming the
// table file and the point when a point, or the span T(size - 1) - T(0), does not fit signed
// 24 bits.
SensorTable BuildTablePoints(const SensorTableEntry& table, const ReferenceData& reference);

}  // namespace virdal::tablegen
