/*
 * Chooses the best of the cards shown together and lets the guide comment on it once, while the
 * legendary cards' own sounds play one by one. Reset, then Initialize, must come before the
 * requests, as nothing plays until _initialized is set. The requests start coroutines that play
 * through PlayAudioAndWaitToFinish, where _playingAudio keeps two sounds apart. _legendarySfxQueue
 * holds the turn order, and _bestCardVoPermissionGranted makes the comment a one-time grant.
 */
#include "audio/MultiCardPresentationVOManager.h"

#include <limits>

#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::MultiCardPresentationVOManager, engine::Behaviour);

namespace Corvane {

using Rarity = GameConstants::Rarity;

// Ranks by legendary, then rarity, then foil; a card that is neither legendary nor at least Epic
// fails even when there is no other. A legendary Rare thus beats a Mythic that is not legendary.
// Equal cards return false, so the first one found stays the best.
bool MultiCardPresentationVOManager::CardVoPriority::IsBetterThan(
    const std::optional<CardVoPriority>& other) const {
  if (!_isLegendary && static_cast<int32_t>(_cardRarity) < static_cast<int32_t>(Rarity::Epic)) return false;
  if (!other) return true;
  if (_isLegendary != other->_isLegendary) return _isLegendary;
  if (_cardRarity != other->_cardRarity)
    return static_cast<int32_t>(_cardRarity) > static_cast<int32_t>(other->_cardRarity);
  return _isFoil && !other->_isFoil;
}

// Initialize only improves on the best card already stored, so without this call the cards of an
// earlier reveal would still compete.
void MultiCardPresentationVOManager::Reset() {
  _bestCardToPlayVO.reset();
  _initialized = false;
  _bestCardVoPermissionGranted = false;
  _legendarySfxQueue.clear();
  StopAllCoroutines();
  _playingAudio = false;
}

void MultiCardPresentationVOManager::Initialize(const std::vector<VoCardPtr>& cards) {
  for (const VoCardPtr& card : cards) {
    if (!card) continue;
    CardVoPriority priority(*card);
    if (priority.IsBetterThan(_bestCardToPlayVO)) _bestCardToPlayVO = priority;
  }
  _initialized = true;
}

// Matches by rarity, legendary and foil, not by object: of several cards with the same three
// values, the first to ask gets the single grant, which lasts until Reset.
bool MultiCardPresentationVOManager::GrantPermissonHighestCardVO(const VoCardPtr& proxy) {
  if (!proxy || !_bestCardToPlayVO || _bestCardVoPermissionGranted || !_bestCardToPlayVO->Equals(*proxy))
    return false;
  _bestCardVoPermissionGranted = true;
  return true;
}

// The grant is used up here even if the line is then dropped because another sound is playing.
void MultiCardPresentationVOManager::TryPlayHighestCardRarityVO(const VoCardPtr& proxy) {
  if (!GrantPermissonHighestCardVO(proxy)) return;
  const CardVoPriority& best = *_bestCardToPlayVO;
  if (best._isLegendary) {
    StartCoroutine(PlayLegendaryCardOrloVO());
  } else if (best._cardRarity == Rarity::Mythic) {
    StartCoroutine(PlayHighestCardRarityVORoutine(
        _cardIsMythic.EventName(), (best._isFoil ? _cardIsFoil : _cardIsMythicAndIsNotFoil).EventName()));
  } else if (best._cardRarity == Rarity::Epic) {
    StartCoroutine(PlayHighestCardRarityVORoutine(
        _cardIsEpic.EventName(), (best._isFoil ? _cardIsFoil : _cardIsEpicAndIsNotFoil).EventName()));
  }
}

void MultiCardPresentationVOManager::TryPlayLegendarySequence(const std::string& sfx,
                                                              const VoCardPtr& proxy) {
  // Queued before the coroutine starts, so that its first check already sees this card's place in
  // the order.
  _legendarySfxQueue.push_back(proxy);
  StartCoroutine(PlayLegendaryCardSfx(sfx, proxy));
}

engine::Routine MultiCardPresentationVOManager::PlayHighestCardRarityVORoutine(std::string first,
                                                                               std::string second) {
  engine::Routine one = PlayAudioAndWaitToFinish(first, kWaitForEnd);
  co_await one;
  engine::Routine two = PlayAudioAndWaitToFinish(second, kWaitForEnd);
  co_await two;
}

engine::Routine MultiCardPresentationVOManager::PlayLegendaryCardSfx(std::string legendarySfx,
                                                                     VoCardPtr proxy) {
  // Turns go by pointer, so two cards with equal values still wait for each other. An empty queue
  // holds nobody back.
  while ((!_legendarySfxQueue.empty() && _legendarySfxQueue.front() != proxy) || _playingAudio)
    co_await engine::NextFrame{};
  if (!legendarySfx.empty()) {
    engine::Routine sound = PlayAudioAndWaitToFinish(legendarySfx, kWaitForEnd);
    co_await sound;
  }
  // The card leaves the queue only after its sound, which keeps the next card waiting until then.
  if (!_legendarySfxQueue.empty()) _legendarySfxQueue.pop_front();
  if (_legendarySfxQueue.empty() && GrantPermissonHighestCardVO(proxy))
    StartCoroutine(PlayLegendaryCardOrloVO());
}

engine::Routine MultiCardPresentationVOManager::PlayLegendaryCardOrloVO() {
  // TryPlayHighestCardRarityVO can start this before the legendary sounds are queued; the half
  // second gives them time to enter the queue, which the loop below then waits out.
  co_await engine::Seconds{0.5f};
  while (!_legendarySfxQueue.empty() || _playingAudio) co_await engine::NextFrame{};
  engine::Routine comment = PlayAudioAndWaitToFinish(_legendaryCardOrloVO.EventName(), kWaitForEnd);
  co_await comment;
}

bool MultiCardPresentationVOManager::haveTimedOut(float timeAtStart, float timeToWaitForCallback) {
  // A limit of zero or less means no time limit. With a start of 10 and a limit of 5, the wait
  // ends once the clock is past 15.
  if (timeToWaitForCallback < std::numeric_limits<float>::denorm_min()) return false;
  return static_cast<float>(engine::Time::realtimeSinceStartup()) - timeAtStart > timeToWaitForCallback;
}

engine::Routine MultiCardPresentationVOManager::PlayAudioAndWaitToFinish(std::string audioKey,
                                                                         float timeToWaitForCallback) {
  if (_playingAudio || !_initialized || audioKey.empty()) co_return;
  // Set before posting, so that an end reported during the call is not overwritten afterwards.
  _playingAudio = true;
  const float started = static_cast<float>(engine::Time::realtimeSinceStartup());
  engine::Ref<MultiCardPresentationVOManager> self(this);
  const uint32_t playing = engine::AudioMiddleware::PostEvent(
      audioKey, engine::Ref<engine::GameObject>(&gameObject()), engine::AudioCallbackFlags::EndOfEvent,
      [self](engine::AudioCallbackType type, const engine::AudioCallbackInfo&) {
        if (self && type == engine::AudioCallbackType::EndOfEvent) self->_playingAudio = false;
      });
  // An event that did not start (none named, unknown to the sound banks)
  // never ends: nothing to wait for.
  if (playing == 0) {
    _playingAudio = false;
    co_return;
  }
  while (_playingAudio && !haveTimedOut(started, timeToWaitForCallback)) co_await engine::NextFrame{};
  // Also reached on a timeout, when no end was reported; a flag left set would drop later comments
  // and hold up the legendary queue.
  _playingAudio = false;
}

}  // namespace Corvane
