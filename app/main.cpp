// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QByteArray>
#include <QLibraryInfo>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>

#include "platform/command_line.h"
#include "platform/qt/font_configuration.h"
#include "platform/qt/fonts.h"
#include "platform/qt/gone_windows.h"
#include "platform/qt/qt_words.h"
#include "platform/qt/style.h"
#include "platform/qt/title_bar.h"
#include "platform/qt/twips.h"
#include "platform/qt/url_opener.h"
#include "platform/qt/window_frame.h"
#include "platform/random.h"
#include "platform/scale.h"
#include "ui/farewell/final_window.h"
#include "ui/main/layout.h"
#include "ui/main/main_window.h"
#include "ui/main/pictures.h"

namespace {

constexpr const char* kVersionLine = "kiro " KIRO_VERSION "\n";
constexpr const char* kUsage =
    "Uso: kiro [-h | --help | --version] [opciones de Qt]\n"
    "KIRO, un juego de aritmética: alcanza el número buscado con cuatro números.\n"
    "Sin opciones abre el juego; acepta las opciones de Qt, como -platform NOMBRE\n"
    "o -style NOMBRE, y pasa por alto cualquier otro argumento.\n"
    "\n"
    "  -h, --help  muestra esta ayuda y termina\n"
    "  --version   muestra la versión y termina\n"
    "\n"
    "Informa de los errores en <" KIRO_REPORT_ADDRESS ">.\n";

// Qt's messages while it opens the display are held back: if it cannot, it
// ends the program through a fatal message, and the terminal gets one line
// that says why instead of Qt's English and an abort. If it can, they are
// passed on as they came.
class DisplayGuard {
  public:
    explicit DisplayGuard(std::span<const char* const> arguments) {
        reason_ = kiro::platform::no_display_reason(
            arguments, {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                        std::getenv("WAYLAND_DISPLAY")});
        qt_handler_ = qInstallMessageHandler(&DisplayGuard::hold);
    }
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // Once the display is open.
    void release() {
        qInstallMessageHandler(qt_handler_);
        const std::scoped_lock lock(mutex_);
        for (const Held& held : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
            qt_handler_(held.type, context, held.message);
        }
        held_.clear();
    }

  private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString message;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", reason_);
            std::fflush(stderr);
            std::_Exit(1);
        }
        const std::scoped_lock lock(mutex_);
        held_.append({type, QByteArray(context.category), message});
    }

    static inline const char* reason_ = nullptr;
    static inline QtMessageHandler qt_handler_ = nullptr;
    static inline std::mutex mutex_;
    static inline QList<Held> held_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before Qt starts: neither needs a display.
    const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
    switch (kiro::platform::read_request(arguments.empty() ? arguments : arguments.subspan(1))) {
        case kiro::platform::Request::Version:
            return std::fputs(kVersionLine, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
        case kiro::platform::Request::Help:
            return std::fputs(kUsage, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
        case kiro::platform::Request::Play:
            break;
    }
    // Beyond this scale KIRO's window would be wider than the 32,767 pixels an
    // X11 window can have, and its pictures larger than any screen: Qt would
    // draw them all the same, until the memory ran out.
    constexpr int kLargestScale = 32767 / kiro::platform::qt::px(kiro::ui::layout::kClientWidth);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        if (kiro::platform::bounded_scale(std::string_view(asked.constData(), asked.size()),
                                          kLargestScale)) {
            std::fprintf(stderr, "kiro: la escala %s no se puede dibujar; KIRO sigue a escala %d\n",
                         asked.trimmed().constData(), kLargestScale);
            qputenv("QT_SCALE_FACTOR", QByteArray::number(kLargestScale));
        }
    }
    // Read while Qt connects to the display, done before the first font.
    kiro::platform::qt::FontConfigurationReader font_configuration;
    DisplayGuard display_guard(arguments.empty() ? arguments : arguments.subspan(1));
    kiro::platform::qt::use_own_title_bar();
    QApplication app(argc, argv);
    display_guard.release();
    font_configuration.wait();
    kiro::platform::qt::close_windows_others_destroy();
    QApplication::setStyle(new kiro::platform::qt::LeanStyle);
    kiro::platform::qt::use_spanish_qt_words(app,
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QApplication::setApplicationName(QStringLiteral("KIRO"));
    QApplication::setOrganizationName(QStringLiteral("KIRO"));
    QApplication::setApplicationVersion(QStringLiteral(KIRO_VERSION));
    // Lets the desktop match the windows to the installed entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(KIRO_APP_ID));
    QApplication::setWindowIcon(kiro::ui::pictures::operators_icon());
    // KIRO closes before the farewell window opens; the program ends where
    // the farewell window says so.
    QApplication::setQuitOnLastWindowClosed(false);
    kiro::platform::qt::install_font_substitutes();

    // FINAL's collaborators outlive it: its links open through the desktop,
    // its random source is seeded afresh as it opens, and every way out ends
    // the program with exit code 0.
    kiro::platform::qt::DesktopUrlOpener opener;
    kiro::platform::ClockRandom farewell_random;
    std::unique_ptr<kiro::ui::FinalWindow> farewell;
    const auto show_farewell = [&] {
        if (!farewell) {
            farewell_random.seed_from_clock();
            farewell = std::make_unique<kiro::ui::FinalWindow>(farewell_random, opener,
                                                               [] { QApplication::exit(0); });
            kiro::platform::qt::show_in_turn(*farewell);
        }
    };

    kiro::platform::ClockRandom random;  // seeded from the clock
    kiro::ui::MainWindow window(random, show_farewell);
    window.show();
    const int status = QApplication::exec();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Qt's Wayland teardown waits for its event thread, which now and
        // then sits in a read that nothing ends, and the program never exits.
        // The game keeps nothing, and the compositor frees all of a client
        // that has gone.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
