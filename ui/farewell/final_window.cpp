// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/final_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "assets/farewell/banner.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/fixed_size.h"
#include "platform/qt/fonts.h"
#include "platform/qt/screen_pixels.h"
#include "platform/qt/text.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_frame.h"
#include "ui/farewell/caption_label.h"
#include "ui/farewell/link_accessible.h"

namespace kiro::ui {

namespace {

using platform::qt::kBlue;
using platform::qt::kRed;
using platform::qt::kYellow;
using platform::qt::px;
using platform::qt::qtext;
using platform::qt::set_text_colour;
using platform::qt::twips_rect;

// The client area, which the sparks' image covers whole.
constexpr QSize kClientSize(px(6060), px(3135));
constexpr qreal kHeadingPoints = 18;
constexpr qreal kLinkPoints = 14.25;
constexpr int kTimer1Interval = 1000;  // ms from the window's load to the sparks

constexpr std::string_view kL1Caption = "Otro programa de ...";
constexpr std::string_view kSalirCaption = "salir";
constexpr std::string_view kWebAddress = KIRO_WEB_ADDRESS;
constexpr std::string_view kContactEmail = KIRO_CONTACT_EMAIL;

// What a screen reader adds to the links' names.
constexpr std::string_view kWebDescription = "PAGINA WEB";
constexpr std::string_view kMailDescription = "CORREO ELECTRONICO";

// PICBALL's outline, a black circle, as an image: drawn at the ball's place
// it sets the same pixels as the ellipse itself, without the stroker's work
// on every repaint.
QImage ball_outline(int size, qreal ratio) {
    QImage outline(QSize(size, size) * ratio, QImage::Format_ARGB32_Premultiplied);
    outline.setDevicePixelRatio(ratio);
    outline.fill(Qt::transparent);
    QPainter painter(&outline);
    painter.setPen(Qt::black);
    painter.drawEllipse(QRect(0, 0, size, size).adjusted(0, 0, -1, -1));
    return outline;
}

CaptionLabel* caption_label(QWidget* parent, const char* name, const QString& caption, QPoint at,
                            const QFont& font, const QColor& colour, bool link = false) {
    auto* label = new CaptionLabel(parent);
    if (link) {
        make_accessible_link(label);
    }
    label->setText(caption);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    set_text_colour(*label, colour);
    label->move(at);
    label->adjustSize();
    // Moves and clicks over a label are its own; they must not reach the
    // background, whose handlers reset the links and end the program.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

// Whether `caption` in `font`, set from the top left of a box of `room` as
// an auto-size label sets it, fits the box: its line no taller, its advance
// and its ink no wider.
bool fits_from_corner(const QFont& font, const QWidget& label, QSize room) {
    const QFontMetricsF metrics(font, &label);
    const QString caption = static_cast<const QLabel&>(label).text();
    return metrics.height() <= room.height() + platform::qt::kFringe &&
           std::max(metrics.horizontalAdvance(caption),
                    platform::qt::ink_of(metrics, caption).right) <=
               room.width() + platform::qt::kFringe;
}

// The margin the design leaves at the left of the web link, kept at the
// right of every caption.
constexpr int kMargin = px(180);

// FINAL reads as a dialog: on opening, a screen reader says its name and
// then its labels, the heading, as it reads a message box.
class FarewellAccessible final : public QAccessibleWidget {
  public:
    explicit FarewellAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}
};

QAccessibleInterface* farewell_factory(const QString&, QObject* object) {
    auto* window = dynamic_cast<FinalWindow*>(object);
    return window != nullptr ? new FarewellAccessible(window) : nullptr;
}

// Enter or Space on a link that has the focus, as a keyboard opens a link.
bool is_link_key(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
            event.key() == Qt::Key_Space);
}

// Where a focused link's frame goes: a pixel clear of its caption all round.
QRect focus_frame(const QWidget& link) {
    return link.geometry().adjusted(-2, -2, 2, 2);
}

bool is_left_click_inside(const QMouseEvent& event, const QWidget& widget) {
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

}  // namespace

FinalWindow::FinalWindow(platform::Random& random, platform::qt::UrlOpener& opener,
                         std::function<void()> end_program)
    : QWidget(nullptr, platform::qt::kBareWindowFlags),
      random_(random),
      opener_(opener),
      end_program_(std::move(end_program)),
      sink_(kClientSize),
      ball_outline_(ball_outline(px(120), 1)) {
    static const bool accessible_as_dialog = [] {
        QAccessible::installFactory(farewell_factory);
        return true;
    }();
    static_cast<void>(accessible_as_dialog);
    setObjectName(QStringLiteral("FINAL"));
    // Never shown, as there is no title bar, but it names the window to the
    // window system and to screen readers.
    setWindowTitle(QStringLiteral("FINAL"));
    platform::qt::set_fixed_size(*this, kClientSize);
    // The window paints every pixel itself: the sparks' image, then the rest.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    platform::qt::paint_black(*this);
    set_text_colour(*this, platform::qt::kWhite);

    build_heading();
    build_links();
    build_exit();
    build_timers();

    // FINAL paints the labels and the banner itself, in the pass that paints
    // the sparks under them; as widgets they still take the pointer and speak
    // to screen readers.
    for (QWidget* shown_by_window : std::initializer_list<QWidget*>{L1, Image1, lblwww, lblmail}) {
        shown_by_window->setUpdatesEnabled(false);
    }

    platform::qt::keep_off_taskbar(*this);
    platform::qt::centre_on_screen(*this);

    Form_Load();
}

FinalWindow::~FinalWindow() = default;

void FinalWindow::build_heading() {
    L1 = caption_label(this, "L1", qtext(kL1Caption), twips_rect(1260, 105, 3450, 435).topLeft(),
                       platform::qt::arial(kHeadingPoints, true), kRed);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(assets::farewell_banner());
    Image1->setGeometry(twips_rect(255, 630, 5460, 585));
    // However large the desktop's font: inside the window and above the banner.
    const QSize room(width() - kMargin - L1->x(), Image1->y() - L1->y());
    L1->setFont(platform::qt::shrunk_to_fit(
        L1->font(), [&](const QFont& f) { return fits_from_corner(f, *L1, room); }));
    L1->adjustSize();
    Image1->setAccessibleName(assets::kFarewellBannerWords);
    Image1->setAttribute(Qt::WA_NoMousePropagation);
}

void FinalWindow::build_links() {
    const QFont link_font = platform::qt::arial(kLinkPoints, true);
    lblwww = caption_label(this, "lblwww", qtext(kWebAddress),
                           twips_rect(180, 1680, 5625, 330).topLeft(), link_font, kBlue, true);
    lblwww->setAccessibleDescription(qtext(kWebDescription));
    lblmail = caption_label(this, "lblmail", qtext(kContactEmail),
                            twips_rect(1140, 2205, 3690, 330).topLeft(), link_font, kBlue, true);
    lblmail->setAccessibleDescription(qtext(kMailDescription));
    // Both in one size, inside the window, the web link above the mail's.
    const int line = lblmail->y() - lblwww->y();
    const QFont fitted = platform::qt::shrunk_to_fit(link_font, [&](const QFont& f) {
        return fits_from_corner(f, *lblwww, QSize(width() - kMargin - lblwww->x(), line)) &&
               fits_from_corner(f, *lblmail, QSize(width() - kMargin - lblmail->x(), line));
    });
    for (CaptionLabel* link : {lblwww, lblmail}) {
        link->setFont(fitted);
        link->adjustSize();
    }
    for (CaptionLabel* link : {lblwww, lblmail}) {
        // Reached by Tab, after the exit button, and opened by Enter or Space.
        link->setFocusPolicy(Qt::TabFocus);
        link->setMouseTracking(true);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
}

void FinalWindow::build_exit() {
    // Below the client area and so never seen; the one control with focus.
    salir = new QPushButton(qtext(kSalirCaption), this);
    salir->setObjectName(QStringLiteral("salir"));
    salir->setGeometry(twips_rect(4305, 5040, 750, 330));
    salir->setAutoDefault(true);
    salir->setFocus();
    connect(salir, &QPushButton::clicked, this, &FinalWindow::salir_Click);
    setTabOrder(salir, lblwww);
    setTabOrder(lblwww, lblmail);

    // Without a title bar there is no close box; Alt+F4 asks to close even
    // where no window manager turns it into a close request.
    auto* close_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(close_key, &QShortcut::activated, this, &QWidget::close);
}

void FinalWindow::build_timers() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimer1Interval);
    connect(Timer1, &QTimer::timeout, this, &FinalWindow::Timer1_Timer);

