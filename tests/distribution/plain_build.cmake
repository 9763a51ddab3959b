# Configures and builds a fresh tree as a packager would, with neither
# GoogleTest nor Google Benchmark to be found, and checks that the program is
# built, alone, without -Werror, and installs where KIRO_INSTALL_BINDIR says.
set(tree ${WORK}/tree)
set(stage ${WORK}/stage)
file(REMOVE_RECURSE ${WORK})

execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} -G ${GENERATOR} -Wno-dev
            -DCMAKE_CXX_COMPILER=${CXX}
            -DBUILD_TESTING=OFF -DKIRO_BENCH=OFF
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
            -DKIRO_INSTALL_BINDIR=games
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring without GoogleTest and Google Benchmark failed:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the fresh tree failed:\n${out}")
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
file(REMOVE_RECURSE ${WORK})
