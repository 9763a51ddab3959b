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
        share/icons/hicolor/32x32/apps/${APP_ID}.png
        share/icons/hicolor/64x64/apps/${APP_ID}.png
        share/icons/hicolor/128x128/apps/${APP_ID}.png
        share/icons/hicolor/256x256/apps/${APP_ID}.png
        share/icons/hicolor/scalable/apps/${APP_ID}.svg)
    if(NOT EXISTS ${STAGE}/${file})
        message(FATAL_ERROR "missing from the installed tree: ${file}")
    endif()
endforeach()
