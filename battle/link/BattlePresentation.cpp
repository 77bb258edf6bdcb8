#include "battle/link/BattlePresentation.h"

#include <boost/describe/enum_to_string.hpp>

#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"

namespace Corvane {

std::vector<std::string> BattlePresentation::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : _calls) {
    if (std::string_view(c).starts_with(prefix)) out.push_back(c);
  }
  return out;
}

void BattlePresentation::Record(std::string line) { _calls.push_back(std::move(line)); }

void BattlePresentation::SetCardView(int32_t livingId, engine::Ref<engine::Transform> attachmentTransform) {
  _cardViews[livingId] = std::move(attachmentTransform);
}

engine::Ref<engine::Transform> BattlePresentation::CardViewAttachment(int32_t livingId) const {
  auto it = _cardViews.find(livingId);
  return it == _cardViews.end() ? engine::Ref<engine::Transform>() : it->second;
}

void BattlePresentation::AddVFXToCard(int32_t livingId, engine::Ref<engine::ParticleSystem> effect) {
  if (!effect) return;
  Record("CardVFX " + std::to_string(livingId) + " " + effect->gameObject().name());
  _cardVFX[livingId].push_back(std::move(effect));
}

std::vector<engine::Ref<engine::ParticleSystem>> BattlePresentation::CardVFX(int32_t livingId) const {
  auto it = _cardVFX.find(livingId);
  return it == _cardVFX.end() ? std::vector<engine::Ref<engine::ParticleSystem>>() : it->second;
}

void BattlePresentation::ShowBattleMessage(GameConstants::TurnMessage message, float seconds) {
  Record(std::string("Banner ") + boost::describe::enum_to_string(message, "?"));
  _bannerUntil = engine::Time::time + seconds;
}

void BattlePresentation::ShowDeckExhaustion(bool won, float seconds) {
  Record(won ? "DeckExhaustion Win" : "DeckExhaustion Loss");
  _bannerUntil = engine::Time::time + seconds;
}

bool BattlePresentation::IsMessageDisplayed() const {
  return _bannerUntil && engine::Time::time < *_bannerUntil;
}

int32_t BattlePresentation::NightmareCountCreatedBy(int32_t livingId) const {
  auto it = NightmaresCreated.find(livingId);
  return it == NightmaresCreated.end() ? 0 : it->second;
}

void BattlePresentation::StopAllMessages() {
  Record("StopAllMessages");
  _bannerUntil.reset();
}

engine::Routine BattlePresentation::ShowCoinTossResult(bool localPlayerWon,
                                                       SharedConstants::MulliganType mulligan,
                                                       float seconds) {
  using M = SharedConstants::MulliganType;
  if (mulligan != M::PickOutOf6 && mulligan != M::RejectNGetNRandomCards) co_return;
  Record(std::string("Tooltip ") + (localPlayerWon ? "youGoFirst" : "extraCard"));
  co_await engine::Seconds{seconds};
}

void BattlePresentation::TriggerReaction(std::string_view reaction) {
  Record("Reaction " + std::string(reaction));
}

engine::Routine BattlePresentation::RunHeroTree(ClientPlayer& player, std::string trigger) {
  Record("HeroTree " + std::to_string(player.LivingID()) + " " + trigger);
  auto it = HeroTreeSeconds.find(trigger);
  if (it == HeroTreeSeconds.end()) co_return;
  co_await engine::Seconds{it->second};
  Record("HeroTreeEnd " + std::to_string(player.LivingID()) + " " + trigger);
}

void BattlePresentation::SetHeroValue(const ClientPlayer& player, std::string_view name, std::string json) {
  _heroValues[{player.LivingID(), std::string(name)}] = std::move(json);
}

std::optional<std::string> BattlePresentation::HeroValue(int32_t livingId, std::string_view name) const {
  auto it = _heroValues.find(std::make_pair(livingId, std::string(name)));
  if (it == _heroValues.end()) return std::nullopt;
  return it->second;
}

void BattlePresentation::ShowSessionConflictDialog() {
  if (_sessionConflictShown) return;
  _sessionConflictShown = true;
  Record("GoOffline");
  Record("SessionConflictDialog Gameplay");
}

engine::Routine BattlePresentation::CheckPawnStatus(ClientPawn& pawn) {
  Record("PawnStatus " + std::to_string(pawn.LivingID()));
  co_return;
}

void BattlePresentation::RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) {
  Record("StatusIconActivate " + std::to_string(pawn.LivingID()) + " " +
         std::string(boost::describe::enum_to_string(keyword, "?")));
}

void BattlePresentation::RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) {
  Record("StatusIconTrigger " + std::to_string(pawn.LivingID()) + " " +
         std::string(boost::describe::enum_to_string(keyword, "?")));
}

void BattlePresentation::ActivateTurnTimer(bool localSide, float turnTimerLength, float urgentTime,
                                           float timerBuffer) {
  Record(std::string("TurnTimer ") + (localSide ? "Local " : "Remote ") + std::to_string(turnTimerLength));
  _timerRunning = true;
  _timerLocal = localSide;
  _timerUrgent = false;
  _timeLeft = turnTimerLength;
  _urgentTime = urgentTime;
  _timerBuffer = timerBuffer;
}

void BattlePresentation::AddTurnTime(float timeToAdd) {
  if (_timeLeft <= _urgentTime + _timerBuffer && _timeLeft > 0.0f)
    _urgentTime += timeToAdd * _urgentTime / _timeLeft;
  _timeLeft += timeToAdd;
}

void BattlePresentation::ResetTurnTimer() {
  _timerRunning = false;
  _timerUrgent = false;
}

void BattlePresentation::TickTurnTimer(float deltaTime) {
  if (!_timerRunning) return;
  _timeLeft -= deltaTime;
  if (!_timerUrgent && _timeLeft <= _urgentTime + _timerBuffer) {
    _timerUrgent = true;
    Record(std::string("TurnTimerUrgent ") + (_timerLocal ? "Local" : "Remote"));
  }
  if (_timeLeft > 0.0f) return;
  const bool local = _timerLocal;
  ResetTurnTimer();
  if (!local) return;
  Record("PassButtonOffScreen");
  if (onLocalTimeout) onLocalTimeout();
}

}  // namespace Corvane
