#pragma once

namespace virdal {

class EepromAccess;

// The stored calibration sets of a compact device and its active calibration areas. A set holds
// six values V1 to V6 (2, 2, 3, 3, 3, 3 bytes); making set k active copies its values into the
// active area in three steps (V1 and V2, V3 and V4, V5 and V6) and writes the differences V3 - V4
// and V5 - V6 (on the output side also V1 - V2) beside them. Every copied value is read back.
//
// A failed step does not stop the steps after it, but the result is then false. A value whose
// source cannot be read is not written, and a step that did not copy both its values writes no
// difference, so a failed read never turns into a written value. A negative difference is written
// and still counts as a failure. The first difference whose read-back differs ends the writing.

// The device keeps sets 0 to 2 on each side.
bool IsCalibrationSet(int set);

// Input side: set k (the ADC input type, 0 to 2) of 237 + 16k into 193 to 214. False without
// any exchange for another k.
bool CopyCalibrationSets(EepromAccess& eeprom, int adc_type);

// Output side: set k (0 to 2) of 440 + 16k into 416 to 439 for the M/R group, of 373 + 16k into
// 349 to 372 for the other models. False without any exchange for another k.
bool CopyCalibrationSetsMR(EepromAccess& eeprom, bool mr_group, int set);

}  // namespace virdal
