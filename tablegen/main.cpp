// Makes the sensor table files of the compact first generation from the reference functions:
//   virdal_tablegen REFERENCE_FOLDER OUTPUT_FOLDER
// Exit status 0 when every sourced table was written, 1 at the first fault (named on stderr), 2 for
// wrong arguments.

#include <exception>
#include <iostream>

#include "tablegen/generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: virdal_tablegen REFERENCE_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    virdal::tablegen::GenerateAllTables(argv[1], argv[2], std::cout);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "virdal_tablegen: " << error.what() << '\n';
    return 1;
  }
}
