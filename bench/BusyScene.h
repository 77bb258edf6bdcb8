/*
 * Build fills the scene once from five counts, and after that the load comes from the components
 * it leaves behind, with no further call needed. Conductor and Relayout drive other objects
 * through references that Build hands them, while Ticker works on its own fields alone. The
 * animation side is tied together by text: the JSON in kPawnController names PawnView, its members
 * and the trigger that Conductor hashes. A change to one of those names has to be made on both
 * sides.
 */
#pragma once

// The busy battle-like scene of the frame benchmarks: objects with renderers,
// animators that are always blending, particle systems, a canvas whose layout
// is rebuilt every frame and many behaviours with an Update. Include it in one
// unit per benchmark executable (it registers a component type).
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace bench_scene {

using namespace engine;

// Game logic stand-in: a little arithmetic on its own state.
class Ticker : public Behaviour {
 public:
  float phase = 0.0f;
  int64_t ticks = 0;
  void Update() override {
    ++ticks;
    phase += 0.01f;
    // Wraps just past 1, about every hundred ticks, so phase stays between 0 and 1 however long
    // the run is.
    if (phase > 1.0f) phase -= 1.0f;
  }
};

// What the animators' clips animate and their events call.
class PawnView : public Behaviour {
 public:
  float glow = 0.0f;
  float lift = 0.0f;
  int32_t swings = 0;
  void Swing() { ++swings; }
  // The clips' curves look up glow and lift, and the Idle clip's event looks up Swing, by the
  // names described here. swings is left out because only Swing touches it.
  BOOST_DESCRIBE_CLASS(PawnView, (Behaviour), (glow, lift, Swing), (), ())
};

}  // namespace bench_scene

// Stands outside bench_scene, which is closed above and opened again below. The other behaviours
// here are added by their C++ type and named in no JSON.
ENGINE_TYPE(bench_scene::PawnView, engine::Behaviour);

namespace bench_scene {

// Keeps every animator blending: the trigger is set each frame, so each
// transition is followed at once by the next.
class Conductor : public Behaviour {
 public:
  std::vector<Ref<Animator>> animators;
  // Hashed once for each Conductor, so Update passes a number and no string. The text must match
  // the parameter in kPawnController.
  int32_t flip = Animator::StringToHash("Flip");
  void Update() override {
    for (const auto& a : animators)
      if (a) a->SetTrigger(flip);
  }
};

// Changes a label and a size each frame, so the whole column is laid out again.
class Relayout : public Behaviour {
 public:
  Ref<RectTransform> root;
  Ref<TextGraphic> label;
  Ref<LayoutElement> spacer;
  int32_t frame = 0;
  void Update() override {
    ++frame;
    if (label) label->SetText("Turn " + std::to_string(frame));
    // Cycles through 10 to 16 (frame 6 gives 16, frame 7 gives 10), so the height differs from the
    // previous frame's each time.
    if (spacer) spacer->SetPreferredHeight(static_cast<float>(10 + frame % 7));
    // Asked for explicitly, so a column too small to have a label or a spacer is still marked each
    // frame.
    if (root) LayoutRebuilder::MarkLayoutForRebuild(*root);
  }
};

// Both clips drive both glow and lift, so a blend in either direction has two values to mix for
// each. The two states lead only to each other, on the same trigger.
constexpr const char* kPawnController = R"({
  "parameters": [{"name": "Flip", "type": "Trigger"}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "curves": [{"type": "PawnView", "property": "glow", "linear": true,
                 "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]},
                {"type": "PawnView", "property": "lift", "keys": [{"time": 0, "value": 0}]}],
     "events": [{"time": 0.5, "function": "Swing"}]},
    {"name": "Excited", "length": 0.75, "loop": true,
     "curves": [{"type": "PawnView", "property": "glow", "keys": [{"time": 0, "value": 2}]},
                {"type": "PawnView", "property": "lift", "linear": true,
                 "keys": [{"time": 0, "value": 0}, {"time": 0.75, "value": 0.5}]}]}],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Idle", "clip": "Idle",
     "transitions": [{"to": "Excited", "duration": 0.4, "conditions": [{"parameter": "Flip", "mode": "If"}]}]},
    {"name": "Excited", "clip": "Excited",
     "transitions": [{"to": "Idle", "duration": 0.4, "conditions": [{"parameter": "Flip", "mode": "If"}]}]}]}]
})";

// A count of zero leaves its group out; the camera, the mesh and the materials are made
// regardless.
struct Scene {
  int32_t renderers, animators, particles, uiElements, updaters;
};

