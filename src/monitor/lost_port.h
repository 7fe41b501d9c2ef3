#pragma once

namespace virdal {

class ScreenState;

// What the monitor and adjustment loops do when their port closes under them (the adapter pulled,
// the device hung up). The port is not opened again inside the running loop: what answers after a
// replug may be another device, or the same one reset out of the mode the loop set. The loop ends
// after the pass in progress instead, with its end steps, and the screen is usable again; the next
// ON or START opens the port again as every device operation does.
//
// True when the port has closed, once the user has been told with the communication message; the
// loop then ends, so the user is told once.
bool LoopLostItsPort(ScreenState& screen);

}  // namespace virdal
