#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/qt/fonts.h"
#include "platform/random.h"
#include "ui/main/main_window.h"
#include "ui/main/pictures.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KIRO"));
    QApplication::setWindowIcon(kiro::ui::pictures::operators_icon());
    // KIRO closes before the farewell window opens; the program ends where
    // the farewell window says so.
    QApplication::setQuitOnLastWindowClosed(false);
    kiro::platform::qt::install_font_substitutes();

    // Stands in for the farewell window: a plain window whose closing ends the program.
    QPointer<QWidget> farewell;
    const auto show_farewell = [&farewell] {
        if (farewell.isNull()) {
            farewell = new QWidget();
            farewell->setWindowTitle(QStringLiteral("FINAL"));
            farewell->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(farewell, &QObject::destroyed, qApp, &QCoreApplication::quit);
        }
        farewell->show();
    };

    kiro::platform::ClockRandom random;  // seeded from the clock
    kiro::ui::MainWindow window(random, show_farewell);
    window.show();
    const int status = QApplication::exec();
    delete farewell.data();
    return status;
}
