// SPDX-License-Identifier: GPL-3.0-or-later
// bench_launch RUNS PLATFORM PROGRAM BASELINE
//
// Starts PROGRAM and BASELINE alternately, RUNS times each after one unrecorded
// warm-up pair, and prints the start-up and memory rows of the table. Each run:
// read CLOCK_MONOTONIC, fork and exec the program with its stdout on a pipe,
// read the phase marks it prints ("paint" right after its main window's first
// paint event, "frame" once that whole first frame is out, when it quits), and
// take its peak resident set from wait4()'s rusage. No Qt here, so the launcher
// itself stays small and its own pages do not count against the child's peak.

#include "report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Mark {
    double ms = 0; // since the launcher's clock reading before fork
    double rssMiB = 0;
};

struct Run {
    std::map<std::string, Mark> marks;
    double maxRssMiB = 0;
};

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void fail(const std::string &what) {
    std::fprintf(stderr, "bench_launch: %s\n", what.c_str());
    std::exit(1);
}

Run launch(const char *program) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        fail(std::string("pipe: ") + std::strerror(errno));
    }
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid < 0) {
        fail(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);

    // Everything the child prints, until it exits and the pipe closes; a child
    // that never paints is stopped after half a minute.
    std::string output;
    pollfd wait{fds[0], POLLIN, 0};
    char buffer[4096];
    while (true) {
        const int ready = poll(&wait, 1, 30000);
        if (ready == 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        fail(std::string("wait4: ") + std::strerror(errno));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(std::string(program) + " did not exit cleanly");
    }

    Run run;
    run.maxRssMiB = double(usage.ru_maxrss) / 1024.0; // KiB on Linux
    std::istringstream lines(output);
    std::string phase;
    long long ns = 0;
    long kib = 0;
    while (lines >> phase >> ns >> kib) {
        run.marks[phase] = {double(ns - start) / 1e6, double(kib) / 1024.0};
    }
    if (!run.marks.count("paint") || !run.marks.count("frame")) {
        fail(std::string(program) + " printed no first-paint or first-frame mark");
    }
    return run;
}

struct Summary {
    double median = 0, low = 0, high = 0;
};

template <typename Pick> Summary summarise(const std::vector<Run> &runs, Pick pick) {
    std::vector<double> values;
    for (const Run &run : runs) {
        values.push_back(pick(run));
    }
    Summary s;
    s.median = report::median(values);
    s.low = values.front();
    s.high = values.front();
    for (double v : values) {
        s.low = std::min(s.low, v);
        s.high = std::max(s.high, v);
    }
    return s;
}

std::string withRange(const Summary &s, int decimals, const char *unit) {
    return report::number(s.median, decimals) + " " + unit + " (" +
           report::number(s.low, decimals) + "–" + report::number(s.high, decimals) + ")";
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: bench_launch RUNS PLATFORM PROGRAM BASELINE [BASELINE-NAME]\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const std::string platform = argv[2];
    const char *program = argv[3];
    const char *baseline = argv[4];
    // How the table names the baseline.
    const std::string beside = std::string(argc == 6 ? argv[5] : "bare window") + " ";

    launch(program);
    launch(baseline);
    std::vector<Run> ours, bare;
    // Pairs in turn order, AB BA AB ...: whichever runs second in a pair may find
    // the display server still busy with the first one's exit.
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            ours.push_back(launch(program));
            bare.push_back(launch(baseline));
        } else {
            bare.push_back(launch(baseline));
            ours.push_back(launch(program));
        }
    }

    const std::string runs = ", median of " + std::to_string(count);
    auto mark = [](const char *phase) {
        return [phase](const Run &run) { return run.marks.at(phase).ms; };
    };
    auto rss = [](const char *phase) {
        return [phase](const Run &run) { return run.marks.at(phase).rssMiB; };
    };
    auto between = [](const char *from, const char *to) {
        return [from, to](const Run &run) { return run.marks.at(to).ms - run.marks.at(from).ms; };
    };

    const Summary startOurs = summarise(ours, mark("paint"));
    const Summary startBare = summarise(bare, mark("paint"));
    const double startRatio = startOurs.median / startBare.median;
    report::row({"start-up to first paint" + runs + " (range)", platform,
                 withRange(startOurs, 1, "ms"), beside + withRange(startBare, 1, "ms"),
                 report::ratio(startRatio), "≤ 1.30× bare", report::withinRatio(startRatio, 1.3)});

    // The top-level window paints before its children: the rest of that first
    // frame, up to the flush, comes on top.
    const Summary frameOurs = summarise(ours, mark("frame"));
    const Summary frameBare = summarise(bare, mark("frame"));
    const double frameRatio = frameOurs.median / frameBare.median;
    report::row(
        {"start-up to the whole first frame (children painted, flushed)" + runs + " (range)",
         platform, withRange(frameOurs, 1, "ms"), beside + withRange(frameBare, 1, "ms"),
         report::ratio(frameRatio), "≤ 1.30× bare", report::withinRatio(frameRatio, 1.3)});

    const auto peak = [](const Run &run) { return run.maxRssMiB; };
    const Summary memOurs = summarise(ours, peak);
    const Summary memBare = summarise(bare, peak);
    const double memRatio = memOurs.median / memBare.median;
    report::row({"peak memory, max RSS" + runs + " (range)", platform, withRange(memOurs, 1, "MiB"),
                 beside + withRange(memBare, 1, "MiB"), report::ratio(memRatio), "≤ 1.20× bare",
                 report::withinRatio(memRatio, 1.2)});

    // Where the start-up goes; each is the median of its own step, so they need
    // not add up to the whole exactly.
    struct Step {
        const char *name;
        std::function<double(const Run &)> pick;
    };
    const Step steps[] = {
        {"↳ process start to main() (loading the libraries)", mark("main")},
        {"↳ main() to QApplication built", between("main", "application")},
        {"↳ QApplication to main window built", between("application", "window")},
        {"↳ show() to first paint done", between("window", "paint")},
        {"↳ first paint to the whole frame painted and flushed", between("paint", "frame")},
    };
    for (const Step &step : steps) {
        const double a = summarise(ours, step.pick).median;
        const double b = summarise(bare, step.pick).median;
        report::row({step.name, platform, report::milliseconds(a), beside + report::milliseconds(b),
                     report::ratio(a / b), "", ""});
    }
    const Step resident[] = {
        {"↳ resident set at main()", rss("main")},
        {"↳ resident set once QApplication is built", rss("application")},
        {"↳ resident set once the main window is built", rss("window")},
        {"↳ resident set at first paint", rss("paint")},
    };
    for (const Step &step : resident) {
        const double a = summarise(ours, step.pick).median;
        const double b = summarise(bare, step.pick).median;
        report::row({step.name, platform, report::number(a, 1) + " MiB",
                     beside + report::number(b, 1) + " MiB", report::ratio(a / b), "", ""});
    }
    return 0;
}
