/*
 * Serves teams, memberships, mutes, duels and material requests from memory through one prefix
 * handler, with the same state open to direct calls from the program. A request is split into a
 * route and a rest, answered by a queued failure if one waits, and otherwise passed to
 * State::Handle under the state's mutex. Handle answers most routes for the player found by access
 * token, changes the records and queues announcements, which the handler sends after releasing the
 * mutex. Time is a stored number, so requests expire only when SetServerTime moves it.
 */
#include "tools/gateway/TeamStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include <boost/json.hpp>

#include "tools/gateway/StoreReplies.h"

namespace gateway {

namespace json = boost::json;

namespace {

// ConfigPaths writes an entry for each of these keys, and Handle compares the first path segment
// with the same texts. A route added to Handle has to be added here as well, or the config will
// not name it.
constexpr const char* kTeamRoutes[] = {"teams_feature_unlocked_v2.0",
                                       "teams_create_v2.0",
                                       "teams_get_team_v2.1",
                                       "teams_update_v2.0",
                                       "teams_search_v2.0",
                                       "teams_request_to_join_v2.0",
                                       "teams_leave_v2.0",
                                       "teams_change_rank_v2.0",
                                       "teams_respond_to_join_request_v2.0",
                                       "teams_kick_member_v2.0",
                                       "teams_get_muted_players_v2.0",
                                       "teams_mute_player_v2.0",
                                       "teams_unmute_player_v2.0",
                                       "teams_get_open_duels_v2.0",
                                       "teams_crafting_get_donation_request_v2.0",
                                       "teams_crafting_get_donations_request_v2.0",
                                       "teams_crafting_create_donation_request_v2.0",
                                       "teams_crafting_claim_donation_request_v2.0",
                                       "teams_crafting_donate_to_request_v2.0",
                                       "features",
                                       "brennicProfileApi"};

using store::Bad;
using store::Ok;
using store::Refused;
using store::Text;

// Accepts the three number kinds of Boost.JSON, since a parsed 5 is int64 while a config built
// from an unsigned C++ value holds uint64. A double loses its fraction, so 2.9 reads as 2. A
// member of another type counts as absent.
int64_t Number(const json::object& o, std::string_view key, int64_t otherwise = 0) {
  const json::value* v = o.if_contains(key);
  if (!v) return otherwise;
  if (v->is_int64()) return v->as_int64();
  if (v->is_uint64()) return static_cast<int64_t>(v->as_uint64());
  if (v->is_double()) return static_cast<int64_t>(v->as_double());
  return otherwise;
}
// Only a JSON true counts; an absent member, a number or the text "true" reads as false.
bool Flag(const json::object& o, std::string_view key) {
  const json::value* v = o.if_contains(key);
  return v && v->is_bool() && v->as_bool();
}

// The cast to unsigned char matters because std::tolower is undefined for negative char values,
// which bytes above 127 can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Puts ranks on a scale so that they can be compared: Officer (2) is above Member (1). An unknown
// rank gives -1, below "None", so a check for at least 1 refuses both.
int RankOrder(const std::string& rank) {
  static const std::map<std::string, int, std::less<>> order = {
      {"None", 0}, {"Member", 1}, {"Officer", 2}, {"Leader", 3}};
  auto it = order.find(rank);
  return it == order.end() ? -1 : it->second;
}

// The query value of key, percent-decoded; empty when absent.
std::string QueryValue(const std::string& query, const std::string& key) {
  // Walks the pairs between '&' signs. For key "b" in "a=1&b=2" the first pair does not match, at
  // moves to 4, and the second pair gives "2". The first matching pair wins.
  std::size_t at = 0;
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(at, end - at);
    // Including the '=' in the comparison keeps key "id" from matching a pair such as "ids=3".
    if (pair.rfind(key + "=", 0) == 0) {
      std::string out;
      const std::string raw = pair.substr(key.size() + 1);
      for (std::size_t i = 0; i < raw.size(); ++i) {
        // An escape is decoded only when two hex digits follow, so "a%2Cb" becomes "a,b" while a
        // cut-off "%2" or a "%zz" is kept as written. Checking the digits first also keeps
        // std::stoi from throwing.
        if (raw[i] == '%' && i + 2 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
          out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          out += raw[i] == '+' ? ' ' : raw[i];
        }
      }
      return out;
    }
    at = end + 1;
  }
  return {};
}

// Zero stands for "no such time" in the member records and goes out as null: a waiting join
// request has no join time, and a direct member has no invite time.
json::value Time(int64_t ms) { return ms == 0 ? json::value(nullptr) : json::value(ms); }

}  // namespace

// All the store's data, shared by the store object and its request handler. Nothing in here locks,
// so every method expects the caller to hold mu. Pointers and references the methods return point
// into the containers and must not be used after the lock is released.
struct TeamStore::State {
  // One entry of a roster, either a joined member or a waiting join request. The two are told
  // apart by invite alone, so accepting a request has to change invite as well as rank.
  struct Member {
    std::string id;
    std::string rank = "Member";  // None for a pending join request
    std::string invite = "None";  // TeamToRespond while the request waits
    int64_t inviteTs = 0;
    int64_t joinTs = 0;
    bool Joined() const { return invite == "None"; }
  };

  struct TeamRecord {
    std::string id, name, unique, description, privacy = "Open", minimumLeague, badge;
    std::vector<Member> members;  // in joining order
  };

  // A player's request for material. It stays in the list after it is claimed, with claimed set,
  // so it can still be read by id.
  struct Donation {
    std::string id, requester, teamId;
    int64_t createdAt = 0, expiresAt = 0;
    int32_t progress = 0, goal = 0, currency = 0, amount = 1;
    bool claimed = false;
    std::vector<std::pair<std::string, int32_t>> donors;  // in first-donation order
    // The ids of donations already counted, by which a repeated donation call is recognised.
    std::set<std::string> transactions;
  };

  // The team is fixed when the duel is opened, so the duel stays with that team even if the
  // requestor leaves it.
  struct Duel {
    std::string teamId, requestor, duelId;
    int64_t createdAt = 0;
  };

