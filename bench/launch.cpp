// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a window program, times it to its first painted frame and measures
// what it costs afterwards:
//
//   kiro_bench_launch [--idle SECONDS] PROGRAM [ARGUMENTS...]
//
// The program is not told anything: it runs with the first-frame mark
// (first_frame_mark.cpp) preloaded, which writes the monotonic clock into a
// pipe when the program's first frame has been sent to the X server. Without
// --idle the program is stopped there; with it, its processor use over
// SECONDS is read from /proc/PID/stat after a settling second. Prints one
// line of key=value pairs:
//   first_frame_ms [cpu_ticks cpu_seconds idle_seconds cpu_percent] max_rss_kb
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kFirstFrameTimeoutMs = 30000;
constexpr int kMarkFd = 3;
constexpr int kSettleMs = 1000;

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// utime + stime of the whole process, in clock ticks; -1 if it is gone.
long long cpu_ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it do not.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3, utime field 14, stime field 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) {
            utime = std::stoll(field);
        } else if (n == 15) {
            stime = std::stoll(field);
        }
    }
    return utime + stime;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "kiro_bench_launch: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    double idle_seconds = 0;
    if (argc > 2 && std::strcmp(argv[1], "--idle") == 0) {
        idle_seconds = std::atof(argv[2]);
        first = 3;
    }
    if (first >= argc || idle_seconds < 0) {
        std::fprintf(stderr, "usage: kiro_bench_launch [--idle SECONDS] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }

    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        return fail("no pipe");
    }
    const int read_end = pipe_fds[0];
    // The program gets the write end as the same number, kept open across exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], kMarkFd);
    std::vector<std::string> env_text{"KIRO_BENCH_FRAME_FD=" + std::to_string(kMarkFd),
                                      std::string("LD_PRELOAD=") + KIRO_FIRST_FRAME_MARK};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 &&
            std::strncmp(*e, "KIRO_BENCH_FRAME_", 17) != 0) {
            env_text.emplace_back(*e);
        }
    }
    std::vector<char*> env;
    for (std::string& e : env_text) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);

    const long long started = monotonic_ns();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[first], &actions, nullptr, argv + first, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
        return fail(std::string("cannot start ") + argv[first] + ": " + std::strerror(spawned));
    }

    // The pipe reads empty if the program ends, or closes it, without a frame.
    long long painted = 0;
    pollfd ready{read_end, POLLIN, 0};
    if (poll(&ready, 1, kFirstFrameTimeoutMs) == 1) {
        char line[32] = {};
        if (read(read_end, line, sizeof line - 1) > 0) {
            painted = std::atoll(line);
        }
    }
    close(read_end);
    if (painted == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return fail("no first frame");
    }

    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "first_frame_ms=" << static_cast<double>(painted - started) / 1e6;

    if (idle_seconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        const long long ticks_from = cpu_ticks(pid);
        const long long wall_from = monotonic_ns();
        std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
        const long long ticks_to = cpu_ticks(pid);
        const double wall = static_cast<double>(monotonic_ns() - wall_from) / 1e9;
        if (ticks_from < 0 || ticks_to < 0) {
            return fail("the program ended while it was measured");
        }
        const double cpu =
            static_cast<double>(ticks_to - ticks_from) / static_cast<double>(sysconf(_SC_CLK_TCK));
        out << " cpu_ticks=" << (ticks_to - ticks_from) << " cpu_seconds=" << cpu
            << " idle_seconds=" << wall;
        out.precision(3);
        out << " cpu_percent=" << 100 * cpu / wall;
    }

    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    out << " max_rss_kb=" << usage.ru_maxrss;
    std::printf("%s\n", out.str().c_str());
    return 0;
}
