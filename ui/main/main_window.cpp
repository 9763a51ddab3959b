#include "ui/main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "game/deal.h"
#include "game/entry.h"
#include "platform/qt/fixed_size.h"
#include "platform/qt/fonts.h"
#include "platform/qt/message_box.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_frame.h"
#include "ui/main/animation.h"
#include "ui/main/help_window.h"
#include "ui/main/pictures.h"

namespace kiro::ui {

namespace {

using platform::qt::arial;
using platform::qt::arial_black;
using platform::qt::centre_on_screen;
using platform::qt::kFixedWindowFlags;
using platform::qt::kMagenta;
using platform::qt::kYellow;
using platform::qt::paint_black;
using platform::qt::px;
using platform::qt::set_text_colour;
using platform::qt::twips_rect;

// The window's own texts.
constexpr char kCaption[] = "KIRO";
constexpr char kJugadaLabel[] = "JUGADA : ";
constexpr char kPuntajeLabel[] = "PUNTAJE : ";
constexpr char kABuscarLabel[] = "A BUSCAR";
constexpr char kAUtilizarLabel[] = "A  UTILIZAR";
constexpr char kOperadoresLabel[] = "OPERADORES";
constexpr char kClear[] = "CLEAR";
constexpr char kOpciones[] = "&OPCIONES";
constexpr char kJugarNovato[] = "&JUGAR NIVEL NOVATO";
constexpr char kJugarAvanzado[] = "JUGAR &NIVEL AVANZADO";
constexpr char kAyuda[] = "&AYUDA";
constexpr char kSalir[] = "&SALIR";

// Names for the controls that show only a picture.
constexpr std::array<const char*, 4> kOperatorNames{"SUMA", "RESTA", "MULTIPLICACION", "DIVISION"};
constexpr char kEqualsName[] = "IGUAL";
constexpr char kClockName[] = "RELOJ";

// What a screen reader adds to a control's name, where the name alone says little.
constexpr char kNumeroDescription[] = "NUMERO A UTILIZAR";
constexpr char kABuscarDescription[] = "NUMERO A BUSCAR";
constexpr char kValorDescription[] = "NUMERO %1 DE LA FORMULA";
constexpr char kSignoDescription[] = "OPERADOR %1 DE LA FORMULA";
constexpr char kLimpiaDescription[] = "BORRA LO ULTIMO INGRESADO";
constexpr char kJugadaDescription[] = "NUMERO DE JUGADA";
constexpr char kPuntosDescription[] = "PUNTAJE";
constexpr char kMensajeDescription[] = "MENSAJE";

constexpr qreal kLabelPoints = 14.25;
constexpr qreal kMessagePoints = 9.75;
constexpr qreal kFormulaPoints = 36;
constexpr qreal kRowPoints = 27.75;
constexpr qreal kClearPoints = 18;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

QLabel* make_label(QWidget* parent, const QString& name, const QString& caption, QRect rect,
                   const QFont& font, const QColor& colour, bool auto_size) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    set_text_colour(*label, colour);
    if (auto_size) {
        rect.setWidth(label->fontMetrics().horizontalAdvance(caption));
    }
    label->setGeometry(rect);
    return label;
}

QPushButton* make_button(QWidget* parent, const QString& name, QRect rect, const QFont& font,
                         bool enabled) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFont(font);
    button->setEnabled(enabled);
    button->setIconSize(QSize(pictures::kButtonPictureSize, pictures::kButtonPictureSize));
    return button;
}

void set_picture(QPushButton* button, const QIcon& icon, const char* name) {
    // Renders run on every timer tick: setting an icon repaints the button even
    // when it is the same, and only a real change is news to a screen reader.
    if (button->icon().cacheKey() != icon.cacheKey()) {
        button->setIcon(icon);
    }
    const QString accessible_name = QString::fromLatin1(name);
    if (button->accessibleName() != accessible_name) {
        button->setAccessibleName(accessible_name);
    }
}

