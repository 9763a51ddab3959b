// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kiro::test_support {

// One paragraph of `size` characters: words, no line break.
inline QString paragraph(qsizetype size) {
    QString text;
    text.reserve(size);
    while (text.size() < size) {
        text += QStringLiteral("PALABRA ");
    }
    text.truncate(size);
    return text;
}

}  // namespace kiro::test_support
