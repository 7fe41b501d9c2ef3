#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/eeprom/table_area_writer.h"

namespace virdal {

// The user linearizer of the compact first generation's EEPROM models: a table in the device's
// EEPROM table area, told from a sensor table by its status byte (101). 2n entries X(1), Y(1) ...
// Y(n) as 3-byte numbers (value x scale, rounded half to even) end at address 8191; the header
// holds X(1) and X(n) in 1/256, the start address 8192 - 6n (the reader derives n from it) and the
// span in the scale. No message is shown here: the callers report.

inline constexpr int kMaxUserLinearizerPoints = 100;

// X and Y of points 1 to 100 at index 0 to 99, in percent.
struct UserLinearizerPoints {
  std::array<double, kMaxUserLinearizerPoints> x{};
  std::array<double, kMaxUserLinearizerPoints> y{};
};

// The model text of a definition name, used only for the scale: "G2YF" for "G2YF.def" and
// "G2YF2.def", "G8YF" for "G8YF.def", "G2YM" for any other name beginning "G2", else "G8YM".
std::string UserLinearizerModelText(std::string_view def_file_name);
// 2^15 for "G2YF", 2^16 for every other model text.
double UserLinearizerScale(std::string_view model_text);

inline constexpr int kUserLinearizerStatus = 101;

// Writes n points, the bar moving with the entry blocks: 0 when written, also for fewer than two
// points, which make no table and send nothing; -1 with nothing sent when X does not rise strictly
// after scaling and rounding, when an entry does not fit its 3 bytes, or when EEPROM access is
// refused; 2n when a write failed after access was entered (the status byte then stays 99, so no
// reader takes the half-written table).
int DownloadUserLinearizer(const TableDownloadContext& context, std::string_view model_text, int n,
                           const UserLinearizerPoints& points);

// What a read of the table found: its point count (0: no table) and whether the device answered
// every exchange (access refused or a failed read: false, and no table).
struct UserLinearizerRead {
  int points = 0;
  bool answered = false;
};

// Reads the table into `points`; a status other than 101 or a start address that gives fewer than
// 2 or more than 100 points is no table, and no failure.
UserLinearizerRead UploadUserLinearizer(const TableDownloadContext& context, std::string_view model_text,
                                        UserLinearizerPoints& points);

}  // namespace virdal
