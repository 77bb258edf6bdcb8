/*
 * Keeps the look of both draw piles in step with the deck counts and warns as a deck runs out.
 * Start makes a material copy for each side once the app is ready. After that a count update sets
 * the visible cards and the warning effect, and a drop into the low range also brings a banner
 * message and the deck tooltip. The end of a game by an empty deck goes through
 * DisplayExhaustionMessage, which swaps the warning for the ending effect.
 */
#include "battle/board/DeckExhaustion.h"

#include <algorithm>
#include <string>

#include "audio/AudioPlayer.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "common/App.h"
#include "common/GameConstants.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"

namespace Corvane {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// A copy of the material on every renderer of the pile, so a tint never
// changes the shared asset.
engine::Ref<engine::Material> CopyForPile(const engine::Ref<engine::Material>& m,
                                          const std::vector<engine::Ref<engine::MeshRenderer>>& pile) {
  // Without a source material the copy is null, and the renderers keep the material they have.
  engine::Ref<engine::Material> copy = m ? engine::Instantiate(*m) : engine::Ref<engine::Material>();
  for (const auto& r : pile)
    if (r && copy) r->SetSharedMaterial(copy);
  return copy;
}
}  // namespace

void DeckExhaustion::Start() { StartCoroutine(StartUp()); }

engine::Routine DeckExhaustion::StartUp() {
  // With no app there is nothing to wait for, so the copies are made at once.
  if (Tolvar::App::Instance()) {
    engine::Routine started = Tolvar::App::IsDoneStartingChildren();
    co_await started;
  }
  // Per-board copies, so a tint never changes the shared asset.
  _playerDeckMaterialInstance = CopyForPile(_playerDeckMaterial, _playerDeckObjects);
  _opponentDeckMaterialInstance = CopyForPile(_opponentDeckMaterial, _opponentDeckObjects);
}

void DeckExhaustion::OnPlayerDeckUpdated(int32_t count, int32_t prevCount, bool isLocalPlayer,
                                         bool /*isLocalPlayersTurn: the keys are the same on either turn*/) {
  if (count < 0) {
    Tolvar::Log::Warn("DeckExhaustion", "A deck count of " + std::to_string(count) + " is taken as 0");
    count = 0;
  }
  const int32_t low = DeckInspect::Prefs().LowCardWarningCount;
  const auto& pile = isLocalPlayer ? _playerDeckObjects : _opponentDeckObjects;
  // Shows the first count cards of the pile: with 2 left and 5 objects, 0 and 1 show and 2 to 4
  // hide. A count above the pile's size shows all of it. The cast keeps the comparison signed.
  for (size_t i = 0; i < pile.size(); ++i)
    if (pile[i]) pile[i]->gameObject().SetActive(static_cast<int64_t>(i) < count);
  // Follows the count on each update, so the warning also goes away when the deck grows past the
  // limit again.
  SetDeckEffect(isLocalPlayer, count <= low ? ExhaustionEffectType::Warning : ExhaustionEffectType::None);
  // Messages need a drop, not just a low count. With a limit of 5, going from 6 to 5 warns, while
  // 5 to 5 or 4 to 5 stays silent.
  if (!(count < prevCount && count <= low)) return;
  if (count < 1) {
    DisplayMessage(isLocalPlayer ? PLAYER_FINAL_TURN_WARNING : OPP_FINAL_TURN_WARNING);
  } else {
    // The arguments are the number and a plural ending: 3 gives "3" and "s", 1 gives "1" and an
    // empty string.
    DisplayMessage(isLocalPlayer ? PLAYER_LOW_CARD_WARNING : OPP_LOW_CARD_WARNING,
                   {std::to_string(count), count == 1 ? "" : "s"});
    if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>())
      audio->PlaySound(kLowCardSound);
  }
  if (DeckInspect* tooltip = (isLocalPlayer ? _localDeckTooltip : _opponentDeckTooltip).get())
    tooltip->ShowDeckInspect(true);
}

void DeckExhaustion::SetDeckEffect(bool forLocalPlayer, ExhaustionEffectType effect) {
  SetActive(forLocalPlayer ? _playerDeckWarningVFX : _opponentDeckWarningVFX,
            effect == ExhaustionEffectType::Warning);
  engine::RoutineHandle& tint = forLocalPlayer ? _playerDeckColorRoutine : _opponentDeckColorRoutine;
  // A tint still running would go on writing its colour, so it is stopped before its handle is
  // dropped.
  if (tint) StopCoroutine(tint);
  tint = {};
}

// Fades a side's material copy from its present colour to the one for the effect, then clears that
// side's handle to show that no tint is running.
engine::Routine DeckExhaustion::SetDeckState(bool forLocalPlayer, ExhaustionEffectType effect) {
  engine::Ref<engine::Material> material = DeckMaterialInstance(forLocalPlayer);
  if (!material) co_return;
  const engine::Color target = effect == ExhaustionEffectType::Warning ? _warningDeckColor
                               : effect == ExhaustionEffectType::None  ? _defaultDeckColor
                                                                       : engine::Color{1, 1, 1, 1};
  const engine::Color start = material->color();
  const float startTime = engine::Time::time;
  const float duration = DeckInspect::Prefs().DeckColorTransitionTime;
  // The material is tested on each pass because it may go away during a wait. A duration of 0 or
  // less skips the loop, which avoids the division and sets the target at once. With a duration of
  // 2, half a second in gives a blend of 0.25.
  while (material && material->color() != target && engine::Time::time - startTime <= duration &&
         duration > 0.0f) {
    material->SetColor(engine::Color::Lerp(start, target, (engine::Time::time - startTime) / duration));
    co_await engine::NextFrame{};
  }
  // Sets the exact target, since the last blended step can fall short of it.
  if (material) material->SetColor(target);
  (forLocalPlayer ? _playerDeckColorRoutine : _opponentDeckColorRoutine) = {};
}

void DeckExhaustion::DisplayMessage(const std::string& message) { DisplayMessage(message, {}); }

void DeckExhaustion::DisplayMessage(const std::string& message, const std::vector<std::string>& args) {
  engine::Ref<VezovavaraBannerRefs> banner = ArenaMessageManager ? ArenaMessageManager->Value() : nullptr;
  if (!banner) {
    Tolvar::Log::Warn("DeckExhaustion", "No banner to show '" + message + "' on");
    return;
  }
  banner->DisplayMessage(DeckInspect::Prefs().LowCardMessageDisplayLength, GameConstants::TurnMessage::Custom,
                         message, false, args);
}

// The side that lost is the one whose deck ran out, so a win by the player shows the opponent's
// message and plays the ending on the opponent's pile.
void DeckExhaustion::DisplayExhaustionMessage(bool playerWon) {
  DisplayMessage(playerWon ? OPP_MILL_DEFEAT : PLAYER_MILL_DEFEAT);
  PlayEndingEffect(!playerWon);
}

void DeckExhaustion::PlayEndingEffect(bool forLocalPlayer) {
  // The ending takes the place of the warning on the same pile, so the warning goes off first.
  SetActive(forLocalPlayer ? _playerDeckWarningVFX : _opponentDeckWarningVFX, false);
  SetActive(forLocalPlayer ? _playerDeckEndingVFX : _opponentDeckEndingVFX, true);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::DeckExhaustion, engine::Behaviour);
