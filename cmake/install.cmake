# What `cmake --install` puts under the prefix: the program's folder as the build lays it out (the
# program, the simulated device, the manual launchers with their reader and manuals, system/ and an
# empty data/), links to the programs in bin/ and a desktop entry. The program finds system/ and
# the manuals beside its own binary, through the links too.
#   <prefix>/lib/virdal/            virdal, virdal-devsim, ManualViewer-Eng/-Jpn, Reader/, Manual/,
#                                   system/, data/
#   <prefix>/bin/                   virdal, virdal-devsim, ManualViewer-Eng, ManualViewer-Jpn (links)
#   <prefix>/share/applications/    virdal.desktop
# Installed where its users cannot write, the program proposes each user's own folder for files.
set(VIRDAL_INSTALL_FOLDER "lib/virdal" CACHE STRING "The program's folder under the install prefix")

set(virdal_installed_programs ManualViewer-Eng ManualViewer-Jpn)
if(TARGET virdal-devsim)
  list(PREPEND virdal_installed_programs virdal-devsim)
endif()
if(TARGET virdal)
  list(PREPEND virdal_installed_programs virdal)
endif()
install(TARGETS ${virdal_installed_programs} RUNTIME DESTINATION ${VIRDAL_INSTALL_FOLDER})
install(PROGRAMS ${CMAKE_BINARY_DIR}/Reader/pdfreader DESTINATION ${VIRDAL_INSTALL_FOLDER}/Reader)
if(TARGET virdal_manuals)
  install(FILES ${CMAKE_BINARY_DIR}/Manual/VIRDAL-Eng.pdf ${CMAKE_BINARY_DIR}/Manual/VIRDAL-Jpn.pdf
          DESTINATION ${VIRDAL_INSTALL_FOLDER}/Manual)
endif()
# The model list, definitions, pictures and sensor tables, as the build converted and made them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/system DESTINATION ${VIRDAL_INSTALL_FOLDER})
# The folder the screens propose where the program's folder may be written.
install(DIRECTORY DESTINATION ${VIRDAL_INSTALL_FOLDER}/data)

# The links in bin/ and the desktop entry name the prefix given at install time (--prefix), so they
# are made then.
install(CODE "set(VIRDAL_INSTALL_FOLDER \"${VIRDAL_INSTALL_FOLDER}\")
set(VIRDAL_INSTALLED_PROGRAMS \"${virdal_installed_programs}\")
set(VIRDAL_DESKTOP_ENTRY_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/virdal.desktop.in\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_links.cmake)
