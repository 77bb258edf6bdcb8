#pragma once

#include <boost/describe/class.hpp>

#include <map>
#include <vector>

#include "battle/state/KeywordExtensions.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "common/PrefScriptableObject.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace Corvane {

// The status tuning: per keyword its status icon and its effects (templates
// instantiated under the pawn's model). A keyword without an entry shows no
// icon or effect; an entry without one of its effects skips that effect.
class PawnStatusVFXPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(PawnStatusVFXPreferences)

 public:
  struct PawnIcon {
    SharedConstants::KeyWords Keyword{};
    engine::Ref<engine::Material> StatusIcon;
    engine::Ref<engine::GameObject> OnActivateVFX;
    // A one-shot effect as the keyword triggers, its particles given the
    // trigger icon's material.
    engine::Ref<engine::GameObject> OnTriggerVFX;
    engine::Ref<engine::Material> TriggerIcon;
    BOOST_DESCRIBE_CLASS(PawnIcon, (), (Keyword, StatusIcon, OnActivateVFX, OnTriggerVFX, TriggerIcon), (),
                         ())
  };
  struct PawnVFX {
    SharedConstants::KeyWords Keyword{};
    engine::Ref<engine::GameObject> OnObtainingVFX, MainVFX, OnConsumedVFX;
    BOOST_DESCRIBE_CLASS(PawnVFX, (), (Keyword, OnObtainingVFX, MainVFX, OnConsumedVFX), (), ())
  };
  PawnStatusVFXPreferences() = default;

  std::vector<PawnVFX> PawnStatusVFX;
  std::vector<PawnIcon> PawnStatusIcons;
  engine::Ref<engine::Material> MultiStatusIconMaterial;
  // Looping while a pawn is summoning sick in its owner's turn; one-shot as
  // the sickness ends.
  engine::Ref<engine::GameObject> SummoningSicknessVFX, SummoningSicknessVFXConsumed;

  // The first entry of the keyword; null without one.
  const PawnIcon* GetPawnIconForKeyword(SharedConstants::KeyWords keyword) const;
  const PawnVFX* GetPawnVFXForKeyword(SharedConstants::KeyWords keyword) const;

  BOOST_DESCRIBE_CLASS(PawnStatusVFXPreferences, (Tolvar::PrefScriptableObject),
                       (PawnStatusVFX, PawnStatusIcons, MultiStatusIconMaterial, SummoningSicknessVFX,
                        SummoningSicknessVFXConsumed),
                       (), ())
};

// A pawn's keywords shown by effects: the status icon (one keyword's icon,
// or the shared one while several icon keywords compete), the trample and
// flying markers, the flying pose, a looping effect per held keyword and a
// one-shot effect as a keyword is gained or lost. Each update compares the
// pawn's keywords with those it showed last and plays the differences in
// keyword order; a gain effect plays out before the next one starts.
// Main thread only.
class PawnStatusVFX : public engine::Behaviour {
 public:
  using KeyWords = SharedConstants::KeyWords;

  // The tuning; none: no icon and no effect shows (the markers still do).
  engine::Ref<PawnStatusVFXPreferences> Preferences;
  engine::Ref<engine::Animator> _pawnAnim;  // effects go under its object (else the pawn's)
  engine::Ref<engine::MeshRenderer> _pawnStatusIcon;
  engine::Ref<engine::GameObject> _pawnFlyingIcon;
  engine::Ref<engine::MeshRenderer> _leftTrampleIcon, _rightTrampleIcon;
  engine::Ref<engine::MeshRenderer> _leftDeathtouchIcon, _rightDeathtouchIcon;
  engine::Ref<engine::MeshRenderer> _ezmarSwordIcon;

  // `updated`: the pawn's keyword models. Ends when every gain effect has
  // played; without canRunGainedKeywordVFX the looping effects start at once.
  engine::Routine CheckPawnStatusAndRunVFX(KeywordList updated, bool canRunGainedKeywordVFX);
  bool IsUsingMultiKeywordIcon() const;
  // The keyword icon's activation effect at the status icon, while that
  // icon (or the shared one) shows; gone once played out.
  void RunStatusIconActivateVFX(KeyWords keyword);
  // The keyword icon's trigger effect made at the status icon and left in
  // world space (the pawn may move or go), gone once played out.
  void RunStatusIconTriggerVFX(KeyWords keyword);
  // The sickness effect runs while the pawn is sick in its owner's turn;
  // once either ends it stops, with its consumed effect.
  void UpdateSummoningSickness(bool ownersTurnAndSick);
  engine::Ref<engine::GameObject> SummoningSicknessEffect() const { return _summoningSicknessVFX; }
  // Shows or hides every running looping effect (restarted when shown).
  void ToggleVFX(bool activate);
  void DisableStatusIconAfterDestroy();
  // The special meshes graph tasks switch: both deathtouch markers, or the
  // sword marker; other values do nothing.
  void TogglePawnMesh(bool active, GameConstants::CustomMeshUIType pawnMeshType);

  const std::vector<KeyWords>& CurrentKeywords() const { return _currentKeywords; }
  engine::Ref<engine::Material> StatusIconMaterial() const { return _statusIconMaterial; }
  // The looping effect running for the keyword; null when none.
  engine::Ref<engine::GameObject> RunningVFX(KeyWords keyword) const;

 private:
  const PawnStatusVFXPreferences::PawnIcon* IconFor(KeyWords keyword) const;
  const PawnStatusVFXPreferences::PawnVFX* VFXFor(KeyWords keyword) const;
  engine::Ref<engine::Material> MultiIcon() const;
  engine::Transform& EffectParent();
  engine::Ref<engine::GameObject> Spawn(const engine::Ref<engine::GameObject>& effect);
  // Plays the one-shot effect; ends once it has played out.
  engine::Routine PlayOnce(engine::Ref<engine::GameObject> effect);
  // Destroys a made effect once it has played out.
  engine::Routine DestroyOncePlayed(engine::Ref<engine::GameObject> made);
  void UpdateStatusIcon(const KeywordList& updated);
  void ShowMarkers(KeyWords keyword, bool shown);
  // The "Flying" animator layer in place of the base one, or back.
  void SetFlyingPose(bool flying);

  std::map<KeyWords, engine::Ref<engine::GameObject>> _listOfStatusVFXToRun;
  engine::Ref<engine::Material> _statusIconMaterial;
  std::vector<KeyWords> _currentKeywords;
  int32_t _iconContenderCount = 0;
  engine::Ref<engine::GameObject> _summoningSicknessVFX;
};

}  // namespace Corvane
