// Battle frames decoded and filed in the live queue, side by side with the
// general parsers' plain parse of the same frames: Boost.JSON's DOM parse
// (a new document each frame), a reused Boost.JSON parser (its storage kept
// from frame to frame) and simdjson's DOM parse (a reused parser). The mix:
// object creation, blackboard updates and graph messages carrying nested
// task messages. The closing lines give each rate (frames a second, CPU
// time) and the decoder's time over each parser's, from the fastest run of
// each.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <boost/json.hpp>

#include "battle/link/MessageQueue.h"
#include "battle/protocol/BattleMessages.h"
#include "bench/BenchMain.h"

namespace {

// The index varies the values so that the frames are not all alike: Power runs 0 to 6, Health 3 to
// 7, and SerialNo is the index itself. For i = 8 that gives Power 1, Health 6 and SerialNo 8.
boost::json::object Variables(int i) {
  return {{"VariablesMap",
           {{"Power", i % 7},
            {"Health", 3 + i % 5},
            {"CanonHealth", 5},
            {"ManaCost", 2},
            {"ID", "5b0d8f9e-2c1d-4e8b-9a7f-3c2d1e0f9a8b"},
            {"KeyWords", boost::json::array{{{"KeyWord", 3}, {"Timer", -1}, {"Source", 12}}}},
            {"Target", boost::json::array{11, 12, 13}},
            {"StatBuffs", boost::json::array{{{"Power", 1}, {"Health", 1}, {"Timer", 2}}}}}},
          {"SerialNo", i},
          {"KeyDescription", "CanonHealth, Health, ID, KeyWords, ManaCost, Power, StatBuffs, Target"}};
}

// Takes the payload by value and adds the envelope fields to that copy. A Boost.JSON object keeps
// insertion order, so ID, Timestamp and MessageIndex land after the payload in the text: a reader
// going left to right meets the message name late.
std::string Frame(boost::json::object o, const char* id, int index) {
  o["ID"] = id;
  // The literal needs more than 32 bits, so the sum is done in 64 bits; index 7 gives
  // 1700000000007.
  o["Timestamp"] = 1700000000000 + index;
  o["MessageIndex"] = index;
  return boost::json::serialize(o);
}

// Remainders 4 and 5 both fall to the default case, so graph messages have two shares of the mix.
// Over 1000 frames that makes 167 of each of the four flat kinds and 332 graph messages.
std::vector<std::string> Frames() {
  std::vector<std::string> frames;
  for (int i = 0; i < 1000; ++i) {
    switch (i % 6) {
      case 0:
        frames.push_back(Frame({{"LivingID", 100 + i}, {"PlayerLivingID", 1}, {"Location", 1}, {"LocationPlayerType", 1},
                                {"PawnLivingID", nullptr}, {"IsTurnBegin", false}},
                               "CreateCard", i));
        break;
      case 1:
        frames.push_back(Frame({{"Definition", "pawn-guid"}, {"Health", 3}, {"MaxHealth", 3}, {"Power", 2},
                                {"LivingID", 200 + i}, {"PlayerLivingID", 1}, {"FieldIndex", 2},
                                {"BBVariables", Variables(i)}, {"CardLivingID", 100 + i},
                                {"IsPerformingUndead", false}, {"graphIds", boost::json::array{"g1", "g2", "g3"}},
                                {"TurnSpawned", 4}},
                               "SpawnPawn", i));
        break;
      case 2:
        frames.push_back(Frame({{"BBVariables", Variables(i)}, {"LivingID", 200 + i}, {"PlayerLivingID", 1},
                                {"UpdatePawnStatusVFX", true}},
                               "SendPawnBlackboard", i));
        break;
      case 3:
        // This message spells its keys LivingId and BbVariables where the pawn messages write
        // LivingID and BBVariables, and it carries two explicit nulls.
        frames.push_back(Frame({{"LivingId", 300 + i}, {"BbVariables", Variables(i)}, {"VariablesToRemove", nullptr},
                                {"FlagMessage", nullptr}, {"IsMessageVariables", false}, {"IsCustomVariables", false}},
                               "SendBlackboard", i));
        break;
      default: {
        boost::json::array nested;
        // Three task messages and then one node message, so the array has four elements of two
        // kinds. They are embedded as JSON objects, not as escaped strings, and each task holds a
        // further message of its own under Message.
        for (int k = 0; k < 3; ++k) {
          boost::json::object task{{"ID", "SendTaskMessage"},  {"TaskId", "task-" + std::to_string(k)},
                                   {"GraphId", "g1"},          {"OwnerLivingId", 200 + i},
                                   {"RunCount", k},            {"MessageIndex", -1},
                                   {"Message", {{"ID", "UpdateMana"}, {"LivingID", 1}, {"Mana", 3}}}};
          nested.push_back(task);
        }
        nested.push_back({{"ID", "SendNodeMessage"}, {"OwnerLivingId", 200 + i}, {"GraphId", "g1"}, {"NodeIndex", 4},
                          {"Results", boost::json::array{true, false}}});
        frames.push_back(Frame({{"LivingID", 200 + i}, {"BBVariables", Variables(i)},
                                {"GraphTrigger", "OnSpellCastBehaviour"}, {"SerializedTaskMessages", nested}},
                               "PlayClientGraph", i));
        break;
      }
    }
  }
  return frames;
}

// Built on the first call and kept for the whole program, so each benchmark here works on the same
// bytes. The benchmarks call it ahead of their timed loops, which keeps the building out of the
// measurements.
const std::vector<std::string>& TheFrames() {
  static const std::vector<std::string> frames = Frames();
  return frames;
}

void BM_BattleFramesDecodedAndFiled(benchmark::State& state) {
  // Done before the first DeSerialize and outside the timed loop, so its cost is not in the rate.
  Corvane::NetMessage::CreateIDMap<Corvane::IClientMessage>();
  const auto& frames = TheFrames();
  std::size_t bytes = 0;
  for (const auto& f : frames) bytes += f.size();
  for (auto _ : state) {
    // A new queue for each pass, so messages do not pile up from one iteration to the next. Its
    // construction and destruction are inside the timed part.
    Corvane::DediShared::MessageQueue queue("queue");
    {
      // The inner scope releases the lock before the frame loop, which takes it again for each
      // frame; a std::mutex must not be locked twice by the same thread.
      std::lock_guard<std::mutex> guard(queue.Lock());
      queue.StartPlayback(0);
    }
    for (const std::string& text : frames) {
      // Decoding happens before the lock is taken, so the lock covers just the filing. The view
      // points into the static frames, which outlive the call.
      std::shared_ptr<Corvane::NetMessage> message = Corvane::NetMessage::DeSerialize(std::string_view(text));
      std::lock_guard<std::mutex> guard(queue.Lock());
      queue.Enqueue(std::move(message));
    }
    benchmark::DoNotOptimize(queue.Count());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_BattleFramesDecodedAndFiled)->Unit(benchmark::kMillisecond);

void BM_PlainJsonParseOfTheSameFrames(benchmark::State& state) {
  const auto& frames = TheFrames();
  std::size_t bytes = 0;
  for (const auto& f : frames) bytes += f.size();
  for (auto _ : state) {
    for (const std::string& text : frames) {
      // This overload throws on malformed text, unlike the two reused parsers below, which report
      // an error code.
      boost::json::value v = boost::json::parse(text);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PlainJsonParseOfTheSameFrames)->Unit(benchmark::kMillisecond);

void BM_ReusedJsonParserOfTheSameFrames(benchmark::State& state) {
  const auto& frames = TheFrames();
  boost::json::parser parser;
  // Each frame's document is made in the same buffer (a monotonic resource
  // over it, made anew: Boost 1.81's release() breaks the resource's growth).
  alignas(std::max_align_t) static unsigned char buffer[64 * 1024];
  for (auto _ : state) {
    for (const std::string& text : frames) {
      // A new arena starts again at the front of the buffer; a document that outgrows the 64 KiB
      // continues on the heap.
      boost::json::monotonic_resource arena(buffer, sizeof buffer);
      // The parser has to be given the new arena before it writes, since the previous one ended
      // with its pass of the loop. The arena is passed as a plain pointer and is not owned.
      parser.reset(&arena);
      boost::system::error_code ec;
      parser.write(text.data(), text.size(), ec);
      if (ec) {
        // The run is marked as failed and left at once; Ratio::Runs then passes over it.
        state.SkipWithError("a frame does not parse");
        return;
      }
      // The value lives in the arena, so it is declared after it and destroyed first.
      boost::json::value v = parser.release();
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
}
BENCHMARK(BM_ReusedJsonParserOfTheSameFrames)->Unit(benchmark::kMillisecond);

void BM_SimdjsonDomParseOfTheSameFrames(benchmark::State& state) {
  // The frames with the padding simdjson reads past the end, made beforehand:
  // its parse at its fastest.
  std::vector<simdjson::padded_string> frames;
  for (const std::string& text : TheFrames()) frames.emplace_back(text);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    for (const simdjson::padded_string& text : frames) {
      // The element refers to storage inside the parser and is valid until the next parse, so it
      // is used within the same pass.
      simdjson::dom::element root;
      if (parser.parse(text).get(root) != simdjson::SUCCESS) {
        state.SkipWithError("a frame does not parse");
        return;
      }
      benchmark::DoNotOptimize(root);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
}
BENCHMARK(BM_SimdjsonDomParseOfTheSameFrames)->Unit(benchmark::kMillisecond);

// Keeps the fastest CPU time per frame of each benchmark of this file for
// the closing line.
class Ratio : public bench::ReportAddition {
 public:
  // Sees the runs of other benchmark files too; their entries are stored but not looked up in
  // Finalize. Failed runs, aggregates such as means, and runs without iterations are passed over,
  // the last to avoid dividing by zero.
  void Runs(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
    for (const auto& run : runs) {
      if (run.error_occurred || run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration ||
          run.iterations == 0)
        continue;
      // The accumulated time covers all iterations, each of which handles the full set of frames:
      // 2 s over 500 iterations of 1000 frames is 4 microseconds a frame.
      const double seconds =
          run.cpu_accumulated_time / static_cast<double>(run.iterations * TheFrames().size());
      // emplace leaves an existing entry alone, so a repetition of 3 microseconds after one of 4
      // lowers the entry to 3.
      auto [it, added] = _fastest.emplace(run.run_name.function_name, seconds);
      if (!added) it->second = std::min(it->second, seconds);
    }
  }
  void Finalize() override {
    const auto decoded = _fastest.find("BM_BattleFramesDecodedAndFiled");
    // Without a decoder time there is nothing to compare, for instance when a filter left that
    // benchmark out.
    if (decoded == _fastest.end()) return;
    std::printf("decoded and filed: %.0f frames/s\n", 1 / decoded->second);
    // These strings must match the benchmark function names exactly; after a rename the lookup
    // finds nothing and the line is silently dropped.
    for (const char* peer : {"BM_PlainJsonParseOfTheSameFrames", "BM_ReusedJsonParserOfTheSameFrames",
                             "BM_SimdjsonDomParseOfTheSameFrames"}) {
      const auto plain = _fastest.find(peer);
      if (plain == _fastest.end()) continue;
      // A quotient of times, not of rates: 4 microseconds against 5 prints 0.80, and below 1 the
      // decoder is the faster.
      std::printf("%s: %.0f frames/s; decoded and filed / this = %.2f\n", peer, 1 / plain->second,
                  decoded->second / plain->second);
    }
  }

 private:
  std::map<std::string, double> _fastest;
};
// The initialiser is what registers the addition, before main starts; the bool only gives it a
// place to run.
const bool kRatioAdded = bench::AddToReport(std::make_unique<Ratio>());

}  // namespace
