#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "tablegen/reference_data.h"

namespace virdal::tablegen {

// Reads a reference file: one key and its values per line, "#" starting a comment line.
//   unit mV | unit ohm
//   range <low> <high>                                  valid range of the function, deg C
//   polynomial <t_min> <t_max> <c0> <c1> ...            one segment of a thermocouple function
//   exponential <a0> <a1> <a2>                          added to the segment before it
//   callendar-van-dusen <R0> <A> <B> <C>                a platinum RTD
//   nickel <R0> <A> <B> <D> <F>                         a nickel RTD
//   check <deg C> <value as printed> <yes|no> <origin>  a published value; yes: tests use it
//   status, standard, source                            where the data come from, for the reader
// Throws TableGenError naming the file and line of the first fault.
ReferenceData ReadReferenceFile(const std::filesystem::path& path);

// The same from a stream; `name` stands for the file in messages.
ReferenceData ParseReference(std::istream& in, const std::string& name);

}  // namespace virdal::tablegen
