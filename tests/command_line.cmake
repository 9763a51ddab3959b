# SPDX-License-Identifier: GPL-3.0-or-later
# The built program asked for its version or its usage, with no display to
# open a window on: it answers on standard output and exits 0. Any other
# argument is passed over, and the program goes on to open its window.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

set(version_regex "^kiro ${VERSION}\n$")
set(usage_regex "^Uso: kiro \\[--help \\| --version\\] \\[opciones de Qt\\]\n.*\n  --help  .*\n  --version  .*<${REPORT_ADDRESS}>\\.\n$")
# Each case: its arguments and the standard output wanted (a regex).
set(answers version help after_qt_option before_qt_option after_other_argument)
set(version_arguments --version)
set(version_wanted "${version_regex}")
set(help_arguments --help)
set(help_wanted "${usage_regex}")
set(after_qt_option_arguments -platform offscreen --version)
set(after_qt_option_wanted "${version_regex}")
set(before_qt_option_arguments --help -style fusion)
set(before_qt_option_wanted "${usage_regex}")
set(after_other_argument_arguments foo --version)
set(after_other_argument_wanted "${version_regex}")
set(faults "")
foreach(name IN LISTS answers)
    set(wanted "${${name}_wanted}")
    execute_process(COMMAND ${PROGRAM} ${${name}_arguments} TIMEOUT 60
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result STREQUAL "0")
        string(APPEND faults "${name}: exit status ${result}\n")
    endif()
    if(NOT out MATCHES "${wanted}")
        string(APPEND faults "${name}: standard output is\n${out}\n")
    endif()
    if(NOT err STREQUAL "")
        string(APPEND faults "${name}: standard error is\n${err}\n")
    endif()
endforeach()

# An answer that cannot be written is a failure.
execute_process(COMMAND ${PROGRAM} --version OUTPUT_FILE /dev/full TIMEOUT 60 RESULT_VARIABLE result)
if(result STREQUAL "0")
    string(APPEND faults "full_output: exit status 0 although the version could not be written\n")
endif()

# Not the program's options: with no display it cannot start, as without
# arguments; on the offscreen platform it opens its window and runs on.
foreach(arguments "" "--versions" "-h" "-title;--help")
    execute_process(COMMAND ${PROGRAM} ${arguments} TIMEOUT 60
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(result STREQUAL "0" OR NOT out STREQUAL "")
        string(APPEND faults "'${arguments}' without a display: exit status ${result}, output '${out}'\n")
    endif()
endforeach()
execute_process(COMMAND ${PROGRAM} -platform offscreen --versions TIMEOUT 3
    RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result MATCHES "timeout" OR NOT out STREQUAL "")
    string(APPEND faults "'--versions' offscreen did not run on: ${result}, output '${out}'\n")
endif()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
