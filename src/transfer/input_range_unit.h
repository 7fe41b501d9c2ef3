#pragma once

#include <string>

namespace virdal {

class ScreenState;

// The unit in which the connected device measures its input ("deg C", "deg F", "K", "%", a DC
// unit ...), on the compact first-generation, universal compact and micro screens. Where the unit is
// a setting of the device, it is read at the moment of the call (group 01 item 21, the temperature
// unit, or item 10, the input type; up to six attempts) and looked up by the reply in an option
// section of the model; some models have a fixed unit, or the one a unit label shows. "" when the
// model has no such unit, the device does not answer or no row holds its reply. Reads only: the
// value image, the data flag and the device's settings stay as they are.
//
// By model: on the compact first generation by definition-name pattern (temperature models item
// 21 in "$I21", the others item 10 in "$I10"); on the universal compact screen by the input kind
// of the stored group 01 item 00 (temperature kinds item 21, DC item 10 in "$I10DC", potentiometer
// "%", no kind ""); on the micro screen by name ("G8YV2.def" the caption of unit label 2,
// "G8YM2.def" "%", the others item 21).
std::string GetInputRangeUnit(ScreenState& screen);

}  // namespace virdal