inline void Build(const Scene& s) {
  auto shader = Shader::Create("Bench/Card", {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                              {"_Glow", ShaderPropertyType::Float, {}}});
  std::vector<Ref<Material>> materials;
  for (int i = 0; i < 20; ++i) materials.push_back(Material::Create(shader));
  auto mesh = Mesh::Create("Quad");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});

  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();

  for (int i = 0; i < s.renderers; ++i) {
    auto g = GameObject::Create("Card " + std::to_string(i));
    // Rows of twenty: card 45 stands at x 5, y 2.
    g->transform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    g->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto r = g->AddComponent<MeshRenderer>();
    // Materials go round with the same period as the columns, so cards with neighbouring sorting
    // orders never share one.
    r->SetSharedMaterial(materials[static_cast<std::size_t>(i) % materials.size()]);
    r->SetSortingOrder(i);
    // Four divides twenty, so the cards that share a material either all carry a block or none
    // does.
    if (i % 4 == 0) {
      MaterialPropertyBlock block;
      block.SetFloat("_Glow", 0.5f);
      r->SetPropertyBlock(block);
    }
  }

  if (s.animators > 0) {
    auto controller = RuntimeAnimatorController::Parse(kPawnController, "Pawn");
    auto conductor = GameObject::Create("Conductor")->AddComponent<Conductor>();
    for (int i = 0; i < s.animators; ++i) {
      auto g = GameObject::Create("Pawn " + std::to_string(i));
      g->AddComponent<PawnView>();
      auto a = g->AddComponent<Animator>();
      a->SetRuntimeAnimatorController(controller);
      a->speed = 1.0f + 0.01f * static_cast<float>(i);  // out of step with each other
      conductor->animators.push_back(a);
    }
  }

  for (int i = 0; i < s.particles; ++i) {
    auto g = GameObject::Create("Effect " + std::to_string(i));
    auto p = g->AddComponent<ParticleSystem>();
    p->main().startLifetime = 1.5f;
    p->main().maxParticles = 200;
    // 40 a second living 1.5 s makes about 60 live particles per effect, well under the cap of
    // 200.
    p->emission().rateOverTime = 40.0f;
    p->Play();
  }

  if (s.uiElements > 0) {
    auto canvasObject = GameObject::Create("HUD");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto rect = [](Transform& parent, const std::string& name, Vector2 size) {
      auto g = GameObject::Create(name);
      g->transform().SetParent(&parent, false);
      auto r = g->AddComponent<RectTransform>();
      r->SetSizeDelta(size);
      return r;
    };
    auto column = rect(canvasObject->transform(), "Column", {600, 10});
    auto group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(2);
    group->SetChildForceExpandHeight(false);
    column->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto relayout = canvasObject->AddComponent<Relayout>();
    relayout->root = column;
    // The column is the first element counted; the canvas is not. A full row adds ten, itself and
    // nine cells, so 25 elements give two full rows and a third with three cells.
    int made = 1;
    for (int row = 0; made < s.uiElements; ++row) {
      auto line = rect(column->transform(), "Row " + std::to_string(row), {600, 30});
      ++made;
      auto h = line->gameObject().AddComponent<HorizontalLayoutGroup>();
      h->SetSpacing(4);
      h->SetChildForceExpandWidth(false);
      for (int k = 0; k < 9 && made < s.uiElements; ++k, ++made) {
        auto cell = rect(line->transform(), "Cell", {60, 30});
        // Cells 0, 3 and 6 of a row are texts. The first text and the first plain cell become the
        // ones Relayout changes, so a count of 3 has a label but no spacer.
        if (k % 3 == 0) {
          auto text = cell->gameObject().AddComponent<UiMeshText>();
          text->SetFontSize(16);
          text->SetText("Card " + std::to_string(row * 9 + k));
          if (!relayout->label) relayout->label = text;
        } else {
          auto e = cell->gameObject().AddComponent<LayoutElement>();
          e->SetPreferredWidth(static_cast<float>(40 + k * 5));
          e->SetPreferredHeight(24);
          if (!relayout->spacer) relayout->spacer = e;
        }
      }
    }
  }

  for (int i = 0; i < s.updaters; ++i) {
    // Static so that five tickers in a row share one object: 7 updaters make one object with five
    // and one with two. Since i starts at 0, a second Build begins with a new object and not the
    // last one's.
    static Ref<GameObject> holder;
    if (i % 5 == 0) holder = GameObject::Create("Logic " + std::to_string(i / 5));
    holder->AddComponent<Ticker>();
  }
}

}  // namespace bench_scene
