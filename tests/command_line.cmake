# SPDX-License-Identifier: GPL-3.0-or-later
# The built program asked for its version or its usage, with no display to
# open a window on: it answers on standard output and exits 0. Any other
# argument is passed over, and the program goes on to open its window; with
# no display it says so in one line and exits 1.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

# Every run is bounded by timeout(1), which ends the program itself: a
# timeout of CMake's own may leave it running after the test.
macro(run_program seconds)
    execute_process(COMMAND timeout --kill-after=5 ${seconds} ${PROGRAM} ${ARGN} TIMEOUT 120
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()

set(version_regex "^kiro ${VERSION}\n$")
set(usage_regex "^Uso: kiro \\[-h \\| --help \\| --version\\] \\[opciones de Qt\\]\n.*\n  -h, --help  .*\n  --version  .*<${REPORT_ADDRESS}>\\.\n$")
# Each case: its arguments and the standard output wanted (a regex).
set(answers version help short_help after_qt_option before_qt_option after_other_argument)
set(version_arguments --version)
set(version_wanted "${version_regex}")
set(help_arguments --help)
set(help_wanted "${usage_regex}")
set(short_help_arguments -h)
set(short_help_wanted "${usage_regex}")
set(after_qt_option_arguments -platform offscreen --version)
set(after_qt_option_wanted "${version_regex}")
set(before_qt_option_arguments --help -style fusion)
set(before_qt_option_wanted "${usage_regex}")
set(after_other_argument_arguments foo --version)
set(after_other_argument_wanted "${version_regex}")
set(faults "")
foreach(name IN LISTS answers)
    set(wanted "${${name}_wanted}")
    run_program(60 ${${name}_arguments})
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
execute_process(COMMAND timeout --kill-after=5 60 ${PROGRAM} --version OUTPUT_FILE /dev/full
    TIMEOUT 120 RESULT_VARIABLE result)
if(result STREQUAL "0")
    string(APPEND faults "full_output: exit status 0 although the version could not be written\n")
endif()

# Not the program's options: with no display it cannot start, as without
# arguments, and says in one line what is missing, with no abort; on the
# offscreen platform it opens its window and runs on.
set(no_session_line "kiro: no se encontró ninguna sesión gráfica: ni DISPLAY ni WAYLAND_DISPLAY están definidas\n")
set(platform_line "kiro: no se pudo iniciar la plataforma gráfica pedida a Qt (-platform o QT_QPA_PLATFORM)\n")
set(unreachable_line "kiro: no se pudo conectar con la sesión gráfica que indican DISPLAY o WAYLAND_DISPLAY\n")
# Each case: its arguments, the display it names ("" for none) and the line wanted.
set(refusals none versions title_help no_platform dead_x11 dead_wayland)
set(none_arguments "")
set(versions_arguments --versions)
set(title_help_arguments -title --help)
set(no_platform_arguments -platform nonsense)
set(no_platform_line "${platform_line}")
# The last number X servers take for themselves, counting up from 0: none runs
# there, on this machine or (through the abstract sockets) beside it.
set(dead_x11_display "unix:59535")
set(dead_x11_line "${unreachable_line}")
set(dead_wayland_wayland "kiro-test-no-such-compositor")
set(dead_wayland_line "${unreachable_line}")
foreach(name IN LISTS refusals)
    set(wanted "${no_session_line}")
    if(DEFINED ${name}_line)
        set(wanted "${${name}_line}")
    endif()
    if(DEFINED ${name}_display)
        set(ENV{DISPLAY} "${${name}_display}")
    endif()
    if(DEFINED ${name}_wayland)
        # A session's private runtime folder, where a compositor's socket
        # would be; short, as a socket's path must be.
        execute_process(COMMAND mktemp -d /tmp/kiro-runtime.XXXXXX
            OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        unset(runtime_before)
        if(DEFINED ENV{XDG_RUNTIME_DIR})
            set(runtime_before "$ENV{XDG_RUNTIME_DIR}")
        endif()
        set(ENV{XDG_RUNTIME_DIR} "${runtime}")
        set(ENV{WAYLAND_DISPLAY} "${${name}_wayland}")
    endif()
    run_program(60 ${${name}_arguments})
    unset(ENV{DISPLAY})
    unset(ENV{WAYLAND_DISPLAY})
    if(DEFINED ${name}_wayland)
        if(DEFINED runtime_before)
            set(ENV{XDG_RUNTIME_DIR} "${runtime_before}")
        else()
            unset(ENV{XDG_RUNTIME_DIR})
        endif()
        file(REMOVE_RECURSE "${runtime}")
    endif()
    if(NOT result STREQUAL "1" OR NOT out STREQUAL "" OR NOT err STREQUAL "${wanted}")
        string(APPEND faults "${name} without a display: exit status ${result}, output '${out}', "
            "standard error '${err}', wanted '${wanted}'\n")
    endif()
endforeach()
run_program(3 -platform offscreen --versions)
if(NOT result STREQUAL "124" OR NOT out STREQUAL "")
    string(APPEND faults "'--versions' offscreen did not run on: ${result}, output '${out}'\n")
endif()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