  mutable std::mutex mu;
  // Milliseconds, as the expiry arithmetic in Handle uses them. It does not advance by itself.
  int64_t now = 0;
  // One counter serves teams and material requests, so the first team may be "team-1" and the
  // first request "request-2".
  int nextId = 1;
  // Keyed by access token and not by player id, because requests carry the token. Finding a player
  // by id takes a walk through the map.
  std::map<std::string, Player, std::less<>> byToken;
  std::map<std::string, TeamRecord, std::less<>> teams;  // by id
  // Keyed by the id of the player who muted; the lists hold the ids of the muted players.
  std::map<std::string, std::vector<std::string>, std::less<>> muted;
  std::map<std::string, int32_t, std::less<>> stock;  // material a player holds, by "<player>/<currency>"
  std::vector<Donation> donations;                    // in creation order
  std::vector<Duel> duels;
  json::value teamsConfig, craftingConfig;
  bool unlocked = true;
  // Replies to give in place of the real ones, by route, each used once and in the order they were
  // queued.
  std::map<std::string, std::deque<ScriptedReply>, std::less<>> failures;
  // Publisher profile names by external id; none: the id has no profile.
  std::map<std::string, std::optional<std::string>, std::less<>> profileNames;
  Announcer announcer;
  PlayerLookup lookup;
  OtherFeatures otherFeatures;
  // Filled by Handle under the lock and emptied by the request handler under the same lock, so one
  // request takes out just what it put in.
  std::vector<std::pair<std::string, std::string>> announcements;  // not yet sent

  // If two tokens belong to the same player id, the record of the token that sorts first is
  // returned. Null means the id is not registered, which callers allow for, since a roster may
  // name players without a record.
  const Player* PlayerById(const std::string& id) const {
    for (const auto& [token, p] : byToken) {
      if (p.externalPlayerId == id) return &p;
    }
    return nullptr;
  }
  // By default a waiting join request does not count as being in a team; with joinedOnly false it
  // does. Map nodes do not move, so the pointer holds until that team is erased, even when other
  // teams are added.
  TeamRecord* TeamOf(const std::string& playerId, bool joinedOnly = true) {
    for (auto& [id, t] : teams) {
      for (const Member& m : t.members) {
        if (m.id == playerId && (m.Joined() || !joinedOnly)) return &t;
      }
    }
    return nullptr;
  }
  // Returns waiting requests too, so the caller must check Joined() where it matters. The pointer
  // goes into a vector and ends with the next insertion or removal in that roster.
  static Member* MemberOf(TeamRecord& t, const std::string& playerId) {
    for (Member& m : t.members) {
      if (m.id == playerId) return &m;
    }
    return nullptr;
  }
  // Falls back when the config is not an object or lacks the key, so a config replaced by a
  // partial one still works. The fallbacks the callers pass equal the values the constructor sets.
  int64_t Config(const json::value& config, std::string_view key, int64_t otherwise) const {
    return config.is_object() ? Number(config.as_object(), key, otherwise) : otherwise;
  }
  std::string NewId(const char* prefix) { return prefix + std::to_string(nextId++); }

