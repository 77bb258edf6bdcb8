#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/BattleSceneVisibility.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Graphic;
class ParticleSystem;
class Transform;
class Image;
}  // namespace engine

namespace Corvane {

class PhaseButton;

// The battle scene's visibility registry: hides everything under its
// visibility roots without deactivating anything, and shows it again exactly
// as it was.
//
// Hiding moves each target to HiddenLayer, makes its UI graphics transparent
// and disabled and switches its particle renderers off, keeping the previous
// values in four registries. While hidden, SetLayer / SetImageColor /
// SetImageEnabled on a registered thing store the wanted value instead of
// applying it, so the show writes the latest request.
//
// Rules:
// - A thing stands in at most one list per registry (Register unregisters
//   first); registries keep insertion order, so the first list holding a
//   thing wins.
// - SetVisible(false) while already hidden does nothing: a second hide would
//   save the hidden look as the one to restore.
// - Exceptions (and everything beneath them) keep their look through hide
//   and show.
// - Instance() is the live registry; Visible() the global flag that views and
//   sound posts test (BattleSceneVisibility, which holds both). Main thread
//   only.
class BattleSceneUIEnabler : public engine::Behaviour, public BattleSceneVisibility {
 public:
  static constexpr int32_t HiddenLayer = 21;

  static engine::Ref<BattleSceneUIEnabler> Instance() { return LiveRegistry().as<BattleSceneUIEnabler>(); }

  // A registry: value -> things holding (or to receive) it, in insertion
  // order. Emptied lists stay until the registry is cleared.
  template <class Key, class Thing>
  using Registry = std::vector<std::pair<Key, std::vector<engine::Ref<Thing>>>>;

  // ---- scene data ----
  engine::Ref<engine::GameObject> _GameHistory;
  std::vector<engine::Ref<engine::GameObject>> _turnOffDuringOutro;
  std::vector<engine::Ref<engine::GameObject>> _TurnOnGameStart;
  std::vector<engine::Ref<engine::GameObject>> _TurnOnMulliganFinish;
  std::vector<engine::Ref<engine::GameObject>> _VisibilityRoots;
  std::vector<engine::Ref<engine::Transform>> _VisibilityExceptions;

  Registry<int32_t, engine::GameObject> LayerRegistry;
  Registry<engine::Color, engine::Graphic> ColorRegistry;
  Registry<bool, engine::Behaviour> BehaviourEnabledRegistry;
  Registry<bool, engine::ParticleSystem> ParticleSystemEnabledRegistry;

  // ---- registry operations ----
  template <class Key, class Thing>
  static void Register(Registry<Key, Thing>& registry, const engine::Ref<Thing>& thing, Key value);
  template <class Key, class Thing>
  static bool TryUnregister(Registry<Key, Thing>& registry, const engine::Ref<Thing>& thing, Key& value);
  template <class Key, class Thing>
  static bool Contains(const Registry<Key, Thing>& registry, const engine::Ref<Thing>& thing);
  void ClearRegistries();

  // ---- scene operations ----
  void SetVisible(bool visible);
  void Hide(engine::Transform& target);
  void Show(engine::Transform& target);
  void ShowObject(engine::Transform& target);
  void SetLayer(engine::Transform& target, int32_t layer);
  void SetLayers(engine::Transform& root, int32_t layer);
  void SetImageEnabled(const engine::Ref<engine::Graphic>& image, bool isEnabled);
  void SetImageColor(const engine::Ref<engine::Graphic>& image, engine::Color colour);
  std::vector<engine::Ref<engine::Transform>> GetVisiblityTargets() const;
  static void ToggleItems(const std::vector<engine::Ref<engine::GameObject>>& items, bool active);

  // ---- game phase hooks ----
  void GameStarted();
  void MulliganFinished(PhaseButton* passButton);
  void GameEnded();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void HideGraphic(const engine::Ref<engine::Graphic>& graphic);
  void ShowGraphic(const engine::Ref<engine::Graphic>& graphic);
  bool IsException(const engine::Transform& t) const;

  BOOST_DESCRIBE_CLASS(BattleSceneUIEnabler, (engine::Behaviour),
                       (_GameHistory, _turnOffDuringOutro, _TurnOnGameStart, _TurnOnMulliganFinish,
                        _VisibilityRoots, _VisibilityExceptions),
                       (), ())
};

// The visibility-aware setters of the application shell: through the live
// registry when there is one, plain engine calls otherwise.
namespace SceneVisibility {
void SetImageEnabled(const engine::Ref<engine::Graphic>& image, bool isEnabled);
void SetImageColor(const engine::Ref<engine::Graphic>& image, engine::Color colour);
}  // namespace SceneVisibility

}  // namespace Corvane