// QLabel tells screen readers of a new text only while the label has no name
// of its own, so a name meant to quiet the text goes on before it, and one
// being dropped comes off after it: either way one change is announced.
void show_message(QLabel& label, const QString& message, const QString& own_name) {
    if (!own_name.isEmpty() && label.accessibleName() != own_name) {
        label.setAccessibleName(own_name);
    }
    label.setText(message);
    if (own_name.isEmpty() && !label.accessibleName().isEmpty()) {
        label.setAccessibleName(QString());
    }
}

void describe(QWidget* widget, const char* description) {
    widget->setAccessibleDescription(QString::fromLatin1(description));
}

// The description of a formula slot, counted from 1 as a listener would.
QString slot_description(const char* pattern, int index) {
    return QString::fromLatin1(pattern).arg(index + 1);
}

void run_while(QTimer& timer, bool running) {
    if (running && !timer.isActive()) {
        timer.start();
    } else if (!running && timer.isActive()) {
        timer.stop();
    }
}

}  // namespace

void MainWindow::FinalBox::show(const std::string& prompt) {
    window_.render();
    platform::qt::show_message_box(&window_, text(prompt));
}

MainWindow::MainWindow(platform::Random& random, std::function<void()> on_leave)
    : QMainWindow(nullptr, kFixedWindowFlags),
      box_(*this),
      game_(random, box_),
      on_leave_(std::move(on_leave)) {
    setObjectName(QString::fromLatin1(kCaption));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(pictures::operators_icon());
    for (int op = 0; op < 4; ++op) {
        operator_icons_[op] = QIcon(pictures::operator_picture(static_cast<game::Operador>(op)));
    }

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(px(8790), px(5250));
    paint_black(*client);
    setCentralWidget(client);

    build_counters();
    build_formula_row();
    build_entry_row();
    build_menu();
    build_timers();

    platform::qt::set_fixed_size(
        *this, QSize(client->width(), client->height() + menuBar()->sizeHint().height()));
    centre_on_screen(*this);

    Form_Load();
}

// The help window has no owner; it goes when the program does.
MainWindow::~MainWindow() {
    delete help_.data();
}

void MainWindow::build_counters() {
    QWidget* client = centralWidget();
    const QFont label_font = arial(kLabelPoints, true);
    Label4 = make_label(client, QStringLiteral("Label4"), QString::fromLatin1(kJugadaLabel),
                        twips_rect(210, 420, 1455, 330), label_font, kMagenta, true);
    JUGADA = make_label(client, QStringLiteral("JUGADA"), QString(),
                        twips_rect(1575, 420, 750, 330), label_font, kYellow, false);
    describe(JUGADA, kJugadaDescription);
    Label5 = make_label(client, QStringLiteral("Label5"), QString::fromLatin1(kPuntajeLabel),
                        twips_rect(2730, 420, 1605, 330), label_font, kMagenta, true);
    PUNTOS = make_label(client, QStringLiteral("PUNTOS"), QString(),
                        twips_rect(4305, 420, 855, 330), label_font, kYellow, false);
    describe(PUNTOS, kPuntosDescription);
    for (int i = 0; i < 8; ++i) {
        auto* frame = new QLabel(client);
        frame->setObjectName(indexed("HORA", i));
        frame->setPixmap(pictures::clock_frame(i));
        frame->setGeometry(twips_rect(7350, 420, 480, 480));
        frame->setAccessibleName(QString::fromLatin1(kClockName));
        frame->hide();
        HORA[i] = frame;
    }
}

void MainWindow::build_formula_row() {
    QWidget* client = centralWidget();
    const QFont formula_font = arial_black(kFormulaPoints);
    for (int k = 0; k < 4; ++k) {
        VALOR[k] = make_button(client, indexed("VALOR", k),
                               twips_rect(210 + 1500 * k, 1470, 750, 1020), formula_font, true);
        VALOR[k]->setAccessibleDescription(slot_description(kValorDescription, k));
    }
    for (int k = 0; k < 3; ++k) {
        SIGNO[k] = make_button(client, indexed("SIGNO", k),
                               twips_rect(960 + 1500 * k, 1470, 750, 1020), formula_font, true);
        SIGNO[k]->setAccessibleDescription(slot_description(kSignoDescription, k));
    }
    Command10 = make_button(client, QStringLiteral("Command10"), twips_rect(5670, 1470, 750, 1020),
                            formula_font, true);
    set_picture(Command10, QIcon(pictures::equals_picture()), kEqualsName);
    ABUSCAR = make_button(client, QStringLiteral("ABUSCAR"), twips_rect(6720, 1470, 1800, 1020),
                          arial_black(kRowPoints), true);
    describe(ABUSCAR, kABuscarDescription);
    Label1 =
        make_label(client, QStringLiteral("Label1"), QString::fromLatin1(kABuscarLabel),
                   twips_rect(6930, 2625, 1485, 330), arial(kLabelPoints, true), kMagenta, false);
}

