#pragma once

// The ratios a benchmark program measures, printed after its runs and appended as
// "case|baseline|ratio|target" lines (target "-" for a reference) to the file ORV_BENCH_TABLE names, from which
// make bench prints one table at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  // A case run several times counts with its fastest run: what else the machine
  // did can only have slowed the others.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      benchmark::BenchmarkName key = run.run_name;
      key.repetitions.clear();  // one name whether or not the case repeats
      const std::string name = key.str();
      const double time = run.GetAdjustedRealTime();
      const auto it = m_times.find(name);
      if (it == m_times.end() || time < it->second) m_times[name] = time;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // `measured` over `baseline` (benchmark names), against the target ratio.
  void Ratio(const std::string& what, const std::string& measured, const std::string& baseline,
             const std::string& baselineWhat, double target) const {
    Report(what, measured, baseline, baselineWhat, target);
  }

  // A ratio with no target, for comparison: what a plain program doing the same
  // reads and writes pays, so a reader sees how near a target stands to it.
  void Reference(const std::string& what, const std::string& measured, const std::string& baseline,
             const std::string& baselineWhat) const {
    Report(what, measured, baseline, baselineWhat, std::nullopt);
  }

private:
  void Report(const std::string& what, const std::string& measured, const std::string& baseline,
              const std::string& baselineWhat, std::optional<double> target) const {
    const auto m = m_times.find(measured);
    const auto b = m_times.find(baseline);
    if (m == m_times.end() || b == m_times.end() || b->second <= 0) return;
    const double ratio = m->second / b->second;
    char targetText[32] = "-";
    if (target) std::snprintf(targetText, sizeof targetText, "%.2f", *target);
    std::printf("ratio %-60s %7.2f (target %s)\n", what.c_str(), ratio, targetText);
    if (const char* path = std::getenv("ORV_BENCH_TABLE"))
      if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s|%s|%.2f|%s\n", what.c_str(), baselineWhat.c_str(), ratio, targetText);
        std::fclose(f);
      }
  }

  std::map<std::string, double> m_times;
};

}  // namespace orv::bench
