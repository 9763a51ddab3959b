// SPDX-License-Identifier: GPL-3.0-or-later
// Digests of KIRO's pixels, to tell that a change to how they are drawn left
// every one of them as it was (scripts/pixels_unchanged.sh compares two
// builds): each picture at every side from 4 to 260 pixels, on and off,
// through its icon at the scales a screen has, and every button of the main
// window before a game, in a game and after a number is entered, at the
// scale Qt runs at (QT_SCALE_FACTOR). A line per picture or button.
#include <QApplication>
#include <QCryptographicHash>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <utility>
#include <vector>

#include "assets/main/drawings.h"
#include "platform/qt/fonts.h"
#include "platform/qt/style.h"
#include "platform/random.h"
#include "ui/main/main_window.h"
#include "ui/main/pictures.h"

namespace {

using namespace kiro;

void add(QCryptographicHash& digest, const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int size[] = {argb.width(), argb.height()};
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
    for (int y = 0; y < argb.height(); ++y) {
        digest.addData(
            QByteArrayView(reinterpret_cast<const char*>(argb.constScanLine(y)), argb.width() * 4));
    }
}

void print(const QString& name, QCryptographicHash& digest) {
    std::printf("%s %s\n", qPrintable(name), digest.result().toHex().constData());
}

// The same draws in every run, for the same game.
class Steady final : public platform::Random {
  public:
    float next() override {
        value_ = value_ + 0.137f < 1 ? value_ + 0.137f : value_ + 0.137f - 1;
        return value_;
    }

  private:
    float value_ = 0.1f;
};

void buttons(ui::MainWindow& window, const char* when) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        add(digest, button->grab().toImage());
        print(QStringLiteral("%1 %2 (%3, %4)")
                  .arg(QString::fromUtf8(when), button->objectName(), button->text(),
                       button->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")),
              digest);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new platform::qt::LeanStyle);
    platform::qt::install_font_substitutes();

    constexpr const char* kSymbols[] = {"plus", "minus", "times", "divide", "equals"};
    for (int s = 0; s < 5; ++s) {
        for (const auto look : {assets::Look::On, assets::Look::Off}) {
            QCryptographicHash digest(QCryptographicHash::Sha1);
            for (int side = 4; side <= 260; ++side) {
                add(digest, assets::button_picture(assets::Symbol(s), side, look));
            }
            print(QStringLiteral("%1 %2").arg(QString::fromUtf8(kSymbols[s]),
                                              look == assets::Look::On ? "on" : "off"),
                  digest);
        }
    }
    for (int hand = 0; hand < 8; ++hand) {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (int side = 4; side <= 260; ++side) {
            add(digest, assets::clock_frame(hand, side));
        }
        print(QStringLiteral("clock %1").arg(hand), digest);
    }
    {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (int side = 4; side <= 260; ++side) {
            add(digest, assets::operators_icon(side));
        }
        print(QStringLiteral("window icon"), digest);
    }

    // Through the icons, as pixmaps at a scale and painted at one.
    std::vector<std::pair<QString, QIcon>> icons;
    for (int op = 0; op < 4; ++op) {
        icons.emplace_back(QString::fromUtf8(kSymbols[op]),
                           ui::pictures::operator_picture(game::Operador(op)));
    }
    icons.emplace_back(QStringLiteral("equals"), ui::pictures::equals_picture());
    for (int hand = 0; hand < 8; ++hand) {
        icons.emplace_back(QStringLiteral("clock %1").arg(hand), ui::pictures::clock_frame(hand));
    }
    icons.emplace_back(QStringLiteral("window icon"), ui::pictures::operators_icon());
    for (const auto& [name, icon] : icons) {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            for (const int side : {32, 43, 64}) {
                for (const auto mode : {QIcon::Normal, QIcon::Disabled}) {
                    const QPixmap pixmap = icon.pixmap(QSize(side, side), scale, mode);
                    add(digest, pixmap.toImage());
                    QImage painted(QSize(side + 3, side + 3) * scale, QImage::Format_RGB32);
                    painted.setDevicePixelRatio(scale);
                    painted.fill(Qt::gray);
                    QPainter painter(&painted);
                    icon.paint(&painter, QRect(1, 1, side, side), Qt::AlignCenter, mode);
                    painter.end();
                    add(digest, painted);
                }
            }
        }
        print(QStringLiteral("icon %1").arg(name), digest);
    }

    Steady random;
    ui::MainWindow window(random, [] {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("picture_digest: the window never showed\n", stderr);
        return 1;
    }
    buttons(window, "start");
    QTest::keyClick(&window, Qt::Key_F2);
    buttons(window, "game");
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QLatin1String("NUMERO")) && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
    }
    buttons(window, "number");
    return 0;
}
