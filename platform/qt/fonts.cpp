// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/fonts.h"

#include <QFontDatabase>

namespace kiro::platform::qt {

QStringList arial_substitutes() {
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

QStringList arial_black_substitutes() {
    // The last entries keep a bold sans when no heavy face is installed.
    return {QStringLiteral("Lato Black"), QStringLiteral("Roboto Black"),
            QStringLiteral("Inter Black"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
}

void install_font_substitutes() {
    QFont::insertSubstitutions(QString::fromLatin1(kArial), arial_substitutes());
    QFont::insertSubstitutions(QString::fromLatin1(kArialBlack), arial_black_substitutes());
}

namespace {

// The family where it is installed, else its first installed substitute, so
// that the font is asked for by the name of the face that draws it. Qt finds
// the same face from a missing family's name, but only after asking the font
// configuration to sort every installed font by likeness, twice per family:
// a tenth of KIRO's start-up.
QString installed_family(const char* family, const QStringList& substitutes) {
    // By name, as Qt's matching looks families up.
    const QStringList installed = QFontDatabase::families();
    const QString name = QString::fromLatin1(family);
    if (installed.contains(name, Qt::CaseInsensitive)) {
        return name;
    }
    for (const QString& substitute : substitutes) {
        if (installed.contains(substitute, Qt::CaseInsensitive)) {
            return substitute;
        }
    }
    return name;  // none of them: Qt's own matching finds a face
}

QFont western(const QString& family, qreal points, QFont::Weight weight) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace

QFont arial(qreal points, bool bold) {
    static const QString family = installed_family(kArial, arial_substitutes());
    return western(family, points, bold ? QFont::Bold : QFont::Normal);
}

QFont arial_black(qreal points) {
    static const QString family = installed_family(kArialBlack, arial_black_substitutes());
    return western(family, points, QFont::Black);
}

}  // namespace kiro::platform::qt
