/*
 * Compares a pawn's new keyword models with the keywords it showed last and turns the difference
 * into an animator pose, an icon material, marker objects, loops and one-shot effects.
 * CheckPawnStatusAndRunVFX drives this: it settles pose and icon first, then walks the keyword
 * values upwards and may suspend on a gain effect before it stores the new list as the baseline.
 * Effects are clones of templates from Preferences; a loop is kept per keyword until that keyword
 * is lost, while a one-shot is polled and destroyed once its particles have died. The summoning
 * sickness loop is held apart from the keyword loops and driven by its own call.
 */
#include "battle/board/PawnStatusVFX.h"

#include "battle/board/VfxParticles.h"

#include <algorithm>

#include "battle/state/KeywordModel.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

using KeyWords = SharedConstants::KeyWords;
// The inclusive end of the keyword walk in CheckPawnStatusAndRunVFX; a keyword with a larger value
// would get no effect and no marker there.
constexpr int32_t kLastKeyword = static_cast<int32_t>(KeyWords::Paincast);

bool Holds(const std::vector<KeyWords>& list, KeyWords k) {
  return std::find(list.begin(), list.end(), k) != list.end();
}

// The result points into the list itself, so it holds only while the preferences' vector is
// neither resized nor replaced.
template <class Entry>
const Entry* First(const std::vector<Entry>& list, KeyWords keyword) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.Keyword == keyword; });
  return it == list.end() ? nullptr : &*it;
}

// Switches the whole object, not just the renderer. An unset renderer is skipped, so a pawn may
// lack any of these icons.
void ShowIcon(const engine::Ref<engine::MeshRenderer>& r, bool shown) {
  if (r) r->gameObject().SetActive(shown);
}

}  // namespace

const PawnStatusVFXPreferences::PawnIcon* PawnStatusVFXPreferences::GetPawnIconForKeyword(KeyWords k) const {
  return First(PawnStatusIcons, k);
}

const PawnStatusVFXPreferences::PawnVFX* PawnStatusVFXPreferences::GetPawnVFXForKeyword(KeyWords k) const {
  return First(PawnStatusVFX, k);
}

// Null stands both for missing preferences and for a missing entry, so callers need a single
// check.
const PawnStatusVFXPreferences::PawnIcon* PawnStatusVFX::IconFor(KeyWords k) const {
  return Preferences ? Preferences->GetPawnIconForKeyword(k) : nullptr;
}
const PawnStatusVFXPreferences::PawnVFX* PawnStatusVFX::VFXFor(KeyWords k) const {
  return Preferences ? Preferences->GetPawnVFXForKeyword(k) : nullptr;
}
engine::Ref<engine::Material> PawnStatusVFX::MultiIcon() const {
  return Preferences ? Preferences->MultiStatusIconMaterial : engine::Ref<engine::Material>();
}

engine::Transform& PawnStatusVFX::EffectParent() { return _pawnAnim ? _pawnAnim->transform() : transform(); }

// The clone is activated explicitly because the template may be stored inactive. An empty template
// gives an empty reference, which DestroyOncePlayed accepts.
engine::Ref<engine::GameObject> PawnStatusVFX::Spawn(const engine::Ref<engine::GameObject>& effect) {
  if (!effect) return {};
  engine::Ref<engine::GameObject> made = engine::Instantiate(*effect, &EffectParent());
  made->SetActive(true);
  if (engine::Ref<engine::ParticleSystem> ps = made->GetComponent<engine::ParticleSystem>()) ps->Play(true);
  return made;
}

