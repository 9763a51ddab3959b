#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

// What the program's windows show, as the end-to-end tests read screenshots
// of them on any desktop.
namespace kiro::e2e {

inline const QColor kBlack(0, 0, 0);
inline const QColor kMagenta(255, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QString kHelpTitle = QStringLiteral("   AYUDA DE KIRO");

// Controls of KIRO's client area, in pixels from its top-left corner.
inline const QRect kLabel4(14, 28, 97, 22);
inline const QRect kJugada(105, 28, 50, 22);
inline const QRect kClock(490, 28, 32, 32);
inline const QRect kSigno0(64, 98, 50, 68);
inline const QRect kValor0(14, 98, 50, 68);
inline const QRect kNumero0(14, 217, 50, 58);
inline const QRect kOperador0(231, 217, 50, 58);
inline const QRect kMensaje(14, 329, 561, 22);
inline constexpr int kClientWidth = 586;
inline constexpr int kClientHeight = 350;
// The offered numbers and the operators stand side by side this far apart.
inline constexpr int kButtonStep = 50;

// The darkest grey level in a rectangle: black text on an enabled button, grey when disabled.
int darkest(const QImage& image, QRect rect);

// FINAL's client area and the controls that cover parts of it, in pixels.
inline const QSize kFinalSize(404, 209);
inline const QRect kL1(84, 7, 230, 29);
inline const QRect kImage1(17, 42, 364, 39);
inline const QRect kLblwww(12, 112, 375, 22);
inline const QRect kLblmail(76, 147, 246, 22);
inline const QPoint kBackground(20, 150);

// Pixels of each spark palette (yellow-orange, blue, magenta) in a picture of
// FINAL, outside the labels and the banner, whose smoothed letters could share
// a shade with a spark.
std::array<int, 3> spark_pixels(const QImage& shot);

// Keeps a picture of a window where KIRO_E2E_SHOTS names a folder, for the
// documentation, under the given file name.
void keep(const QImage& image, const char* name);

}  // namespace kiro::e2e