    animation_ = new QTimer(this);
    animation_->setObjectName(QStringLiteral("mambo"));
    animation_->setTimerType(Qt::PreciseTimer);
    animation_->setInterval(kTickMs);
    connect(animation_, &QTimer::timeout, this, &FinalWindow::animation_tick);
}

void FinalWindow::Form_Load() {
    Timer1->start();
    // The random source arrives seeded.
    ball_.MOTION = first_motion(random_);
}

void FinalWindow::Timer1_Timer() {
    Timer1->stop();
    mambo();
}

void FinalWindow::mambo() {
    clock_.start();
    animation_->start();
}

void FinalWindow::animation_tick() {
    run_frames(pacer_.frames_due(clock_.nsecsElapsed()));
}

void FinalWindow::run_frames(int count) {
    if (count == 0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        mambo_frame(ball_, sparks_, random_, sink_);
    }
    // Painted now rather than on a later update request: one wake-up per tick.
    repaint();
}

bool FinalWindow::eventFilter(QObject* watched, QEvent* event) {
    CaptionLabel* link = watched == lblwww ? lblwww : watched == lblmail ? lblmail : nullptr;
    if (link == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseMove:
            if (link == lblwww) {
                lblwww_MouseMove();
            } else {
                lblmail_MouseMove();
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (is_left_click_inside(static_cast<const QMouseEvent&>(*event), *link)) {
                click(*link);
            }
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update(focus_frame(*link));
            return QWidget::eventFilter(watched, event);
        case QEvent::KeyPress:
            if (is_link_key(static_cast<const QKeyEvent&>(*event))) {
                click(*link);
                return true;
            }
            return QWidget::eventFilter(watched, event);
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void FinalWindow::paintEvent(QPaintEvent* event) {
    // A new screen, or one whose scale changed: the sparks and the ball at
    // its own pixels.
    if (const qreal ratio = devicePixelRatioF(); ratio != sink_.ratio()) {
        sink_.set_ratio(ratio);
        ball_outline_ = ball_outline(px(120), ratio);
        Image1->setPixmap(assets::farewell_banner(ratio));
    }
    QPainter painter(this);
    sink_.paint(painter, event->rect());
    // PICBALL, drawn on the window itself like the sparks and under the
    // labels: a black circle outline on black, so never seen.
    painter.drawImage(ball_rect().topLeft(), ball_outline_);
    // The labels and the banner over the sparks, in their stacking order.
    painter.drawImage(L1->pos(), L1->caption());
    platform::qt::draw_at_screen_pixels(painter, Image1->pos(), Image1->pixmap());
    for (CaptionLabel* link : {lblwww, lblmail}) {
        painter.drawImage(link->pos(), link->caption());
        if (link->hasFocus()) {
            // The links keep the game's blue, which reads poorly on black;
            // the one with the keyboard's focus is framed in white.
            painter.setPen(platform::qt::kWhite);
            painter.drawRect(focus_frame(*link).adjusted(0, 0, -1, -1));
        }
    }
}

QRect FinalWindow::ball_rect() const {
    return QRect(static_cast<int>(std::lround(ball_.Left)),
                 static_cast<int>(std::lround(ball_.Top)), px(120), px(120));
}

void FinalWindow::mouseMoveEvent(QMouseEvent*) {
    Form_MouseMove();
}

void FinalWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (is_left_click_inside(*event, *this)) {
        Form_Click();
    }
}

void FinalWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Form_QueryUnload();
}

void FinalWindow::set_link_colour(CaptionLabel& link, const QColor& colour) {
    if (link.palette().color(QPalette::WindowText) == colour) {
        return;
    }
    set_text_colour(link, colour);
    // The window draws the link's caption, so the window repaints it.
    update(link.geometry());
}

void FinalWindow::Form_MouseMove() {
    set_link_colour(*lblwww, kBlue);
    set_link_colour(*lblmail, kBlue);
}

void FinalWindow::lblwww_MouseMove() {
    set_link_colour(*lblwww, kYellow);
}

void FinalWindow::lblmail_MouseMove() {
    set_link_colour(*lblmail, kYellow);
}

void FinalWindow::click(const CaptionLabel& link) {
    if (&link == lblwww) {
        lblwww_click();
    } else {
        lblmail_click();
    }
}

void FinalWindow::lblwww_click() {
    opener_.open(web_link(qtext(kWebAddress)));
}

void FinalWindow::lblmail_click() {
    opener_.open(mail_link(qtext(kContactEmail)));
}

void FinalWindow::Form_Click() {
    close();
}

void FinalWindow::salir_Click() {
    close();
}

void FinalWindow::Form_QueryUnload() {
    if (ended_) {
        return;
    }
    ended_ = true;
    Timer1->stop();
    animation_->stop();
    end_program_();
}

QString web_link(const QString& address) {
    return QUrl(address).toString(QUrl::FullyEncoded);
}

QString mail_link(const QString& address) {
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(address);
    return mail.toString(QUrl::FullyEncoded);
}

}  // namespace kiro::ui
