#pragma once
// The usual console table, and each benchmark's time kept by name so a program can print its
// ratio or split at the end: the median of its repetitions when it has them, else its one run, in
// the benchmark's own time unit.

#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class TimeKeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // A median comes after the runs it sums up, so it replaces them.
      if (run.run_type == Run::RT_Iteration || median) {
        _times[run.run_name.function_name] = run.GetAdjustedRealTime();
        // With its arguments too ("BM_Resumes/1000"), for benchmarks run at several sizes.
        if (!run.run_name.args.empty())
          _times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
      }
    }
  }

  std::optional<double> Time(const std::string& name) const {
    auto found = _times.find(name);
    return found == _times.end() ? std::nullopt : std::optional<double>(found->second);
  }

 private:
  std::map<std::string, double> _times;
};

// A benchmark of ours beside the plain code doing the same work.
struct BenchPair {
  const char* Figure;
  const char* Ours;
  const char* Plain;
};

// The whole benchmark program: runs what is registered, then prints each pair's ratio.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<BenchPair> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const BenchPair& pair : pairs) {
    const auto ours = reporter.Time(pair.Ours), plain = reporter.Time(pair.Plain);
    if (ours && plain)
      std::printf("%s: %.4g against %.4g, ratio %.2f\n", pair.Figure, *ours, *plain,
                  *ours / *plain);
  }
  benchmark::Shutdown();
  return 0;
}
