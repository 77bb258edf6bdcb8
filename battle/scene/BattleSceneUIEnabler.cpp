/*
 * Hides and shows the battle interface by changing layers, colours and enabled flags, leaving the
 * objects active. SetVisible(false) walks the visibility roots, saves each object's look in
 * registries grouped by value and puts the hidden look in its place; SetVisible(true) writes the
 * saved values back and empties the registries. While a thing is registered, the layer and image
 * setters change its saved value, so the change appears when it is shown. Show brings back a
 * single subtree early. Apart from this, game start, mulligan end and game end switch lists of
 * objects on or off.
 */
#include "battle/scene/BattleSceneUIEnabler.h"

#include <algorithm>

#include "battle/scene/PhaseButton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioEventTrigger.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "tutorial/GameplayNue.h"

ENGINE_TYPE(Corvane::BattleSceneUIEnabler, engine::Behaviour);

namespace Corvane {
namespace {

// ShowGraphic also compares against this exact value to recognise a hidden look that has no saved
// colour.
constexpr engine::Color kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

// Identity, not liveness: two destroyed things are not the same thing.
template <class T>
bool Same(const engine::Ref<T>& a, const engine::Ref<T>& b) {
  return a.cell() == b.cell();
}

// The root and everything beneath it, inactive objects included, in
// hierarchy order.
void Collect(engine::Transform& root, std::vector<engine::Ref<engine::Transform>>& out) {
  out.emplace_back(&root);
  for (int32_t i = 0; i < root.childCount(); ++i) Collect(root.GetChild(i), out);
}

std::vector<engine::Ref<engine::Transform>> Tree(engine::Transform& root) {
  std::vector<engine::Ref<engine::Transform>> out;
  Collect(root, out);
  return out;
}

// The four UI graphic kinds, in the order hiding and showing visit them.
std::vector<engine::Ref<engine::Graphic>> Graphics(const engine::GameObject& g) {
  // A kind the object lacks leaves an empty reference in the list, which HideGraphic and
  // ShowGraphic skip.
  return {g.GetComponent<engine::Image>(), g.GetComponent<engine::RawImage>(), g.GetComponent<engine::Text>(),
          g.GetComponent<engine::UiMeshText>()};
}

void SetAudioTriggers(const engine::GameObject& g, bool on) {
  for (auto& trigger : g.GetComponents<engine::AudioEventTrigger>()) trigger->SetEnabled(on);
}

engine::Ref<engine::ParticleSystemRenderer> RendererOf(const engine::Ref<engine::ParticleSystem>& ps) {
  return ps ? ps->gameObject().GetComponent<engine::ParticleSystemRenderer>() : nullptr;
}

// Hands each thing still alive to `mutate` with the value it is filed under; things destroyed
// while hidden are passed over.
template <class Key, class Thing, class Mutator>
void ApplyRegistry(const BattleSceneUIEnabler::Registry<Key, Thing>& registry, Mutator mutate) {
  for (const auto& [key, things] : registry)
    for (const auto& thing : things)
      if (thing) mutate(*thing, key);
}

}  // namespace

// Files a thing under a value, taking it out of its earlier place first, so it has at most one
// saved value. A thing saved under layer 0 and registered again with 5 is then found under 5
// alone.
template <class Key, class Thing>
void BattleSceneUIEnabler::Register(Registry<Key, Thing>& registry, const engine::Ref<Thing>& thing,
                                    Key value) {
  Key ignored{};
  (void)TryUnregister(registry, thing, ignored);
  auto entry =
      std::find_if(registry.begin(), registry.end(), [&](const auto& e) { return e.first == value; });
  if (entry == registry.end()) {
    registry.push_back({value, {}});
    // push_back may move the storage, so the iterator is taken afresh from the new end.
    entry = registry.end() - 1;
  }
  entry->second.push_back(thing);
}

// Takes a thing out and hands back its saved value. When it is not registered, `value` becomes
// Key{}, for instance layer 0 or false, so callers that need another default must look at the
// result.
template <class Key, class Thing>
bool BattleSceneUIEnabler::TryUnregister(Registry<Key, Thing>& registry, const engine::Ref<Thing>& thing,
                                         Key& value) {
  for (auto& [key, things] : registry) {
    auto at = std::find_if(things.begin(), things.end(), [&](const auto& t) { return Same(t, thing); });
    if (at != things.end()) {
      things.erase(at);
      value = key;
      return true;
    }
  }
  value = Key{};
  return false;
}

template <class Key, class Thing>
bool BattleSceneUIEnabler::Contains(const Registry<Key, Thing>& registry, const engine::Ref<Thing>& thing) {
  for (const auto& entry : registry)
    for (const auto& t : entry.second)
      if (Same(t, thing)) return true;
  return false;
}

void BattleSceneUIEnabler::ClearRegistries() {
  BehaviourEnabledRegistry.clear();
  ParticleSystemEnabledRegistry.clear();
  ColorRegistry.clear();
  LayerRegistry.clear();
}

// Makes this the instance that SceneVisibility goes through. Both lists start switched off and
// wait for GameStarted and MulliganFinished.
void BattleSceneUIEnabler::Awake() {
  LiveRegistry() = engine::Ref<BattleSceneUIEnabler>(this);
  Visible() = true;
  ToggleItems(_TurnOnGameStart, false);
  ToggleItems(_TurnOnMulliganFinish, false);
}

void BattleSceneUIEnabler::OnDestroy() {
  // An enabler that woke later may have taken the place already; it must not be cleared by the
  // older one going away.
  if (LiveRegistry().raw() == this) LiveRegistry() = {};
}

bool BattleSceneUIEnabler::IsException(const engine::Transform& t) const {
  for (const auto& e : _VisibilityExceptions)
    if (e && (e.get() == &t || t.IsChildOf(*e))) return true;
  return false;
}

// Built anew on each call, so hiding and showing each work on the hierarchy and exceptions as they
// are at that moment.
std::vector<engine::Ref<engine::Transform>> BattleSceneUIEnabler::GetVisiblityTargets() const {
  std::vector<engine::Ref<engine::Transform>> targets;
  for (const auto& root : _VisibilityRoots) {
    if (!root) continue;
    for (auto& t : Tree(root->transform()))
      if (!IsException(*t)) targets.push_back(t);
  }
  return targets;
}

void BattleSceneUIEnabler::SetVisible(bool visible) {
  // A second hide would save the hidden look as the one to restore.
  if (!visible && !Visible()) return;
  Visible() = visible;
  if (visible) {
    ApplyRegistry(BehaviourEnabledRegistry, [](engine::Behaviour& b, bool on) { b.SetEnabled(on); });
    ApplyRegistry(ColorRegistry, [](engine::Graphic& g, engine::Color c) { g.SetColor(c); });
    ApplyRegistry(LayerRegistry, [](engine::GameObject& g, int32_t layer) { g.SetLayer(layer); });
    // The registry holds the particle system, but the saved flag belongs to its renderer, so the
    // renderer is looked up again here.
    for (const auto& [on, systems] : ParticleSystemEnabledRegistry)
      for (const auto& ps : systems)
        if (auto renderer = RendererOf(ps)) renderer->SetEnabled(on);
    // Emptied only after everything is written back; from here on the setters act on the live
    // objects again.
    ClearRegistries();
    for (const auto& target : GetVisiblityTargets()) {
      if (!target) continue;
      engine::GameObject& g = target->gameObject();
      // Catches objects still on the hidden layer after the restore, such as one that had no saved
      // layer; they go to layer 0.
      if (g.layer() == HiddenLayer) g.SetLayer(0);
      if (GameplayNue::InNueMode) SetAudioTriggers(g, true);
    }
    return;
  }
  ClearRegistries();
  for (const auto& target : GetVisiblityTargets())
    if (target) Hide(*target);
}

// The current colour and flag must be saved before they are overwritten, or showing would restore
// the transparent, disabled look.
void BattleSceneUIEnabler::HideGraphic(const engine::Ref<engine::Graphic>& graphic) {
  if (!graphic) return;
  Register(ColorRegistry, graphic, graphic->color());
  Register(BehaviourEnabledRegistry, engine::Ref<engine::Behaviour>(graphic), graphic->enabled());
  graphic->SetColor(kTransparent);
  graphic->SetEnabled(false);
}

// Restores what HideGraphic saved: a graphic that was red and disabled comes back red and
// disabled. Without saved values, a transparent graphic turns white, another keeps its colour, and
// both are enabled.
void BattleSceneUIEnabler::ShowGraphic(const engine::Ref<engine::Graphic>& graphic) {
  if (!graphic) return;
  engine::Color saved;
  if (TryUnregister(ColorRegistry, graphic, saved))
    graphic->SetColor(saved);
  else if (graphic->color() == kTransparent)
    graphic->SetColor(engine::Color::white());
  bool enabled = false;
  const bool found =
      TryUnregister(BehaviourEnabledRegistry, engine::Ref<engine::Behaviour>(graphic), enabled);
  graphic->SetEnabled(found ? enabled : true);
}

void BattleSceneUIEnabler::Hide(engine::Transform& target) {
  engine::GameObject& g = target.gameObject();
  Register(LayerRegistry, engine::Ref<engine::GameObject>(&g), g.layer());
  g.SetLayer(HiddenLayer);
  for (const auto& graphic : Graphics(g)) HideGraphic(graphic);
  auto ps = g.GetComponent<engine::ParticleSystem>();
  // Only the renderer is switched off; the particle system itself is left alone.
  if (auto renderer = RendererOf(ps)) {
    Register(ParticleSystemEnabledRegistry, ps, renderer->enabled());
    renderer->SetEnabled(false);
  }
  if (GameplayNue::InNueMode) SetAudioTriggers(g, false);
}

// Undoes Hide for one object and removes its saved values, so a later SetVisible(true) does not
// write them over changes made since. An object with no saved layer goes to layer 0.
void BattleSceneUIEnabler::ShowObject(engine::Transform& target) {
  engine::GameObject& g = target.gameObject();
  int32_t layer = 0;
  (void)TryUnregister(LayerRegistry, engine::Ref<engine::GameObject>(&g), layer);
  g.SetLayer(layer);
  for (const auto& graphic : Graphics(g)) ShowGraphic(graphic);
  auto ps = g.GetComponent<engine::ParticleSystem>();
  if (auto renderer = RendererOf(ps)) {
    bool on = false;
    const bool found = TryUnregister(ParticleSystemEnabledRegistry, ps, on);
    renderer->SetEnabled(found ? on : true);
  }
}

// Covers the whole subtree without consulting the exceptions, and leaves Visible() as it is.
void BattleSceneUIEnabler::Show(engine::Transform& target) {
  for (auto& t : Tree(target))
    if (t) ShowObject(*t);
}

// A hidden object stays on HiddenLayer and only its saved layer changes: with 0 saved, a call with
// 5 makes it appear on 5 once shown.
void BattleSceneUIEnabler::SetLayer(engine::Transform& target, int32_t layer) {
  engine::Ref<engine::GameObject> g(&target.gameObject());
  if (Contains(LayerRegistry, g))
    Register(LayerRegistry, g, layer);
  else
    g->SetLayer(layer);
}

void BattleSceneUIEnabler::SetLayers(engine::Transform& root, int32_t layer) {
  for (auto& t : Tree(root))
    if (t) SetLayer(*t, layer);
}

void BattleSceneUIEnabler::SetImageEnabled(const engine::Ref<engine::Graphic>& image, bool isEnabled) {
  if (!image) return;
  // Enabled flags are filed under Behaviour references, so the graphic is converted before it is
  // looked up.
  engine::Ref<engine::Behaviour> b(image);
  if (Contains(BehaviourEnabledRegistry, b))
    Register(BehaviourEnabledRegistry, b, isEnabled);
  else
    image->SetEnabled(isEnabled);
}

void BattleSceneUIEnabler::SetImageColor(const engine::Ref<engine::Graphic>& image, engine::Color colour) {
  if (!image) return;
  if (Contains(ColorRegistry, image))
    Register(ColorRegistry, image, colour);
  else
    image->SetColor(colour);
}

void BattleSceneUIEnabler::ToggleItems(const std::vector<engine::Ref<engine::GameObject>>& items,
                                       bool active) {
  for (const auto& item : items)
    if (item) item->SetActive(active);
}

void BattleSceneUIEnabler::GameStarted() {
  ToggleItems(_TurnOnGameStart, true);
  // Comes after the list is switched on, so the history stays off even when it is one of the
  // items. MulliganFinished keeps the same order.
  if (GameplayNue::InNueMode && _GameHistory) _GameHistory->SetActive(false);
}

void BattleSceneUIEnabler::MulliganFinished(PhaseButton* passButton) {
  ToggleItems(_TurnOnMulliganFinish, true);
  if (GameplayNue::InNueMode && _GameHistory) _GameHistory->SetActive(false);
  if (passButton) passButton->UpdatePassButton(std::nullopt);
}

// Active states are not kept in the registries, so SetVisible(true) does not bring these objects
// back.
void BattleSceneUIEnabler::GameEnded() { ToggleItems(_turnOffDuringOutro, false); }

namespace SceneVisibility {

// Without a live enabler nothing can be hidden through it, so the image is changed directly; an
// empty image is ignored either way.
void SetImageEnabled(const engine::Ref<engine::Graphic>& image, bool isEnabled) {
  if (const auto registry = BattleSceneUIEnabler::Instance())
    registry->SetImageEnabled(image, isEnabled);
  else if (image)
    image->SetEnabled(isEnabled);
}

void SetImageColor(const engine::Ref<engine::Graphic>& image, engine::Color colour) {
  if (const auto registry = BattleSceneUIEnabler::Instance())
    registry->SetImageColor(image, colour);
  else if (image)
    image->SetColor(colour);
}

}  // namespace SceneVisibility

}  // namespace Corvane
