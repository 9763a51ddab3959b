// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under a desktop's light and dark themes (GTK's Adwaita,
// through Qt's gtk3 platform theme): the help's blue text stays legible and
// the buttons keep their light faces.
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/kiro_session.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

// Runs the program once per theme and judges colours from pictures of its windows. SetUp starts an
// X session and then the program in it with the theme in its environment; the test measures the
// menu bar first, so that a theme that never loaded fails there, then the button faces, then the
// help window opened with F1. Brightness is compared as luminance and contrast computed from
// pixels, because the exact shades depend on the theme.
struct Theme {
    const char* name;
    const char* gtk_theme;
    bool dark;
};

void PrintTo(const Theme& theme, std::ostream* os) {
    *os << theme.gtk_theme;
}

// The relative luminance of WCAG: each channel is made linear before weighting, so black gives 0
// and white 1. Middle greys land lower than their value suggests: grey 179 of 255 gives about
// 0.45.
double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Symmetric in its arguments, from 1 for equal luminances to 21 for black on white. Pure blue,
// luminance 0.0722, reaches about 8.6 on white but only 2.4 on black, which is why a dark ground
// matters here.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the area have.
QColor commonest(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb best = 0;
    // Starting below zero lets the first colour win; on a tie the lowest QRgb value stays, as the
    // map is walked in ascending order.
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return QColor(best);
}

class Palettes : public ::testing::TestWithParam<Theme> {
  protected:
    void SetUp() override {
        const QString theme = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                              QStringLiteral("/platformthemes/libqgtk3.so");
        if (!QFileInfo::exists(theme)) {
            cannot_run_here(QStringLiteral("Qt's gtk3 platform theme is not installed"));
            return;
        }
        start_session(session, Desktop::bare);
        // A skip or fatal failure inside a helper returns only from that helper, so it has to be
        // checked here before the session is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        QProcessEnvironment themed;
        themed.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
        themed.insert(QStringLiteral("GTK_THEME"), QString::fromLatin1(GetParam().gtk_theme));
        ASSERT_NO_FATAL_FAILURE(kiro.start(*session, {.added = themed}));
    }

    std::unique_ptr<XSession> session;
    // Declared after the session so that it is destroyed first, while the session still exists.
    KiroOnX kiro;
};

TEST_P(Palettes, HelpAndButtonsStayLegible) {
    const int menu_height = kiro.menu_height;
    const QImage shot =
        picture_showing(*session, kiro.window, "JUGADA in magenta", [&](const QImage& s) {
            return count_near(s, kLabel4.translated(0, menu_height), kMagenta) > 20;
        });
    ASSERT_FALSE(shot.isNull());
    // The theme is in effect: the menu bar takes its window colour.
    const QColor menu_bar = commonest(shot, QRect(0, 0, kClientWidth, menu_height));
    if (GetParam().dark) {
        EXPECT_LT(luminance(menu_bar), 0.1) << "a dark menu bar: " << menu_bar.name().toStdString();
    } else {
        EXPECT_GT(luminance(menu_bar), 0.6)
            << "a light menu bar: " << menu_bar.name().toStdString();
    }
    // ABUSCAR, enabled, and NUMERO(0), disabled: light faces (their middle
    // grey, as a style shades them), darker captions.
    for (const QRect& button : {kABuscar, kNumero0}) {
        // The button rectangles are measured from below the menu bar, hence the shift. Six pixels
        // come off every side to keep the border out of the sample.
        const QRect face = button.translated(0, menu_height).adjusted(6, 6, -6, -6);
        std::vector<int> greys;
        for (int y = face.top(); y <= face.bottom(); ++y) {
            for (int x = face.left(); x <= face.right(); ++x) {
                greys.push_back(qGray(shot.pixel(x, y)));
            }
        }
        // The median grey stands for the face: caption pixels do not move it much while they cover
        // well under half of the area. nth_element puts it in place without sorting the rest.
        std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
        const int middle = greys[greys.size() / 2];
        // The bound needs a middle grey of 179 or more; at 179 the caption's darkest pixel must
        // then be below 119.
        EXPECT_GT(luminance(QColor(middle, middle, middle)), 0.45) << "a light face: " << middle;
        EXPECT_LT(darkest(shot, face), middle - 60) << "a caption on it";
    }

    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    const QRect box(14, 14, 554, 330);
    const QImage rules =
        picture_showing(*session, *help, "the rules in blue",
                        [&](const QImage& s) { return count_near(s, box, kBlue, 40) > 400; });
    ASSERT_FALSE(rules.isNull());
    const QColor ground = commonest(rules, box);
    // 4.5 is the WCAG AA minimum for text of normal size. The ground is taken as the box's
    // commonest colour, which holds while the text covers less of it than the background.
    EXPECT_GE(contrast(kBlue, ground), 4.5) << "the box's ground: " << ground.name().toStdString();
    EXPECT_GT(count_near(rules, box, kBlue, 40), 400) << "the rules in blue";
    if (GetParam().dark) {
        keep(rules, "ayuda-dark.png");
    }
}

std::string theme_name(const ::testing::TestParamInfo<Theme>& info) {
    // Test names may hold only letters, digits and underscores, so the theme's own name with its
    // colon cannot serve.
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Gtk, Palettes,
                         ::testing::Values(Theme{"Light", "Adwaita", false},
                                           Theme{"Dark", "Adwaita:dark", true}),
                         theme_name);

}  // namespace
}  // namespace kiro::e2e
