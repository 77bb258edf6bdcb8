/*
 * Fills one side's card of the conflict dialog. Awake blanks the texts and hides the images, then
 * Start launches a coroutine that waits until Initialize has stored the data and writes the texts
 * once. Initialize may therefore come before or after Start. The stored data also answers
 * PersonaType and supplies the dates.
 */
#include "Scripts/User/AccountConflictOption.h"

#include <ctime>
#include <limits>

#include "app/Localization.h"
#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Enumerator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::AccountConflictOption, engine::Behaviour);

namespace Corvane {

namespace {

// 9999-12-31 23:59:59 UTC, the last date a time is read in.
constexpr int64_t kLastSecond = 253402300799;

void SetText(const engine::Ref<engine::TextGraphic>& t, const std::string& text) {
  if (t) t->SetText(text);
}

std::string Loc(const char* key) { return Localization::GetLocalizedString(key); }

}  // namespace

void AccountConflictOption::Awake() {
  for (const auto& t : {_optionTypeText, _userNameText, _createdAtText, _lastMatchAtText, _coinsText,
                        _gemsText, _lifetimePurchasesText, _leagueText, _lvlText})
    SetText(t, "");
  if (_leagueTrophyIcon) _leagueTrophyIcon->SetEnabled(false);
  if (_playerAvatar) _playerAvatar->SetEnabled(false);
}

void AccountConflictOption::Initialize(const Net::PlayerConflictData& data) {
  _conflictData = Net::PlayerConflictData::From(data);
}

void AccountConflictOption::SetSelected(bool selected) {
  if (_animator) _animator->SetTrigger(selected ? ToSaveAnimationTrigger : ToDeleteAnimationTrigger);
}

Account::PersonaType AccountConflictOption::PersonaType() const {
  // Before Initialize there is no data, and the persona type reads as Unknown.
  return _conflictData ? _conflictData->PersonaType : Account::PersonaType::Unknown;
}

void AccountConflictOption::Start() { StartCoroutine(StartRoutine()); }

engine::Routine AccountConflictOption::StartRoutine() {
  auto ready = engine::Until([this] { return _conflictData.has_value(); });
  co_await ready;
  const Net::PlayerConflictData& d = *_conflictData;
  ResolveLocalizations({});
  SetText(_userNameText, d.DisplayName + " #" + d.ExternalPlayerId);
  SetText(_coinsText, std::to_string(d.CurrencyCoins));
  SetText(_gemsText, std::to_string(d.CurrencyGems));
  SetText(_lifetimePurchasesText, std::to_string(d.RmtPurchaseCount));
  SetText(_lvlText, std::to_string(d.PlayerLevel));
}

void AccountConflictOption::ResolveLocalizations(const std::string& leagueName) {
  SetText(_leagueText, Corvane::Format(leagueName, std::vector<std::string>{""}));
  SetText(_optionTypeText, Loc(_isCloud ? LocAccountConflictCloud : LocAccountConflictDevice));
  // This method is public and may run before the data is there; both dates are then empty and
  // print as "--".
  const std::optional<int64_t> created = _conflictData ? _conflictData->CreatedAt : std::nullopt;
  const std::optional<int64_t> lastMatch = _conflictData ? _conflictData->LastMatchPlayedAt : std::nullopt;
  SetText(_createdAtText,
          Corvane::Format(Loc(LocAccountConflictDateCreated), std::vector<std::string>{ShortDate(created)}));
  // Only the cloud side has a last-played date; the device side shows the "currently playing" text
  // instead.
  if (_isCloud) {
    SetText(_lastMatchAtText, Corvane::Format(Loc(LocAccountConflictLastPlayed),
                                              std::vector<std::string>{ShortDate(lastMatch)}));
  } else {
    SetText(_lastMatchAtText, Loc(LocAccountConflictCurrentlyPlaying));
  }
}

int64_t AccountConflictOption::UnixTimeStampToDateTime(int64_t t) {
  // 1700000000 lies in the range and is returned as it is; 1700000000999 lies above it and becomes
  // 1700000000, as integer division drops the remainder.
  if (t <= kLastSecond && t >= -62135596800) return t;  // 0001-01-01 .. 9999-12-31
  return t / 1000;
}

std::string AccountConflictOption::ShortDate(const std::optional<int64_t>& unixTimeStamp) {
  if (!unixTimeStamp) return "--";
  const int64_t seconds = UnixTimeStampToDateTime(*unixTimeStamp);
  // A value can be out of range even after the division: the largest int64_t gives
  // 9223372036854775, still past kLastSecond. The lower test keeps the cast within time_t.
  if (seconds > kLastSecond || seconds < std::numeric_limits<std::time_t>::min()) return "--";
  const std::time_t tt = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&tt, &local)) return "--";
  // tm_mon counts from 0 and tm_year from 1900. For 1700000000 in a UTC zone they are 10 and 123,
  // which gives "11/14/2023".
  return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
         std::to_string(local.tm_year + 1900);
}

}  // namespace Corvane
