#pragma once

#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <string>

#include "game/board.h"
#include "platform/random.h"

class QAction;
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

    // The board and the variables as the rules left them, for tests that
    // compare whole states.
    const game::Game& state() const { return game_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The playing keys, whichever of KIRO's widgets has the focus: they reach
    // the window because the buttons leave them unused.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Renders the board before the end-of-game box opens, so the window shows
    // the state the box reports on, with both timers stopped.
    class FinalBox final : public game::MessageBox {
      public:
        explicit FinalBox(MainWindow& window) : window_(window) {}
        void show(const std::string& prompt) override;

      private:
        MainWindow& window_;
    };

    void build_counters();
    void build_formula_row();
    void build_entry_row();
    void build_menu();
    void build_timers();

    void Form_Load();
    void Form_QueryUnload();
    void X2_Click();
    void X3_Click();
    void X4_Click();
    void X5_Click();
    void NUMERO_Click(int index);
    void OPERADOR_Click(int index);
    void LIMPIA_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // The enabled button that a playing key presses, or null.
    QPushButton* key_button(const QKeyEvent& event) const;

    void render();

    FinalBox box_;
    game::Game game_;
    std::function<void()> on_leave_;
    bool unloaded_ = false;
    QPointer<HelpWindow> help_;
    std::array<QIcon, 4> operator_icons_;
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
    QAction* X2 = nullptr;
    QAction* X3 = nullptr;
    QAction* X4 = nullptr;
    QAction* X5 = nullptr;
};

}  // namespace kiro::ui
