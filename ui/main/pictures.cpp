#include "ui/main/pictures.h"

#include <QString>
#include <array>
#include <stdexcept>

namespace kiro::ui::pictures {

namespace {

QPixmap load(const QString& name) {
    QPixmap pixmap(QStringLiteral(":/main/%1.xpm").arg(name));
    if (pixmap.isNull()) {
        throw std::logic_error("picture missing from the resources");
    }
    return pixmap;
}

}  // namespace

QPixmap operator_picture(game::Operador op) {
    static const std::array<const char*, 4> kNames{"plus", "minus", "times", "divide"};
    return load(QString::fromLatin1(kNames.at(static_cast<std::size_t>(op))));
}

QPixmap equals_picture() {
    return load(QStringLiteral("equals"));
}

QPixmap clock_frame(int i) {
    if (i < 0 || i > 7) {
        throw std::out_of_range("clock frame index");
    }
    return load(QStringLiteral("clock%1").arg(i));
}

QIcon operators_icon() {
    return QIcon(load(QStringLiteral("operators")));
}

}  // namespace kiro::ui::pictures
