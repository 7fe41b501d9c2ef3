#pragma once

#include <string_view>

namespace virdal {

// How the compact first-generation models differ in their EEPROM, told by the current definition
// file name and by the head of the model text stored in the device.

// A definition-name pattern as the model rules write them: "?" stands for any one character, "#"
// for any one digit, every other character for itself (case-sensitive); the whole name must match.
bool MatchesNamePattern(std::string_view name, std::string_view pattern);

// True for the models whose output type is written with the model data ("G2Y?.def", "G2Y?2.def",
// "G8Y?.def", "G8Y?2.def"); the others keep their output type fields.
bool WritesOutputType(std::string_view def_file_name);

// Where the output type code is kept: 79 for "G2Y?.def" and "G2Y?2.def", 158 for the others.
int OutputCodeAddress(std::string_view def_file_name);

// The models whose active output calibration lies at 416 ("G#YM.def", "G#YM2.def", "G#YR.def",
// "G#YR2.def"); the others use 349.
bool InMrGroup(std::string_view def_file_name);

// True for the "G8Y?.def" and "G8Y?2.def" models, which always take output calibration set 2.
bool UsesFixedOutputSet(std::string_view def_file_name);

// What the model text's head asks for once the model text is written.
enum class HeadFamily {
  kCalibration,   // copy the input calibration set when the ADC input type changed
  kRtd,           // download the RTD table when needed
  kThermocouple,  // download the thermocouple table when needed
  kOther,
};
HeadFamily FamilyOfHead(std::string_view head);

}  // namespace virdal
