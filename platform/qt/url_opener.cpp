// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/qt/title_bar.h"

namespace kiro::platform::qt {

void DesktopUrlOpener::open(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid()) {
        // The browser or mail program is not to look for the game's title bar.
        without_own_title_bar([&url] { QDesktopServices::openUrl(url); });
    }
}

}  // namespace kiro::platform::qt
