// SPDX-License-Identifier: GPL-3.0-or-later
// Any sequence of input keeps the board sound: random clicks on enabled and
// disabled buttons alike (and on no button at all), new games at any moment,
// marquee and clock ticks. A click on a disabled button changes nothing.
// KIRO_PROPERTY_SEED replays a failure; KIRO_PROPERTY_EVENTS makes a soak.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "game/animation.h"
#include "game/deal.h"
#include "game/entry.h"
#include "game/formula.h"
#include "game/judge.h"
#include "game/levels.h"
#include "game_fixture.h"
#include "platform/numbers.h"
#include "tests/support/player_facts.h"

namespace kiro::game::testing {
namespace {

// Plays random events against a game and checks it after each one. Session sends an event in
// step(), and its click helpers note what the game did in flags that check() reads before the next
// event. Alongside the game it keeps its own count of judged plays and its own score, built from
// expected_verdict, which works out each formula without the game's judge. play_is_sound inspects
// a new deal once. The first failed check ends the run, and the message gives the event number and
// seed.
constexpr int kPlays = test_support::kPlaysPerGame;

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// What the test expects the next verdict to be, worked out on its own.
struct Expected {
    bool repeated = false;
    bool right = false;
};

Expected expected_verdict(const Board& b, float target) {
    Expected e;
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            e.repeated = e.repeated || b.VALOR[i] == b.VALOR[j];
        }
    }
    if (!e.repeated) {
        // Works left to right without precedence, as the game does: 3 + 5 * 2 - 4 goes 8, 16, 12.
        double total = std::stod(b.VALOR[0]);
        for (int k = 0; k < 3; ++k) {
            const double next = std::stod(b.VALOR[k + 1]);
            switch (*b.SIGNO[k]) {
                case Operador::Suma:
                    total += next;
                    break;
                case Operador::Resta:
                    total -= next;
                    break;
                case Operador::Multiplicacion:
                    total *= next;
                    break;
                case Operador::Division:
                    total /= next;
                    break;
            }
        }
        // The total is kept in double and narrowed once, because the target is a float.
        e.right = static_cast<float>(total) == target;
    }
    return e;
}

::testing::AssertionResult play_is_sound(const Game& game, bool first_play) {
    const Board& b = game.board;
    const Variables& v = game.vars;
    const Level& level = level_of(v.NIVEL);
    const std::array<float, 4> numbers{v.AA, v.BB, v.CC, v.DD};
    for (int i = 0; i < 4; ++i) {
        // Whole, and between 1 and the level's limit for this position; the lower bound also keeps
        // a division in a formula from dividing by zero.
        if (numbers[i] < 1 || numbers[i] > level.factors[i] ||
            numbers[i] != platform::Int(numbers[i])) {
            return ::testing::AssertionFailure() << "number out of range: " << numbers[i];
        }
        if (b.NUMERO[i].Caption != platform::caption_text(numbers[i])) {
            return ::testing::AssertionFailure()
                   << "NUMERO(" << i << ") shows " << b.NUMERO[i].Caption;
        }
        for (int j = i + 1; j < 4; ++j) {
            if (numbers[i] == numbers[j]) {
                return ::testing::AssertionFailure() << "numbers repeat: " << numbers[i];
            }
        }
    }
    // The first play needs a target of at least 1, later plays may have 0. reachable() confirms
    // that the four numbers can make it.
    if (v.VAN != platform::Int(v.VAN) || v.VAN < (first_play ? 1 : 0) ||
        b.ABUSCAR != platform::caption_text(v.VAN) || !reachable(numbers, v.VAN)) {
        return ::testing::AssertionFailure() << "bad target " << v.VAN << " on " << b.ABUSCAR;
    }
    return ::testing::AssertionSuccess();
}

class Session {
  public:
    // Two generators from one seed: deals and events draw from separate sequences, so the events
    // do not depend on how many draws a deal takes.
    explicit Session(std::uint64_t seed) : deals_(seed), events_(seed ^ 0x9e3779b97f4a7c15u) {
        box_.board = &game_.board;
        load_animation(game_.vars);
    }