  // The channel names are built from the id, as in "team-1-chat", and have to match the ones the
  // Announce calls use.
  json::object Header(const TeamRecord& t) const {
    return {{"Id", t.id},
            {"DisplayName", t.name},
            {"UniqueName", t.unique},
            {"Description", t.description},
            {"Privacy", t.privacy},
            {"MinimumLeague", t.minimumLeague},
            {"BadgeId", t.badge},
            {"ChannelName", t.id + "-chat"},
            {"EventChannelName", t.id + "-events"}};
  }
  // A member without a player record still gets an entry, with a null display name, level 1 and an
  // empty icon value.
  json::object Entry(const Member& m) const {
    const Player* p = PlayerById(m.id);
    return {{"ExternalPlayerId", m.id},
            {"Rank", m.rank},
            {"DisplayName", p ? json::value(p->displayName) : json::value(nullptr)},
            {"Level", p ? p->level : 1},
            {"LeaguePoints", 0},
            {"MythicRank", nullptr},
            {"PlayerIcon", json::object{{"Type", "Wayrider"}, {"Value", p ? p->iconValue : ""}}},
            {"InviteStatus", m.invite},
            {"InviteTimestamp", Time(m.inviteTs)},
            {"JoinTimestamp", Time(m.joinTs)},
            {"LastActiveAt", nullptr},
            {"Developer", false},
            {"BetaUser", false}};
  }
  json::array Roster(const TeamRecord& t) const {
    json::array out;
    for (const Member& m : t.members) out.push_back(Entry(m));
    return out;
  }
  json::object Info(const TeamRecord& t) const { return {{"team", Header(t)}, {"Roster", Roster(t)}}; }
  // Counts members only, not waiting requests, so requests take no place in the roster limit.
  std::size_t Joined(const TeamRecord& t) const {
    return static_cast<std::size_t>(
        std::count_if(t.members.begin(), t.members.end(), [](const Member& m) { return m.Joined(); }));
  }
  // Finished covers both a reached goal and a passed deadline; a request whose expiresAt equals
  // now has already expired. Claiming needs this to be true, and donating needs it to be false.
  bool Finished(const Donation& d) const { return d.progress >= d.goal || d.expiresAt <= now; }
  // The reply depends on who asks, through AllowedToDonate. With a limit of 2, a caller who has
  // given 2 gets false, as do the requester and anyone once the request is finished. The caller's
  // stock is not looked at here.
  json::object DonationJson(const Donation& d, const std::string& callerId) const {
    const int64_t maxPerMember = Config(craftingConfig, "maxMemberDonationsPerRequest", 2);
    int32_t given = 0;
    for (const auto& [id, count] : d.donors) {
      if (id == callerId) given = count;
    }
    return {{"Id", d.id},
            {"ExternalPlayerId", d.requester},
            {"CreatedAt", d.createdAt},
            {"CardId", ""},
            {"VariationId", ""},
            {"Progress", d.progress},
            {"Goal", d.goal},
            {"RequestedCurrency", d.currency},
            {"DonationCurrency", d.currency},
            {"DonationAmount", d.amount},
            {"AllowedToDonate", d.requester != callerId && !Finished(d) && given < maxPerMember},
            {"ExpiresAt", d.expiresAt}};
  }
  Donation* DonationById(const std::string& id) {
    for (Donation& d : donations) {
      if (d.id == id) return &d;
    }
    return nullptr;
  }
  // The erase shifts the roster, which ends every Member pointer into it. playerId must therefore
  // not refer to the id of an entry in this same roster; callers that start from one copy it
  // first.
  void RemoveMember(TeamRecord& t, const std::string& playerId) {
    t.members.erase(
        std::remove_if(t.members.begin(), t.members.end(), [&](const Member& m) { return m.id == playerId; }),
        t.members.end());
  }
  // Adds a team whose only member is the leader, already joined, and returns its id so that the
  // caller can fill in the rest. The leader does not need a player record.
  std::string MakeTeam(const std::string& name, const std::string& leaderId) {
    TeamRecord t;
    t.id = NewId("team-");
    t.name = name;
    char digits[8];
    // The number is taken before the insertion, so a first team called "Foxes" becomes
    // "Foxes#0001". The remainder keeps it to four digits, which fits the buffer with its
    // terminator.
    std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(teams.size() + 1) % 10000);
    t.unique = name + "#" + digits;
    t.badge = "badge-1";
    t.members.push_back(Member{leaderId, "Leader", "None", 0, now});
    // Copied out first, because t is moved from in the next statement.
    const std::string id = t.id;
    teams.emplace(id, std::move(t));
    return id;
  }
  // Returns the id and not a pointer, since a later push_back may move the whole vector. It does
  // not check for another open request; the create route does that itself.
  std::string MakeDonation(const std::string& playerId, const std::string& teamId, int32_t currency,
                           int64_t expiresAt) {
    Donation d;
    d.id = NewId("request-");
    d.requester = playerId;
    d.teamId = teamId;
    d.createdAt = now;
    d.expiresAt = expiresAt;
    // The goal is fixed at creation, so a later config change does not touch requests already
    // made. The donation cost and the limit for each member are read anew with each donation.
    d.goal = static_cast<int32_t>(Config(craftingConfig, "requestGoal", 5));
    d.currency = currency;
    donations.push_back(d);
    return d.id;
  }

  json::object Named(const std::string& playerId) const {
    const Player* p = PlayerById(playerId);
    return {{"externalPlayerId", playerId}, {"displayName", p ? p->displayName : ""}};
  }
  // Only queues the message, because sending happens after the lock is released. A message that
  // brings its own "timeStamp" keeps it; others get the store's time.
  void Announce(const std::string& channel, json::object message) {
    if (!message.contains("timeStamp")) message["timeStamp"] = now;
    announcements.emplace_back(channel, json::serialize(message));
  }
  // An empty initiator leaves that member out of the message, as when a player leaves. A rank goes
  // out in lower case, so "Officer" is sent as "officer", while rosters keep the capital.
  void AnnounceMember(const TeamRecord& t, const char* type, const std::string& player,
                      const std::string& initiator, const char* rank = nullptr) {
    json::object m{{"type", type}, {"player", Named(player)}};
    if (!initiator.empty()) m["initiator"] = Named(initiator);
    if (rank) m["newRank"] = Lower(rank);
    Announce(t.id + "-chat", std::move(m));
  }
  // Uses the team stored in the request and not the requester's present one, so updates keep going
  // to the channel where the request was made.
  void AnnounceDonation(const Donation& d, const char* type) {
    json::object m{{"type", type}, {"externalPlayerId", d.requester}, {"requestId", d.id}};
    if (std::string_view(type) == "DONATION_REQUEST_FINISHED") m["fulfilled"] = d.progress >= d.goal;
    Announce(d.teamId + "-events", std::move(m));
  }

  ScriptedReply Handle(const std::string& route, const std::string& rest, const RecordedRequest& request);
  ScriptedReply Profiles(const std::string& rest, const RecordedRequest& request) const;
  // Three cases: an id never set with SetProfileName uses the player's display name, a set name
  // replaces it, and an id set to nullopt has no profile at all.
  std::optional<std::string> ProfileName(const Player& p) const {
    auto it = profileNames.find(p.externalPlayerId);
    return it == profileNames.end() ? std::optional<std::string>(p.displayName) : it->second;
  }
};