// The stored loop is the memory of the last state, so repeated calls with the same value change
// nothing. Without a loop template nothing is stored, and the consumed effect is then not played
// either.
void PawnStatusVFX::UpdateSummoningSickness(bool ownersTurnAndSick) {
  if (ownersTurnAndSick) {
    if (!_summoningSicknessVFX)
      _summoningSicknessVFX =
          Spawn(Preferences ? Preferences->SummoningSicknessVFX : engine::Ref<engine::GameObject>());
    return;
  }
  if (!_summoningSicknessVFX) return;
  engine::Object::Destroy(_summoningSicknessVFX);
  // Cleared at once, so that the next sick update makes a new loop instead of finding the old one.
  _summoningSicknessVFX = {};
  if (Preferences && Preferences->SummoningSicknessVFXConsumed)
    StartCoroutine(PlayOnce(Preferences->SummoningSicknessVFXConsumed));
}

// The switch is not remembered: a loop spawned after hiding starts visible.
void PawnStatusVFX::ToggleVFX(bool activate) {
  std::vector<engine::Ref<engine::GameObject>> looping;
  for (const auto& [keyword, effect] : _listOfStatusVFXToRun) looping.push_back(effect);
  looping.push_back(_summoningSicknessVFX);
  for (const engine::Ref<engine::GameObject>& effect : looping) {
    if (!effect) continue;
    effect->SetActive(activate);
    if (activate)
      if (engine::Ref<engine::ParticleSystem> ps = effect->GetComponent<engine::ParticleSystem>())
        ps->Play(true);
  }
}

// Takes the template by value because the coroutine goes on after the caller's own reference may
// be gone.
engine::Routine PawnStatusVFX::PlayOnce(engine::Ref<engine::GameObject> effect) {
  engine::Routine played = DestroyOncePlayed(Spawn(effect));
  co_await played;
}

void PawnStatusVFX::RunStatusIconActivateVFX(KeyWords keyword) {
  const PawnStatusVFXPreferences::PawnIcon* icon = IconFor(keyword);
  if (!icon || !icon->OnActivateVFX) return;
  // Compares materials, not keywords: the keyword's own icon must be on show, or the shared one,
  // which lets through whichever keyword has an activation effect. The leading test keeps an empty
  // material from matching an empty entry.
  if (!(_statusIconMaterial &&
        (_statusIconMaterial == icon->StatusIcon || _statusIconMaterial == MultiIcon())))
    return;
  engine::Transform& at = _pawnStatusIcon ? _pawnStatusIcon->transform() : EffectParent();
  engine::Ref<engine::GameObject> made = engine::Instantiate(*icon->OnActivateVFX, &at);
  made->SetActive(true);
  if (engine::Ref<engine::ParticleSystem> ps = made->GetComponent<engine::ParticleSystem>()) ps->Play(true);
  StartCoroutine(DestroyOncePlayed(made));
}

void PawnStatusVFX::RunStatusIconTriggerVFX(KeyWords keyword) {
  const PawnStatusVFXPreferences::PawnIcon* icon = IconFor(keyword);
  if (!icon || !icon->OnTriggerVFX) return;
  engine::Transform& at = _pawnStatusIcon ? _pawnStatusIcon->transform() : EffectParent();
  engine::Ref<engine::GameObject> made = engine::Instantiate(*icon->OnTriggerVFX, &at);
  // Made under the icon to take its place, then detached with its world pose kept; with the icon
  // at (0, 2, 0), a template without an offset stays at (0, 2, 0).
  made->transform().SetParent(nullptr, true);
  made->SetActive(true);
  if (icon->TriggerIcon)
    if (engine::Ref<ParticleSystemMutator> mutator = made->GetComponent<ParticleSystemMutator>())
      mutator->MutateParticles(icon->TriggerIcon);
  // Left in the world, so its end is watched from the board's side, not the
  // pawn's: the routine runs on the effect itself.
  if (engine::Ref<engine::ParticleSystem> ps = made->GetComponent<engine::ParticleSystem>()) {
    ps->StartCoroutine(DestroyOncePlayed(made));
  } else {
    // Without a particle system there is no playing time to wait for and no component to run the
    // routine on.
    engine::Object::Destroy(made);
  }
}

