// Main-thread time of one forced layout rebuild over vertical groups nested
// `depth` levels deep. The innermost element changes its height before each
// rebuild, so every level is resized and every rectangle placed again; each
// level also holds a fixed row beside the nested group. Depth 1 is the
// baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/SilentLog.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

Ref<RectTransform> Rect(Transform& parent, const std::string& name, Vector2 size) {
  auto g = GameObject::Create(name);
  g->transform().SetParent(&parent, false);
  auto r = g->AddComponent<RectTransform>();
  r->SetSizeDelta(size);
  return r;
}

void ForcedRebuild(benchmark::State& state) {
  Debug::SetLogHandler(std::make_shared<bench::SilentLog>());
  const auto depth = static_cast<int32_t>(state.range(0));
  {
    EngineConfig config;
    config.clock = std::make_shared<VirtualClock>();
    Engine e(std::move(config));
    auto canvasObject = GameObject::Create("HUD");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    Ref<RectTransform> root = Rect(canvasObject->transform(), "Level 0", {400, 10});
    Ref<RectTransform> level = root;
    Ref<LayoutElement> innermost;
    for (int32_t d = 0; d < depth; ++d) {
      auto group = level->gameObject().AddComponent<VerticalLayoutGroup>();
      group->SetPadding({1, 1, 1, 1});
      group->SetSpacing(2);
      group->SetChildForceExpandHeight(false);
      auto row = Rect(level->transform(), "Row", {10, 10});
      row->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(12);
      level = Rect(level->transform(), "Level " + std::to_string(d + 1), {10, 10});
    }
    innermost = level->gameObject().AddComponent<LayoutElement>();
    root->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    int32_t flip = 0;
    for (auto _ : state) {
      innermost->SetPreferredHeight(static_cast<float>(20 + (++flip % 2)));
      LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    }
    benchmark::DoNotOptimize(root->rect());
  }
  Debug::SetLogHandler(nullptr);
}

}  // namespace

BENCHMARK(ForcedRebuild)
    ->ArgName("depth")
    ->Arg(1)
    ->Arg(25)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