// Answers one request for the store; the caller holds mu. The body is read first, then come the
// routes that need no access token header, then the caller and their team are looked up once for
// all the remaining routes. Changes are made in place, so the checks of a route stand before its
// first change to a team, a donation or the stock.
ScriptedReply TeamStore::State::Handle(const std::string& route, const std::string& rest,
                                       const RecordedRequest& request) {
  json::value body;
  if (!request.body.empty()) {
    // The error_code form of parse does not throw. An empty body is allowed and leaves body null,
    // which then reads like an object without members.
    boost::system::error_code ec;
    body = json::parse(request.body, ec);
    if (ec) return Bad("the body is not JSON: " + ec.message());
  }
  // A JSON value that is not an object is read as an empty one, so its members appear absent. The
  // object needs a name of its own because in refers to it for the rest of the method.
  const json::object empty;
  const json::object& in = body.is_object() ? body.as_object() : empty;

  // Stands before the caller lookup, so the configs are given without a player. Only the first id
  // of "features" is used.
  if (route == "features" && rest == "config/get") {
    const json::value* features = in.if_contains("features");
    const json::array* list = features ? features->if_array() : nullptr;
    const std::string id = list && !list->empty() && (*list)[0].is_string()
                               ? std::string((*list)[0].as_string())
                               : std::string();
    json::array configs;
    if (id == "teams") configs.push_back(json::object{{"id", id}, {"config", teamsConfig}});
    if (id == "teams.crafting") configs.push_back(json::object{{"id", id}, {"config", craftingConfig}});
    // Asked only for ids the store does not answer itself. This runs while mu is held, so the
    // function must not call back into the store, whose public methods take the same mutex. An id
    // without a config gives an empty list and not a refusal.
    if (configs.empty() && otherFeatures)
      if (std::optional<json::value> config = otherFeatures(id))
        configs.push_back(json::object{{"id", id}, {"config", std::move(*config)}});
    return Ok(json::object{{"featureConfigs", configs}});
  }

  // Also before the token check, as these routes identify the caller by the Authorization header.
  if (route == "brennicProfileApi") return Profiles(rest, request);

  const auto token = request.Header("X-ZhetAccessToken");
  auto caller = token ? byToken.find(*token) : byToken.end();
  if (caller == byToken.end()) return Bad("no such player");
  const std::string me = caller->second.externalPlayerId;
  // Null while the caller has only join requests waiting, so such a player can still create or
  // join a team.
  TeamRecord* mine = TeamOf(me);
  Member* self = mine ? MemberOf(*mine, me) : nullptr;
  // True only for an Officer or Leader, which implies that mine and self are set. Routes that
  // refuse without it may use mine unchecked.
  const bool canManage = self && RankOrder(self->rank) >= RankOrder("Officer");

  if (route == "teams_feature_unlocked_v2.0") return Ok(json::object{{"unlocked", unlocked}});
  if (route == "teams_create_v2.0") {
    if (mine) return Refused(832615);
    const std::string name = Text(in, "name");
    // The length is counted in bytes, so a letter of several UTF-8 bytes counts more than once.
    if (static_cast<int64_t>(name.size()) < Config(teamsConfig, "minTeamNameLength", 3))
      return Refused(832610);
    // The reference into the map stays good while the remaining fields are filled in. A field the
    // request leaves out becomes empty, replacing the defaults for privacy and badge.
    TeamRecord& t = teams.at(MakeTeam(name, me));
    t.description = Text(in, "description");
    t.badge = Text(in, "badgeId");
    t.privacy = Text(in, "privacy");
    t.minimumLeague = Text(in, "minimumLeague");
    return Ok(Info(t));
  }
  if (route == "teams_get_team_v2.1") {
    const json::value* id = in.if_contains("id");
    // No id, or a null one, asks for the caller's own team, and having none is a success with a
    // null payload. An id that is not a text is refused like an unknown one.
    if (!id || id->is_null()) return Ok(mine ? json::value(Info(*mine)) : json::value(nullptr));
    auto it = id->is_string() ? teams.find(std::string_view(id->as_string())) : teams.end();
    return it == teams.end() ? Refused(832600) : Ok(Info(it->second));
  }
  if (route == "teams_update_v2.0") {
    if (!canManage) return Refused(832605);
    // All four fields are overwritten, so one missing from the request is cleared and not kept.
    // The name and the unique name do not change.
    mine->description = Text(in, "description");
    mine->badge = Text(in, "badgeId");
    mine->privacy = Text(in, "privacy");
    mine->minimumLeague = Text(in, "minimumLeague");
    return Ok(Header(*mine));
  }
  if (route == "teams_search_v2.0") {
    const std::string filter = Lower(Text(in, "nameFilter"));
    // Negative values are raised to 0. Without a "limit" the page is empty, though "AtTheEnd"
    // still tells whether there are hits.
    const int64_t offset = std::max<int64_t>(0, Number(in, "offset"));
    const int64_t limit = std::max<int64_t>(0, Number(in, "limit"));
    const int64_t minimum = Number(in, "minimumMembers"), maximum = Number(in, "maximumMembers");
    const std::size_t rosterMax = static_cast<std::size_t>(Config(teamsConfig, "maxRosterSize", 30));
    std::vector<const TeamRecord*> hits;
    // Goes through the teams in the text order of their ids, so "team-10" comes before "team-2".
    // The order is the same from call to call, which paging by offset relies on.
    for (const auto& [id, t] : teams) {
      const auto count = static_cast<int64_t>(Joined(t));
      // An empty filter is found in every name, so it lets all teams through.
      if (Lower(t.name).find(filter) == std::string::npos) continue;
      // A maximum of 0 or less, which includes an absent one, means no upper bound.
      if (count < minimum || (maximum > 0 && count > maximum)) continue;
      // "Private" teams stay in the list, since a player can still ask to join them.
      if (Flag(in, "onlyJoinable") && (t.privacy == "Closed" || Joined(t) >= rosterMax)) continue;
      hits.push_back(&t);
    }
    json::array summaries;
    // With 5 hits, offset 2 and limit 2 the loop gives hits 2 and 3 and stops at i = 4. The reply
    // then carries Offset 4 with AtTheEnd false, and a call from 4 gives the last hit and AtTheEnd
    // true.
    int64_t i = offset;
    for (; i < static_cast<int64_t>(hits.size()) && i < offset + limit; ++i) {
      const TeamRecord& t = *hits[static_cast<std::size_t>(i)];
      int64_t levels = 0;
      for (const Member& m : t.members) {
        const Player* p = PlayerById(m.id);
        // Waiting requests are left out, matching the count used as the divisor below. A member
        // without a record counts as level 1. The division drops the fraction, so levels 3 and 4
        // average to 3.
        if (m.Joined()) levels += p ? p->level : 1;
      }
      const Member* pending = nullptr;
      for (const Member& m : t.members) {
        if (m.id == me && !m.Joined()) pending = &m;
      }
      summaries.push_back(
          json::object{{"TeamId", t.id},
                       {"Name", t.name},
                       {"UniqueName", t.unique},
                       {"Description", t.description},
                       {"BadgeId", t.badge},
                       {"Privacy", t.privacy},
                       {"AverageLevel", Joined(t) ? levels / static_cast<int64_t>(Joined(t)) : 0},
                       {"MinimumLeague", t.minimumLeague},
                       {"MemberCount", Joined(t)},
                       {"JoinRequestOutstanding", pending != nullptr}});
    }
    return Ok(json::object{
        {"AtTheEnd", i >= static_cast<int64_t>(hits.size())}, {"Offset", i}, {"TeamSummaries", summaries}});
  }
  if (route == "teams_request_to_join_v2.0") {
    if (mine) return Refused(832615);
    auto it = teams.find(Text(in, "teamId"));
    if (it == teams.end()) return Refused(832600);
    TeamRecord& t = it->second;
    if (t.privacy == "Closed") return Refused(832607);
    if (Joined(t) >= static_cast<std::size_t>(Config(teamsConfig, "maxRosterSize", 30)))
      return Refused(832608);
    // Drops the caller's earlier request to this team, so asking twice leaves one entry with a
    // fresh time.
    RemoveMember(t, me);
    // A private team gets a waiting entry and the reply shows no roster. Any other privacy that
    // reaches this point lets the player in at once.
    if (t.privacy == "Private") {
      t.members.push_back(Member{me, "None", "TeamToRespond", now, 0});
      Announce(t.id + "-chat", json::object{{"type", "INVITES_UPDATED"}});
      return Ok(json::object{{"Joined", false}, {"Team", Header(t)}, {"Roster", json::array{}}});
    }
    t.members.push_back(Member{me, "Member", "None", 0, now});
    AnnounceMember(t, "PLAYER_JOINED", me, me);
    return Ok(json::object{{"Joined", true}, {"Team", Header(t)}, {"Roster", Roster(t)}});
  }
  if (route == "teams_leave_v2.0") {
    if (!mine) return Refused(832600);
    // Read before the removal, which ends self. mine stays usable, since the team itself is erased
    // only at the end.
    const bool leader = self->rank == "Leader";
    RemoveMember(*mine, me);
    AnnounceMember(*mine, "PLAYER_LEFT", me, "");
    if (leader) {
      // The longest-standing joined member takes over. With a waiting request first and a Member
      // second, the Member becomes Leader.
      auto next = std::find_if(mine->members.begin(), mine->members.end(),
                               [](const Member& m) { return m.Joined(); });
      if (next != mine->members.end()) next->rank = "Leader";
    }
    // A team left with only waiting requests is removed together with them.
    if (Joined(*mine) == 0) teams.erase(mine->id);
    return Ok(json::object{{"LeftTeam", true}});
  }
  // These routes share the right to manage and the search for the target, which looks only in the
  // caller's own team. Answering a request needs a waiting target, while kicking and changing rank
  // need a joined one.
  if (route == "teams_change_rank_v2.0" || route == "teams_kick_member_v2.0" ||
      route == "teams_respond_to_join_request_v2.0") {
    if (!canManage) return Refused(832605);
    Member* target = MemberOf(*mine, Text(in, "externalPlayerId"));
    if (route == "teams_respond_to_join_request_v2.0") {
      if (!target || target->Joined()) return Refused(832616);
      json::object entry;
      if (Flag(in, "approved")) {
        // Rank, invite and join time change together: invite is what makes the entry a member, and
        // the rank was "None" while it waited. The entry is built afterwards so that the reply
        // shows the new values.
        target->rank = "Member";
        target->invite = "None";
        target->joinTs = now;
        entry = Entry(*target);
        AnnounceMember(*mine, "PLAYER_JOINED", target->id, me);
      } else {
        // Built before the removal, so the reply still describes the refused request.
        entry = Entry(*target);
        const std::string refused = target->id;  // the erase below ends target
        RemoveMember(*mine, refused);
        Announce(mine->id + "-chat", json::object{{"type", "INVITES_UPDATED"}});
      }
      return Ok(entry);
    }
    if (!target || !target->Joined()) return Refused(832614);
    if (route == "teams_kick_member_v2.0") {
      const std::string kicked = target->id;  // the erase below ends target
      RemoveMember(*mine, kicked);
      AnnounceMember(*mine, "PLAYER_KICKED", kicked, me);
      return Ok(json::object{{"Roster", Roster(*mine)}});
    }
    const std::string rank = Text(in, "newRank");
    // Refuses unknown ranks and also "None", which belongs to waiting requests only.
    if (RankOrder(rank) < 1) return Bad("no such rank");
    if (target->rank == rank) return Refused(832628);
    // Compared before the rank is overwritten. From Member (1) to Officer (2) is announced as a
    // promotion, the other way round as a demotion.
    const bool up = RankOrder(rank) > RankOrder(target->rank);
    target->rank = rank;
    AnnounceMember(*mine, up ? "PLAYER_PROMOTED" : "PLAYER_DEMOTED", target->id, me, rank.c_str());
    return Ok(json::object{{"Roster", Roster(*mine)}});
  }
  if (route == "teams_get_muted_players_v2.0" || route == "teams_mute_player_v2.0" ||
      route == "teams_unmute_player_v2.0") {
    // Creates an empty list on first use. The three routes share the code below and answer with
    // the full list after the change. Muting a player twice is refused, while unmuting one who is
    // not muted does nothing.
    std::vector<std::string>& list = muted[me];
    const std::string target = Text(in, "externalPlayerId");
    if (route == "teams_mute_player_v2.0") {
      if (std::find(list.begin(), list.end(), target) != list.end()) return Refused(832626);
      list.push_back(target);
    } else if (route == "teams_unmute_player_v2.0") {
      list.erase(std::remove(list.begin(), list.end(), target), list.end());
    }
    json::array out;
    for (const std::string& id : list) out.push_back(json::string(id));
    return Ok(json::object{{"MutedPlayers", out}});
  }
  if (route == "teams_get_open_duels_v2.0") {
    json::array out;
    for (const Duel& d : duels) {
      if (mine && d.teamId == mine->id) {
        out.push_back(json::object{
            {"RequestorExternalPlayerId", d.requestor}, {"DuelID", d.duelId}, {"CreatedAt", d.createdAt}});
      }
    }
    return Ok(out);
  }
  // ---- material requests ----
  if (route == "teams_crafting_get_donations_request_v2.0") {
    json::array open;
    std::string toClaim;
    int64_t nextAt = 0;
    for (const Donation& d : donations) {
      if (d.claimed) continue;
      // Finished requests of the caller wait to be claimed and are named by id, while a running
      // one sets when the next may be made. If several match, the one created last is reported.
      if (d.requester == me && Finished(d)) toClaim = d.id;
      if (d.requester == me && !Finished(d)) nextAt = d.expiresAt;
      if (mine && d.teamId == mine->id && !Finished(d)) open.push_back(DonationJson(d, me));
    }
    return Ok(json::object{
        {"DonationRequests", open}, {"NextRequestAvailableAt", nextAt}, {"RequestIdToClaim", toClaim}});
  }
  if (route == "teams_crafting_get_donation_request_v2.0") {
    Donation* d = DonationById(Text(in, "id"));
    if (!d) return Refused(832702);
    return Ok(json::object{{"DonationRequest", DonationJson(*d, me)}});
  }
  if (route == "teams_crafting_create_donation_request_v2.0") {
    if (!mine) return Refused(832600);
    // One unclaimed request at a time for each player, whichever team it was made in. The error
    // code tells a finished one, which has to be claimed first, from one still running.
    for (const Donation& d : donations) {
      if (d.requester != me || d.claimed) continue;
      return Refused(Finished(d) ? 832710 : 832700);
    }
    // The hours are turned into milliseconds: 8 hours add 28,800,000 to now.
    const int64_t hours = Config(craftingConfig, "requestExpirationInHours", 8);
    const std::string id = MakeDonation(me, mine->id, static_cast<int32_t>(Number(in, "requestedCurrency")),
                                        now + hours * 3'600'000);
    // Looked up by id because MakeDonation stored a copy in the vector.
    AnnounceDonation(*DonationById(id), "DONATION_REQUEST_CREATED");
    return Ok(json::object{{"DonationRequest", DonationJson(*DonationById(id), me)}});
  }
  if (route == "teams_crafting_donate_to_request_v2.0") {
    Donation* d = DonationById(Text(in, "id"));
    if (!d || !mine || d->teamId != mine->id) return Refused(832702);
    const std::string transaction = Text(in, "transactionId");
    const std::string stockKey = me + "/" + std::to_string(d->currency);
    // Built from the state at the moment it is called, so the same lambda serves a repeated call
    // and a new donation. Material never seen before for this player starts at 10.
    auto reply = [&] {
      auto s = stock.try_emplace(stockKey, 10).first;
      return Ok(json::object{
          {"UpdatedCurrency", json::object{{"currencyByInt", d->currency}, {"amount", s->second}}},
          {"UpdatedDonationRequest", DonationJson(*d, me)}});
    };
    // A transaction already counted is answered with the current state and takes nothing from the
    // stock. This stands before the other refusals, so a repeat of the donation that filled the
    // request still succeeds. An empty id is not treated as a repeat.
    if (!transaction.empty() && d->transactions.count(transaction)) return reply();
    if (d->requester == me) return Refused(832707);
    if (d->progress >= d->goal) return Refused(832705);
    if (d->expiresAt <= now) return Refused(832704);
    auto donor =
        std::find_if(d->donors.begin(), d->donors.end(), [&](const auto& e) { return e.first == me; });
    // Refuses once the caller's count has reached the limit: with 2, the first and second
    // donations pass and the third does not.
    if (donor != d->donors.end() &&
        donor->second >= Config(craftingConfig, "maxMemberDonationsPerRequest", 2))
      return Refused(832708);
    // A reference into the stock map, so the subtraction below is what reply() later reads.
    // Holding exactly the cost is enough.
    int32_t& held = stock.try_emplace(stockKey, 10).first->second;
    const auto cost = static_cast<int32_t>(Config(craftingConfig, "donationCost", 1));
    if (held < cost) return Refused(832703);
    held -= cost;
    if (donor == d->donors.end()) {
      d->donors.emplace_back(me, 1);
    } else {
      ++donor->second;
    }
    d->transactions.insert(transaction);
    // Each donation counts as one step, whatever its cost. The one that reaches the goal sends the
    // update first and then the finished message.
    d->progress += 1;
    AnnounceDonation(*d, "DONATION_REQUEST_UPDATED");
    if (d->progress >= d->goal) AnnounceDonation(*d, "DONATION_REQUEST_FINISHED");
    return reply();
  }
  if (route == "teams_crafting_claim_donation_request_v2.0") {
    Donation* d = DonationById(Text(in, "id"));
    if (!d) return Refused(832702);
    if (d->requester != me || d->claimed) return Refused(832709);
    if (!Finished(*d)) return Refused(832706);
    // Set before the stock is credited, so a second claim is refused and the material is paid out
    // once.
    d->claimed = true;
    int32_t& held = stock.try_emplace(me + "/" + std::to_string(d->currency), 10).first->second;
    // Pays for what was donated and not for the goal: a request that expired at 3 of 5 with amount
    // 1 adds 3, taking an untouched stock from 10 to 13.
    held += d->progress * d->amount;
    json::array donors;
    for (const auto& [id, count] : d->donors)
      donors.push_back(json::object{{"ExternalPlayerId", id}, {"DonationCount", count}});
    return Ok(json::object{{"DonationRequest", DonationJson(*d, me)},
                           {"reward", json::object{{"Currency", d->currency},
                                                   {"AddedAmount", d->progress * d->amount},
                                                   {"CurrentAmount", held}}},
                           {"DonatingPlayers", donors}});
  }
  return ScriptedReply::Text("no such route", 404);
}

