#pragma once
// The usual console table, and each benchmark's time kept by name so a program can print its
// ratio or split at the end: the median of its repetitions when it has them, else its one run, in
// the benchmark's own time unit.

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
      if (run.run_type == Run::RT_Iteration || median)
        _times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }

  std::optional<double> Time(const std::string& name) const {
    auto found = _times.find(name);
    return found == _times.end() ? std::nullopt : std::optional<double>(found->second);
  }

 private:
  std::map<std::string, double> _times;
};
