#include "assets/farewell/banner.h"

#include <QString>

namespace kiro::assets {

QPixmap farewell_banner() {
    return QPixmap(QStringLiteral(":/farewell/banner.xpm"));
}

}  // namespace kiro::assets
