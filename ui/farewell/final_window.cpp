#include "ui/farewell/final_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include "assets/farewell/banner.h"
#include "platform/qt/fonts.h"
#include "platform/qt/twips.h"
#include "ui/farewell/link_accessible.h"

namespace kiro::ui {

namespace {

using platform::qt::px;
using platform::qt::twips_rect;

const QString kL1Caption = QStringLiteral("Otro programa de ...");
const QString kSalirCaption = QStringLiteral("salir");
const QString kWebAddress = QStringLiteral(KIRO_WEB_ADDRESS);
const QString kContactEmail = QStringLiteral(KIRO_CONTACT_EMAIL);

// What a screen reader adds to the links' names.
const QString kWebDescription = QStringLiteral("PAGINA WEB");
const QString kMailDescription = QStringLiteral("CORREO ELECTRONICO");

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

// A label whose caption FINAL draws, from an image kept here: the window
// repaints under its labels sixty times a second, and laying the text out
// afresh, or painting each label as a widget of its own, cost more than the
// sparks. Redrawn when its colour changes.
class CaptionLabel final : public QLabel {
  public:
    using QLabel::QLabel;

    // The caption on a transparent ground, as the label shows it.
    const QImage& caption() {
        const QColor colour = palette().color(QPalette::WindowText);
        const qreal ratio = devicePixelRatioF();
        if (drawn_.isNull() || drawn_colour_ != colour ||
            drawn_.deviceIndependentSize() != size()) {
            drawn_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            drawn_.setDevicePixelRatio(ratio);
            drawn_.fill(Qt::transparent);
            QPainter painter(&drawn_);
            painter.setFont(font());
            painter.setPen(colour);
            painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
            drawn_colour_ = colour;
        }
        return drawn_;
    }