void MainWindow::build_entry_row() {
    QWidget* client = centralWidget();
    const QFont row_font = arial_black(kRowPoints);
    for (int i = 0; i < 4; ++i) {
        NUMERO[i] = make_button(client, indexed("NUMERO", i),
                                twips_rect(210 + 750 * i, 3255, 750, 870), row_font, false);
        describe(NUMERO[i], kNumeroDescription);
        connect(NUMERO[i], &QPushButton::clicked, this, [this, i] { NUMERO_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        OPERADOR[i] = make_button(client, indexed("OPERADOR", i),
                                  twips_rect(3465 + 750 * i, 3255, 750, 870), row_font, false);
        set_picture(OPERADOR[i], operator_icons_[i], kOperatorNames[i]);
        connect(OPERADOR[i], &QPushButton::clicked, this, [this, i] { OPERADOR_Click(i); });
    }
    LIMPIA = make_button(client, QStringLiteral("LIMPIA"), twips_rect(6720, 3255, 1800, 870),
                         arial_black(kClearPoints), false);
    LIMPIA->setText(QString::fromLatin1(kClear));
    describe(LIMPIA, kLimpiaDescription);
    connect(LIMPIA, &QPushButton::clicked, this, [this] { LIMPIA_Click(); });

    const QFont label_font = arial(kLabelPoints, true);
    Label3 = make_label(client, QStringLiteral("Label3"), QString::fromLatin1(kAUtilizarLabel),
                        twips_rect(870, 4200, 1635, 330), label_font, kMagenta, true);
    Label2 = make_label(client, QStringLiteral("Label2"), QString::fromLatin1(kOperadoresLabel),
                        twips_rect(4125, 4200, 2055, 330), label_font, kMagenta, true);
    MENSAJE =
        make_label(client, QStringLiteral("MENSAJE"), QString(), twips_rect(210, 4935, 8415, 330),
                   arial(kMessagePoints, false), kYellow, false);
    describe(MENSAJE, kMensajeDescription);
}

void MainWindow::build_menu() {
    // The menu in the window's own face at the desktop's menu size: the
    // desktop's default face would be matched and loaded for the menu alone.
    QMenuBar* bar = menuBar();
    bar->setFont(arial(bar->font().pointSizeF(), false));
    X1 = bar->addMenu(QString::fromLatin1(kOpciones));
    X1->setObjectName(QStringLiteral("X1"));
    X1->setFont(bar->font());
    const auto item = [this](const char* name, const char* caption, QKeySequence key,
                             void (MainWindow::*handler)()) {
        QAction* action = X1->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // Also on the window itself, so the keys work whichever widget has the focus.
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    X2 = item("X2", kJugarNovato, QKeySequence(Qt::Key_F2), &MainWindow::X2_Click);
    X3 = item("X3", kJugarAvanzado, QKeySequence(Qt::Key_F3), &MainWindow::X3_Click);
    X4 = item("X4", kAyuda, QKeySequence(Qt::Key_F1), &MainWindow::X4_Click);
    X5 = item("X5", kSalir, QKeySequence(Qt::CTRL | Qt::Key_X), &MainWindow::X5_Click);
}

void MainWindow::build_timers() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimer1Interval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kTimer2Interval);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

void MainWindow::Form_Load() {
    // The random source arrives seeded; the board starts in its start state.
    load_animation(game_.vars);
    render();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close request is never refused.
    event->accept();
    Form_QueryUnload();
}

void MainWindow::Form_QueryUnload() {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    game_.board.Timer1.Enabled = false;
    game_.board.Timer2.Enabled = false;
    Timer1->stop();
    Timer2->stop();
    hide();
    if (on_leave_) {
        on_leave_();
    }
}

void MainWindow::X2_Click() {
    game::NUEVO_JUEGO(game_, "1");
    render();
}

void MainWindow::X3_Click() {
    game::NUEVO_JUEGO(game_, "2");
    render();
}

void MainWindow::X4_Click() {
    if (help_.isNull()) {
        help_ = new HelpWindow();
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::X5_Click() {
    close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // A key presses its button, so it runs the very handler of a click, and a
    // disabled button's key does nothing.
    if (QPushButton* button = key_button(*event)) {
        event->accept();
        button->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QPushButton* MainWindow::key_button(const QKeyEvent& event) const {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return nullptr;
    }
    const game::Board& b = game_.board;
    const int key = event.key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const std::string digit(1, static_cast<char>('0' + (key - Qt::Key_0)));
        for (int i = 0; i < 4; ++i) {
            if (b.NUMERO[i].Enabled && b.NUMERO[i].Caption == digit) {
                return NUMERO[i];
            }
        }
        return nullptr;
    }
    const auto op = [&](game::Operador o) {
        const auto i = static_cast<std::size_t>(o);
        return b.OPERADOR.at(i).Enabled ? OPERADOR.at(i) : nullptr;
    };
    switch (key) {
        case Qt::Key_Plus:
            return op(game::Operador::Suma);
        case Qt::Key_Minus:
            return op(game::Operador::Resta);
        case Qt::Key_Asterisk:
        case Qt::Key_X:
            return op(game::Operador::Multiplicacion);
        case Qt::Key_Slash:
            return op(game::Operador::Division);
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return b.LIMPIA.Enabled ? LIMPIA : nullptr;
        default:
            return nullptr;
    }
}

void MainWindow::NUMERO_Click(int index) {
    game::NUMERO_Click(game_, index);
    render();
}

void MainWindow::OPERADOR_Click(int index) {
    game::OPERADOR_Click(game_, index);
    render();
}

void MainWindow::LIMPIA_Click() {
    game::LIMPIA_Click(game_);
    render();
}

void MainWindow::Timer1_Timer() {
    ui::Timer1_Timer(game_.board, game_.vars);
    render();
}

void MainWindow::Timer2_Timer() {
    ui::Timer2_Timer(game_.board, game_.vars);
    render();
}

void MainWindow::render() {
    const game::Board& b = game_.board;
    for (int i = 0; i < 4; ++i) {
        NUMERO[i]->setText(text(b.NUMERO[i].Caption));
        NUMERO[i]->setEnabled(b.NUMERO[i].Enabled);
        OPERADOR[i]->setEnabled(b.OPERADOR[i].Enabled);
        VALOR[i]->setText(text(b.VALOR[i]));
    }
    for (int k = 0; k < 3; ++k) {
        if (const auto& op = b.SIGNO[k]) {
            const auto index = static_cast<std::size_t>(*op);
            set_picture(SIGNO[k], operator_icons_.at(index), kOperatorNames.at(index));
        } else {
            set_picture(SIGNO[k], QIcon(), "");
        }
    }
    ABUSCAR->setText(text(b.ABUSCAR));
    JUGADA->setText(text(b.JUGADA));
    PUNTOS->setText(text(b.PUNTOS));
    // A verdict is announced as the label's new name. The scrolling marquee
    // would be announced every tick: while it shows, the name is the whole
    // warning, what the eye reads over one turn, and the ticks are quiet.
    const bool scrolling = b.Timer1.Enabled &&
                           b.MENSAJE == std::string_view(game_.vars.TEXTO).substr(0, kMarqueeShown);
    static const QString warning = QString::fromLatin1(kMarquee.data(), kMarquee.size()).trimmed();
    show_message(*MENSAJE, text(b.MENSAJE), scrolling ? warning : QString());
    LIMPIA->setEnabled(b.LIMPIA.Enabled);
    for (int i = 0; i < 8; ++i) {
        HORA[i]->setVisible(b.HORA[i]);
    }
    run_while(*Timer1, b.Timer1.Enabled && !unloaded_);
    run_while(*Timer2, b.Timer2.Enabled && !unloaded_);
}

}  // namespace kiro::ui
