# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmarks configured and built in a fresh tree without the tests, as
# one measuring on a machine without GoogleTest does.
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} -G ${GENERATOR} -Wno-dev
            -DCMAKE_CXX_COMPILER=${CXX} -DBUILD_TESTING=OFF -DKIRO_BENCH=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the benchmarks without the tests failed:\n${out}")
endif()
set(benchmarks kiro_bench_core farewell_bench help_bench kiro_bench_launch)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree} --target ${benchmarks}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the benchmarks without the tests failed:\n${out}")
endif()
foreach(benchmark IN LISTS benchmarks)
    if(NOT EXISTS ${tree}/bench/${benchmark})
        message(FATAL_ERROR "${benchmark} was not built")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