TeamStore::TeamStore(GatewayServer& server, std::string base, int64_t now)
    : server_(server), base_(std::move(base)), state_(std::make_shared<State>()) {
  state_->now = now;
  // One player is known from the start, so a request with the token "access-1" works without
  // AddPlayer.
  state_->byToken.emplace("access-1", Player{"ext-1", "Player", 3, ""});
  state_->teamsConfig = json::object{{"createCost", 500},
                                     {"featureUnlockLevel", 1},
                                     {"maxRosterSize", 30},
                                     {"maxAdditionalInviteRequests", 10},
                                     {"maxChatMessageLength", 200},
                                     {"maxConcurrentChatMessages", 100},
                                     {"minTeamNameLength", 3},
                                     {"maxTeamNameLength", 20},
                                     {"minTeamDescriptionLength", 0},
                                     {"maxTeamDescriptionLength", 120},
                                     {"availableBadges", json::array{"badge-1", "badge-2"}}};
  state_->craftingConfig = json::object{{"requestGoal", 5},
                                        {"donationCost", 1},
                                        {"requestExpirationInHours", 8},
                                        {"maxMemberDonationsPerRequest", 2},
                                        {"goldGainedPerDonation", 10}};
  // The handler keeps its own reference to the state, so it does not depend on the lifetime of
  // this object.
  auto state = state_;
  const std::string prefix = base_ + "/";
  server_.SetPrefixHandler(base_, [state, prefix](const RecordedRequest& request) -> ScriptedReply {
    std::string route = request.path.substr(prefix.size());
    std::string rest;
    // Only the first segment is the route: "features/config/get" becomes route "features" and rest
    // "config/get". Without a slash, rest is empty.
    if (const auto slash = route.find('/'); slash != std::string::npos) {
      rest = route.substr(slash + 1);
      route.resize(slash);
    }
    ScriptedReply reply;
    std::vector<std::pair<std::string, std::string>> announced;
    Announcer announcer;
    {
      std::lock_guard lock(state->mu);
      // A queued failure comes before everything else: the request is not read, nothing changes
      // and nothing is announced.
      if (auto f = state->failures.find(route); f != state->failures.end() && !f->second.empty()) {
        reply = f->second.front();
        f->second.pop_front();
        return reply;
      }
      // An unknown token is offered to the lookup, and a player it finds is kept, so it is asked
      // once for that token. A miss is not remembered. It runs under the lock and must not call
      // the store's public methods.
      if (state->lookup) {
        const auto token = request.Header("X-ZhetAccessToken");
        const auto auth = request.Header("Authorization");
        const std::string bearer = "Bearer ";
        std::string caller = token ? *token : std::string();
        // The access token header wins; the bearer token is used only when that header is missing
        // or empty.
        if (caller.empty() && auth && auth->rfind(bearer, 0) == 0) caller = auth->substr(bearer.size());
        if (!caller.empty() && !state->byToken.count(caller))
          if (std::optional<Player> player = state->lookup(caller))
            state->byToken[caller] = std::move(*player);
      }
      reply = state->Handle(route, rest, request);
      // The messages and the announcer are taken out under the lock, so the loop below works on
      // its own copies.
      announced.swap(state->announcements);
      announcer = state->announcer;
    }
    // Called without the lock, so an announcer may use the store's public methods without waiting
    // on itself. The messages go out in queue order, before the reply is returned.
    if (announcer) {
      for (const auto& [channel, message] : announced) announcer(channel, message);
    }
    return reply;
  });
}

