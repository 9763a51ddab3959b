// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <ratio>
#include <string>
#include <vector>

#include "game/deal.h"
#include "game/entry.h"
#include "game/game.h"
#include "game/judge.h"
#include "game/levels.h"
#include "platform/random.h"

namespace {

using namespace kiro;

class SilentBox final : public game::MessageBox {
  public:
    void show(const std::string& prompt) override { benchmark::DoNotOptimize(prompt.data()); }
};

// A benchmark's level argument: the row of the level table, from 1.
constexpr int kLevelRows = static_cast<int>(game::kLevels.size());

std::string level_of(const benchmark::State& state) {
    return std::string(game::kLevels.at(static_cast<std::size_t>(state.range(0) - 1)).NIVEL);
}

// REPARTE as play runs it: clock-seeded draws, the solver check included.
// Args: level, first play.
void BM_Deal(benchmark::State& state) {
    platform::ClockRandom random;
    SilentBox box;
    game::Game g{random, box};
    g.vars.NIVEL = level_of(state);
    const bool first = state.range(1) != 0;
    for (auto _ : state) {
        game::REPARTE(g, first);
        benchmark::DoNotOptimize(g.vars.VAN);
    }
}
BENCHMARK(BM_Deal)
    ->ArgsProduct({benchmark::CreateDenseRange(1, kLevelRows, 1), {1, 0}})
    ->ArgNames({"level", "first"});

// The same deal timed one at a time, for the spread: a deal that needs many
// passes is what a player would notice. Counters in microseconds.
void BM_DealLatency(benchmark::State& state) {
    platform::ClockRandom random;
    SilentBox box;
    game::Game g{random, box};
    g.vars.NIVEL = level_of(state);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        game::REPARTE(g, true);
        const auto to = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g.vars.VAN);
        micros.push_back(std::chrono::duration<double, std::micro>(to - from).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_DealLatency)->DenseRange(1, kLevelRows)->ArgName("level");

// JUZGA_JUGADA on a complete formula of the last play, so that it closes
// with FIN_JUEGO and no deal is timed. Args: 0 right, 1 wrong, 2 invalid.
void BM_Judge(benchmark::State& state) {
    platform::ClockRandom random;
    SilentBox box;
    game::Game g{random, box};
    g.vars.NIVEL = "2";
    g.vars.VAN = 7;
    using enum game::Operador;
    const std::array<std::array<const char*, 4>, 3> formulas{{
        {"2", "6", "7", "3"},  // 2 / 6 * 7 * 3 = 7
        {"1", "9", "8", "7"},  // 1 / 9 / 8 / 7
        {"2", "6", "2", "3"},
    }};
    const auto& numbers = formulas[static_cast<std::size_t>(state.range(0))];
    const std::array<game::Operador, 3> ops =
        state.range(0) == 0 ? std::array{Division, Multiplicacion, Multiplicacion}
                            : std::array{Division, Division, Division};
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            g.board.VALOR[i] = numbers[i];
        }
        for (int k = 0; k < 3; ++k) {
            g.board.SIGNO[k] = ops[k];
        }
        g.vars.CONTADOR = 4;
        g.vars.XJUGADAS = game::kPlaysPerGame;
        game::JUZGA_JUGADA(g);
        benchmark::DoNotOptimize(g.board.MENSAJE.data());
    }
}
BENCHMARK(BM_Judge)->DenseRange(0, 2)->ArgName("verdict");

// The fourth number click of a later play: judging, then the next deal.
void BM_FourthNumberClick(benchmark::State& state) {
    platform::ClockRandom random;
    SilentBox box;
    game::Game g{random, box};
    game::NUEVO_JUEGO(g, level_of(state));
    for (auto _ : state) {
        g.vars.XJUGADAS = 2;
        game::NUMERO_Click(g, 0);
        game::OPERADOR_Click(g, 0);
        game::NUMERO_Click(g, 1);
        game::OPERADOR_Click(g, 2);
        game::NUMERO_Click(g, 2);
        game::OPERADOR_Click(g, 1);
        game::NUMERO_Click(g, 3);
        benchmark::DoNotOptimize(g.board.MENSAJE.data());
    }
}
BENCHMARK(BM_FourthNumberClick)->DenseRange(1, kLevelRows)->ArgName("level");

// The solver alone. Args: 0 found by the first formula tried, 1 found after
// a long search, 2 not reachable (all 1536 formulas).
void BM_Reachable(benchmark::State& state) {
    const struct {
        std::array<float, 4> numbers;
        float target;
    } cases[] = {
        {{1, 3, 8, 5}, 17},
        {{1, 6, 8, 9}, 21},
        {{1, 3, 8, 5}, 3},
    };
    const auto& c = cases[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::reachable(c.numbers, c.target));
    }
}
BENCHMARK(BM_Reachable)->DenseRange(0, 2)->ArgName("case");

}  // namespace

BENCHMARK_MAIN();