engine::Routine PawnStatusVFX::DestroyOncePlayed(engine::Ref<engine::GameObject> made) {
  if (!made) co_return;
  // The effect may be destroyed from elsewhere during a wait, for instance with its parent, so the
  // reference is tested again on each pass and before the final Destroy. An effect without a
  // particle system leaves the loop on the first pass, without waiting a frame.
  while (made) {
    engine::Ref<engine::ParticleSystem> ps = made->GetComponent<engine::ParticleSystem>();
    if (!ps || !ps->IsAlive(true)) break;
    co_await engine::NextFrame{};
  }
  if (made) engine::Object::Destroy(made);
}

void PawnStatusVFX::SetFlyingPose(bool flying) {
  if (!_pawnAnim) return;
  // A layer the animator lacks has a negative index and is skipped; the IsFlying flag is still
  // set.
  const auto weigh = [this](std::string_view layer, float weight) {
    if (const int32_t index = _pawnAnim->GetLayerIndex(layer); index >= 0)
      _pawnAnim->SetLayerWeight(index, weight);
  };
  weigh("Base Layer", flying ? 0.0f : 1.0f);
  weigh("Flying", flying ? 1.0f : 0.0f);
  _pawnAnim->SetBool("IsFlying", flying);
}

engine::Ref<engine::GameObject> PawnStatusVFX::RunningVFX(KeyWords keyword) const {
  auto it = _listOfStatusVFXToRun.find(keyword);
  return it == _listOfStatusVFXToRun.end() ? engine::Ref<engine::GameObject>() : it->second;
}

bool PawnStatusVFX::IsUsingMultiKeywordIcon() const {
  // The first test matters: with no icon and no shared material both references are empty and
  // would compare equal.
  return _statusIconMaterial && _statusIconMaterial == MultiIcon();
}

// Leaves the trample and flying markers, the loops and the recorded icon material as they are.
void PawnStatusVFX::DisableStatusIconAfterDestroy() {
  ShowIcon(_pawnStatusIcon, false);
  ShowIcon(_leftDeathtouchIcon, false);
  ShowIcon(_rightDeathtouchIcon, false);
  ShowIcon(_ezmarSwordIcon, false);
}

void PawnStatusVFX::TogglePawnMesh(bool active, GameConstants::CustomMeshUIType pawnMeshType) {
  switch (pawnMeshType) {
    case GameConstants::CustomMeshUIType::DeathtouchIcons:
      ShowIcon(_leftDeathtouchIcon, active);
      ShowIcon(_rightDeathtouchIcon, active);
      break;
    case GameConstants::CustomMeshUIType::EzmarSwordIcon:
      ShowIcon(_ezmarSwordIcon, active);
      break;
  }
}

void PawnStatusVFX::ShowMarkers(KeyWords keyword, bool shown) {
  if (keyword == KeyWords::Trample) {
    ShowIcon(_leftTrampleIcon, shown);
    ShowIcon(_rightTrampleIcon, shown);
  } else if (keyword == KeyWords::Flying && _pawnFlyingIcon) {
    _pawnFlyingIcon->SetActive(shown);
  }
}