// The profile routes answer plain JSON (no envelope) to the bearer of a
// known access token: the caller's own profile, or "multi/personas" with the
// ids of "personaIDs" (comma-separated), each a profile or a failure.
ScriptedReply TeamStore::State::Profiles(const std::string& rest, const RecordedRequest& request) const {
  const auto auth = request.Header("Authorization");
  const std::string bearer = "Bearer ";
  auto caller =
      auth && auth->rfind(bearer, 0) == 0 ? byToken.find(auth->substr(bearer.size())) : byToken.end();
  if (caller == byToken.end())
    return ScriptedReply::Json(json::serialize(json::object{{"message", "unauthorized"}}), 401);
  // Checked after the caller, so an unknown token gets the 401 whatever the method.
  if (request.method != "GET") return Bad("profiles are read with GET");
  if (rest.empty()) {
    // A player set to have no profile still gets an answer about themselves, with an empty display
    // name. The persona list below reports the same player as a failure.
    const auto name = ProfileName(caller->second);
    return ScriptedReply::Json(
        json::serialize(json::object{{"accountID", "acct-" + caller->second.externalPlayerId},
                                     {"ccpaProtectData", false},
                                     {"countryCode", "NZ"},
                                     {"createdAt", "2026-01-01T00:00:00Z"},
                                     {"displayName", name.value_or("")},
                                     {"email", caller->second.externalPlayerId + "@example.test"}}));
  }
  if (rest != "multi/personas") return Bad("no such profile route");
  json::array profiles, failures;
  const std::string ids = QueryValue(request.query, "personaIDs");
  std::size_t at = 0;
  // For "a,b" the loop reads "a", moves to 2, reads "b", moves to 4 and stops. An empty list skips
  // the loop, but an empty part, as after a trailing comma, is looked up as an empty id.
  while (!ids.empty() && at <= ids.size()) {
    std::size_t end = ids.find(',', at);
    if (end == std::string::npos) end = ids.size();
    const std::string id = ids.substr(at, end - at);
    const Player* p = PlayerById(id);
    const auto name = p ? ProfileName(*p) : std::nullopt;
    if (name) {
      profiles.push_back(json::object{
          {"accountID", "acct-" + id}, {"displayName", *name}, {"gameID", "game-1"}, {"personaID", id}});
    } else {
      failures.push_back(json::object{{"errorMessage", "profile not found"}, {"userID", id}});
    }
    at = end + 1;
  }
  // Counted before the array is moved into the reply.
  const auto failureCount = static_cast<int64_t>(failures.size());
  return ScriptedReply::Json(json::serialize(json::object{
      {"failureCount", failureCount}, {"failures", std::move(failures)}, {"profiles", std::move(profiles)}}));
}