    // One random event; returns false once a check has failed.
    bool step() {
        // Shares in a hundred: 45 numbers, 35 operators, 8 erases, 1 stray index, 1 new game, 5
        // marquee ticks and 5 clock ticks.
        const int kind = std::uniform_int_distribution<int>(0, 99)(events_);
        const int index = std::uniform_int_distribution<int>(0, 3)(events_);
        if (kind < 45) {
            click_number(index);
        } else if (kind < 80) {
            click([&] { return OPERADOR_Click(game_, index); },
                  game_.board.OPERADOR[index].Enabled);
        } else if (kind < 88) {
            click([&] { return LIMPIA_Click(game_); }, game_.board.LIMPIA.Enabled);
        } else if (kind < 89) {
            // No button has such an index.
            const int stray = index < 2 ? -1 - index : 2 + index;
            // index 0 and 1 become -1 and -2, index 2 and 3 become 4 and 5, just outside 0 to 3 at
            // both ends.
            click([&] { return NUMERO_Click(game_, stray); }, false);
            click([&] { return OPERADOR_Click(game_, stray); }, false);
        } else if (kind < 90) {
            new_game(kLevels[static_cast<std::size_t>(index) % kLevels.size()].NIVEL);
        } else if (kind < 95) {
            if (game_.board.Timer1.Enabled) {
                Timer1_Timer(game_.board, game_.vars);
            }
        } else if (game_.board.Timer2.Enabled) {
            Timer2_Timer(game_.board, game_.vars);
        }
        return check();
    }

    std::uint64_t games_finished() const { return box_.shown; }
    std::uint64_t plays_judged() const { return plays_judged_total_; }

  private:
    // May cut off a game in progress, so the shadow count and score restart together with it.
    void new_game(std::string_view level) {
        NUEVO_JUEGO(game_, level);
        in_game_ = true;
        judged_ = 0;
        score_ = 0;
        pending_deal_check_ = true;
    }

    // A click whatever the button's state, as an accessibility action or a
    // late animateClick brings it: a disabled button's changes nothing.
    template <class Handler>
    void click(Handler handler, bool enabled) {
        const Board board = game_.board;
        const Variables vars = game_.vars;
        const std::size_t boxes = box_.shown;
        // The handler's own answer must agree with the button's state before the click; a refused
        // click must also leave the board, the variables and the box count as they were.
        const bool taken = handler();
        if (taken != enabled) {
            refusal_ok_ = false;
        } else if (!enabled) {
            refusal_ok_ = game_.board == board && game_.vars == vars && box_.shown == boxes;
        }
    }

    void click_number(int index) {
        Board& b = game_.board;
        if (!b.NUMERO[index].Enabled) {
            click([&] { return NUMERO_Click(game_, index); }, false);
            return;
        }
        // The forecast is made before the click, because the fourth number is judged inside
        // NUMERO_Click, which then empties the formula and may deal a new target.
        std::optional<Expected> expected;
        if (game_.vars.CONTADOR == 3) {
            // The number about to be judged finds every other slot filled.
            for (int k = 0; k < 3; ++k) {
                full_when_judged_ = full_when_judged_ && !b.VALOR[k].empty() && b.SIGNO[k];
            }
            Board completed = b;
            completed.VALOR[3] = b.NUMERO[index].Caption;
            expected = expected_verdict(completed, game_.vars.VAN);
        }
        const std::size_t boxes = box_.shown;
        if (!NUMERO_Click(game_, index)) {
            refusal_ok_ = false;
        }
        if (!expected) {
            return;
        }
        ++judged_;
        ++plays_judged_total_;
        // Read after the click, so this relies on NIVEL outliving the game's last verdict.
        const Level& level = level_of(game_.vars.NIVEL);
        // A repeated number has right false, so it costs the penalty like a wrong result.
        score_ += expected->right ? level.reward : -level.penalty;
        verdict_ok_ = expected->repeated ? b.MENSAJE == texts_invalid()
                      : expected->right
                          ? b.MENSAJE == "OK ... BUENA RESPUESTA !"
                          : b.MENSAJE.find(" ... TU ESTABAS BUSCANDO ") != std::string::npos;
        // The box opens at the end of a game, so a changed count marks the last verdict; no deal
        // follows it to be checked.
        ended_now_ = box_.shown != boxes;
        pending_deal_check_ = !ended_now_;
    }

    // Spelled out here instead of taken from the game's texts, so a changed wording fails the
    // check.
    static std::string_view texts_invalid() {
        return "JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS !";
    }

