// A program of the benchmarks' main with files of its own: one whose
// benchmark passes, one whose benchmark fails its check, and one that names
// a benchmark no file registers.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

namespace {

void BM_Passes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Passes);

void BM_FailsItsCheck(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  state.SkipWithError("what it measured was wrong");
}
BENCHMARK(BM_FailsItsCheck);

}  // namespace

namespace bench {
const std::vector<BenchFile>& Files() {
  static const std::vector<BenchFile> files{
      {"Passing", {"BM_Passes"}}, {"Failing", {"BM_FailsItsCheck"}}, {"Renamed", {"BM_NoSuchBenchmark"}}};
  return files;
}
}  // namespace bench
