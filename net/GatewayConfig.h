#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/webmanager/Config.h"
#include "platform/json/Json.h"

namespace Corvane {

// The gateway's configuration document, served at "/config": the path table
// (path key to URL), the gateway's state flags, enabled features, the
// matchmaker address, the publisher platform's client values, support pages
// and the defaults for time-out and attempts. Replaced whole on every fetch.
struct GatewayConfig : Tolvar::WebManager::Config {
  enum class ClientPlatform : int32_t { iOS = 0, Android = 1, Windows = 2, OSX = 3 };

  std::vector<std::string> LangCode;
  std::vector<std::string> EnabledFeatures;
  bool ShouldUpdate = false;
  bool MaintenanceMode = false;
  bool RealtimeAvailable = false;
  int32_t RefreshSeconds = 180;
  std::map<std::string, std::string> Paths;
  std::string MatchmakerHost;
  std::string ZhetClientCreds;
  std::string ZhetClientId;
  std::string CsUrl;
  std::string BugUrl;

  // Path keys whose replies are never logged.
  static const std::vector<std::string>& ShouldNotLogKeys();

  // Paths[key]; throws PathKeyNotFound when the table has no such key.
  std::string Path(std::string_view key) const;
  // False for exactly the non-empty URL held under a key of ShouldNotLogKeys.
  bool ShouldLogWebResponse(const std::string& url) const;

  struct PathAccessor {
    std::string_view accessor;
    std::string_view key;
  };
  // Every path-key accessor with its key.
  static std::span<const PathAccessor> PathAccessors();

