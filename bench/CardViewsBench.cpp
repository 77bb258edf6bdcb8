// What a player waits for when cards are drawn: a 30-card hand loaded into
// slots and drawn from cold (template request, plain face, texts, frame,
// colour and rarity blocks), a 14-pawn board coloured, and a 200-card lazy
// list laid out again every frame while it scrolls. The baseline is the
// same number of empty frames of the same engine, the least any of them
// costs. Counters: cards (or pawns) per second and frames.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cards/view/CardLoader.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/ICardContext.h"
#include "cards/view/LoadingLayout.h"
#include "cards/view/PawnDesignProperties.h"
#include "common/CardColors.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Bench {
// A list entry that builds a face for its card in one frame.
class BenchItem : public engine::Behaviour, public ILoadingLayoutItem {
 public:
  int loads = 0;
  void Preload() override {}
  void LoadCanceled() override {}
  engine::Routine Load() override {
    ++loads;
    co_await engine::NextFrame();
  }
  engine::Routine Unload() override { co_return; }
};
}  // namespace Corvane::Bench
ENGINE_TYPE(Corvane::Bench::BenchItem, engine::Behaviour);

namespace {

namespace cvt = Corvane::Test;
using namespace Corvane;

void BM_Hand30FromCold(benchmark::State& state) {
  int frames = 0;
  CardDesignProperties::rarityPreferences().cardSets = {
      {GameConstants::CardSet::Base, {{GameConstants::Rarity::Common, {1, 0}}}}};
  for (auto _ : state) {
    cvt::CardViewWorld world;
    cvt::FakeCardPools pools;
    pools.makeView = [] { return engine::Ref<CardDetail>(cvt::MakeFace<CreatureCard>("Vanilla")); };
    std::vector<engine::Ref<CardLoader>> slots;
    for (int i = 0; i < 30; ++i) {
      cvt::CardSpec spec;
      spec.id = "card-" + std::to_string(i);
      spec.color = static_cast<SharedConstants::Color>(1 << (i % 5));
      spec.subTypes = {"Elf"};
      pools.templates[spec.id] = cvt::MakeCardTemplate(spec);
      auto slot = engine::GameObject::Create("Slot")->AddComponent<CardLoader>();
      slot->Load(std::make_shared<OwnedCardContext>(spec.id, i % 3 ? "" : "Foil"), nullptr);
      slots.push_back(slot);
    }
    frames = 0;
    for (bool loading = true; loading && frames < 100; ++frames) {
      world.Frame();
      loading = false;
      for (const auto& s : slots) loading = loading || s->Loading();
    }
    for (const auto& s : slots) {
      if (!s->Art() || !s->Art()->Initialized()) state.SkipWithError("a card of the hand did not draw");
    }
  }
  state.counters["frames"] = frames;
  state.counters["cards_per_s"] = benchmark::Counter(30, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Hand30FromCold)->Unit(benchmark::kMillisecond);

void BM_Board14Pawns(benchmark::State& state) {
  cvt::CardViewWorld world;
  std::vector<std::vector<engine::Ref<engine::MeshRenderer>>> pawns;
  std::vector<engine::Ref<AgentProxy>> proxies;
  for (int i = 0; i < 14; ++i) {
    auto g = engine::GameObject::Create("Pawn");
    auto frame = cvt::Renderer(*g, "Pawn_Creature_Frame");
    frame->gameObject().AddComponent<PawnFrameMeshIdentifier>();
    pawns.push_back({frame, cvt::Renderer(*g, "Body"), cvt::Renderer(*g, "Portrait")});
    auto proxy = g->AddComponent<AgentProxy>();
    proxy->Color = static_cast<SharedConstants::Color>(1 << (i % 5) | 16);
    proxy->Foil = i % 2;
    proxies.push_back(proxy);
  }
  for (auto _ : state) {
    for (int i = 0; i < 14; ++i) {
      PawnDesignProperties::UpdatePawnAppearance(CardDesignProperties::PawnType::Creature, pawns[i],
                                                 *proxies[i]);
    }
    world.Frame();
  }
  state.counters["pawns_per_s"] = benchmark::Counter(14, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Board14Pawns)->Unit(benchmark::kMicrosecond);

// 200 rows of 20 under a load rectangle 400 high; each frame the list moves
// by 7 units and is laid out again.
void BM_LazyList200Scrolling(benchmark::State& state) {
  cvt::CardViewWorld world;
  auto root = engine::GameObject::Create("Root");
  auto rect = [&](engine::GameObject& parent, float h) {
    auto g = engine::GameObject::Create("Rect");
    g->transform().SetParent(&parent.transform(), false);
    auto r = g->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({100, h});
    return r;
  };
  auto loadRect = rect(*root, 400);
  auto content = rect(*root, 100);
  for (int i = 0; i < 200; ++i) {
    auto row = rect(content->gameObject(), 20);
    row->SetAnchoredPosition({0, -20.0f * i});
    row->gameObject().AddComponent<Corvane::Bench::BenchItem>();
  }
  auto layout = content->gameObject().AddComponent<LoadingLayout>();
  layout->_loadRect = loadRect;
  layout->SetEnabled(false);
  layout->SetEnabled(true);
  world.Frame();
  float y = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    y += 7.0f;
    if (y > 3600.0f) y = 0;
    content->SetAnchoredPosition({0, y});
    layout->RefreshItem();
    world.Frame();
    ++frames;
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LazyList200Scrolling)->Unit(benchmark::kMicrosecond);

void BM_Baseline_EmptyFrame(benchmark::State& state) {
  cvt::CardViewWorld world;
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_Baseline_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
