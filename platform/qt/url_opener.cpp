// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace kiro::platform::qt {

// Parses the address strictly and passes it to the desktop only if valid; an empty or malformed
// one is dropped silently.
void DesktopUrlOpener::open(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace kiro::platform::qt