    // Looks at the entry rules and the click flags first, then at a game that has just ended, and
    // last at the counters of a running game. Returns false after recording the failure, which
    // stops the run.
    bool check() {
        const Board& b = game_.board;
        const Variables& v = game_.vars;
        auto fail = [&](const ::testing::AssertionResult& r) {
            ADD_FAILURE() << r.message();
            return false;
        };
        if (auto r = invariants_hold(game_); !r) {
            return fail(r);
        }
        if (!refusal_ok_) {
            return fail(::testing::AssertionFailure()
                        << "a click was taken on a disabled button, refused on an enabled one, "
                           "or changed the game when refused, at "
                        << row(b));
        }
        if (!full_when_judged_) {
            return fail(::testing::AssertionFailure() << "a formula judged with a free slot");
        }
        if (!verdict_ok_) {
            return fail(::testing::AssertionFailure() << "wrong verdict: " << b.MENSAJE);
        }
        if (ended_now_) {
            ended_now_ = false;
            in_game_ = false;
            if (judged_ != kPlays) {
                return fail(::testing::AssertionFailure() << "game ended after " << judged_);
            }
            const std::string& prompt = box_.prompt;
            // The copy taken while the box was open: it still shows the final score and play
            // number, which the live board has reset by now.
            const Board& shown = box_.board_shown;
            if (prompt != "FIN DEL JUEGO, SU PUNTAJE ES DE " +
                              platform::message_text(static_cast<double>(score_)) ||
                shown.PUNTOS != platform::caption_text(score_) ||
                shown.JUGADA != platform::caption_text(kPlays)) {
                return fail(::testing::AssertionFailure() << "final box: " << prompt);
            }
            if (b.PUNTOS != "0" || b.JUGADA != "00" || b.ABUSCAR != "00" || !b.Timer1.Enabled ||
                b.Timer2.Enabled || b.LIMPIA.Enabled || v.XPUNTOS != 0) {
                return fail(::testing::AssertionFailure() << "state after the final box");
            }
        }
        if (!in_game_) {
            return true;
        }
        // XJUGADAS is the number of the play under way: after 3 verdicts it is 4. The kPlays-th
        // verdict must have ended the game, so judged_ stays below kPlays here.
        if (judged_ >= kPlays || v.XJUGADAS != judged_ + 1 ||
            b.JUGADA != platform::caption_text(v.XJUGADAS) || v.XPUNTOS != score_ ||
            b.PUNTOS != platform::caption_text(v.XPUNTOS) || b.Timer1.Enabled ||
            !b.Timer2.Enabled) {
            return fail(::testing::AssertionFailure()
                        << "counters: play " << v.XJUGADAS << " after " << judged_
                        << " judged, score " << v.XPUNTOS << " expected " << score_);
        }
        const Level& level = level_of(v.NIVEL);
        if (score_ > kPlays * level.reward || score_ < -kPlays * level.penalty) {
            return fail(::testing::AssertionFailure() << "score out of bounds: " << score_);
        }
        // Set by a new game or a verdict that deals again, and used up here, so a deal is
        // inspected once.
        if (pending_deal_check_) {
            pending_deal_check_ = false;
            if (auto r = play_is_sound(game_, judged_ == 0); !r) {
                return fail(r);
            }
        }
        return true;
    }

    test_support::SeededRandom deals_;
    std::mt19937_64 events_;
    RecordingBox box_;
    // Declared after deals_ and box_: members are built in declaration order, and game_ is built
    // from both.
    Game game_{deals_, box_};
    bool in_game_ = false;
    int judged_ = 0;
    int score_ = 0;
    bool verdict_ok_ = true;
    bool refusal_ok_ = true;
    bool full_when_judged_ = true;
    bool ended_now_ = false;
    bool pending_deal_check_ = false;
    std::uint64_t plays_judged_total_ = 0;
};

TEST(PlayProperty, AnySequenceOfInputKeepsTheBoardSound) {
    const std::uint64_t seed = env_number("KIRO_PROPERTY_SEED", 20261221);
    const std::uint64_t events = env_number("KIRO_PROPERTY_EVENTS", 2000000);
    Session session(seed);
    for (std::uint64_t n = 0; n < events; ++n) {
        if (!session.step()) {
            FAIL() << "at event " << n << "; replay with KIRO_PROPERTY_SEED=" << seed;
        }
    }
    // The walk must really play: many games and plays, not only idle ticks.
    EXPECT_GT(session.games_finished(), events / 2000);
    // The default 2,000,000 events ask for more than 1,000 games and 5,000 plays. The floors
    // shrink with the event count, yet even a run of 300 events must finish one game.
    EXPECT_GT(session.plays_judged(), events / 400);
}

}  // namespace
}  // namespace kiro::game::testing