  private:
    QImage drawn_;
    QColor drawn_colour_;
};

// The window's captioned labels are all made by caption_label().
const QImage& caption_of(QLabel* label) {
    return static_cast<CaptionLabel*>(label)->caption();
}

// PICBALL's outline, a black circle, as an image: drawn at the ball's place
// it sets the same pixels as the ellipse itself, without the stroker's work
// on every repaint.
QImage ball_outline(int size) {
    QImage outline(size, size, QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    QPainter painter(&outline);
    painter.setPen(Qt::black);
    painter.drawEllipse(QRect(0, 0, size, size).adjusted(0, 0, -1, -1));
    return outline;
}

void set_text_colour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* caption_label(QWidget* parent, const char* name, const QString& caption, QPoint at,
                      const QFont& font, const QColor& colour, bool link = false) {
    auto* label = new CaptionLabel(parent);
    if (link) {
        make_accessible_link(label);
    }
    label->setText(caption);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    set_text_colour(label, colour);
    label->move(at);
    label->adjustSize();
    // Moves and clicks over a label are its own; they must not reach the
    // background, whose handlers reset the links and end the program.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

bool is_left_click_inside(const QMouseEvent* event, const QWidget* widget) {
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

}  // namespace

FinalWindow::FinalWindow(std::unique_ptr<platform::qt::UrlOpener> opener, EndProgram end_program,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      opener_(std::move(opener)),
      end_program_(std::move(end_program)),
      sink_(QSize(px(6060), px(3135))),
      ball_outline_(ball_outline(px(120))) {
    setObjectName(QStringLiteral("FINAL"));
    // Never shown, as there is no title bar, but it names the window to the
    // window system and to screen readers.
    setWindowTitle(QStringLiteral("FINAL"));
    setFixedSize(px(6060), px(3135));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    L1_ = caption_label(this, "L1", kL1Caption, twips_rect(1260, 105, 3450, 435).topLeft(),
                        platform::qt::arial(18, true), kRed);

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(assets::farewell_banner());
    Image1_->setGeometry(twips_rect(255, 630, 5460, 585));
    Image1_->setAccessibleName(assets::kFarewellBannerWords);
    Image1_->setAttribute(Qt::WA_NoMousePropagation);

    lblwww_ = caption_label(this, "lblwww", kWebAddress, twips_rect(180, 1680, 5625, 330).topLeft(),
                            platform::qt::arial(14.25, true), kBlue, true);
    lblwww_->setAccessibleDescription(kWebDescription);
    lblmail_ =
        caption_label(this, "lblmail", kContactEmail, twips_rect(1140, 2205, 3690, 330).topLeft(),
                      platform::qt::arial(14.25, true), kBlue, true);
    lblmail_->setAccessibleDescription(kMailDescription);
    for (QLabel* link : {lblwww_, lblmail_}) {
        link->setMouseTracking(true);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    // Below the client area and so never seen; the one control with focus.
    salir_ = new QPushButton(kSalirCaption, this);
    salir_->setObjectName(QStringLiteral("salir"));
    salir_->setGeometry(twips_rect(4305, 5040, 750, 330));
    salir_->setAutoDefault(true);
    salir_->setFocus();
    connect(salir_, &QPushButton::clicked, this, &FinalWindow::salir_Click);

    // Without a title bar there is no close box; Alt+F4 asks to close even
    // where no window manager turns it into a close request.
    auto* close_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(close_key, &QShortcut::activated, this, &QWidget::close);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &FinalWindow::Timer1_Timer);

    animation_ = new QTimer(this);
    animation_->setObjectName(QStringLiteral("mambo"));
    animation_->setTimerType(Qt::PreciseTimer);
    animation_->setInterval(kTickMs);
    connect(animation_, &QTimer::timeout, this, &FinalWindow::animation_tick);

    // FINAL paints the labels and the banner itself, in the pass that paints
    // the sparks under them; as widgets they still take the pointer and speak
    // to screen readers.
    for (QWidget* shown_by_window : {L1_, Image1_, lblwww_, lblmail_}) {
        shown_by_window->setUpdatesEnabled(false);
    }

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }

    Form_Load();
}

FinalWindow::~FinalWindow() = default;

bool FinalWindow::animating() const {
    return animation_->isActive();
}

void FinalWindow::Form_Load() {
    Timer1_->start();
    random_.seed_from_clock();
    ball_.MOTION = first_motion(random_);
}

void FinalWindow::Timer1_Timer() {
    Timer1_->stop();
    mambo();
}

void FinalWindow::mambo() {
#ifdef KIRO_FAREWELL_BUSY_LOOP
    if (busy_loop_) {
        while (!ended_) {
            QCoreApplication::processEvents();
            if (ended_) {
                break;
            }
            run_frames(1);
        }
        return;
    }
#endif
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
    frames_run_ += count;
    // Painted now rather than on a later update request: one wake-up per tick.
    repaint();
}

bool FinalWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label != lblwww_ && label != lblmail_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseMove:
            label == lblwww_ ? lblwww_MouseMove() : lblmail_MouseMove();
            return true;
        case QEvent::MouseButtonRelease:
            if (is_left_click_inside(static_cast<QMouseEvent*>(event), label)) {
                label == lblwww_ ? lblwww_click() : lblmail_click();
            }
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void FinalWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    sink_.paint(painter, event->rect());
    // PICBALL, drawn on the window itself like the sparks and under the
    // labels: a black circle outline on black, so never seen.
    painter.drawImage(ball_rect().topLeft(), ball_outline_);
    // The labels and the banner over the sparks, in their stacking order.
    painter.drawImage(L1_->pos(), caption_of(L1_));
    painter.drawPixmap(Image1_->pos(), Image1_->pixmap());
    for (QLabel* link : {lblwww_, lblmail_}) {
        painter.drawImage(link->pos(), caption_of(link));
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
    if (is_left_click_inside(event, this)) {
        Form_Click();
    }
}

void FinalWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Form_QueryUnload();
}

void FinalWindow::set_link_colour(QLabel* link, const QColor& colour) {
    if (link->palette().color(QPalette::WindowText) == colour) {
        return;
    }
    set_text_colour(link, colour);
    // The window draws the link's caption, so the window repaints it.
    update(link->geometry());
}

void FinalWindow::Form_MouseMove() {
    set_link_colour(lblwww_, kBlue);
    set_link_colour(lblmail_, kBlue);
}

void FinalWindow::lblwww_MouseMove() {
    set_link_colour(lblwww_, kYellow);
}

void FinalWindow::lblmail_MouseMove() {
    set_link_colour(lblmail_, kYellow);
}

void FinalWindow::lblwww_click() {
    opener_->open(web_link(kWebAddress));
}

void FinalWindow::lblmail_click() {
    opener_->open(mail_link(kContactEmail));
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
    Timer1_->stop();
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

std::unique_ptr<FinalWindow> show_final_window() {
    auto window = std::make_unique<FinalWindow>(std::make_unique<platform::qt::DesktopUrlOpener>(),
                                                [] { QCoreApplication::exit(0); });
    window->show();
    return window;
}

}  // namespace kiro::ui