// Reacts to the number of distinct icon entries, not to which ones they are. Going from
// {Deathtouch} to {Armor} is 1 to 1, so the Deathtouch icon stays; from two contenders to three
// the shared icon stays without a second activation effect.
void PawnStatusVFX::UpdateStatusIcon(const KeywordList& updated) {
  std::vector<const PawnStatusVFXPreferences::PawnIcon*> contenders;
  for (const auto& model : updated) {
    if (!model) continue;
    const auto* icon = IconFor(model->Keyword);
    if (icon && icon->StatusIcon && std::find(contenders.begin(), contenders.end(), icon) == contenders.end())
      contenders.push_back(icon);
  }
  const auto n = static_cast<int32_t>(contenders.size());
  const auto showIcon = [this](const engine::Ref<engine::Material>& material,
                               const engine::Ref<engine::GameObject>& activate) {
    // Recorded even without a renderer, since RunStatusIconActivateVFX and IsUsingMultiKeywordIcon
    // go by this material.
    _statusIconMaterial = material;
    if (_pawnStatusIcon) {
      _pawnStatusIcon->SetSharedMaterial(material);
      ShowIcon(_pawnStatusIcon, true);
    }
    if (activate) StartCoroutine(PlayOnce(activate));
  };
  if (n == 0) {
    _statusIconMaterial = {};
    ShowIcon(_pawnStatusIcon, false);
  } else if (n == 1 && _iconContenderCount != 1) {
    showIcon(contenders[0]->StatusIcon, contenders[0]->OnActivateVFX);
  } else if (n >= 2 && _iconContenderCount <= 1) {
    // The shared icon has no entry of its own, so it borrows the activation effect of the Assail
    // entry.
    const auto* assail = IconFor(KeyWords::Assail);
    showIcon(MultiIcon(), assail ? assail->OnActivateVFX : engine::Ref<engine::GameObject>());
  }
  _iconContenderCount = n;
}

engine::Routine PawnStatusVFX::CheckPawnStatusAndRunVFX(KeywordList updated, bool canRunGainedKeywordVFX) {
  const std::vector<KeyWords> active = KeywordExtensions::GetActiveKeywords(updated);
  std::vector<KeyWords> gained, lost;
  for (KeyWords k : active)
    if (!Holds(_currentKeywords, k)) gained.push_back(k);
  for (KeyWords k : _currentKeywords)
    if (!KeywordExtensions::Contains(updated, k)) lost.push_back(k);

  // The flying pose.
  if (Holds(lost, KeyWords::Flying)) {
    SetFlyingPose(false);
  } else if (Holds(gained, KeyWords::Flying)) {
    SetFlyingPose(true);
  }
  UpdateStatusIcon(updated);

  // Walking by value makes the order independent of the list: {Trample, Flying} still handles
  // Flying first. A consumed effect is only started, while a gain effect is awaited and holds back
  // the later keywords.
  for (int32_t i = 0; i <= kLastKeyword; ++i) {
    const auto k = static_cast<KeyWords>(i);
    const PawnStatusVFXPreferences::PawnVFX* vfx = VFXFor(k);
    if (Holds(lost, k)) {
      if (auto it = _listOfStatusVFXToRun.find(k); it != _listOfStatusVFXToRun.end()) {
        if (it->second) engine::Object::Destroy(it->second);
        _listOfStatusVFXToRun.erase(it);
      }
      if (vfx && vfx->OnConsumedVFX) StartCoroutine(PlayOnce(vfx->OnConsumedVFX));
      ShowMarkers(k, false);
    }
    if (Holds(gained, k)) {
      if (vfx && canRunGainedKeywordVFX && vfx->OnObtainingVFX) {
        engine::Routine gain = PlayOnce(vfx->OnObtainingVFX);
        co_await gain;
      }
      // Starts after the gain effect has ended. The check keeps a loop already in the map from
      // being overwritten, which would leave its clone with nothing to destroy it.
      if (vfx && vfx->MainVFX && !RunningVFX(k)) _listOfStatusVFXToRun[k] = Spawn(vfx->MainVFX);
      ShowMarkers(k, true);
    }
  }
  // Must follow the walk, which has just shown both trample markers for a gained Trample. With
  // both keywords the right side is left to trample and the left to deathtouch.
  if (KeywordExtensions::Contains(updated, KeyWords::Deathtouch) &&
      KeywordExtensions::Contains(updated, KeyWords::Trample)) {
    ShowIcon(_rightDeathtouchIcon, false);
    ShowIcon(_leftTrampleIcon, false);
  }
  // The baseline moves only here, so CurrentKeywords still gives the previous list while gain
  // effects play.
  _currentKeywords = active;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnStatusVFX, engine::Behaviour);
ENGINE_TYPE(Corvane::PawnStatusVFXPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE_INSTANTIATE(Corvane::PawnStatusVFXPreferences);
