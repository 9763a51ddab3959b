#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace kiro::platform::qt {

// Qt's own words (a message box's button, a text box's context menu) in
// Spanish like every other word of the game, whatever the user's locale.
// Where the folder has no Spanish translation of Qt they stay English, silently.
void use_spanish_qt_words(QCoreApplication& app, const QString& folder = QLibraryInfo::path(
                                                     QLibraryInfo::TranslationsPath));

}  // namespace kiro::platform::qt
