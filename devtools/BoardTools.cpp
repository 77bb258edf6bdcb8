/*
 * Five scene components for trying out battle, card and store pieces by hand: sliders that tune a
 * card's spring, a reticle that picks a pawn, a particle switch, a loader for one store item and a
 * look-at test. Every Awake first calls KeepInDevelopmentBuild, and the two with set-up of their
 * own go on only when it returns true. The components share no state with each other, but
 * BoardClick makes its tuning the active CardTweaker.
 */
#include "devtools/BoardTools.h"

#include <fmt/format.h>

#include "battle/board/CreaturePawn.h"
#include "battle/board/SpringFollow.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterRigs.h"
#include "cards/view/CardTweaker.h"
#include "common/App.h"
#include "common/Log.h"
#include "devtools/DevelopmentOnly.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "platform/json/Json.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuLoader.h"

ENGINE_TYPE(Corvane::BoardClick, engine::Behaviour);
ENGINE_TYPE(Corvane::KillPawn, engine::Behaviour);
ENGINE_TYPE(Corvane::TestEmitter, engine::Behaviour);
ENGINE_TYPE(Corvane::TestSkuAssetLoader, engine::Behaviour);
ENGINE_TYPE(Corvane::TestLookIk, engine::Behaviour);

namespace Corvane {

// ---- card spring board ----

void BoardClick::Awake() {
  if (!KeepInDevelopmentBuild(*this)) return;
  // Builds a separate tuning from the active one for the sliders to write to. While it is absent,
  // Start launches nothing and Write does nothing.
  _tuning = std::make_shared<CardTweaker>(CardTweaker::Active());
}

void BoardClick::Start() {
  if (_tuning) StartCoroutine(SetSlidersWhenStarted());
}

// Waits until the app, if there is one, has started its children, and only then makes the tuning
// active, hands it to the sample card and connects the sliders.
engine::Routine BoardClick::SetSlidersWhenStarted() {
  if (Tolvar::App::Instance()) {
    engine::Routine started = Tolvar::App::IsDoneStartingChildren();
    co_await started;
  }
  CardTweaker::SetActive(_tuning);
  // The card receives a bare pointer, so _tuning has to stay alive for as long as the card may use
  // it.
  if (SampleCard) SampleCard->SetCardTweaker(_tuning.get());
  using Handler = void (BoardClick::*)(float);
  const std::pair<engine::Ref<engine::Slider>*, Handler> handlers[] = {
      {&JerkSlider, &BoardClick::OnJerkChanged},
      {&DampingSlider, &BoardClick::OnDampingChanged},
      {&StiffnessSlider, &BoardClick::OnStiffnessChanged},
      {&TiltRatioSlider, &BoardClick::OnTiltRatioChanged}};
  // Listeners are added before the first values are set, so that a change raised by SetValue
  // reaches the handlers and fills in the labels.
  for (const auto& [slider, handler] : handlers) {
    if (*slider) (*slider)->onValueChanged.AddListener(this, handler);
  }
  // The values are copied here before any slider moves, so a handler that writes to _tuning during
  // SetValue cannot alter one that is still to be set.
  const std::pair<engine::Ref<engine::Slider>*, float> sliders[] = {{&JerkSlider, _tuning->Jerk},
                                                                    {&DampingSlider, _tuning->Damping},
                                                                    {&StiffnessSlider, _tuning->Stiffness},
                                                                    {&TiltRatioSlider, _tuning->TiltRatio}};
  for (const auto& [slider, value] : sliders) {
    if (*slider) (*slider)->SetValue(value);
  }
}

void BoardClick::MoveSampleCard(const engine::PointerEventData& eventData) {
  if (!SampleCard || !eventData.pointerCurrentRaycast.gameObject) return;
  // The target keeps the hit point's x and y and lowers z by 0.25: a hit at (1, 2, 0) sends the
  // card to (1, 2, -0.25).
  const engine::Vector3 target =
      eventData.pointerCurrentRaycast.worldPosition - engine::Vector3{0.0f, 0.0f, 0.25f};
  SampleCard->MoveTo(target, engine::Quaternion::identity(), false, false, nullptr);
}

void BoardClick::OnPointerClick(engine::PointerEventData& eventData) { MoveSampleCard(eventData); }
void BoardClick::OnDrag(engine::PointerEventData& eventData) { MoveSampleCard(eventData); }

// The common body of the four slider handlers, with the member pointer choosing the field.
// OnJerkChanged(0.5) stores 0.5 in Jerk and shows "Init Jerk: 0.5"; the value is stored even when
// there is no text to show it.
void BoardClick::Write(float CardTweaker::*field, const engine::Ref<engine::Text>& text, const char* label,
                       float value) {
  if (!_tuning) return;
  _tuning.get()->*field = value;
  if (text) text->SetText(fmt::format("{}{}", label, value));
}

void BoardClick::OnJerkChanged(float value) { Write(&CardTweaker::Jerk, JerkText, "Init Jerk: ", value); }
void BoardClick::OnDampingChanged(float value) {
  Write(&CardTweaker::Damping, DampingText, "Init Damping: ", value);
}
void BoardClick::OnStiffnessChanged(float value) {
  Write(&CardTweaker::Stiffness, StiffnessText, "Init Stiffness: ", value);
}
void BoardClick::OnTiltRatioChanged(float value) {
  Write(&CardTweaker::TiltRatio, TiltRatioText, "Init TiltRatio: ", value);
}

// ---- pawn-picking reticle ----

void KillPawn::Awake() { (void)KeepInDevelopmentBuild(*this); }

// Looks up the main camera on first use and keeps it, looking again whenever the reference is
// empty. The result can still be null, so callers test it.
engine::Camera* KillPawn::Cam() {
  if (!_camera) _camera = engine::Camera::main();
  return _camera.get();
}

void KillPawn::OnBeginDrag(engine::PointerEventData&) {
  if (Reticle) Reticle->SetActive(true);
}

void KillPawn::OnDrag(engine::PointerEventData& eventData) {
  engine::Camera* camera = Cam();
  if (!Reticle || !camera) return;
  const float depth = camera->transform().position().z + DepthOffset;
  Reticle->transform().SetPosition(
      camera->ScreenToWorldPoint(engine::Vector3{eventData.position.x, eventData.position.y, depth}));
}

void KillPawn::OnEndDrag(engine::PointerEventData& eventData) {
  if (Reticle) Reticle->SetActive(false);
  // The earlier pick is dropped before any of the early returns, so a drag that ends over nothing,
  // or without a camera, leaves no pawn picked.
  _picked = {};
  engine::Camera* camera = Cam();
  if (!camera) return;
  engine::RaycastHit hit;
  const engine::Ray ray =
      camera->ScreenPointToRay(engine::Vector3{eventData.position.x, eventData.position.y, 0.0f});
  if (!engine::Physics::Raycast(ray, hit, kPickDistance) || !hit.transform()) return;
  // Only the object that was hit is asked for a pawn, not its parents.
  _picked = hit.transform()->gameObject().GetComponent<CreaturePawn>();
}

// ---- particle toggle ----

void TestEmitter::Awake() { (void)KeepInDevelopmentBuild(*this); }

// Acts on changes of On, not on its state, so Play or Stop is called once per switch instead of
// every frame.
void TestEmitter::Update() {
  if (On == _wasOn) return;
  // Recorded before the test for Particles, so a switch made while none is set is used up and not
  // replayed later.
  _wasOn = On;
  if (!Particles) return;
  if (On) {
    Particles->Play();
  } else {
    Particles->Stop();
  }
}

// ---- store-item loader ----

void TestSkuAssetLoader::Awake() { (void)KeepInDevelopmentBuild(*this); }

// Reads the descriptor from AssetString, requests its display under this transform, waits for it,
// pauses and then plays the display's entry. Each step needs the one before, so a failure logs its
// reason and ends the routine.
engine::Routine TestSkuAssetLoader::Load() {
  constexpr const char* kTag = "TestSkuAssetLoader";
  SkuDescriptor sku;
  std::string error;
  if (!platform::json::TryRead(AssetString, sku, &error)) {
    Tolvar::Log::Error(kTag, "the asset string is not an item descriptor: " + error);
    co_return;
  }
  // Declared outside the try block because it is awaited after it. Only std::runtime_error is
  // caught; other exceptions leave the routine.
  std::shared_ptr<AssetLoader::Request<SkuAsset>> request;
  try {
    request = SkuLoader::InstantiateSkuItem(sku, engine::Ref<engine::Transform>(&transform()),
                                            SkuSpecification::SkuContext::Base);
  } catch (const std::runtime_error& e) {
    Tolvar::Log::Error(kTag, std::string("cannot load the item's display: ") + e.what());
    co_return;
  }
  co_await request;
  engine::Ref<SkuAsset> asset = request->Result();
  if (!asset) {
    Tolvar::Log::Error(kTag, "the item's display '" + sku.UiAsset + "' did not load");
    co_return;
  }
  co_await engine::Seconds{kPauseBeforeEntry};
  // The display may be destroyed during the pause, so the reference is tested again before it is
  // used.
  if (!asset) co_return;
  engine::Routine entry = asset->OnAddToInventory(Cam, {});
  co_await entry;
}

// ---- look-at test ----

void TestLookIk::Awake() {
  if (!KeepInDevelopmentBuild(*this)) return;
  // A character set beforehand takes precedence over one found among the parents. With neither, no
  // target is registered, though Update still sets the targets' levels.
  if (!HeroCharacter) HeroCharacter = gameObject().GetComponentInParent<CharacterBehaviour>();
  if (!HeroCharacter) return;
  for (const engine::Ref<engine::Component>& target : LookAtTargets) {
    if (target) HeroCharacter->AddPointOfInterest(target);
  }
}

// Sets every level again on each update while Active, so a new CurrentTarget takes effect at the
// next one. Clearing Active leaves the levels as they were last set.
void TestLookIk::Update() {
  if (!Active) return;
  for (size_t i = 0; i < LookAtTargets.size(); ++i) {
    // The cast gives null for an empty entry and for a component that is no point of interest;
    // both are skipped.
    auto* point = dynamic_cast<IPointOfInterest*>(LookAtTargets[i].get());
    // std::cmp_equal compares integers of different signedness by value, so a negative
    // CurrentTarget matches no entry and all points get 1. With a CurrentTarget of 1 and three
    // targets, the levels are 1, 2 and 1.
    if (point) point->SetLevel(std::cmp_equal(i, CurrentTarget) ? 2.0f : 1.0f);
  }
}

}  // namespace Corvane
