// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/help_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <algorithm>

#include "platform/qt/caption_fit.h"
#include "platform/qt/fixed_size.h"
#include "platform/qt/text.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_frame.h"
#include "ui/main/help_text.h"
#include "ui/main/text_box.h"

namespace kiro::ui {

using platform::qt::centre_on_screen;
using platform::qt::kBlue;
using platform::qt::kFixedWindowFlags;
using platform::qt::paint_black;
using platform::qt::px;
using platform::qt::twips_rect;

namespace {

// The help text as the text box shows it: UTF-8 decoded, CR LF as line breaks.
QString text() {
    QString decoded = platform::qt::qtext(kHelpText);
    return decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A bare widget's window would be read as a filler, with no title. The
// title's leading spaces, which centre it on the title bar, are not said.
class HelpAccessible final : public QAccessibleWidget {
  public:
    explicit HelpAccessible(QWidget* help) : QAccessibleWidget(help, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->windowTitle().trimmed()
                                      : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* help_window_factory(const QString&, QObject* object) {
    if (auto* help = qobject_cast<HelpWindow*>(object)) {
        return new HelpAccessible(help);
    }
    return nullptr;
}

}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, kFixedWindowFlags), Text1(new TextBox(this)) {
    static const bool installed = [] {
        QAccessible::installFactory(help_window_factory);
        return true;
    }();
    static_cast<void>(installed);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AYUDA"));
    setWindowTitle(platform::qt::qtext(kHelpCaption));
    platform::qt::set_fixed_size(*this, QSize(px(8790), px(5460)));
    paint_black(*this);

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(platform::qt::qtext(kHelpTextName));
    Text1->setGeometry(twips_rect(210, 210, 8310, 4950));
    make_legible();
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only where the rules do not fit at the smallest readable size.
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setPlainText(text());
    fit_font();
    Text1->moveCursor(QTextCursor::Start);
    setFocusProxy(Text1);
    Text1->setFocus();
    centre_on_screen(*this);
}

// Blue on the desktop's text-box background, where it can be read on it.
void HelpWindow::make_legible() {
    platform::qt::set_legible_text(*Text1, kBlue, QApplication::palette(Text1));
}

void HelpWindow::changeEvent(QEvent* event) {
    // The desktop's palette changed, to a dark theme for one.
    if (event->type() == QEvent::PaletteChange) {
        make_legible();
    }
    QWidget::changeEvent(event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // The text box leaves Escape unused, so it comes here wherever the focus is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// The smallest size the rules shrink to, at the desktop's font resolution:
// 7.5 points, 10 pixels at 96 dpi, the size at which the box holds the rules
// on a desktop of the usual resolution in its widest usual face (DejaVu
// Sans). A player who raised the resolution asked for larger text; shrinking
// further would give the rules back at the pixel size they had left behind,
// so where this size does not fit, the box scrolls instead.
constexpr qreal kSmallestReadablePoints = 7.5;

// Lines the text takes when wrapped at the given width, as a text box on
// `device` wraps it.
int wrapped_lines(const QString& text, const QFont& font, qreal width, QPaintDevice* device) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
        lines += std::max(count, 1);
    }
    return lines;
}

}  // namespace

// The whole text in view where it fits: the default font stays as it is
// where it fits, and is made smaller only as far as needed and as far as it
// stays readable; beyond that the box scrolls.
void HelpWindow::fit_font() {
    const qreal margin = Text1->document()->documentMargin();
    const QRectF area = QRectF(Text1->contentsRect()).adjusted(margin, margin, -margin, -margin);
    const QString shown = Text1->toPlainText();
    QWidget* viewport = Text1->viewport();
    Text1->setFont(platform::qt::shrunk_to_fit(
        Text1->font(),
        [&](const QFont& font) {
            return wrapped_lines(shown, font, area.width(), viewport) *
                       QFontMetricsF(font, viewport).lineSpacing() <=
                   area.height();
        },
        kSmallestReadablePoints));
}

}  // namespace kiro::ui