  std::string Locs() const { return Path("locs"); }
  std::string ChallengesClaimChallengeByName() const { return Path("claim_challenge_by_name_v2.0"); }
  std::string ChallengesDiscardChallengeByName() const { return Path("discard_challenge_by_name_v2.0"); }
  std::string ChallengesGetChallengesForPlayer() const { return Path("get_challenges_for_player_v2.0"); }
  std::string Decks() const { return Path("deck"); }
  std::string DeckLinkV2() const { return Path("deckLink_v2.0"); }
  std::string DeckGetTopSuggested() const { return Path("get_top_suggested_deck_v2.0"); }
  std::string DeckFeedGet() const { return Path("get_feed_for_player_v2.0"); }
  std::string DeckFeedMarkViewed() const { return Path("mark_decks_viewed_v2.0"); }
  std::string Wayriders() const { return Path("wayriders"); }
  std::string DisplayName() const { return Path("displayName"); }
  std::string Player() const { return Path("player"); }
  std::string SetPlayerIcon() const { return Path("player_set_icon_v2.0"); }
  std::string SetTag() const { return Path("setTag"); }
  std::string Menu() const { return Path("menu"); }
  std::string SkipNue() const { return Path("skipNue"); }
  std::string GetNueSteps() const { return Path("get_nue_steps_v2.0"); }
  std::string LockerGetLockerById() const { return Path("locker_get_locker_by_id_v2.0"); }
  std::string LockerGetLockersByType() const { return Path("locker_get_lockers_by_type_v2.0"); }
  std::string LockerClaimLocker() const { return Path("locker_claim_locker_by_id_v2.1"); }
  std::string LockerClaimLockers() const { return Path("locker_claim_lockers_by_id_v2.1"); }
  std::string StoreGetPlayerStore() const { return Path("store_get_player_store_v2.0"); }
  std::string StorePurchaseStoreOffer() const { return Path("store_purchase_store_offer_v2.0"); }
  std::string StoreSendStoreVisit() const { return Path("store_bi_send_store_visit_v2.0"); }
  std::string MarketingEndpoint() const { return Path("marketing"); }
  std::string LeaguesGetLeagues() const { return Path("get_leagues_v2.0"); }
  std::string LeaguesGetLeagueProgressForMatch() const { return Path("get_league_progress_for_match_v2.0"); }
  std::string LeagueChestGetPlayerChestProgress() const { return Path("get_playerchest_progress_v2.0"); }
  std::string LeagueChestClaimPlayerChest() const { return Path("claim_playerchest_v2.0"); }
  std::string SessionStart() const { return Path("sessions_start"); }
  std::string AccountsGetLinkedAccounts() const { return Path("get_linked_accounts_v2.0"); }
  std::string AccountsLinkSocial() const { return Path("link_social_account_v2.0"); }
  std::string AccountsUnlinkSocial() const { return Path("unlink_social_account_v2.0"); }
  std::string AccountsLinkAnonymous() const { return Path("link_anonymous_account_v2.0"); }
  std::string AccountsGetConflictData() const { return Path("get_conflict_data_v2.0"); }
  std::string AccountsResolveConflict() const { return Path("resolve_conflict_v2.0"); }
  std::string BrennicProfileApi() const { return Path("brennicProfileApi"); }
  std::string BrennicTokenApi() const { return Path("brennicTokenApi"); }
  std::string GetAllCardsWithFilter() const { return Path("get_all_cards_with_filter_v2.0"); }
  std::string GetCardsForPlayer() const { return Path("get_cards_for_player_v2.0"); }
  std::string GetCardsForPlayerWithFilter() const { return Path("get_cards_for_player_with_filter_v2.0"); }
  std::string MarkCardAsSeen() const { return Path("mark_card_as_seen_v2.0"); }
  std::string CraftingRecycleExtraCards() const { return Path("recycle_extra_cards_v2.0"); }
  std::string CraftingCraftCard() const { return Path("craft_card_v2.0"); }
  std::string CraftingGetGraftingInfo() const { return Path("get_crafting_info_v2.0"); }
  std::string ForgeGetForgeForPlayer() const { return Path("get_forge_for_player_v2.0"); }
  std::string ForgeSelectForgeOption() const { return Path("select_forge_option_v2.0"); }
  std::string TeamsFeatureUnlocked() const { return Path("teams_feature_unlocked_v2.0"); }
  std::string TeamsCreate() const { return Path("teams_create_v2.0"); }
  std::string TeamsGet() const { return Path("teams_get_team_v2.1"); }
  std::string TeamsUpdate() const { return Path("teams_update_v2.0"); }
  std::string TeamsSearch() const { return Path("teams_search_v2.0"); }
  std::string TeamsRequestToJoin() const { return Path("teams_request_to_join_v2.0"); }
  std::string TeamsLeave() const { return Path("teams_leave_v2.0"); }
  std::string TeamsChangeRank() const { return Path("teams_change_rank_v2.0"); }
  std::string TeamsRespondToJoinRequest() const { return Path("teams_respond_to_join_request_v2.0"); }
  std::string TeamsKickMember() const { return Path("teams_kick_member_v2.0"); }
  std::string TeamsGetMutedPlayers() const { return Path("teams_get_muted_players_v2.0"); }
  std::string TeamsMutePlayer() const { return Path("teams_mute_player_v2.0"); }
  std::string TeamsUnmutePlayer() const { return Path("teams_unmute_player_v2.0"); }
  std::string TeamsDuelRequests() const { return Path("teams_get_open_duels_v2.0"); }
  std::string TeamsCraftingGetDonationRequest() const { return Path("teams_crafting_get_donation_request_v2.0"); }
  std::string TeamsCraftingGetDonationsRequest() const { return Path("teams_crafting_get_donations_request_v2.0"); }
  std::string TeamsCraftingCreateDonationRequeset() const { return Path("teams_crafting_create_donation_request_v2.0"); }
  std::string TeamsCraftingClaimDonationRequest() const { return Path("teams_crafting_claim_donation_request_v2.0"); }
  std::string TeamsCraftingDonateToRequest() const { return Path("teams_crafting_donate_to_request_v2.0"); }
  std::string Features() const { return Path("features"); }
  std::string Match() const { return Path("match"); }
  std::string Influence() const { return Path("influence"); }
  std::string Heartbeat() const { return Path("heartbeat"); }
  std::string SendNueEvent() const { return Path("bi_send_nue_event_v2.0"); }
  std::string SendClientPerf() const { return Path("bi_send_client_perf_v2.0"); }
  std::string SendPopupError() const { return Path("bi_send_popup_error_v2.0"); }
  std::string SendPopupErrorComplete() const { return Path("bi_send_popup_error_complete_v2.0"); }
  std::string SendSettingsUpdate() const { return Path("bi_send_settings_update_v2.0"); }
  std::string SendDeckShare() const { return Path("bi_send_deck_share_v2.0"); }
  std::string SendDeckCopy() const { return Path("bi_send_deck_copy_v2.0"); }
  std::string GetAllEvents() const { return Path("get_all_events_v2.0"); }
  std::string GetEvent() const { return Path("get_event_v2.0"); }
  std::string EnrollInEvent() const { return Path("enroll_in_event_v2.0"); }
  std::string RetireFromEvent() const { return Path("retire_from_event_v2.0"); }
  std::string SelectEventWayriderOption() const { return Path("select_wayrider_options_v2.0"); }
  std::string MarkEndCelebrationSeen() const { return Path("mark_end_celebration_seen_v2.0"); }
  std::string EventsFeatureUnlocked() const { return Path("events_feature_unlocked_v2.0"); }
  std::string UpdateURL() const { return Path("AndroidUpdateURL"); }
};

BOOST_DESCRIBE_ENUM(GatewayConfig::ClientPlatform, iOS, Android, Windows, OSX)
BOOST_DESCRIBE_STRUCT(GatewayConfig, (Tolvar::WebManager::Config),
                      (LangCode, EnabledFeatures, ShouldUpdate, MaintenanceMode, RealtimeAvailable, RefreshSeconds,
                       Paths, MatchmakerHost, ZhetClientCreds, ZhetClientId, CsUrl, BugUrl))

// Reads the document as described above, except for the feature list: an
// "EnabledFeatures" of null reads as absent (nothing is enabled), and so does
// one that is no list of names, with one logged error. Either way the rest of
// the document stands.
void tag_invoke(platform::json::ReadTag<GatewayConfig>, const boost::json::value& v, GatewayConfig& out,
                const platform::json::ReadOptions& options);

// "Android" and so on.
const char* ClientPlatformName(GatewayConfig::ClientPlatform platform);

class PathKeyNotFound : public std::out_of_range {
 public:
  explicit PathKeyNotFound(std::string_view key);
};

}  // namespace Corvane
