# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the #include lines of the sources and fails on any that runs against
# the layers: platform/ below game/ below ui/ below app/, no Qt in game/ or
# the plain half of platform/, the farewell window apart from the game and
# from the main window, and game/ as a straight stack in which a file
# includes only files below it.
# Usage: cmake -DSOURCE_DIR=<tree> -P layering.cmake

# game/ from the bottom up; a file may include game/ headers of lower rank only.
set(game_rank_formula 0)
set(game_rank_texts 0)
set(game_rank_levels 0)
set(game_rank_variables 0)
set(game_rank_message_box 0)
set(game_rank_board 1)
set(game_rank_game 2)
set(game_rank_animation 2)
set(game_rank_deal 3)
set(game_rank_judge 4)
set(game_rank_entry 5)

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
    ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
    ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp)

foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(stem ${source} NAME_WE)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^#include ")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
        set(refused "")
        if(folder MATCHES "^(game|platform)$" AND included MATCHES "^Q")
            set(refused "a Qt header")
        elseif(folder MATCHES "^platform" AND included MATCHES "^(game|ui|app|assets)/")
            set(refused "a layer above")
        elseif(folder MATCHES "^(game|platform)$" AND included MATCHES "^platform/qt/")
            set(refused "the Qt binding")
        elseif(folder STREQUAL "game" AND included MATCHES "^(ui|app|assets)/")
            set(refused "a layer above")
        elseif(folder STREQUAL "ui/farewell" AND included MATCHES "^game/")
            set(refused "the game's rules, which the farewell window does not use")
        elseif(folder MATCHES "^ui/" AND included MATCHES "^app/")
            set(refused "a layer above")
        elseif(folder MATCHES "^ui/(main|farewell)$" AND included MATCHES "^ui/(main|farewell)/"
               AND NOT included MATCHES "^${folder}/")
            set(refused "the other window's folder")
        elseif(folder STREQUAL "game" AND included MATCHES "^game/")
            get_filename_component(other ${included} NAME_WE)
            if(NOT DEFINED game_rank_${stem} OR NOT DEFINED game_rank_${other})
                set(refused "a file missing from the stack in layering.cmake")
            elseif(NOT other STREQUAL stem AND
                   NOT game_rank_${other} LESS game_rank_${stem})
                set(refused "a file at or above its own place in the stack")
            endif()
        endif()
        if(refused)
            string(APPEND faults "  ${source} includes ${included}: ${refused}\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "includes against the layers:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "layers hold in ${count} files")
