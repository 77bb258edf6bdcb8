// Decoding small described records from JSON text against a plain DOM parse
// of the same texts, in one run. Prints both figures and their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/json/parse.hpp>

#include "bench/BenchMain.h"
#include "platform/json/Json.h"

namespace jsonbench {

// Texts() casts the numbers 0 to 3 straight to these values, so adding or removing one means
// changing its modulo as well.
enum class Location { None, Hand, Board, Graveyard };
BOOST_DESCRIBE_ENUM(Location, None, Hand, Board, Graveyard)
enum class Kind { PadMessage, MoveCard, UpdatePawn };
BOOST_DESCRIBE_ENUM(Kind, PadMessage, MoveCard, UpdatePawn)

struct Frame {
  Kind ID = Kind::PadMessage;
  int64_t Timestamp = 0;
  int32_t MessageIndex = -1;
};
BOOST_DESCRIBE_STRUCT(Frame, (), (ID, Timestamp, MessageIndex))
CORVANE_JSON(Frame, AsIs, (ID, EnumAsName))

struct Move : Frame {
  int32_t Subject = 0;
  Location MoveFrom = Location::None;
  Location MoveTo = Location::None;
  std::vector<int32_t> Targets;
  std::optional<std::string> Note;
  double Delay = 0;
};
// Frame is listed as the base so that its described members can be reached through Move. A new
// field must be added to this list too, or reflection will not see it.
BOOST_DESCRIBE_STRUCT(Move, (Frame), (Subject, MoveFrom, MoveTo, Targets, Note, Delay))
CORVANE_JSON(Move, AsIs, (MoveFrom, EnumAsName), (MoveTo, EnumAsName))

constexpr int kRecords = 100000;

// The texts are built once, on the first call, and shared by the benchmarks. Each benchmark calls
// this before its timed loop, so building them is not measured.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    out.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      Move m;
      m.ID = Kind::MoveCard;
      m.Timestamp = 1735200000000 + i;
      m.MessageIndex = i;
      m.Subject = 1000 + i % 97;
      // The two places are always neighbours in the cycle: i = 3 moves from Graveyard (3) to None
      // (0).
      m.MoveFrom = static_cast<Location>(i % 4);
      m.MoveTo = static_cast<Location>((i + 1) % 4);
      // Zero to four copies of i: record 7 gets {7, 7}, record 5 an empty list.
      m.Targets.assign(static_cast<std::size_t>(i % 5), i);
      // Two records out of three leave the optional empty.
      if (i % 3 == 0) m.Note = "card " + std::to_string(i);
      m.Delay = 0.25 * (i % 8);
      out.push_back(platform::json::Write(m));
    }
    return out;
  }();
  return texts;
}

void BM_PlainParse(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const std::string& t : texts) {
      boost::json::value v = boost::json::parse(t);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

void BM_DecodeRecords(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const std::string& t : texts) {
      Move m = platform::json::Read<Move>(t);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);

void BM_EncodeRecords(benchmark::State& state) {
  std::vector<Move> records;
  records.reserve(kRecords);
  // Decoded ahead of the loop, so only writing is timed.
  for (const std::string& t : Texts()) records.push_back(platform::json::Read<Move>(t));
  for (auto _ : state) {
    for (const Move& m : records) {
      std::string text = platform::json::Write(m);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_EncodeRecords)->Unit(benchmark::kMillisecond);

// The ratio of each benchmark of this file to the plain parse.
class Ratio : public bench::ReportAddition {
 public:
  void Runs(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
    // With repetitions the median stands for the benchmark.
    for (const auto& r : runs) {
      if (!kOwn.contains(r.run_name.function_name)) continue;
      // A plain run has no aggregate name. Other aggregates, such as mean and deviation, are
      // skipped, and a median reported after the single repetitions overwrites their times.
      if (r.aggregate_name.empty() || r.aggregate_name == "median")
        _times[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    auto base = _times.find("BM_PlainParse");
    // Without a baseline time, for instance when a filter left it out, there is nothing to divide
    // by and no ratio is printed.
    if (base == _times.end() || base->second <= 0) return;
    for (const auto& [name, t] : _times) {
      if (name == base->first) continue;
      // The units cancel because all three benchmarks report milliseconds: 300 against 200 prints
      // 1.50.
      std::printf("%s / BM_PlainParse = %.2f\n", name.c_str(), t / base->second);
    }
  }

 private:
  // These must match the benchmark function names exactly; a benchmark not listed here gets no
  // ratio.
  inline static const std::set<std::string> kOwn{"BM_PlainParse", "BM_DecodeRecords", "BM_EncodeRecords"};
  std::map<std::string, double> _times;
};
// The initializer runs during static initialization, which registers the report addition without a
// call from elsewhere.
const bool kRatioAdded = bench::AddToReport(std::make_unique<Ratio>());

}  // namespace jsonbench
