// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/qt/announcer.h"
#include "platform/random.h"
#include "ui/main/final_box.h"

class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace kiro::ui {

class HelpWindow;

// KIRO, the game window. It owns the game and shows its board: every handler
// runs the rules, then render() writes the whole board into the widgets and
// sets the two timers running or stopped as the board says.
class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    // `random` feeds the deals; `on_leave` runs once, after the window has
    // closed, to show the farewell window.
    MainWindow(platform::Random& random, std::function<void()> on_leave);
    ~MainWindow() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The playing keys, whichever of KIRO's widgets has the focus: they reach
    // the window because the buttons leave them unused.
    void keyPressEvent(QKeyEvent* event) override;
    // A click on a disabled button of the rows, which Qt drops, says why it
    // took nothing: a screen reader's own click (Orca's flat review) lands there.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_counters();
    void build_formula_row();
    void build_entry_row();
    void build_menu();
    void build_timers();
    void build_tab_order();

    void Form_Load();
    void Form_QueryUnload();
    // A level's item (X2 on F2, X3 on F3): NUEVO_JUEGO at its level, the
    // focus on the first number, the deal said.
    void level_Click(std::string_view nivel);
    // AYUDA and SALIR, the items after the levels' (X4 and X5 with two levels).
    void X4_Click();
    void X5_Click();
    void NUMERO_Click(int index);
    void OPERADOR_Click(int index);
    void LIMPIA_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // The enabled button that a playing key presses, or null.
    QPushButton* key_button(const QKeyEvent& event) const;
    // Why a playing key that presses nothing was refused; empty for any other key.
    std::string refusal(const QKeyEvent& event) const;
    // Where the game stands, said on request (F5, or the target pressed).
    void say_state();

    // Runs one handler's rules and renders the board; returns whether they
    // took the action. The rules throw only on a state they never make, and
    // nothing may cross Qt's event loop: such an action is undone whole and
    // told in one line on standard error, and the game goes on. An action
    // that arrives while the rules run (inside the end-of-game box) is dropped.
    // The focus, where given, goes there as the board is rendered (see render).
    bool run_rules(const std::function<bool()>& rules, QPushButton* focus = nullptr);
    // The focus, where given, goes there before the target and the counters
    // change, so that a reader does not take their change for news of the
    // focused control.
    void render(QPushButton* focus = nullptr);
    // Enabled states as the board has them. The focus on a button about to be
    // disabled goes to the first button of the row now offered, where the
    // next entry is made, rather than wandering along the Tab order.
    void render_enabled();
    // Tells a screen reader what the player's last action left on the board.
    void say(const std::string& words, platform::qt::Announcer::Politeness politeness =
                                           platform::qt::Announcer::Politeness::assertive);

    FinalBox box_;
    game::Game game_;
    std::function<void()> on_leave_;
    bool unloaded_ = false;
    bool in_rules_ = false;
    // While a typed key's click runs: a focus that has to leave its button
    // goes where the next keys leave it alone.
    bool typed_ = false;
    // The last game's final score, "" before the first game ends.
    std::string last_score_;
    QPointer<HelpWindow> help_;
    std::array<QIcon, 4> operator_icons_;
    std::unique_ptr<platform::qt::Announcer> announcer_;
    // The designed faces, which a caption that does not fit shrinks from.
    QFont label_font_, message_font_, formula_font_, row_font_;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* JUGADA = nullptr;
    QLabel* PUNTOS = nullptr;
    QLabel* MENSAJE = nullptr;
    std::array<QLabel*, 8> HORA{};
    std::array<QPushButton*, 4> VALOR{};
    std::array<QPushButton*, 3> SIGNO{};
    QPushButton* Command10 = nullptr;
    QPushButton* ABUSCAR = nullptr;
    std::array<QPushButton*, 4> NUMERO{};
    std::array<QPushButton*, 4> OPERADOR{};
    QPushButton* LIMPIA = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QMenu* X1 = nullptr;
};

}  // namespace kiro::ui
