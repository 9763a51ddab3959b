#include "assets/farewell/banner.h"

#include "assets/farewell/banner_pixels.h"
#include "assets/pixmap.h"

namespace kiro::assets {

QPixmap farewell_banner() {
    return to_pixmap(banner_pixels);
}

}  // namespace kiro::assets
