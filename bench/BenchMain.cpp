// Runs the benchmarks of the files named on the command line, or all of them:
//   bench_system BattleFrameBench DeckCodeBench --benchmark_min_time=0.01
// Other options are Google Benchmark's. A run fails (exit 1) when a
// benchmark reports an error (SkipWithError: a check of what it measured
// failed) or when it selects no benchmark (a filter that matches nothing),
// so that a smoke run of a broken benchmark cannot pass; a file name that
// the program does not hold, or a bad option, exits 2.

#include "bench/BenchMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace bench {
namespace {

std::vector<std::unique_ptr<ReportAddition>>& Additions() {
  static std::vector<std::unique_ptr<ReportAddition>> additions;
  return additions;
}

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
    for (const auto& a : Additions()) a->Runs(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& a : Additions()) a->Finalize();
  }

  std::vector<std::string> failed;
};

}  // namespace

bool AddToReport(std::unique_ptr<ReportAddition> addition) {
  Additions().push_back(std::move(addition));
  return true;
}

std::string FilterFor(const std::vector<std::string>& names, std::string& error) {
  std::string alternatives;
  for (const std::string& name : names) {
    const BenchFile* found = nullptr;
    for (const BenchFile& f : Files())
      if (f.name == name) found = &f;
    if (!found || found->benchmarks.empty()) {
      error = "no benchmark file '" + name + "' in this program; its files:";
      for (const BenchFile& f : Files()) error += " " + f.name;
      return {};
    }
    for (const std::string& b : found->benchmarks) alternatives += (alternatives.empty() ? "" : "|") + b;
  }
  // A benchmark's runs are named "<name>" or "<name>/<arguments>".
  return "^(" + alternatives + ")(/|$)";
}

double OwnMinTime(double seconds) {
  const char* smoke = std::getenv("CORVANE_BENCH_SMOKE");
  return smoke != nullptr && std::strcmp(smoke, "1") == 0 ? 0.01 : seconds;
}

}  // namespace bench

int main(int argc, char** argv) {
  // The leading arguments that are no options name benchmark files.
  std::vector<std::string> names;
  int first = 1;
  while (first < argc && argv[first][0] != '-') names.emplace_back(argv[first++]);
  std::vector<char*> args{argv[0]};
  std::string filterArg;
  if (!names.empty()) {
    for (int i = first; i < argc; ++i) {
      if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) {
        std::fprintf(stderr, "bench: give benchmark files or --benchmark_filter, not both\n");
        return 2;
      }
    }
    std::string error;
    filterArg = "--benchmark_filter=" + bench::FilterFor(names, error);
    if (!error.empty()) {
      std::fprintf(stderr, "bench: %s\n", error.c_str());
      return 2;
    }
    args.push_back(filterArg.data());
  }
  for (int i = first; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  bench::Reporter reporter;
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (ran == 0) {
    std::fprintf(stderr, "bench: no benchmark was selected\n");
    return 1;
  }
  for (const std::string& f : reporter.failed) std::fprintf(stderr, "bench: failed: %s\n", f.c_str());
  return reporter.failed.empty() ? 0 : 1;
}
