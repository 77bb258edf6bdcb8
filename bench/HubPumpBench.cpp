// A whole scripted match pumped through the battle hub as fast as it goes:
// every frame of content/battles/duel.jsonl is filed by the link's receive
// handler, then the hub's pump handles them on an engine stepped with a
// virtual clock (banner and timer waits cost a few frames, no real time).
// Items are the messages handled.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/RecordingBattlePresentation.h"
#include "common/BattleEnums.h"
#include "common/Log.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tools/source-tree/SourceTree.h"

namespace {

std::vector<std::string> MatchFrames() {
  std::ifstream in(source_tree::Path("content/battles/duel.jsonl"));
  if (!in) throw std::runtime_error("content/battles/duel.jsonl cannot be read");
  std::vector<std::string> frames;
  std::string line;
  while (std::getline(in, line)) {
    boost::json::value v = boost::json::parse(line);
    const auto& o = v.as_object();
    if (o.contains("ID")) frames.push_back(line);  // directives of the local server are not frames
  }
  return frames;
}

void BM_ScriptedMatchPumpedThroughTheHub(benchmark::State& state) {
  Corvane::NetMessage::CreateIDMap<Corvane::IClientMessage>();
  Tolvar::Log::Initialize(std::this_thread::get_id());
  const std::vector<std::string> frames = MatchFrames();
  int64_t handled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Before the engine: the hub's last calls reach it as the engine ends.
    Corvane::RecordingBattlePresentation shown;
    engine::EngineConfig config;
    config.clock = std::make_shared<engine::VirtualClock>();
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    engine->StepFrame(0.0f);
    auto hub =
        engine::GameObject::Create("ClientStateBehaviour")->AddComponent<Corvane::ClientStateBehaviour>();
    hub->Presentation().ShowAllThrough(shown);
    engine->StepFrame(0.05f);
    int32_t count = 0;
    hub->OnMessageReceived.Add(&count, [&count](const Corvane::NetMessage&) { ++count; });
    state.ResumeTiming();
    for (const std::string& text : frames) hub->Link().OnMessage(text);
    hub->EnableProcessNetMessages();
    while (hub->MainPhase() != Corvane::SharedConstants::MainStatePhase::GameOver ||
           hub->LastMessageReceived() < 54) {
      engine->StepFrame(0.5f);
    }
    handled += count;
    state.PauseTiming();
    hub->Link().Shutdown();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(handled);
}
BENCHMARK(BM_ScriptedMatchPumpedThroughTheHub)->Unit(benchmark::kMicrosecond);

}  // namespace
