#pragma once

#include <optional>
#include <string>

namespace virdal {

// A serial port's line settings as the program writes them: "baud,parity,data bits,stop bits",
// for instance "1200,n,8,1" or "9600,e,7,1.5".
struct LineSettings {
  enum class Parity { None, Even, Odd, Mark, Space };
  enum class StopBits { One, OneAndHalf, Two };

  int baud = 0;
  Parity parity = Parity::None;
  int data_bits = 8;
  StopBits stop_bits = StopBits::One;
};

// nullopt for a text the port refuses (unknown parity letter, data bits outside 5 to 8, ...).
std::optional<LineSettings> ParseLineSettings(const std::string& text);

// The device behind COMn: the environment variable VIRDAL_COMn when it names one (a USB adapter, a
// pseudo-terminal), else /dev/ttyS{n-1}.
std::string PortDevice(int port_number);

}  // namespace virdal