void TeamStore::SetProfileName(const std::string& externalPlayerId, std::optional<std::string> name) {
  std::lock_guard lock(state_->mu);
  state_->profileNames[externalPlayerId] = std::move(name);
}

// Each entry ends with a comma, so the text has to be followed by another member in the JSON it is
// put into. Keys in except must equal the route in full to be left out.
std::string TeamStore::ConfigPaths(std::initializer_list<std::string_view> except) const {
  std::string out;
  for (const char* route : kTeamRoutes) {
    if (std::find(except.begin(), except.end(), std::string_view(route)) != except.end()) continue;
    out += "\"" + std::string(route) + "\":\"" + server_.Url(Path(route)) + "\",";
  }
  return out;
}

void TeamStore::SetPlayerLookup(PlayerLookup lookup) {
  std::lock_guard lock(state_->mu);
  state_->lookup = std::move(lookup);
}

// The function is called while the mutex is held, so it must not use this store.
void TeamStore::SetOtherFeatures(OtherFeatures features) {
  std::lock_guard lock(state_->mu);
  state_->otherFeatures = std::move(features);
}

void TeamStore::AddPlayer(const std::string& accessToken, Player player) {
  std::lock_guard lock(state_->mu);
  state_->byToken[accessToken] = std::move(player);
}

