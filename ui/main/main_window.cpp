// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/animation.h"
#include "game/deal.h"
#include "game/entry.h"
#include "game/levels.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/fixed_size.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_frame.h"
#include "ui/main/help_window.h"
#include "ui/main/layout.h"
#include "ui/main/pictures.h"
#include "ui/main/spoken.h"

namespace kiro::ui {

namespace {

using Politeness = platform::qt::Announcer::Politeness;
using platform::qt::arial;
using platform::qt::arial_black;
using platform::qt::centre_on_screen;
using platform::qt::fits;
using platform::qt::Ink;
using platform::qt::ink_of;
using platform::qt::kFixedWindowFlags;
using platform::qt::kMagenta;
using platform::qt::kYellow;
using platform::qt::paint_black;
using platform::qt::px;
using platform::qt::qtext;
using platform::qt::set_text_colour;
using platform::qt::shrunk_to_fit;

// A key enters one digit, so every number a level deals is a single one.
constexpr bool numbers_are_digits() {
    for (const game::Level& level : game::kLevels) {
        for (const int factor : level.factors) {
            if (factor > 9) {
                return false;
            }
        }
    }
    return true;
}
static_assert(numbers_are_digits(), "a level whose numbers the keyboard cannot enter");

// The menu's object names: X2 on for the levels in the table's order, then
// AYUDA and SALIR (X4 and X5 with two levels).
QString item_name(std::size_t position) {
    return QStringLiteral("X%1").arg(position + 2);
}

// Names for the controls that show only a picture.
constexpr std::array<std::string_view, 4> kOperatorNames{"SUMA", "RESTA", "MULTIPLICACION",
                                                         "DIVISION"};
constexpr std::string_view kEqualsName = "IGUAL";
constexpr std::string_view kClockName = "RELOJ";
// The state key's action, which no menu shows.
constexpr std::string_view kEstado = "ESTADO";

// What a screen reader adds to a control's name, where the name alone says little.
constexpr std::string_view kNumeroDescription = "NUMERO A UTILIZAR";
constexpr std::string_view kABuscarDescription = "NUMERO A BUSCAR";
constexpr std::string_view kValorDescription = "NUMERO %1 DE LA FORMULA";
constexpr std::string_view kSignoDescription = "OPERADOR %1 DE LA FORMULA";
constexpr std::string_view kLimpiaDescription = "BORRA LO ULTIMO INGRESADO";
constexpr std::string_view kJugadaDescription = "NUMERO DE JUGADA";
constexpr std::string_view kPuntosDescription = "PUNTAJE";
constexpr std::string_view kMensajeDescription = "MENSAJE";

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString indexed(std::string_view name, int index) {
    return QStringLiteral("%1(%2)").arg(qtext(name)).arg(index);
}

void set_font(QWidget& widget, const QFont& font) {
    if (widget.font() != font) {
        widget.setFont(font);
    }
}

// The part of a button's face that the style leaves to its caption, less a
// pixel on each side, so that a caption's smoothing never touches the bevel.
QSize caption_room(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, &button)
        .size()
        .shrunkBy({1, 0, 1, 0});
}

// A caption at its designed size where it fits its control, else smaller:
// whatever face the desktop substitutes, none is cut.
void set_caption(QLabel& label, const QString& caption, const QFont& design) {
    if (label.text() == caption) {
        return;  // renders run on every timer tick
    }
    const QSize room = label.contentsRect().size();
    set_font(label, shrunk_to_fit(design, [&](const QFont& f) {
                 return fits(QFontMetricsF(f, &label), caption, room);
             }));
    label.setText(caption);
}

void set_caption(QPushButton& button, const QString& caption, const QFont& design) {
    if (button.text() == caption) {
        return;  // renders run on every timer tick
    }
    const QSize room = caption_room(button);
    set_font(button, shrunk_to_fit(design, [&](const QFont& f) {
                 return fits(QFontMetricsF(f, &button), caption, room);
             }));
    button.setText(caption);
}

QLabel* make_label(QWidget* parent, const QString& name, QRect rect, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    set_text_colour(*label, colour);
    label->setGeometry(rect);
    return label;
}

// A fixed-size label.
QLabel* make_label(QWidget* parent, const QString& name, const QString& caption, QRect rect,
                   const QFont& font, const QColor& colour) {
    QLabel* label = make_label(parent, name, rect, colour);
    label->setFont(font);
    set_caption(*label, caption, font);
    return label;
}

// Where an auto-size label's caption starts: its designed left edge, left of
// which only a letter's overhang reaches.
int caption_left(const QLabel& label) {
    return label.x() + label.contentsMargins().left();
}

// An auto-size label's caption in `font`: the label as wide as its caption
// from its designed left edge. A letter that reaches out beyond its advance
// (a J's hook) gets a margin of its own, so that it is not cut and the
// caption still starts at the designed left.
void set_auto_caption(QLabel& label, const QString& caption, const QFont& font) {
    const int left = caption_left(label);
    set_font(label, font);
    label.setText(caption);
    const QFontMetricsF metrics(font, &label);
    const qreal advance = metrics.horizontalAdvance(caption);
    const Ink drawn = ink_of(metrics, caption);
    const auto reach = [](qreal beyond) { return beyond > 0 ? int(std::ceil(beyond)) : 0; };
    const int before = reach(-drawn.left);
    const int after = reach(drawn.right - advance);
    label.setContentsMargins(before, 0, after, 0);
    label.setGeometry(left - before, label.y(), before + int(std::ceil(advance)) + after,
                      label.height());
}

// An auto-size label: as wide as its caption in the face used.
QLabel* make_auto_label(QWidget* parent, const QString& name, const QString& caption, QRect rect,
                        const QFont& font, const QColor& colour) {
    QLabel* label = make_label(parent, name, rect, colour);
    set_auto_caption(*label, caption, font);
    return label;
}

// The least room between two captions that stand side by side, in pixels:
// what the design leaves between "PUNTAJE : " and its counter at 96 dpi.
// However large the desktop's font, captions shrink rather than come closer.
constexpr qreal kLeastGap = 9;
// The margin the design leaves at the client area's left, kept at its right.
constexpr int kMargin = px(210);

// Whether an auto-size label's caption in `font` fits its label's height and
// its ink ends by `limit`.
bool stands_clear(const QFont& font, const QLabel& label, qreal limit) {
    const QFontMetricsF metrics(font, &label);
    return metrics.height() <= label.height() + platform::qt::kFringe &&
           caption_left(label) + ink_of(metrics, label.text()).right <= limit;
}

// The counters' row in one size: the largest at which each counter fits its
// box and each label ends, by the least gap, before its counter's ink, so
// that a longer score shrinks the whole row, never one caption alone.
void fit_counters(QLabel& label4, QLabel& jugada, QLabel& label5, QLabel& puntos,
                  const QString& jugada_caption, const QString& puntos_caption,
                  const QFont& design) {
    const auto before = [](const QFont& f, const QLabel& label, const QLabel& counter,
                           const QString& count) {
        if (count.isEmpty()) {
            return stands_clear(f, label, counter.x());  // nothing to keep apart from
        }
        const qreal ink =
            platform::qt::centred_ink_left(QFontMetricsF(f, &counter), count, counter.width());
        return stands_clear(f, label, counter.x() + ink - kLeastGap);
    };
    const QFont font = shrunk_to_fit(design, [&](const QFont& f) {
        return fits(QFontMetricsF(f, &jugada), jugada_caption, jugada.contentsRect().size()) &&
               fits(QFontMetricsF(f, &puntos), puntos_caption, puntos.contentsRect().size()) &&
               before(f, label4, jugada, jugada_caption) &&
               before(f, label5, puntos, puntos_caption);
    });
    set_auto_caption(label4, label4.text(), font);
    set_auto_caption(label5, label5.text(), font);
    for (auto [counter, caption] :
         {std::pair{&jugada, jugada_caption}, {&puntos, puntos_caption}}) {
        set_font(*counter, font);
        counter->setText(caption);
    }
}

// The labels over the rows in one size: "A BUSCAR" in its box, "A  UTILIZAR"
// ending by the least gap before "OPERADORES", which ends inside the margin.
void fit_row_labels(QLabel& label1, QLabel& label3, QLabel& label2, int client_width,
                    const QFont& design) {
    const QFont font = shrunk_to_fit(design, [&](const QFont& f) {
        const qreal operadores =
            caption_left(label2) + ink_of(QFontMetricsF(f, &label2), label2.text()).left;
        return fits(QFontMetricsF(f, &label1), label1.text(), label1.contentsRect().size()) &&
               stands_clear(f, label3, operadores - kLeastGap) &&
               stands_clear(f, label2, client_width - kMargin);
    });
    set_font(label1, font);
    set_auto_caption(label3, label3.text(), font);
    set_auto_caption(label2, label2.text(), font);
}

QPushButton* make_button(QWidget* parent, const QString& name, QRect rect, const QFont& font,
                         bool enabled) {
    auto* button = new pictures::PictureButton(parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFont(font);
    button->setEnabled(enabled);
    button->setIconSize(QSize(pictures::kButtonPictureSize, pictures::kButtonPictureSize));
    return button;
}

void set_picture(QPushButton* button, const QIcon& icon, std::string_view name) {
    // Renders run on every timer tick: setting an icon repaints the button even
    // when it is the same, and only a real change is news to a screen reader.
    if (button->icon().cacheKey() != icon.cacheKey()) {
        button->setIcon(icon);
    }
    const QString accessible_name = qtext(name);
    if (button->accessibleName() != accessible_name) {
        button->setAccessibleName(accessible_name);
    }
}

// QLabel tells screen readers of a new text only while the label has no name
// of its own, so a name meant to quiet the text goes on before it, and one
// being dropped comes off after it: either way one change is announced.
void show_message(QLabel& label, const QString& message, const QString& own_name,
                  const QFont& design) {
    if (!own_name.isEmpty() && label.accessibleName() != own_name) {
        label.setAccessibleName(own_name);
    }
    set_caption(label, message, design);
    if (own_name.isEmpty() && !label.accessibleName().isEmpty()) {
        label.setAccessibleName(QString());
    }
}

void describe(QWidget* widget, std::string_view description) {
    widget->setAccessibleDescription(qtext(description));
}

// The description of a formula slot, counted from 1 as a listener would.
QString slot_description(std::string_view pattern, int index) {
    return qtext(pattern).arg(index + 1);
}

void run_while(QTimer& timer, bool running) {
    if (running && !timer.isActive()) {
        timer.start();
    } else if (!running && timer.isActive()) {
        timer.stop();
    }
}

}  // namespace

MainWindow::MainWindow(platform::Random& random, std::function<void()> on_leave)
    : QMainWindow(nullptr, kFixedWindowFlags),
      box_(
          *this, game_,
          [this] {
              render();
              // The score the box reports, said again on request after it.
              last_score_ = game_.board.PUNTOS;
          },
          // Nothing can be entered now: the target is the first control that
          // still takes the focus, and F2 or F3 starts the next game from there.
          [this] { ABUSCAR->setFocus(Qt::OtherFocusReason); }),
      game_(random, box_),
      on_leave_(std::move(on_leave)),
      label_font_(arial(layout::kLabelPoints, true)),
      message_font_(arial(layout::kMessagePoints, false)),
      formula_font_(arial_black(layout::kFormulaPoints)),
      row_font_(arial_black(layout::kRowPoints)) {
    setObjectName(qtext(layout::kCaption));
    setWindowTitle(qtext(layout::kCaption));
    setWindowIcon(pictures::operators_icon());
    for (int op = 0; op < 4; ++op) {
        operator_icons_[op] = pictures::operator_picture(static_cast<game::Operador>(op));
    }

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(px(layout::kClientWidth), px(layout::kClientHeight));
    paint_black(*client);
    platform::qt::use_light_button_faces(*client);
    setCentralWidget(client);

    build_counters();
    build_formula_row();
    build_entry_row();
    build_menu();
    build_timers();
    build_tab_order();
    // Before a game the target is the first control that takes the focus.
    ABUSCAR->setFocus(Qt::OtherFocusReason);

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
    Label4 = make_auto_label(client, QStringLiteral("Label4"), qtext(layout::kJugadaLabel),
                             layout::rect(layout::kLabel4), label_font_, kMagenta);
    JUGADA = make_label(client, QStringLiteral("JUGADA"), QString(), layout::rect(layout::kJUGADA),
                        label_font_, kYellow);
    describe(JUGADA, kJugadaDescription);
    Label5 = make_auto_label(client, QStringLiteral("Label5"), qtext(layout::kPuntajeLabel),
                             layout::rect(layout::kLabel5), label_font_, kMagenta);
    PUNTOS = make_label(client, QStringLiteral("PUNTOS"), QString(), layout::rect(layout::kPUNTOS),
                        label_font_, kYellow);
    describe(PUNTOS, kPuntosDescription);
    for (int i = 0; i < 8; ++i) {
        auto* frame = new pictures::PictureLabel(
            pictures::clock_frame(i), QSize(pictures::kClockFrameSize, pictures::kClockFrameSize),
            client);
        frame->setObjectName(indexed("HORA", i));
        frame->setGeometry(layout::rect(layout::kHORA));
        frame->setAccessibleName(qtext(kClockName));
        frame->hide();
        HORA[i] = frame;
    }
}

void MainWindow::build_formula_row() {
    QWidget* client = centralWidget();
    for (int k = 0; k < 4; ++k) {
        VALOR[k] = make_button(client, indexed("VALOR", k), layout::rect(layout::valor(k)),
                               formula_font_, true);
        VALOR[k]->setAccessibleDescription(slot_description(kValorDescription, k));
    }
    for (int k = 0; k < 3; ++k) {
        SIGNO[k] = make_button(client, indexed("SIGNO", k), layout::rect(layout::signo(k)),
                               formula_font_, true);
        SIGNO[k]->setAccessibleDescription(slot_description(kSignoDescription, k));
    }
    Command10 = make_button(client, QStringLiteral("Command10"), layout::rect(layout::kCommand10),
                            formula_font_, true);
    set_picture(Command10, pictures::equals_picture(), kEqualsName);
    ABUSCAR = make_button(client, QStringLiteral("ABUSCAR"), layout::rect(layout::kABUSCAR),
                          row_font_, true);
    describe(ABUSCAR, kABuscarDescription);
    connect(ABUSCAR, &QPushButton::clicked, this, [this] { say_state(); });
    Label1 = make_label(client, QStringLiteral("Label1"), qtext(layout::kABuscarLabel),
                        layout::rect(layout::kLabel1), label_font_, kMagenta);
}

void MainWindow::build_entry_row() {
    QWidget* client = centralWidget();
    for (int i = 0; i < 4; ++i) {
        NUMERO[i] = make_button(client, indexed("NUMERO", i), layout::rect(layout::numero(i)),
                                row_font_, false);
        describe(NUMERO[i], kNumeroDescription);
        connect(NUMERO[i], &QPushButton::clicked, this, [this, i] { NUMERO_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        OPERADOR[i] = make_button(client, indexed("OPERADOR", i), layout::rect(layout::operador(i)),
                                  row_font_, false);
        set_picture(OPERADOR[i], operator_icons_[i], kOperatorNames[i]);
        connect(OPERADOR[i], &QPushButton::clicked, this, [this, i] { OPERADOR_Click(i); });
    }
    LIMPIA = make_button(client, QStringLiteral("LIMPIA"), layout::rect(layout::kLIMPIA),
                         arial_black(layout::kClearPoints), false);
    set_caption(*LIMPIA, qtext(layout::kClear), LIMPIA->font());
    describe(LIMPIA, kLimpiaDescription);
    connect(LIMPIA, &QPushButton::clicked, this, [this] { LIMPIA_Click(); });
    for (QPushButton* button : NUMERO) {
        button->installEventFilter(this);
    }
    for (QPushButton* button : OPERADOR) {
        button->installEventFilter(this);
    }
    LIMPIA->installEventFilter(this);

    Label3 = make_auto_label(client, QStringLiteral("Label3"), qtext(layout::kAUtilizarLabel),
                             layout::rect(layout::kLabel3), label_font_, kMagenta);
    Label2 = make_auto_label(client, QStringLiteral("Label2"), qtext(layout::kOperadoresLabel),
                             layout::rect(layout::kLabel2), label_font_, kMagenta);
    fit_row_labels(*Label1, *Label3, *Label2, client->width(), label_font_);
    MENSAJE = make_label(client, QStringLiteral("MENSAJE"), QString(),
                         layout::rect(layout::kMENSAJE), message_font_, kYellow);
    describe(MENSAJE, kMensajeDescription);
    announcer_ = std::make_unique<platform::qt::Announcer>(*MENSAJE);
}

void MainWindow::build_menu() {
    // The menu in the window's own face at the desktop's menu size: the
    // desktop's default face would be matched and loaded for the menu alone.
    QMenuBar* bar = menuBar();
    bar->setFont(arial(bar->font().pointSizeF(), false));
    X1 = bar->addMenu(qtext(layout::kOpciones));
    X1->setObjectName(QStringLiteral("X1"));
    X1->setFont(bar->font());
    const auto item = [this](std::string_view caption, QKeySequence key, auto handler) {
        QAction* action = X1->addAction(qtext(caption));
        action->setObjectName(item_name(static_cast<std::size_t>(X1->actions().size() - 1)));
        action->setShortcut(key);
        // Also on the window itself, so the keys work whichever widget has the focus.
        addAction(action);
        // An accessibility tool can trigger an item past the end-of-game box,
        // while the rules wait for it: the command would run inside them.
        connect(action, &QAction::triggered, this, [this, handler] {
            if (!in_rules_) {
                handler();
            }
        });
    };
    for (const layout::LevelItem& level : layout::kLevelItems) {
        item(level.caption, QKeySequence(layout::key_of(level)),
             [this, nivel = level.NIVEL] { level_Click(nivel); });
    }
    item(layout::kAyudaItem.caption, QKeySequence(layout::kAyudaItem.key), [this] { X4_Click(); });
    item(layout::kSalirItem.caption, QKeySequence(layout::kSalirItem.key), [this] { X5_Click(); });
    // Where the game stands, for a player who cannot see it: a key of the
    // window's own, not an item of the menu, which stays as it is.
    auto* state = new QAction(qtext(kEstado), this);
    state->setObjectName(qtext(kEstado));
    state->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(state);
    connect(state, &QAction::triggered, this, [this] { say_state(); });
}

void MainWindow::build_timers() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(game::kTimer1Interval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(game::kTimer2Interval);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

// What a player uses first comes first: the numbers, the operators, CLEAR and
// the target, then the formula row, which only shows what was entered.
void MainWindow::build_tab_order() {
    std::vector<QWidget*> order(NUMERO.begin(), NUMERO.end());
    order.insert(order.end(), OPERADOR.begin(), OPERADOR.end());
    order.push_back(LIMPIA);
    order.push_back(ABUSCAR);
    for (int k = 0; k < 4; ++k) {
        order.push_back(VALOR[k]);
        if (k < 3) {
            order.push_back(SIGNO[k]);
        }
    }
    order.push_back(Command10);
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::Form_Load() {
    // The random source arrives seeded; the board starts in its start state.
    game::load_animation(game_.vars);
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

void MainWindow::level_Click(std::string_view nivel) {
    // On the first number, where the play starts; then the deal is said.
    if (!run_rules(
            [&] {
                game::NUEVO_JUEGO(game_, nivel);
                return true;
            },
            NUMERO[0])) {
        return;
    }
    say(spoken::deal(game_.board));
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
    // disabled button's key does nothing but say why.
    if (QPushButton* button = key_button(*event)) {
        event->accept();
        typed_ = true;
        button->click();
        typed_ = false;
        return;
    }
    if (const std::string why = refusal(*event); !why.empty()) {
        event->accept();
        say(why);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != nullptr && !button->isEnabled() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) &&
        !in_rules_) {
        const game::Board& b = game_.board;
        if (button == LIMPIA) {
            say(spoken::refused_clear(b));
        } else if (const auto n = std::find(NUMERO.begin(), NUMERO.end(), button);
                   n != NUMERO.end()) {
            say(spoken::refused_number(b, b.NUMERO.at(std::size_t(n - NUMERO.begin())).Caption));
        } else {
            say(spoken::refused_operator(b));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// What a playing key asks for: a number (its digit), an operator or CLEAR.
struct PlayingKey {
    enum class Kind { none, number, operation, clear } kind = Kind::none;
    std::string digit;
    game::Operador op = game::Operador::Suma;
};

PlayingKey playing_key(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return {PlayingKey::Kind::number,
                std::string(1, static_cast<char>('0' + (key - Qt::Key_0))), game::Operador::Suma};
    }
    const auto operation = [](game::Operador op) {
        return PlayingKey{PlayingKey::Kind::operation, {}, op};
    };
    switch (key) {
        case Qt::Key_Plus:
            return operation(game::Operador::Suma);
        case Qt::Key_Minus:
            return operation(game::Operador::Resta);
        case Qt::Key_Asterisk:
        case Qt::Key_X:
            return operation(game::Operador::Multiplicacion);
        case Qt::Key_Slash:
            return operation(game::Operador::Division);
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return {PlayingKey::Kind::clear, {}, game::Operador::Suma};
        default:
            return {};
    }
}

}  // namespace

QPushButton* MainWindow::key_button(const QKeyEvent& event) const {
    // Enter on the target presses it, as Space does: buttons outside a dialog
    // take Space alone.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        focusWidget() == ABUSCAR && !(event.modifiers() & ~Qt::KeypadModifier)) {
        return ABUSCAR;
    }
    const game::Board& b = game_.board;
    const PlayingKey key = playing_key(event);
    switch (key.kind) {
        case PlayingKey::Kind::number:
            for (int i = 0; i < 4; ++i) {
                if (b.NUMERO[i].Enabled && b.NUMERO[i].Caption == key.digit) {
                    return NUMERO[i];
                }
            }
            return nullptr;
        case PlayingKey::Kind::operation: {
            const auto i = static_cast<std::size_t>(key.op);
            return b.OPERADOR.at(i).Enabled ? OPERADOR.at(i) : nullptr;
        }
        case PlayingKey::Kind::clear:
            return b.LIMPIA.Enabled ? LIMPIA : nullptr;
        case PlayingKey::Kind::none:
            break;
    }
    return nullptr;
}

std::string MainWindow::refusal(const QKeyEvent& event) const {
    const game::Board& b = game_.board;
    const PlayingKey key = playing_key(event);
    switch (key.kind) {
        case PlayingKey::Kind::number:
            return spoken::refused_number(b, key.digit);
        case PlayingKey::Kind::operation:
            return spoken::refused_operator(b);
        case PlayingKey::Kind::clear:
            return spoken::refused_clear(b);
        case PlayingKey::Kind::none:
            break;
    }
    return {};
}

void MainWindow::say_state() {
    say(spoken::state(game_.board, last_score_));
}

bool MainWindow::run_rules(const std::function<bool()>& rules, QPushButton* focus) {
    if (in_rules_) {
        return false;
    }
    const game::Board board = game_.board;
    const game::Variables vars = game_.vars;
    in_rules_ = true;
    bool taken = false;
    try {
        taken = rules();
    } catch (const std::exception& error) {
        game_.board = board;
        game_.vars = vars;
        qWarning("kiro: error interno (%s): la acción se deshizo y el juego sigue", error.what());
    }
    in_rules_ = false;
    render(focus);
    return taken;
}

// A click the rules do not take (a press that an accessibility tool sent
// before the button went off) says why, as a refused key does; one that
// comes inside the end-of-game box says nothing over it.
void MainWindow::NUMERO_Click(int index) {
    const bool busy = in_rules_;
    if (run_rules([&] { return game::NUMERO_Click(game_, index); })) {
        // The formula so far waits for the key's echo; a verdict does not.
        const std::string words = spoken::after_number(game_.board);
        say(words,
            words == spoken::formula(game_.board) ? Politeness::polite : Politeness::assertive);
    } else if (!busy) {
        say(spoken::refused_number(game_.board, game_.board.NUMERO.at(index).Caption));
    }
}

void MainWindow::OPERADOR_Click(int index) {
    const bool busy = in_rules_;
    if (run_rules([&] { return game::OPERADOR_Click(game_, index); })) {
        say(spoken::after_operator(game_.board), Politeness::polite);
    } else if (!busy) {
        say(spoken::refused_operator(game_.board));
    }
}

void MainWindow::LIMPIA_Click() {
    const game::Board before = game_.board;
    const bool busy = in_rules_;
    if (run_rules([&] { return game::LIMPIA_Click(game_); })) {
        // What is left of the formula waits for the key's echo; that nothing
        // could be erased does not.
        say(spoken::after_clear(before, game_.board),
            game_.board.MENSAJE.empty() ? Politeness::polite : Politeness::assertive);
    } else if (!busy) {
        say(spoken::refused_clear(game_.board));
    }
}

void MainWindow::say(const std::string& words, Politeness politeness) {
    announcer_->say(text(words), politeness);
}

void MainWindow::Timer1_Timer() {
    run_rules([this] {
        game::Timer1_Timer(game_.board, game_.vars);
        return true;
    });
}

void MainWindow::Timer2_Timer() {
    run_rules([this] {
        game::Timer2_Timer(game_.board, game_.vars);
        return true;
    });
}

void MainWindow::render(QPushButton* focus) {
    const game::Board& b = game_.board;
    for (int i = 0; i < 4; ++i) {
        set_caption(*NUMERO[i], text(b.NUMERO[i].Caption), row_font_);
        set_caption(*VALOR[i], text(b.VALOR[i]), formula_font_);
    }
    render_enabled();
    if (focus != nullptr) {
        focus->setFocus(Qt::OtherFocusReason);
    }
    for (int k = 0; k < 3; ++k) {
        if (const auto& op = b.SIGNO[k]) {
            const auto index = static_cast<std::size_t>(*op);
            set_picture(SIGNO[k], operator_icons_.at(index), kOperatorNames.at(index));
        } else {
            set_picture(SIGNO[k], QIcon(), "");
        }
    }
    set_caption(*ABUSCAR, text(b.ABUSCAR), row_font_);
    // Between games the target, where the focus rests, also says how to start one.
    const QString target_description =
        spoken::in_game(b)
            ? qtext(kABuscarDescription)
            : qtext(kABuscarDescription) + qtext(spoken::kPunto) + text(spoken::how_to_start());
    if (ABUSCAR->accessibleDescription() != target_description) {
        ABUSCAR->setAccessibleDescription(target_description);
    }
    // Renders run on every timer tick; the counters change with a play.
    if (const QString jugada = text(b.JUGADA), puntos = text(b.PUNTOS);
        JUGADA->text() != jugada || PUNTOS->text() != puntos) {
        fit_counters(*Label4, *JUGADA, *Label5, *PUNTOS, jugada, puntos, label_font_);
    }
    // A verdict is announced as the label's new name. The scrolling marquee
    // would be announced every tick: while it shows, the name is the whole
    // warning, what the eye reads over one turn, and the ticks are quiet.
    const bool scrolling = game::marquee_showing(b, game_.vars);
    static const QString warning = qtext(game::kMarquee).trimmed();
    show_message(*MENSAJE, text(b.MENSAJE), scrolling ? warning : QString(), message_font_);
    for (int i = 0; i < 8; ++i) {
        HORA[i]->setVisible(b.HORA[i]);
    }
    run_while(*Timer1, b.Timer1.Enabled && !unloaded_);
    run_while(*Timer2, b.Timer2.Enabled && !unloaded_);
}

void MainWindow::render_enabled() {
    const game::Board& b = game_.board;
    // In the Tab order, with the state each is to have.
    std::vector<std::pair<QPushButton*, bool>> states;
    for (int i = 0; i < 4; ++i) {
        states.emplace_back(NUMERO[i], b.NUMERO[i].Enabled);
    }
    for (int i = 0; i < 4; ++i) {
        states.emplace_back(OPERADOR[i], b.OPERADOR[i].Enabled);
    }
    states.emplace_back(LIMPIA, b.LIMPIA.Enabled);

    for (const auto& [button, enabled] : states) {
        if (enabled) {
            button->setEnabled(true);
        }
    }
    QWidget* focused = focusWidget();
    const auto goes_off = std::find_if(states.begin(), states.end(), [focused](const auto& s) {
        return s.first == focused && !s.second && focused->isEnabled();
    });
    if (goes_off != states.end()) {
        const auto first_on = [](const std::array<QPushButton*, 4>& row, const auto& enabled) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (enabled[i].Enabled) {
                    return row[i];
                }
            }
            return static_cast<QPushButton*>(nullptr);
        };
        const bool on_number = std::find(NUMERO.begin(), NUMERO.end(), focused) != NUMERO.end();
        const bool on_operator =
            std::find(OPERADOR.begin(), OPERADOR.end(), focused) != OPERADOR.end();
        // A typed key leaves the focus on the equals sign, which no play
        // changes or switches off, so that no later key moves it and the
        // reader says nothing of it again; a pressed button's goes to the
        // row that the next press takes.
        QPushButton* landing = typed_        ? Command10
                               : on_number   ? first_on(OPERADOR, b.OPERADOR)
                               : on_operator ? first_on(NUMERO, b.NUMERO)
                                             : nullptr;
        if (landing != nullptr) {
            landing->setFocus(Qt::OtherFocusReason);
        }
    }
    // Off from the end of the Tab order back, so that a focus that Qt moves
    // on by itself never stops on a button that goes off next.
    for (auto it = states.rbegin(); it != states.rend(); ++it) {
        if (!it->second) {
            it->first->setEnabled(false);
        }
    }
}

}  // namespace kiro::ui
