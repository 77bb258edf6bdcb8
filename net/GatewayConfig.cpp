#include "net/GatewayConfig.h"

#include <algorithm>
#include <array>

#include <boost/json/object.hpp>

#include "common/Log.h"

namespace Corvane {

namespace {

constexpr const char* kFeaturesMember = "EnabledFeatures";

bool IsListOfNames(const boost::json::value& v) {
  const boost::json::array* list = v.if_array();
  return list &&
         std::all_of(list->begin(), list->end(), [](const boost::json::value& e) { return e.is_string(); });
}

constexpr std::array<GatewayConfig::PathAccessor, 85> kAccessors = {{
    {"Locs", "locs"},
    {"ChallengesClaimChallengeByName", "claim_challenge_by_name_v2.0"},
    {"ChallengesDiscardChallengeByName", "discard_challenge_by_name_v2.0"},
    {"ChallengesGetChallengesForPlayer", "get_challenges_for_player_v2.0"},
    {"Decks", "deck"},
    {"DeckLinkV2", "deckLink_v2.0"},
    {"DeckGetTopSuggested", "get_top_suggested_deck_v2.0"},
    {"DeckFeedGet", "get_feed_for_player_v2.0"},
    {"DeckFeedMarkViewed", "mark_decks_viewed_v2.0"},
    {"Wayriders", "wayriders"},
    {"DisplayName", "displayName"},
    {"Player", "player"},
    {"SetPlayerIcon", "player_set_icon_v2.0"},
    {"SetTag", "setTag"},
    {"Menu", "menu"},
    {"SkipNue", "skipNue"},
    {"GetNueSteps", "get_nue_steps_v2.0"},
    {"LockerGetLockerById", "locker_get_locker_by_id_v2.0"},
    {"LockerGetLockersByType", "locker_get_lockers_by_type_v2.0"},
    {"LockerClaimLocker", "locker_claim_locker_by_id_v2.1"},
    {"LockerClaimLockers", "locker_claim_lockers_by_id_v2.1"},
    {"StoreGetPlayerStore", "store_get_player_store_v2.0"},
    {"StorePurchaseStoreOffer", "store_purchase_store_offer_v2.0"},
    {"StoreSendStoreVisit", "store_bi_send_store_visit_v2.0"},
    {"MarketingEndpoint", "marketing"},
    {"LeaguesGetLeagues", "get_leagues_v2.0"},
    {"LeaguesGetLeagueProgressForMatch", "get_league_progress_for_match_v2.0"},
    {"LeagueChestGetPlayerChestProgress", "get_playerchest_progress_v2.0"},
    {"LeagueChestClaimPlayerChest", "claim_playerchest_v2.0"},
    {"SessionStart", "sessions_start"},
    {"AccountsGetLinkedAccounts", "get_linked_accounts_v2.0"},
    {"AccountsLinkSocial", "link_social_account_v2.0"},
    {"AccountsUnlinkSocial", "unlink_social_account_v2.0"},
    {"AccountsLinkAnonymous", "link_anonymous_account_v2.0"},
    {"AccountsGetConflictData", "get_conflict_data_v2.0"},
    {"AccountsResolveConflict", "resolve_conflict_v2.0"},
    {"BrennicProfileApi", "brennicProfileApi"},
    {"BrennicTokenApi", "brennicTokenApi"},
    {"GetAllCardsWithFilter", "get_all_cards_with_filter_v2.0"},
    {"GetCardsForPlayer", "get_cards_for_player_v2.0"},
    {"GetCardsForPlayerWithFilter", "get_cards_for_player_with_filter_v2.0"},
    {"MarkCardAsSeen", "mark_card_as_seen_v2.0"},
    {"CraftingRecycleExtraCards", "recycle_extra_cards_v2.0"},
    {"CraftingCraftCard", "craft_card_v2.0"},
    {"CraftingGetGraftingInfo", "get_crafting_info_v2.0"},
    {"ForgeGetForgeForPlayer", "get_forge_for_player_v2.0"},
    {"ForgeSelectForgeOption", "select_forge_option_v2.0"},
    {"TeamsFeatureUnlocked", "teams_feature_unlocked_v2.0"},
    {"TeamsCreate", "teams_create_v2.0"},
    {"TeamsGet", "teams_get_team_v2.1"},
    {"TeamsUpdate", "teams_update_v2.0"},
    {"TeamsSearch", "teams_search_v2.0"},
    {"TeamsRequestToJoin", "teams_request_to_join_v2.0"},
    {"TeamsLeave", "teams_leave_v2.0"},
    {"TeamsChangeRank", "teams_change_rank_v2.0"},
    {"TeamsRespondToJoinRequest", "teams_respond_to_join_request_v2.0"},
    {"TeamsKickMember", "teams_kick_member_v2.0"},
    {"TeamsGetMutedPlayers", "teams_get_muted_players_v2.0"},
    {"TeamsMutePlayer", "teams_mute_player_v2.0"},
    {"TeamsUnmutePlayer", "teams_unmute_player_v2.0"},
    {"TeamsDuelRequests", "teams_get_open_duels_v2.0"},
    {"TeamsCraftingGetDonationRequest", "teams_crafting_get_donation_request_v2.0"},
    {"TeamsCraftingGetDonationsRequest", "teams_crafting_get_donations_request_v2.0"},
    {"TeamsCraftingCreateDonationRequeset", "teams_crafting_create_donation_request_v2.0"},
    {"TeamsCraftingClaimDonationRequest", "teams_crafting_claim_donation_request_v2.0"},
    {"TeamsCraftingDonateToRequest", "teams_crafting_donate_to_request_v2.0"},
    {"Features", "features"},
    {"Match", "match"},
    {"Influence", "influence"},
    {"Heartbeat", "heartbeat"},
    {"SendNueEvent", "bi_send_nue_event_v2.0"},
    {"SendClientPerf", "bi_send_client_perf_v2.0"},
    {"SendPopupError", "bi_send_popup_error_v2.0"},
    {"SendPopupErrorComplete", "bi_send_popup_error_complete_v2.0"},
    {"SendSettingsUpdate", "bi_send_settings_update_v2.0"},
    {"SendDeckShare", "bi_send_deck_share_v2.0"},
    {"SendDeckCopy", "bi_send_deck_copy_v2.0"},
    {"GetAllEvents", "get_all_events_v2.0"},
    {"GetEvent", "get_event_v2.0"},
    {"EnrollInEvent", "enroll_in_event_v2.0"},
    {"RetireFromEvent", "retire_from_event_v2.0"},
    {"SelectEventWayriderOption", "select_wayrider_options_v2.0"},
    {"MarkEndCelebrationSeen", "mark_end_celebration_seen_v2.0"},
    {"EventsFeatureUnlocked", "events_feature_unlocked_v2.0"},
    {"UpdateURL", "AndroidUpdateURL"},
}};
}  // namespace

PathKeyNotFound::PathKeyNotFound(std::string_view key)
    : std::out_of_range("The given key '" + std::string(key) + "' was not present in the path table.") {}

const std::vector<std::string>& GatewayConfig::ShouldNotLogKeys() {
  static const std::vector<std::string> keys = {"brennicTokenApi"};
  return keys;
}

std::string GatewayConfig::Path(std::string_view key) const {
  auto it = Paths.find(std::string(key));
  if (it == Paths.end()) throw PathKeyNotFound(key);
  return it->second;
}

bool GatewayConfig::ShouldLogWebResponse(const std::string& url) const {
  for (const auto& key : ShouldNotLogKeys()) {
    auto it = Paths.find(key);
    if (it != Paths.end() && !it->second.empty() && it->second == url) return false;
  }
  return true;
}

std::span<const GatewayConfig::PathAccessor> GatewayConfig::PathAccessors() { return kAccessors; }

void tag_invoke(platform::json::ReadTag<GatewayConfig>, const boost::json::value& v, GatewayConfig& out,
                const platform::json::ReadOptions& options) {
  const boost::json::object* document = v.if_object();
  const boost::json::value* features = document ? document->if_contains(kFeaturesMember) : nullptr;
  if (!features || IsListOfNames(*features)) {
    platform::json::detail::ReadObject(v, out, options);
    return;
  }
  if (!features->is_null()) {
    // Appended piece by piece: g++ 12 -O2 warns (-Warray-bounds, a false
    // positive) on a chain of operator+ over temporary strings here.
    std::string message = "The gateway configuration's \"";
    message += kFeaturesMember;
    message += "\" is ";
    if (features->is_array()) {
      message += "a list that holds more than names";
    } else {
      message += "a ";
      message += boost::json::to_string(features->kind());
    }
    message += ", not a list of names; no feature is enabled";
    Tolvar::Log::Error("Config", message);
  }
  boost::json::object rest = *document;
  rest.erase(kFeaturesMember);
  platform::json::detail::ReadObject(boost::json::value(std::move(rest)), out, options);
}

const char* ClientPlatformName(GatewayConfig::ClientPlatform platform) {
  switch (platform) {
    case GatewayConfig::ClientPlatform::iOS: return "iOS";
    case GatewayConfig::ClientPlatform::Android: return "Android";
    case GatewayConfig::ClientPlatform::Windows: return "Windows";
    case GatewayConfig::ClientPlatform::OSX: return "OSX";
  }
  return "Android";
}

}  // namespace Corvane
