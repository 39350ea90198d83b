// Start-up to the first painted frame and peak memory: the program against a
// bare Qt window, each started the same number of times in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Each measurement runs a command as a child process and waits for it to exit, so the time covers
// process creation, start-up and shutdown. The main function runs one uncounted round, then
// collects times and peak memory in arrays indexed by program. Their medians give the table and
// the ratios. A failed child ends the whole benchmark.
struct Sample {
  double ms;
  long kb;
};

static Sample once(const std::string &command) {
  const std::string program = command.substr(0, command.find(' '));
  // Only the first space splits, so the rest is passed as a single argument.
  const std::string arg = command.find(' ') == std::string::npos ? "" : command.substr(command.find(' ') + 1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (arg.empty())
      execl(program.c_str(), program.c_str(), (char *)nullptr);
    else
      execl(program.c_str(), program.c_str(), arg.c_str(), (char *)nullptr);
    // Reached only if execl fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports this child's usage alone, whereas RUSAGE_CHILDREN would keep the largest peak so
  // far.
  wait4(pid, &status, 0, &usage);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", command.c_str());
    std::exit(1);
  }
  return {ms, usage.ru_maxrss};
}

static double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // 21 runs give v[10], the 11th value; an even count gives the upper middle one.
  return v[v.size() / 2];
}

int main(int argc, char **argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
  // The children inherit this; the 0 keeps a platform already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string dir = BENCH_DIR;
  const std::string names[3] = {"kolmar", "bare main window with the menu bar", "bare QWidget"};
  const std::string programs[3] = {dir + "/kolmar_first_frame", dir + "/bare_window --menu",
                                   dir + "/bare_window"};
  std::vector<double> ms[3], kb[3];
  for (const auto &p : programs) once(p); // warm the file cache for all
  for (int i = 0; i < runs; ++i)
    for (int p = 0; p < 3; ++p) { // interleaved, so all see the same machine
      const Sample s = once(programs[p]);
      ms[p].push_back(s.ms);
      kb[p].push_back(double(s.kb));
    }
  std::printf("start-up to the first painted frame and peak memory, medians of %d runs:\n", runs);
  for (int p = 0; p < 3; ++p)
    std::printf("  %-36s %6.1f ms %8.0f KiB\n", names[p].c_str(), median(ms[p]), median(kb[p]));
  // Index 0 is the numerator: 60 ms against 50 ms prints 1.20.
  for (int p = 1; p < 3; ++p)
    std::printf("kolmar / %s: start-up %.2f, memory %.2f (targets 1.2)\n", names[p].c_str(),
                median(ms[0]) / median(ms[p]), median(kb[0]) / median(kb[p]));
  return 0;
}
