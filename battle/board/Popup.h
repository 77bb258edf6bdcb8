#pragma once

#include <memory>
#include <string>

#include "battle/board/VFXPopup.h"
#include "common/BattleEnums.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class MeshRenderer;
class MeshText;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Corvane {

// Tuning of the value popups.
struct PopupPreferences {
  float HealthPopUpZOffsetOpponent = 0.0f;
  // Popup templates: 3D ones for pawns and cards, UI ones for players.
  engine::Ref<engine::GameObject> DamagePopup, HealPopup, DamagePopupPlayer, HealPopupPlayer;
  // Player popup offset along the text's right, up and forward axes.
  engine::Vector3 PopUpOffsetPlayer;
  float PopupVertOffset = 1.5f;
  float PopupShowTime = 2.0f;  // seconds
  float PopupFadeTime = 1.0f;  // seconds
  engine::Ref<engine::ParticleSystem> HealthDown, HealthUp, PowerDown, PowerUp;
  float ScaleMultiplierOnFontForCombat = 1.0f;

  // The preferences in force; defaults until content installs its own.
  static const PopupPreferences& Active();
  static void SetActive(std::shared_ptr<const PopupPreferences> prefs);
};

// One displayed stat: its value text (3D or UI), its stat renderer, and the
// popup and effect its last change made.
struct DeltaVFXChange {
  DeltaVFXChange(engine::Ref<engine::MeshText> text, engine::Ref<engine::MeshRenderer> renderer,
                 bool isPower);
  DeltaVFXChange(engine::Ref<engine::Text> text, engine::Ref<engine::MeshRenderer> renderer, bool isPower);

  engine::RoutineHandle VfxCoroutine;
  engine::Ref<engine::ParticleSystem> ParticleSystem;
  engine::Ref<engine::MeshRenderer> MeshRenderer;
  engine::Ref<engine::MeshText> TextMesh;
  engine::Ref<engine::Text> TextUI;
  engine::Ref<VFXPopup> PopUp;
  bool IsPower = false;
};

class CreaturePawn;

// Shows a stat change: writes the new value into the stat's text and floats
// the signed difference ("+2", "-3") beside it, which holds, fades and goes.
// A new change of the same stat replaces its popup; popups never stack.
// Main thread only; the fade runs on the scaled game clock.
class Popup : public engine::Behaviour {
 public:
  // What the popup shows the value of: a player's health is placed and
  // styled apart from a card's or pawn's stats.
  enum class PopupType { Card, Pawn, ClientPlayer };

  SharedConstants::PlayerType PlayerType = SharedConstants::PlayerType::Friendly;
  PopupType TypePopup = PopupType::Pawn;
  bool ScaleForCombat = false;

  // The new value is written also when the popups are off; a change while
  // the battle scene is hidden is dropped whole (the text keeps its value).
  // With a pawn, the popup is registered for the pawn's death hand-over
  // while it shows.
  void ChangeValue(int32_t diff, int32_t currentValue, const std::shared_ptr<DeltaVFXChange>& vfx,
                   bool showPopups, const engine::Ref<CreaturePawn>& pawnToUnparentOnDeath = {});
  void ChangeTextMaterial(int32_t currentValue, int32_t baseMaxValue, DeltaVFXChange& vfx, bool isHealth,
                          int32_t maxValue);
  virtual void Uninitialize(DeltaVFXChange& valueChangeVfx) { CleanupLastVfx(valueChangeVfx, true); }
  void CleanupLastVfx(DeltaVFXChange& valueChangeVfx, bool immediate);

  // The popup text of a change: "+2" for a gain, "-3" for a loss.
  static std::string DeltaText(int32_t diff);

 private:
  engine::Routine FadeOutPopup(std::shared_ptr<DeltaVFXChange> vfx, engine::Ref<CreaturePawn> pawn);
  void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect, engine::Transform& parent,
                  DeltaVFXChange& vfx);
};

class HealthPopup final : public Popup {};
class PowerPopup final : public Popup {};

}  // namespace Corvane
