/*
 * Answers post-match questions from a single match record. FetchRecord resolves the match id and
 * makes the service call, and GetPostMatchProgress keeps that request so the other routines can
 * wait on it instead of calling again. The league request is derived from the record, and the
 * league question from the league request; the player and quest questions read the record
 * directly. A routine that returns without calling its setter leaves its request at the default
 * answer, which is how a missing id or a failed call travels through the chain.
 */
#include "progression/quests/ProgressionViewModel.h"

#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "matchmaking/MatchService.h"
#include "net/webmanager/WebCall.h"

ENGINE_TYPE(Corvane::ProgressionViewModel, Corvane::MetaViewModel);

namespace Corvane {

using TrackProgress::LeagueProgress;

MetaViewModel::RequestPtr<std::optional<PostMatchProgress>> ProgressionViewModel::GetPostMatchProgress() {
  return CachedRequest(_postMatchProgress, [this](Request<std::optional<PostMatchProgress>>::Setter r) {
    return FetchRecord(std::move(r));
  });
}

engine::Routine ProgressionViewModel::FetchRecord(Request<std::optional<PostMatchProgress>>::Setter result) {
  // Start-up has to finish first, because the match id may come from the application's intent and
  // the call below needs the match service.
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  // A MatchId set on this object wins over the intent: with "m-7" here and "match-1" in the
  // intent, "m-7" is fetched. With neither, the id is empty and no call goes out.
  const std::string matchId = !MatchId.empty() ? MatchId
                              : app            ? app->Intent.TryGetExtra<std::string>(MatchIdExtra).second
                                               : std::string();
  if (matchId.empty()) co_return;
  auto call = _matchService->GetPostMatchProgress(matchId);
  co_await call->Call();
  if (call->IsError) co_return;  // no record rather than a fault
  const PostMatchProgress& record = call->Response;
  // Both levels must be present, and a change in either direction counts. 7 to 9 raises the event
  // and also makes IsPlayerPromotion true; 9 to 7 raises the event alone.
  if (record.PreMatchLevelProgress && record.PostMatchLevelProgress &&
      record.PreMatchLevelProgress->PlayerLevel != record.PostMatchLevelProgress->PlayerLevel) {
    OnLocalPlayerLevelChanged();
  }
  result(record);
}

MetaViewModel::RequestPtr<std::optional<LeagueProgress>> ProgressionViewModel::GetLeagueProgress() {
  // The order of these tests matters: Result() is read only once the request is neither faulted
  // nor executing. A finished request without a league is replaced on the next call, while one
  // with a league is handed out again.
  const bool keep = _leagueProgress && !_leagueProgress->IsFaulted() &&
                    (_leagueProgress->IsExecuting || _leagueProgress->Result().has_value());
  if (!keep) {
    _leagueProgress = StartRequest<std::optional<LeagueProgress>>(
        [this](Request<std::optional<LeagueProgress>>::Setter r) { return FetchLeague(std::move(r)); });
  }
  return _leagueProgress;
}

engine::Routine ProgressionViewModel::FetchLeague(Request<std::optional<LeagueProgress>>::Setter result) {
  auto record = GetPostMatchProgress();
  co_await engine::EnumPtr(record);
  const std::optional<PostMatchProgress> progress = record->Result();  // a fault faults this request too
  if (progress && progress->LeagueProgress) result(*progress->LeagueProgress);
}

MetaViewModel::RequestPtr<bool> ProgressionViewModel::LeaguePromotion() {
  return StartRequest<bool>([this](Request<bool>::Setter r) { return IsLeaguePromotion(std::move(r)); });
}

engine::Routine ProgressionViewModel::IsLeaguePromotion(Request<bool>::Setter result) {
  auto league = GetLeagueProgress();
  co_await engine::EnumPtr(league);
  if (league->IsFaulted()) co_return;
  const std::optional<LeagueProgress> progress = league->Result();
  // No league gives false. So does a league part whose two ids are both empty, because they
  // compare equal.
  result(progress && progress->StartId != progress->CurrentId);
}

MetaViewModel::RequestPtr<bool> ProgressionViewModel::PlayerPromotion() {
  return StartRequest<bool>([this](Request<bool>::Setter r) { return IsPlayerPromotion(std::move(r)); });
}

engine::Routine ProgressionViewModel::IsPlayerPromotion(Request<bool>::Setter result) {
  auto record = GetPostMatchProgress();
  co_await engine::EnumPtr(record);
  if (record->IsFaulted()) co_return;
  const std::optional<PostMatchProgress> progress = record->Result();
  // A missing level on either side gives false: a record with level 7 before the match and nothing
  // after it is no promotion.
  result(progress && progress->PreMatchLevelProgress && progress->PostMatchLevelProgress &&
         progress->PreMatchLevelProgress->PlayerLevel < progress->PostMatchLevelProgress->PlayerLevel);
}

MetaViewModel::RequestPtr<bool> ProgressionViewModel::QuestProgression() {
  return StartRequest<bool>([this](Request<bool>::Setter r) { return IsQuestProgression(std::move(r)); });
}

engine::Routine ProgressionViewModel::IsQuestProgression(Request<bool>::Setter result) {
  auto record = GetPostMatchProgress();
  co_await engine::EnumPtr(record);
  if (record->IsFaulted()) co_return;
  const std::optional<PostMatchProgress> progress = record->Result();
  result(progress && !progress->QuestProgress.empty());
}

}  // namespace Corvane
