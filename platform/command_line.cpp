// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kiro::platform {

namespace {

// Qt's options that take the next argument as their value (QGuiApplication,
// its xcb platform and QApplication); Qt accepts them with one dash or two.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue{
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "session",
    "display",         "geometry",
    "title",           "name",
    "visual",          "style",
    "stylesheet"};

// Strips one or two dashes and compares the rest whole: "-title" and "--title" both match, while
// "-style=x" doesn't, as it carries its value itself and the next argument must still be read.
bool takes_value(std::string_view argument) {
    if (!argument.starts_with('-')) {
        return false;
    }
    // The first dash is certain here, so there is always enough to remove; a bare "-" or "--"
    // leaves an empty name, which matches nothing.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return std::ranges::find(kQtOptionsWithValue, argument) != kQtOptionsWithValue.end();
}

}  // namespace

Request read_request(std::span<const char* const> arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--version") {
            return Request::Version;
        }
        if (argument == "--help" || argument == "-h") {
            return Request::Help;
        }
        // With `-title --help`, i goes from 0 to 1 here and to 2 in the loop, so the result is
        // Play. An option given last just moves i past the end.
        if (takes_value(argument)) {
            ++i;
        }
    }
    return Request::Play;
}

namespace {

bool is_set(const char* variable) {
    return variable != nullptr && *variable != '\0';
}

// Whether Qt's -platform option is given with its value.
bool names_platform(std::span<const char* const> arguments) {
    // A last argument has no value after it, so a trailing `-platform` doesn't count. Adding to i,
    // not subtracting from the unsigned size, keeps an empty span from wrapping round.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-platform" || argument == "--platform") {
            return true;
        }
        // In `-title -platform xcb` the second word is the title, so it must not be taken for the
        // option.
        if (takes_value(argument)) {
            ++i;
        }
    }
    return false;
}

}  // namespace

// A requested platform is tested first, so it decides the message even when a display is set as
// well. The results are string literals: the caller never frees them.
const char* no_display_reason(std::span<const char* const> arguments,
                              const DisplayEnvironment& environment) {
    if (names_platform(arguments) || is_set(environment.qt_qpa_platform)) {
        return "kiro: no se pudo iniciar la plataforma gráfica pedida a Qt (-platform o "
               "QT_QPA_PLATFORM)";
    }
    if (!is_set(environment.display) && !is_set(environment.wayland_display)) {
        return "kiro: no se encontró ninguna sesión gráfica: ni DISPLAY ni WAYLAND_DISPLAY están "
               "definidas";
    }
    return "kiro: no se pudo conectar con la sesión gráfica que indican DISPLAY o WAYLAND_DISPLAY";
}

}  // namespace kiro::platform
