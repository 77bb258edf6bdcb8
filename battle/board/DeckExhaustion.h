#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace Corvane {

class DeckInspect;
class VezovavaraBannerRefs;

// Both sides' draw piles on the board: the pile shrinks with the deck, a
// warning effect shows while few cards remain, the banner warns as the deck
// runs low or empty, and the deck-out defeat plays its ending effect.
// Main thread only.
class DeckExhaustion : public engine::Behaviour {
 public:
  enum class ExhaustionEffectType : int32_t { None = 0, Warning = 1 };

  static constexpr const char* PLAYER_LOW_CARD_WARNING = "playerXCardsLeft";
  static constexpr const char* PLAYER_FINAL_TURN_WARNING = "playerDeckEmpty";
  static constexpr const char* PLAYER_FINAL_TURN_DURING_OPP_TURN = "playerDeckEmpty";
  static constexpr const char* PLAYER_MILL_DEFEAT = "PlayerMillDefeat";
  static constexpr const char* OPP_LOW_CARD_WARNING = "enemyXCardsLeft";
  static constexpr const char* OPP_FINAL_TURN_WARNING = "enemyDeckEmpty";
  static constexpr const char* OPP_FINAL_TURN_DURING_PLAYER_TURN = "enemyDeckEmpty";
  static constexpr const char* OPP_MILL_DEFEAT = "OpponentMillDefeat";
  static constexpr const char* kLowCardSound = "CombatShared_DeckOut_LowCardWarning";

  std::shared_ptr<DynamicRef<VezovavaraBannerRefs>> ArenaMessageManager =
      DynamicRef<>::SearchByType<VezovavaraBannerRefs>();
  // The sides' deck tooltips.
  engine::Ref<DeckInspect> _localDeckTooltip, _opponentDeckTooltip;
  engine::Ref<engine::GameObject> _playerDeckWarningVFX, _opponentDeckWarningVFX;
  engine::Ref<engine::GameObject> _playerDeckEndingVFX, _opponentDeckEndingVFX;
  engine::Color _defaultDeckColor{1, 1, 1, 1};
  engine::Color _warningDeckColor{1, 0.3f, 0.3f, 1};
  engine::Ref<engine::Material> _playerDeckMaterial, _opponentDeckMaterial;
  std::vector<engine::Ref<engine::MeshRenderer>> _playerDeckObjects, _opponentDeckObjects;

  // A count below zero is taken as zero, with a warning.
  void OnPlayerDeckUpdated(int32_t count, int32_t prevCount, bool isLocalPlayer, bool isLocalPlayersTurn);
  void SetDeckEffect(bool forLocalPlayer, ExhaustionEffectType effect);
  engine::Routine SetDeckState(bool forLocalPlayer, ExhaustionEffectType effect);
  void DisplayMessage(const std::string& message);
  void DisplayMessage(const std::string& message, const std::vector<std::string>& args);
  void DisplayExhaustionMessage(bool playerWon);
  void PlayEndingEffect(bool forLocalPlayer);

  engine::Ref<engine::Material> DeckMaterialInstance(bool forLocalPlayer) const {
    return forLocalPlayer ? _playerDeckMaterialInstance : _opponentDeckMaterialInstance;
  }

 protected:
  void Start() override;

 private:
  engine::Routine StartUp();

  engine::RoutineHandle _playerDeckColorRoutine, _opponentDeckColorRoutine;
  engine::Ref<engine::Material> _playerDeckMaterialInstance, _opponentDeckMaterialInstance;
};

}  // namespace Corvane