// Sets a team up directly: the roster limit and the minimum name length are not applied, nothing
// is announced, and the ids need no player record. The members count as joined at the store's
// present time.
std::string TeamStore::AddTeam(const std::string& name, const std::string& leaderId,
                               const std::vector<std::string>& memberIds, const std::string& privacy) {
  std::lock_guard lock(state_->mu);
  State::TeamRecord& t = state_->teams.at(state_->MakeTeam(name, leaderId));
  t.privacy = privacy;
  t.description = "The team of " + name;
  for (const std::string& id : memberIds)
    t.members.push_back(State::Member{id, "Member", "None", 0, state_->now});
  return t.id;
}

void TeamStore::AddJoinRequest(const std::string& teamId, const std::string& playerId) {
  std::lock_guard lock(state_->mu);
  // An unknown team makes at() throw std::out_of_range. Unlike the join route, this neither
  // removes an earlier entry of the player nor announces anything.
  state_->teams.at(teamId).members.push_back(
      State::Member{playerId, "None", "TeamToRespond", state_->now, 0});
}

// Builds the message itself instead of using Announce, because the queue is sent only by the
// request handler. As there, the announcer is copied under the lock and called after it.
void TeamStore::OpenDuel(const std::string& requestorId, const std::string& duelId, int64_t createdAt) {
  Announcer announcer;
  std::string channel, message;
  {
    std::lock_guard lock(state_->mu);
    const State::TeamRecord* t = state_->TeamOf(requestorId);
    // A requestor without a team leaves the team id empty, and the open-duels route then lists the
    // duel for no one.
    state_->duels.push_back(State::Duel{t ? t->id : std::string(), requestorId, duelId, createdAt});
    const Player* p = state_->PlayerById(requestorId);
    channel = (t ? t->id : std::string()) + "-events";
    message = json::serialize(json::object{{"type", "DUEL_REQUESTED"},
                                           {"duelId", duelId},
                                           {"requestorExternalPlayerId", requestorId},
                                           {"playerIconType", "Wayrider"},
                                           {"playerIconValue", p ? p->iconValue : ""},
                                           {"timeStamp", createdAt}});
    announcer = state_->announcer;
  }
  if (announcer) announcer(channel, message);
}

// Takes the expiry as given, so a request can be made that has already run out. It skips the check
// for another unclaimed request and announces nothing.
std::string TeamStore::AddDonationRequest(const std::string& playerId, int32_t currency, int64_t expiresAt) {
  std::lock_guard lock(state_->mu);
  const State::TeamRecord* t = state_->TeamOf(playerId);
  return state_->MakeDonation(playerId, t ? t->id : std::string(), currency, expiresAt);
}

json::value TeamStore::Team(const std::string& teamId) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->teams.find(teamId);
  return it == state_->teams.end() ? json::value(nullptr) : json::value(state_->Info(it->second));
}

std::string TeamStore::TeamOf(const std::string& playerId) const {
  std::lock_guard lock(state_->mu);
  const auto* t = state_->TeamOf(playerId);
  return t ? t->id : std::string();
}

json::value TeamStore::DonationRequest(const std::string& id) const {
  std::lock_guard lock(state_->mu);
  State::Donation* d = state_->DonationById(id);
  // Read as a caller with an empty id, so AllowedToDonate is the answer for someone who has not
  // donated yet.
  return d ? json::value(state_->DonationJson(*d, std::string())) : json::value(nullptr);
}

std::vector<std::string> TeamStore::Muted(const std::string& playerId) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->muted.find(playerId);
  return it == state_->muted.end() ? std::vector<std::string>{} : it->second;
}

// Replaces the whole config and does not merge. A key left out falls back to the number named
// where it is read, such as 30 for the roster size.
void TeamStore::SetTeamsConfig(json::value config) {
  std::lock_guard lock(state_->mu);
  state_->teamsConfig = std::move(config);
}

void TeamStore::SetCraftingConfig(json::value config) {
  std::lock_guard lock(state_->mu);
  state_->craftingConfig = std::move(config);
}

void TeamStore::SetUnlocked(bool unlocked) {
  std::lock_guard lock(state_->mu);
  state_->unlocked = unlocked;
}

// Moving the time forward is what lets requests expire. Times already stored do not change.
void TeamStore::SetServerTime(int64_t epochMs) {
  std::lock_guard lock(state_->mu);
  state_->now = epochMs;
}

int64_t TeamStore::ServerTime() const {
  std::lock_guard lock(state_->mu);
  return state_->now;
}

void TeamStore::SetAnnouncer(Announcer announcer) {
  std::lock_guard lock(state_->mu);
  state_->announcer = std::move(announcer);
}

// Adds to the queue of that route, so two calls make the next two requests fail in turn. The key
// is the first path segment only, such as "features".
void TeamStore::FailNext(std::string_view pathKey, ScriptedReply reply) {
  std::lock_guard lock(state_->mu);
  state_->failures[std::string(pathKey)].push_back(std::move(reply));
}

}  // namespace gateway
