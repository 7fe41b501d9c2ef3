#pragma once

#include <filesystem>
#include <system_error>

namespace virdal::test_support {

// The built program with its system folder and an empty data folder in `folder`, as a user unpacks
// it elsewhere: a hard link to the program where the file system allows one, a copy otherwise.
inline void PlaceProgramCopy(const std::filesystem::path& folder) {
  const std::filesystem::path build(VIRDAL_BUILD_DIR);
  std::filesystem::create_directories(folder / "data");
  std::filesystem::copy(build / "system", folder / "system", std::filesystem::copy_options::recursive);
  std::error_code error;
  std::filesystem::create_hard_link(VIRDAL_PROGRAM, folder / "virdal", error);
  if (error) std::filesystem::copy_file(VIRDAL_PROGRAM, folder / "virdal");
}

}  // namespace virdal::test_support
