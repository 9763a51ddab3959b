// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

namespace kiro::platform::qt {

// One of the program's texts (a std::string_view constant in UTF-8, the one
// way the texts are written) as Qt holds it.
inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace kiro::platform::qt
