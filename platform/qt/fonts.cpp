#include "platform/qt/fonts.h"

namespace kiro::platform::qt {

QStringList arial_substitutes() {
    return {QStringLiteral("Liberation Sans")};
}

QStringList arial_black_substitutes() {
    // The last entries keep a bold sans when no heavy face is installed.
    return {QStringLiteral("Lato Black"), QStringLiteral("Roboto Black"),
            QStringLiteral("Inter Black"), QStringLiteral("Liberation Sans")};
}

void install_font_substitutes() {
    QFont::insertSubstitutions(QString::fromLatin1(kArial), arial_substitutes());
    QFont::insertSubstitutions(QString::fromLatin1(kArialBlack), arial_black_substitutes());
}

namespace {

QFont western(const char* family, qreal points, QFont::Weight weight) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace

QFont arial(qreal points, bool bold) {
    return western(kArial, points, bold ? QFont::Bold : QFont::Normal);
}

QFont arial_black(qreal points) {
    return western(kArialBlack, points, QFont::Black);
}

}  // namespace kiro::platform::qt
