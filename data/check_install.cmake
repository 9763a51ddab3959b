# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh staging folder and checks that every file
# a desktop needs is there.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file
        ${BINDIR}/kiro
        ${MANDIR}/man6/kiro.6
        share/applications/${APP_ID}.desktop
        share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/scalable/apps/${APP_ID}.svg)
    if(NOT EXISTS ${STAGE}/${file})
        message(FATAL_ERROR "missing from the installed tree: ${file}")
    endif()
endforeach()
# The program finds its libraries where the system keeps them: an installed
# binary with a search path of its own could load another copy first.
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} --dynamic ${STAGE}/${BINDIR}/kiro
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
    message(FATAL_ERROR "readelf could not read the installed program's dynamic section")
endif()
if(dynamic MATCHES "\\((RPATH|RUNPATH)\\)")
    message(FATAL_ERROR "the installed program carries a library search path:\n${dynamic}")
endif()
# One PNG at each size the build draws (ICON_SIZES, separated by commas).
string(REPLACE "," ";" icon_sizes "${ICON_SIZES}")
if(NOT icon_sizes)
    message(FATAL_ERROR "no icon sizes given")
endif()
foreach(size IN LISTS icon_sizes)
    set(file share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${STAGE}/${file})
        message(FATAL_ERROR "missing from the installed tree: ${file}")
    endif()
endforeach()
