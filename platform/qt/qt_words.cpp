// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_words.h"

#include <QCoreApplication>
#include <QTranslator>

namespace kiro::platform::qt {

// Loads qtbase_es from the folder and installs it; the application owns the translator, which must
// outlive the lookups made through it.
void use_spanish_qt_words(QCoreApplication& app, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_es"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        // Never installed, so nothing else refers to it.
        delete translator;
    }
}

}  // namespace kiro::platform::qt
