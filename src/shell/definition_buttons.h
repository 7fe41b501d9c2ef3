#pragma once

namespace virdal {

class ConfigScreen;

// The buttons that need the model's definition: UPLOAD, DOWNLOAD, CHECK and every button that talks
// to the device (monitoring, output simulation, count presets, zero/span capture, the live
// adjustments, sensor compensation, cold junction, Modbus, and the table and linearizer tables'
// READ OUT and WRITE IN). On a screen whose model's definition could not be read, each is refused
// with the one message naming the file, titled as that button's own messages are, and sends nothing.
// Run once the screen's handlers are wired: it wraps the handler each button of the screen has.
// (SAVE is refused by the screen's save itself, which the save prompt's Yes runs too.)
void GuardButtonsNeedingDefinition(ConfigScreen& screen);

}  // namespace virdal
