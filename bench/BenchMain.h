#pragma once

// The one main of a benchmark program: every benchmark file of the program
// is linked into it, and a run picks files by name (see BenchMain.cpp).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

// What a benchmark file adds to the console report: it sees every run of
// the program's benchmarks and may print closing lines once all have run.
class ReportAddition {
 public:
  virtual ~ReportAddition() = default;
  virtual void Runs(const std::vector<benchmark::BenchmarkReporter::Run>& runs) = 0;
  virtual void Finalize() = 0;
};

// Adds to the report of every run of the program; call it at static
// initialisation (`const bool added = bench::AddToReport(...)`). Returns true.
bool AddToReport(std::unique_ptr<ReportAddition> addition);

// A benchmark file linked into the program and the names of the benchmarks
// it registers (the build lists them from the file's BENCHMARK lines).
struct BenchFile {
  std::string name;
  std::vector<std::string> benchmarks;
};
const std::vector<BenchFile>& Files();

// The minimum time of a benchmark that sets its own (`->MinTime(...)`):
// `seconds`, or 0.01 s in the build's smoke runs (CORVANE_BENCH_SMOKE=1),
// where a benchmark's own minimum would override the run's
// --benchmark_min_time and a smoke run would measure for seconds.
double OwnMinTime(double seconds);

// The filter that selects the benchmarks of the named files (the arguments
// before any option); empty, with the reason in `error`, for a name that is
// not a file of the program.
std::string FilterFor(const std::vector<std::string>& names, std::string& error);

}  // namespace bench
