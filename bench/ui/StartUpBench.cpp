// Cold start-up and peak memory, each run in a fresh process: the program's frame against a
// bare Qt Widgets window (and one showing a line of text, which alone loads the fonts), and the
// frame after a band pass of order 30 was swept. Without
// arguments it starts itself once per run and mode and prints the medians and the ratios;
// "--runs N" sets the number of runs, "--child MODE LAUNCHED_NS" is one run.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FrameRoad.h"
#include "app/ui/QelmorIcon.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Mode {
  const char* Word;
  const char* Caption;
};
constexpr std::array<Mode, 4> kModes{{{"bare", "bare window"},
                                      {"label", "bare window with a label"},
                                      {"frame", "QelmorMDI frame"},
                                      {"swept", "frame, band pass N = 30 swept"}}};

// What one run measured.
struct Run {
  double FromLaunchMs = 0;  // the process started (libraries still to load) to first paint
  double FromMainMs = 0;    // main entered to first paint
  double FromWindowMs = 0;  // window construction to first paint
  double PeakKiB = 0;       // ru_maxrss when the run is done
};

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The steady clock is the machine's, so a time point passes from parent to child as a count.
long long Nanoseconds(Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One run in this process; prints "FROM_LAUNCH_MS FROM_MAIN_MS FROM_WINDOW_MS PEAK_KIB".
int RunChild(int argc, char** argv, std::string_view mode, Clock::time_point launched,
             Clock::time_point mainEntered) {
  QApplication app(argc, argv);
  double fromWindow = 0;
  bool painted = false;
  if (mode == "bare") {
    const Clock::time_point start = Clock::now();
    QWidget window;
    painted = qelmor::bench::ShowUntilPainted(window);
    fromWindow = MillisecondsSince(start);
  } else if (mode == "label") {
    const Clock::time_point start = Clock::now();
    QLabel window(QStringLiteral("QELMOR"));
    painted = qelmor::bench::ShowUntilPainted(window);
    fromWindow = MillisecondsSince(start);
  } else if (mode == "frame") {
    // As the program starts: its icon, the start-up workspace, the frame with real dialogs.
    QApplication::setWindowIcon(qelmor::QelmorIcon());
    const Clock::time_point start = Clock::now();
    qelmor::Workspace workspace = qelmor::MakeStartupWorkspace();
    QelmorMDI frame(workspace);
    painted = qelmor::bench::ShowUntilPainted(frame);
    fromWindow = MillisecondsSince(start);
  } else if (mode == "swept") {
    const Clock::time_point start = Clock::now();
    qelmor::bench::FrameRoad road;
    painted = road.OpenAnalyzer({"BPFopt", QStringLiteral("30"), {"1E9", "1.2E9"}}) &&
              road.SweepUntilPainted();
    if (!painted) std::fprintf(stderr, "%s\n", road.Failure().c_str());
    fromWindow = MillisecondsSince(start);
  } else {
    std::fprintf(stderr, "unknown mode %s\n", std::string(mode).c_str());
    return 2;
  }
  if (!painted) return 1;
  std::printf("%.3f %.3f %.3f %ld\n", MillisecondsSince(launched), MillisecondsSince(mainEntered),
              fromWindow, PeakKiB());
  return 0;
}

std::string SelfPath() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
}

bool ParseRun(const std::string& line, Run& run) {
  const char* at = line.data();
  const char* end = line.data() + line.size();
  for (double* field : {&run.FromLaunchMs, &run.FromMainMs, &run.FromWindowMs, &run.PeakKiB}) {
    while (at < end && *at == ' ') ++at;
    const auto [next, error] = std::from_chars(at, end, *field);
    if (error != std::errc()) return false;
    at = next;
  }
  return true;
}

// The child's messages are shown only when its run failed; its last line is the measurement.
bool RunInChildProcess(const std::string& self, const Mode& mode, Run& run) {
  const std::string command = "exec '" + self + "' --child " + mode.Word + " " +
                              std::to_string(Nanoseconds(Clock::now())) + " 2>&1";
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return false;
  std::string output;
  std::string last;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), child) != nullptr) {
    output += buffer.data();
    last = buffer.data();
  }
  if (pclose(child) == 0 && ParseRun(last, run)) return true;
  std::fprintf(stderr, "%s", output.c_str());
  return false;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int RunAll(int runs) {
  // Offscreen unless the caller chose a platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string self = SelfPath();
  std::array<std::vector<double>, kModes.size()> fromLaunch, fromMain, fromWindow, peak;
  // The modes take turns, so a slow spell of the machine falls on all of them alike.
  for (int i = 0; i < runs; ++i) {
    for (std::size_t m = 0; m < kModes.size(); ++m) {
      Run run;
      if (!RunInChildProcess(self, kModes[m], run)) {
        std::fprintf(stderr, "the %s run failed\n", kModes[m].Caption);
        return 1;
      }
      fromLaunch[m].push_back(run.FromLaunchMs);
      fromMain[m].push_back(run.FromMainMs);
      fromWindow[m].push_back(run.FromWindowMs);
      peak[m].push_back(run.PeakKiB);
    }
  }
  std::printf("medians of %d runs, each in a fresh process; first paint after\n", runs);
  std::printf("%-30s %12s %12s %12s %12s\n", "", "launch", "main", "window", "peak RSS");
  for (std::size_t m = 0; m < kModes.size(); ++m) {
    std::printf("%-30s %9.1f ms %9.1f ms %9.1f ms %8.1f MiB\n", kModes[m].Caption,
                Median(fromLaunch[m]), Median(fromMain[m]), Median(fromWindow[m]),
                Median(peak[m]) / 1024);
  }
  auto ratio = [](const std::vector<double>& mode, const std::vector<double>& bare) {
    return Median(mode) / Median(bare);
  };
  for (std::size_t m : {1, 2}) {
    for (std::size_t base = 0; base < m; ++base) {
      std::printf(
          "%s / %s: start-up %.2fx from launch, %.2fx from main, %.2fx from the window; "
          "peak memory %.2fx\n",
          kModes[m].Caption, kModes[base].Caption, ratio(fromLaunch[m], fromLaunch[base]),
          ratio(fromMain[m], fromMain[base]), ratio(fromWindow[m], fromWindow[base]),
          ratio(peak[m], peak[base]));
    }
  }
  std::printf("%s / %s: peak memory %.2fx\n", kModes[3].Caption, kModes[0].Caption,
              ratio(peak[3], peak[0]));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point mainEntered = Clock::now();
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
    const Clock::time_point launched{std::chrono::nanoseconds(std::atoll(argv[3]))};
    return RunChild(argc, argv, argv[2], launched, mainEntered);
  }
  int runs = 9;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2]));
  return RunAll(runs);
}
