#pragma once

#include "files/screen_state.h"

namespace virdal {

// The Modbus tab of the universal compact screen: the device's slave address (group 01 item 81,
// two hex digits "01" to "7F"), baud rate, parity and float format (items 82 to 84, each the row of
// its option section), read, checked, written, and the device's system reset (group 00 item 88).
// Every routine does nothing on a screen without the tab.

// True when the model's definition has rows for items 81 to 84 with their box and list boxes.
bool HasModbusRows(const ScreenState& screen);
// The tab's three buttons enabled exactly when the model has those rows; run after every
// definition read.
void EnableModbusButtons(ScreenState& screen);

// READ OUT's body: the four items read into the value image and the controls, `MsgCommError`
// when one failed. WRITE IN and the reset run it inside their own operation.
void ReadOutModbus(ScreenState& screen);
// The READ OUT button: ReadOutModbus as one device operation.
void cmdReadOutModbus_Click(ScreenState& screen);
// Checks, writes the four items, tells the outcome, then reads them back, all as one operation.
void cmdWriteInModbus_Click(ScreenState& screen);
// Restarts the device (programming mode, "R" at group 00 item 88, the wait dialog), reopens the
// port on the chosen COM number at the device's line settings, enters monitor mode and reads the
// settings back, as one busy operation.
void cmdResetModbus_Click(ScreenState& screen);

// The four reads; false when the device did not answer the check or one item.
bool ReadModbusSettings(ScreenState& screen);
// The check before WRITE IN, with its message; true when everything may be sent.
bool CheckModbusSettings(ScreenState& screen);
// Normalises the address in the value image ("7f" to "7F", "a" to "0A", "001" to "01") and
// paints its box; true for 1 to 127.
bool ValidateSlaveAddress(ScreenState& screen);
// The four writes in programming mode; false when anything failed.
bool WriteModbusSettings(ScreenState& screen);

// Wires the three buttons behind the busy guard, and lets a user's choice in an option list box
// restore its colours.
void WireModbusButtons(ScreenState& screen);

}  // namespace virdal
