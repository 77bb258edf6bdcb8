/*
 * Prepares the teams scene and turns team data into the text and portraits it shows. At start a
 * coroutine waits for three view models, loads the portrait mapping and then clears the "new"
 * marks; each later entry clears them again without waiting. The portrait mapping is shared by the
 * whole process and has to be requested before a portrait is looked up. The remaining functions
 * format ranks, ids and times, taking the current time from the server heartbeat.
 */
#include "social/screens/TeamsHUDRefs.h"

#include <chrono>
#include <cmath>
#include <memory>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <boost/describe/enum_to_string.hpp>

#include "Scripts/User/IsDeveloperSettings.h"
#include "app/Localization.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "decks/AvatarSpriteMapping.h"
#include "decks/DeckViewModel.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "net/Heartbeat.h"
#include "social/DuelRequestBlock.h"
#include "social/IPresenceServiceProvider.h"
#include "social/TeamRecords.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModel.h"
#include "social/screens/TeamsHeaderMenu.h"
#include "social/screens/TeamsWidgets.h"
#include "ui/HierarchyVisible.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsHUDRefs, Corvane::HUDReferences);

namespace Corvane::UI::Teams {

namespace {

using Harrowfen::Localization::LocalizationSource;
using TeamPrivacy = GameConstants::TeamPrivacy;
using TeamRank = GameConstants::TeamRank;

// ICU measures time in milliseconds held in a double, so anything finer than a millisecond is
// dropped here.
double ToUDate(DateTime t) {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

// The culture of a locale code: "fr_FR" names "fr-FR". A code ICU has no
// data for is the invariant culture, never the machine's own.
icu::Locale CultureOf(std::string_view code) {
  std::string tag(code);
  for (char& c : tag)
    if (c == '_') c = '-';
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale loc = icu::Locale::forLanguageTag(tag, status);
  // A tag that parses without error can still name no language, so that is checked apart from the
  // status.
  if (U_FAILURE(status) || loc.isBogus() || *loc.getLanguage() == '\0') return icu::Locale::getRoot();
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  // Only the language is compared: a known language with an unlisted region keeps its locale, and
  // ICU falls back to the data of the language. The array belongs to ICU and must not be freed.
  for (int32_t i = 0; i < count; ++i)
    if (std::string_view(available[i].getLanguage()) == loc.getLanguage()) return loc;
  return icu::Locale::getRoot();
}

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// A null format gives an empty string, since ICU's factories may fail. The zone is set on each use
// because a new format starts in the default zone; ICU copies it, so the caller keeps ownership.
std::string FormatWith(icu::DateFormat* format, double when, const icu::TimeZone& zone) {
  if (!format) return {};
  format->setTimeZone(zone);
  icu::UnicodeString out;
  format->format(when, out);
  return Utf8(out);
}

// Set once the first teams scene has started, for the rest of the run.
engine::Ref<AvatarSpriteMapping>& PortraitSprites() {
  static engine::Ref<AvatarSpriteMapping> mapping;
  return mapping;
}
// Raised when loading begins, not when it ends. Until the mapping arrives, GetPortrait passes its
// assertion and returns an empty reference.
bool portraitsRequested = false;

}  // namespace

void TeamsHUDRefs::Start() { StartCoroutine(SceneStart()); }

// The waits run in sequence, and each model is still tested for null afterwards. RefreshMyTeam
// comes last because it needs the donation answer.
engine::Routine TeamsHUDRefs::SceneStart() {
  auto teams = DynamicRef<>::SearchByType<TeamsViewModel>();
  auto chat = DynamicRef<>::SearchByType<TeamsChatViewModel>();
  auto decks = DynamicRef<>::SearchByType<DeckViewModel>();
  co_await teams->Wait();
  co_await chat->Wait();
  co_await decks->Wait();
  if (auto deckModel = decks->Value()) {
    auto portraits = deckModel->PortraitSprites();
    portraitsRequested = true;
    co_await engine::EnumPtr(portraits);
    // The result is read only after the fault check; a failed load leaves the mapping as it was.
    if (portraits && !portraits->IsFaulted()) SetPortraitSprites(portraits->Result());
  }
  // The callback writes to this local by reference. That holds because the local lives in the
  // coroutine's frame, which outlasts the wait for the answer.
  bool newDonation = false;
  if (auto chatModel = chat->Value()) {
    // Bound to a name first: g++ 12 destroys a capturing lambda written
    // inside a co_await expression twice.
    engine::Routine asking =
        chatModel->GetHasNewDonationMessage([&newDonation](bool answer) { newDonation = answer; });
    co_await asking;
  }
  RefreshMyTeam(newDonation);
}

// Models are looked up here without waiting, so any of them may be null and is then skipped. The
// cached team data is dropped before the invalidation, and only if chat had been unavailable.
void TeamsHUDRefs::OnEnterScene() {
  HUDReferences::OnEnterScene();
  RefreshMyTeam(false);
  // The coroutine needs an active, enabled component to run on, hence the check.
  if (isActiveAndEnabled()) StartCoroutine(WarmTeamsConfig());
  auto teams = DynamicRef<>::FindByType<TeamsViewModel>();
  if (teams) teams->TeamsViewed();
  auto chat = DynamicRef<>::FindByType<TeamsChatViewModel>();
  if (teams && chat && chat->WasUnavailable()) {
    teams->ClearCachedTeamData();
    teams->InvalidateTeamInfo();
  }
}

engine::Routine TeamsHUDRefs::WarmTeamsConfig() {
  auto teams = DynamicRef<>::SearchByType<TeamsViewModel>();
  co_await teams->Wait();
  if (auto model = teams->Value()) {
    auto config = model->GetTeamsConfig();
    co_await engine::EnumPtr(config);
  }
}

void TeamsHUDRefs::RefreshMyTeam(bool forceSetChatAsSeen) {
  auto teams = DynamicRef<>::FindByType<TeamsViewModel>();
  if (teams && teams->HasNewPlayerTeamInfo()) teams->ClearNewPlayerTeamInfoFlag();
  auto chat = DynamicRef<>::FindByType<TeamsChatViewModel>();
  // The force flag covers a new donation message when HasNewMessages alone would not mark the chat
  // as seen. The menu is refreshed after both marks are cleared.
  if (chat && (chat->HasNewMessages() || forceSetChatAsSeen)) chat->SetAllChatMessagesSeen();
  if (_teamsHeaderMenu) _teamsHeaderMenu->RefreshView();
}

void TeamsHUDRefs::SetPlayerName(engine::TextGraphic& text, const std::string& name, bool developer,
                                 bool betaUser) {
  // Rich text is turned off before the name is set, so markup typed into a player name shows as
  // plain characters. Without the styling settings the name appears plain and both flags are
  // ignored.
  text.SetRichText(false);
  engine::Ref<IsDeveloperSettings> styling = DynamicRef<>::FindByType<IsDeveloperSettings>();
  if (styling)
    styling->SetDisplayNameOnText(text, name, developer, betaUser);
  else
    text.SetText(name);
}

void TeamsHUDRefs::SetPortraitSprites(engine::Ref<AvatarSpriteMapping> mapping) {
  portraitsRequested = true;
  PortraitSprites() = std::move(mapping);
  // Gives duel rows their way to the portraits. The lambda captures nothing, so it stays valid
  // after the scene object is gone.
  Net::DuelRequestBlock::PortraitSource = [](const std::string& value) { return GetPortrait(value); };
}

bool TeamsHUDRefs::AreTeamsIconsReady() { return portraitsRequested; }

// No mapping yields an empty reference, and a player without an icon value gets the default
// sprite.
engine::Ref<engine::Sprite> TeamsHUDRefs::GetPortrait(const std::string& playerIconValue) {
  Tolvar::Log::Assert(portraitsRequested, "Portraits are being requested prior to the sprites being loaded");
  const auto& mapping = PortraitSprites();
  if (!mapping) return {};
  return playerIconValue.empty() ? mapping->DefaultSprite : mapping->SpriteFor(playerIconValue);
}

// Uses the heartbeat's time instead of the device clock, so ages do not depend on how the device
// is set. Fractions of a millisecond are cut.
DateTime TeamsHUDRefs::ServerNow() {
  auto ms = std::chrono::milliseconds(static_cast<int64_t>(Heartbeat::LastEpochMs()));
  return DateTime(std::chrono::duration_cast<DateTimeTicks>(ms));
}

std::string TeamsHUDRefs::GetLocalizedLevel(int32_t level) {
  return Format(TeamsWidgets::Text("teamLevel"), level);
}

std::string TeamsHUDRefs::GetLocalizedRank(TeamRank rank) {
  // There is no default case: a value outside the four falls through to the assertion below.
  switch (rank) {
    case TeamRank::None:
      return TeamsWidgets::Text("teamPending");
    case TeamRank::Member:
      return TeamsWidgets::Text("teamMember");
    case TeamRank::Officer:
      return TeamsWidgets::Text("teamOfficer");
    case TeamRank::Leader:
      return TeamsWidgets::Text("teamLeader");
  }
  // The look-up gives null for a value that is no described enumerator, and the message then
  // carries its number. If the assertion returns, the caller gets an empty string.
  const char* name = boost::describe::enum_to_string(rank, nullptr);
  Tolvar::Log::Assert(false, std::string("Invalid rank passed into GetLocalizedRank: ") +
                                 (name ? name : std::to_string(static_cast<int32_t>(rank))));
  return {};
}

std::string TeamsHUDRefs::GetLocalizedPresence(std::string_view) {
  return TeamsWidgets::Text("teamMenusPresence");
}

std::string TeamsHUDRefs::GetLocalizedTeamStatus(TeamPrivacy privacy) {
  if (privacy == TeamPrivacy::Private) return TeamsWidgets::Text("teamPrivate");
  if (privacy == TeamPrivacy::Open) return TeamsWidgets::Text("teamOpen");
  // Every value other than Private and Open reads as closed.
  return TeamsWidgets::Text("teamClosed");
}

// The id is the tail of the unique name with its '#': "Foxes#1234" gives "#1234". A name without
// '#' gives "#0000", and a null team gives an empty string.
std::string TeamsHUDRefs::GetUniqueTeamId(const Net::TeamInfo* info) {
  if (!info) return {};
  const std::string& unique = info->HeaderInfo.UniqueName;
  auto at = unique.find('#');
  return at == std::string::npos ? std::string("#0000") : unique.substr(at);
}

std::string TeamsHUDRefs::GetPresenceText(const Net::PresenceStatus& status) {
  // Offline is the one token that reads as offline; every other reads as online.
  return TeamsWidgets::Text(status.Token == Net::PresenceToken::Offline ? "presenceOffline"
                                                                        : "presenceOnline");
}

std::string TeamsHUDRefs::GetLastTimeActive(DateTime lastActiveAt) {
  return GetLastTimeActive(lastActiveAt, ServerNow());
}

std::string TeamsHUDRefs::GetLastTimeActive(DateTime lastActiveAt, DateTime now) {
  const auto minutes =
      static_cast<float>(std::chrono::duration<double, std::ratio<60>>(now - lastActiveAt).count());
  // A last activity in the future (a skewed clock) reads as just now.
  const auto whole = [](float v) { return static_cast<int32_t>(std::floor(std::max(v, 0.0f))); };
  // The limits are in minutes: 60 is an hour, 1440 a day, 43200 thirty days. Values round down, so
  // 150 minutes is 2.5 and reads as 2 hours, and 2000 minutes reads as 1 day. At exactly 43200 the
  // text without a number takes over.
  if (minutes < 60) return Format(TeamsWidgets::Text(LastTimeActivedMinutes), whole(minutes));
  if (minutes < 1440) return Format(TeamsWidgets::Text(LastTimeActivedHours), whole(minutes / 60));
  if (minutes < 43200) return Format(TeamsWidgets::Text(LastTimeActivedDays), whole(minutes / 1440));
  return TeamsWidgets::Text(More30daysOffline);
}

std::string TeamsHUDRefs::GetLocalizedTimestamp(DateTime timestamp) {
  return GetLocalizedTimestamp(timestamp, ServerNow(), Localization::LocaleInfo(), {});
}

std::string TeamsHUDRefs::GetLocalizedTimestamp(DateTime timestamp, DateTime now, std::string_view locale,
                                                std::string_view timeZone) {
  // An empty zone name means the device's zone. For an id it does not know, ICU returns a zone
  // that behaves like GMT, not null.
  std::unique_ptr<icu::TimeZone> zone(
      timeZone.empty() ? icu::TimeZone::createDefault()
                       : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
                             icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size())))));
  const icu::Locale culture = CultureOf(locale);
  const double t = ToUDate(timestamp);
  const double n = ToUDate(now);

  UErrorCode status = U_ZERO_ERROR;
  // createInstance takes ownership of the zone it is given, so each calendar gets a clone and the
  // original stays usable for the formats below.
  std::unique_ptr<icu::Calendar> a(icu::Calendar::createInstance(zone->clone(), culture, status));
  std::unique_ptr<icu::Calendar> b(icu::Calendar::createInstance(zone->clone(), culture, status));
  bool sameDay = false;
  if (U_SUCCESS(status)) {
    a->setTime(t, status);
    b->setTime(n, status);
    // The day number alone would match the same day of another year, and year numbers can repeat
    // across eras. Calendar days count, not elapsed hours: 23:50 and 00:10 are twenty minutes
    // apart yet on different days.
    sameDay = a->get(UCAL_ERA, status) == b->get(UCAL_ERA, status) &&
              a->get(UCAL_YEAR, status) == b->get(UCAL_YEAR, status) &&
              a->get(UCAL_DAY_OF_YEAR, status) == b->get(UCAL_DAY_OF_YEAR, status);
  }
  std::unique_ptr<icu::DateFormat> shortTime(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, culture));
  const std::string time = FormatWith(shortTime.get(), t, *zone);
  if (sameDay) return time;
  // Within five days a weekday cannot be confused with today's. A timestamp ahead of now gives a
  // negative difference and also takes this branch when it falls on another day.
  if (now - timestamp <= std::chrono::days(5)) {
    UErrorCode dayStatus = U_ZERO_ERROR;
    // The pattern ends in a space, so the time can be appended directly. If the format cannot be
    // built, control falls through to the full date.
    icu::SimpleDateFormat day(icu::UnicodeString("EEE "), culture, dayStatus);
    if (U_SUCCESS(dayStatus)) return FormatWith(&day, t, *zone) + time;
  }
  std::unique_ptr<icu::DateFormat> shortDate(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, culture));
  return FormatWith(shortDate.get(), t, *zone) + " " + time;
}

}  // namespace Corvane::UI::Teams
