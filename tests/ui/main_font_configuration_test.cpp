// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QtTest>

#include "platform/qt/font_configuration.h"
#include "platform/qt/fonts.h"

namespace qt = kiro::platform::qt;

// The program reads the font configuration on a thread while Qt starts.
class FontConfigurationTest : public QObject {
    Q_OBJECT

  private slots:
    void fontsFoundWhileItIsRead();
};

// Qt asks for the fonts while the reading may still run: both must come to
// the same fonts, and the reader must end cleanly, waited for or not.
void FontConfigurationTest::fontsFoundWhileItIsRead() {
    qt::FontConfigurationReader reader;
    int argc = 1;
    char name[] = "main_font_configuration_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const QStringList families = QFontDatabase::families();
    reader.wait();
    reader.wait();  // a second wait is harmless
    if (!families.contains(QStringLiteral("Liberation Sans"))) {
        if (qEnvironmentVariableIsSet("CI")) {
            QFAIL("Liberation Sans is not installed");
        }
        QSKIP("Liberation Sans is not installed");
    }
    QCOMPARE(QFontInfo(qt::arial(9.75, false)).family(), QStringLiteral("Liberation Sans"));
    qt::FontConfigurationReader unwaited;  // ends with the test
}

QTEST_APPLESS_MAIN(FontConfigurationTest)
#include "main_font_configuration_test.moc"
