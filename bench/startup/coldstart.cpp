// Cold start of the whole program: from exec to the main window with its start
// page painted, and the peak memory of that process. Runs the program N times
// with PARLOMUNDO_QUIT_AFTER_FIRST_PAINT, which quits after the first paint.
//   bench_coldstart [runs] [program]
#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string program = argc > 2 ? argv[2] : PARLOMUNDO_PROGRAM;
    setenv("PARLOMUNDO_QUIT_AFTER_FIRST_PAINT", "1", 1);
    if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::vector<double> ms;
    std::vector<long> rssKb;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (!freopen("/dev/null", "w", stderr)) // platform chatter is not the measure
                _exit(126);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const auto t1 = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "run %d: the program did not exit cleanly (status %d)\n", i, status);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        rssKb.push_back(usage.ru_maxrss);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(rssKb.begin(), rssKb.end());
    std::printf("cold start, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", runs,
                ms[ms.size() / 2], ms.front(), ms.back());
    std::printf("peak memory: median %.1f MB, max %.1f MB\n", rssKb[rssKb.size() / 2] / 1024.0,
                rssKb.back() / 1024.0);
    std::printf("goal: median <= 150 ms, <= 80 MB\n");
    return 0;
}
