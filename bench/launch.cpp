// Starts a window program, times it to its first painted frame and measures
// what it costs afterwards:
//
//   kiro_bench_launch [--idle SECONDS] PROGRAM [ARGUMENTS...]
//
// The program is told through KIRO_REPORT_FIRST_PAINT where to write the
// monotonic clock at its first frame. Without --idle it is stopped there;
// with it, its processor use over SECONDS is read from /proc/PID/stat after
// a settling second. Prints one line of key=value pairs:
//   first_paint_ms [cpu_ticks cpu_seconds idle_seconds cpu_percent] max_rss_kb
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

constexpr int kFirstPaintTimeoutMs = 30000;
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

    char dir_template[] = "/tmp/kiro-bench-XXXXXX";
    if (mkdtemp(dir_template) == nullptr) {
        return fail("no temporary folder");
    }
    const std::string mark = std::string(dir_template) + "/first-paint";
    std::vector<std::string> env_text{"KIRO_REPORT_FIRST_PAINT=" + mark};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "KIRO_REPORT_FIRST_PAINT=", 24) != 0) {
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
    const int spawned = posix_spawn(&pid, argv[first], nullptr, nullptr, argv + first, env.data());
    if (spawned != 0) {
        return fail(std::string("cannot start ") + argv[first] + ": " + std::strerror(spawned));
    }

    long long painted = 0;
    for (int waited = 0; waited < kFirstPaintTimeoutMs && painted == 0; ++waited) {
        std::ifstream in(mark);
        if (!(in >> painted)) {
            painted = 0;
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                return fail("the program ended before its first frame");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::remove(mark.c_str());
    rmdir(dir_template);
    if (painted == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return fail("no first frame");
    }

    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "first_paint_ms=" << static_cast<double>(painted - started) / 1e6;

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
