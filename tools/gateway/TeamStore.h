#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "tools/gateway/GatewayServer.h"

namespace gateway {

// Teams, their members, muting, material requests and open friendly duels,
// in memory, served on a GatewayServer for any number of players. Every
// route is "<base>/<path key>" (ConfigPaths names them all, "features" among
// them for the "teams" and "teams.crafting" configurations); replies use the
// gateway's envelope, refusals carry the error codes below. The caller is
// the player whose access token the request carries ("X-ZhetAccessToken");
// an unknown token answers 400.
//
// What the routes do:
//   create       the caller founds a team and leads it (on a team: 832615;
//                name shorter than the configured minimum: 832610)
//   get team     {"id": null} the caller's team or a null payload; an id
//                that team (unknown: 832600)
//   update       an officer or leader edits the header (others: 832605)
//   change rank  an officer or leader sets the rank of a member of the team
//                (not on it: 832614; the same rank: 832628)
//   respond      an officer or leader approves or refuses a join request
//                (none pending: 832616)
//   kick         removes a member (not on it: 832614)
//   leave        the caller leaves (on none: 832600); a leader hands the
//                lead to the oldest other member, and a team left empty is
//                removed
//   join         Open teams take the caller at once, Private ones keep a
//                pending request, Closed ones refuse (832607); a full team
//                refuses (832608), a caller on a team too (832615)
//   search       names holding the filter (case ignored), within the member
//                bounds, joinable only when asked, paged by offset/limit
//   muting       a per-player list (muting twice: 832626)
//   material requests  one open request per player (832700) and none while
//                one waits to be claimed (832710); a donation needs an open
//                request of another member (not found 832702, expired
//                832704, fulfilled 832705, own 832707, more than the
//                configured donations per member 832708); a transaction id
//                already seen changes nothing; a claim takes the caller's
//                finished request (another's 832709, still open 832706)
//   open duels   the duels OpenDuel placed on the caller's team (bare list)
//   profiles     "brennicProfileApi": GET with the bearer's access token
//                (unknown: 401), plain JSON: the caller's own profile, or
//                under "multi/personas" the profiles of the "personaIDs"
//                (comma-separated); a player's profile name is its display
//                name unless SetProfileName changed it, other ids fail
//
// Announcements: what the backend tells a team on its realtime channels, in
// the team channel wire form ({"type": "PLAYER_JOINED", "player": {...},
// ...}). Member changes (joined, left, kicked, promoted, demoted, join
// requests as INVITES_UPDATED) go to the chat channel; material requests
// (created, updated, finished when the goal is reached) and duels opened by
// OpenDuel to the event channel. Each goes to the announcer, if set, after
// the request that caused it was handled and before its reply is sent.
//
// FailNext(pathKey, reply) answers the next request of that route with the
// scripted reply instead (recorded like any other request). Thread-safe:
// the server's workers call the handlers.
class TeamStore {
 public:
  struct Player {
    std::string externalPlayerId;
    std::string displayName;
    int32_t level = 1;
    std::string iconValue;  // the portrait's hero id; empty: the default
  };

  // channel name, message JSON text. Called on a server worker, never with
  // the store locked: it may call the store.
  using Announcer = std::function<void(const std::string& channel, const std::string& messageJson)>;

  // now: the store's clock, epoch milliseconds.
  explicit TeamStore(GatewayServer& server, std::string base = "/teams", int64_t now = 1'000'000'000'000);
  TeamStore(const TeamStore&) = delete;
  TeamStore& operator=(const TeamStore&) = delete;

  // The "Paths" members naming these routes (each followed by a comma), but
  // for the path keys in except.
  std::string ConfigPaths(std::initializer_list<std::string_view> except = {}) const;
  std::string Path(std::string_view pathKey) const { return base_ + "/" + std::string(pathKey); }

  // A player calling with accessToken. The default one: "access-1" as "ext-1".
  void AddPlayer(const std::string& accessToken, Player player);
  // Names the player of a token that was not added (none: the token is
  // refused); the player is then added under it. Called with the store
  // locked: it must not call the store.
  using PlayerLookup = std::function<std::optional<Player>(const std::string& accessToken)>;
  void SetPlayerLookup(PlayerLookup lookup);
  // The configurations of other features that the "features" route answers
  // for (a gateway serving the team routes beside others): the record of an
  // id, none when unknown. Called with the store locked.
  using OtherFeatures = std::function<std::optional<boost::json::value>(const std::string& id)>;
  void SetOtherFeatures(OtherFeatures features);
  // Seeds a team led by the player of leaderId, with the other players as
  // members (in order); returns its id. Its channels are "<id>-chat" and
  // "<id>-events", its unique name "<name>#<4 digits>".
  std::string AddTeam(const std::string& name, const std::string& leaderId,
                      const std::vector<std::string>& memberIds = {}, const std::string& privacy = "Open");
  // A pending join request of playerId to the team.
  void AddJoinRequest(const std::string& teamId, const std::string& playerId);
  // An open duel of requestorId on that player's team.
  void OpenDuel(const std::string& requestorId, const std::string& duelId, int64_t createdAt);
  // A material request of playerId, as the create route makes it.
  std::string AddDonationRequest(const std::string& playerId, int32_t currency, int64_t expiresAt);

  // The team as the get route sends it (TeamInfo), null when unknown.
  boost::json::value Team(const std::string& teamId) const;
  // The team of a player ("" when on none).
  std::string TeamOf(const std::string& playerId) const;
  // A material request as the routes send it, null when unknown.
  boost::json::value DonationRequest(const std::string& id) const;
  std::vector<std::string> Muted(const std::string& playerId) const;

  // "teams" and "teams.crafting" configuration records (their wire forms)
  // and the feature switch.
  void SetTeamsConfig(boost::json::value config);
  void SetCraftingConfig(boost::json::value config);
  void SetUnlocked(bool unlocked);

  void SetServerTime(int64_t epochMs);
  int64_t ServerTime() const;

  // The player's publisher profile name; none: the player has no profile.
  void SetProfileName(const std::string& externalPlayerId, std::optional<std::string> name);

  void FailNext(std::string_view pathKey, ScriptedReply reply);
  void SetAnnouncer(Announcer announcer);

 private:
  struct State;
  GatewayServer& server_;
  std::string base_;
  std::shared_ptr<State> state_;
};

}  // namespace gateway
