// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace kiro::platform::qt {

// Qt's own words (a message box's button, a text box's context menu) in
// Spanish like every other word of the game, whatever the user's locale, from
// the folder of Qt's translations (QLibraryInfo::TranslationsPath). Where it
// has no Spanish translation of Qt they stay English, silently.
void use_spanish_qt_words(QCoreApplication& app, const QString& folder);

}  // namespace kiro::platform::qt
