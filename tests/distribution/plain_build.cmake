# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds a fresh tree as a packager would, with neither
# GoogleTest nor Google Benchmark to be found, and checks that the program is
# built, alone, without -Werror, and installs where KIRO_INSTALL_BINDIR says,
# under the application id a distributor chose.
set(tree ${WORK}/tree)
set(stage ${WORK}/stage)
file(REMOVE_RECURSE ${WORK})

execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} -G ${GENERATOR} -Wno-dev
            -DCMAKE_CXX_COMPILER=${CXX}
            -DBUILD_TESTING=OFF -DKIRO_BENCH=OFF
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
            -DKIRO_INSTALL_BINDIR=games -DKIRO_APP_ID=org.mydistro.kiro
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring without GoogleTest and Google Benchmark failed:\n${out}")
endif()

# As on a build machine, with no desktop session's runtime folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR ${CMAKE_COMMAND} --build ${tree}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the fresh tree failed:\n${out}")
endif()
# The build log holds the build's own lines, not the warnings of a tool it runs.
if(out MATCHES "QStandardPaths|XDG_RUNTIME_DIR|qt\\.qpa")
    message(FATAL_ERROR "a build tool warned in the build log:\n${out}")
endif()

if(NOT EXISTS ${tree}/app/kiro OR IS_DIRECTORY ${tree}/app/kiro)
    message(FATAL_ERROR "the program was not built: no ${tree}/app/kiro")
endif()
foreach(dir tests bench)
    if(EXISTS ${tree}/${dir})
        message(FATAL_ERROR "${dir}/ was configured although it was switched off")
    endif()
endforeach()

# Warnings stay on for our code; they never stop a user's build.
file(READ ${tree}/compile_commands.json commands)
string(FIND "${commands}" "app/main.cpp" main_at)
string(FIND "${commands}" "-Wall" wall_at)
string(FIND "${commands}" "-Werror" werror_at)
if(main_at EQUAL -1 OR wall_at EQUAL -1)
    message(FATAL_ERROR "the program was not compiled with -Wall")
endif()
if(NOT werror_at EQUAL -1)
    message(FATAL_ERROR "-Werror is on although KIRO_WERROR is off")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${tree} --prefix ${stage}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing the fresh tree failed:\n${out}")
endif()
if(NOT EXISTS ${stage}/games/kiro)
    message(FATAL_ERROR "the program is not in games/ of the installed tree")
endif()
if(EXISTS ${stage}/bin)
    message(FATAL_ERROR "bin/ was installed although KIRO_INSTALL_BINDIR is games")
endif()
foreach(file applications/org.mydistro.kiro.desktop metainfo/org.mydistro.kiro.metainfo.xml
        icons/hicolor/scalable/apps/org.mydistro.kiro.svg)
    if(NOT EXISTS ${stage}/share/${file})
        message(FATAL_ERROR "not installed under the chosen application id: share/${file}")
    endif()
endforeach()
file(READ ${stage}/share/metainfo/org.mydistro.kiro.metainfo.xml metainfo)
foreach(wanted "<id>org.mydistro.kiro</id>" "<developer id=\"org.mydistro\">"
        "<launchable type=\"desktop-id\">org.mydistro.kiro.desktop</launchable>")
    string(FIND "${metainfo}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the metainfo lacks ${wanted}")
    endif()
endforeach()
file(READ ${stage}/share/applications/org.mydistro.kiro.desktop entry)
string(FIND "${entry}" "Icon=org.mydistro.kiro\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry does not name the icon by the chosen id")
endif()
file(REMOVE_RECURSE ${WORK})
