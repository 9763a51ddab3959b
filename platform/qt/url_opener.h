// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kiro::platform::qt {

// Hands a web or mailto address to the desktop. Tests put a recorder in its place.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(const QString& address) = 0;
};

// Opens through QDesktopServices, never through a shell; a failure is ignored.
class DesktopUrlOpener final : public UrlOpener {
  public:
    void open(const QString& address) override;
};

}  // namespace kiro::platform::qt
