# Run by `cmake --install` once the program's folder is in place: the links in <prefix>/bin and the
# desktop entry, which name the prefix of this install. Set before: VIRDAL_INSTALL_FOLDER,
# VIRDAL_INSTALLED_PROGRAMS, VIRDAL_DESKTOP_ENTRY_TEMPLATE.
# Each file is written under DESTDIR (a staging folder, when one is given) and listed in the install
# manifest by the path it has once the stage is in place, as CMake lists the files it installs.
cmake_policy(VERSION 3.22)

set(bin_folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
file(MAKE_DIRECTORY "${bin_folder}")
# Relative links: the installed tree may be moved or packaged whole.
file(RELATIVE_PATH to_program_folder "${CMAKE_INSTALL_PREFIX}/bin" "${CMAKE_INSTALL_PREFIX}/${VIRDAL_INSTALL_FOLDER}")
foreach(program IN LISTS VIRDAL_INSTALLED_PROGRAMS)
  message(STATUS "Installing: ${bin_folder}/${program} -> ${to_program_folder}/${program}")
  file(CREATE_LINK "${to_program_folder}/${program}" "${bin_folder}/${program}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/bin/${program}")
endforeach()

if(NOT "virdal" IN_LIST VIRDAL_INSTALLED_PROGRAMS)
  return()
endif()

# A path as one argument of a desktop entry's Exec key: quoted, the characters a quoted argument
# reserves escaped, then the backslashes doubled as the key's string value asks.
function(virdal_exec_argument path out)
  string(REPLACE "\\" "\\\\" quoted "${path}")
  foreach(reserved IN ITEMS "\"" "`" "$")
    string(REPLACE "${reserved}" "\\${reserved}" quoted "${quoted}")
  endforeach()
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

virdal_exec_argument("${CMAKE_INSTALL_PREFIX}/bin/virdal" VIRDAL_EXEC)
virdal_exec_argument("${CMAKE_INSTALL_PREFIX}/bin/ManualViewer-Jpn" VIRDAL_EXEC_MANUAL_JPN)
virdal_exec_argument("${CMAKE_INSTALL_PREFIX}/bin/ManualViewer-Eng" VIRDAL_EXEC_MANUAL_ENG)
set(desktop_entry "${CMAKE_INSTALL_PREFIX}/share/applications/virdal.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${desktop_entry}")
configure_file("${VIRDAL_DESKTOP_ENTRY_TEMPLATE}" "$ENV{DESTDIR}${desktop_entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktop_entry}")
