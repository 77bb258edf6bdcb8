#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

#include "tools/gateway/GatewayServer.h"

namespace gateway {

// The meta-game of one player, in memory, served on a GatewayServer: the
// store catalogue and purchases, the wallet and lockers, influence, quests,
// the forge, a league with its chest track, post-match records, run-based
// events, the store and events feature configurations and a heartbeat. Every
// route is "<base>/<path key>" (ConfigPaths names them all); replies use the
// gateway's envelope {"success","payload","error"} except "player",
// "influence" and "match", which answer the bare record, and "marketing" (the
// marketing relay), which answers the posted record back.
//
// The state is plain JSON in the wire forms the client reads, one member per
// area (Get / Set):
//   "wallet"       the player record of "player"
//   "sections"     the catalogue's sections
//   "lockers"      [{"type": locker type name, "lockerId", "sku"}]
//   "influence"    {"progress", "lockerItems"}
//   "quests"       {"PlayerQuests", "RerollTime", "NextTeamRerollTime"}
//   "forge"        {"ForgeOptions", "ForgeLocker"}
//   "leagues"      the league table
//   "chests"       the chest track record
//   "matches"      {match id: post-match record}
//   "events"       {"activeEvents", "completedEvents"}
//   "storeConfig", "eventsConfig"   feature records; "eventsUnlocked" bool
// The defaults hold a catalogue of three offers, a wallet, two lockers,
// three quests, a forge of two options, three leagues, two events (one
// paid, one free) and one match.
//
// What the routes do: a purchase takes the price from the wallet and puts
// the offer's item into a Store locker (not enough: envelope error 568005;
// sold out or unknown: 400 with a message); a claim removes the locker and
// adds a currency item's count to the wallet; a quest claim needs a finished
// quest, marks it claimed, puts its items into Quest lockers and moves the
// active forge option on by one; a discard marks an unclaimed quest that is
// not pinned; a forge selection makes that option the active one; a chest
// claim collects the named collectible chests into OpenedLeagueChest
// lockers; enrolment takes a free play or the fee and joins the event;
// retirement moves the run to the completed runs. Claiming a bundle
// ("BundleSkuAsset") turns the skus of its meta "Skus" into Store
// lockers, listed in the claim's "lockers"; a claim's result record for an
// item is the item's meta object (an opened pack's carries its
// "cardVariations" and "influence").
//
// FailNext(pathKey, reply) answers the next request of that route with the
// scripted reply instead (recorded like any other request).
// Thread-safe: the server's workers call the handlers.
// This machine's clock, epoch milliseconds: the time a store starts at when
// the client's clock is this machine's (its heartbeat answers this time, or
// none answers and the client reads its own).
int64_t MachineEpochMs();

class MetaStore {
 public:
  // now: the heartbeat's time at the start, epoch milliseconds; the default
  // state's expiry times lie after it.
  explicit MetaStore(GatewayServer& server, std::string base = "/meta", int64_t now = 1'000'000'000'000);
  MetaStore(const MetaStore&) = delete;
  MetaStore& operator=(const MetaStore&) = delete;

  // The "Paths" members of a configuration naming these routes (each
  // followed by a comma), but for the path keys in except.
  std::string ConfigPaths(std::initializer_list<std::string_view> except = {}) const;
  // The server path of one route ("<base>/<path key>").
  std::string Path(std::string_view pathKey) const { return base_ + "/" + std::string(pathKey); }

  boost::json::value Get(std::string_view area) const;
  // Puts an item into a new locker of the type ("Store", "Crafting", ...) and
  // returns the locker as the client lists it ({"lockerId", "sku"}).
  boost::json::object AddLocker(std::string_view type, boost::json::value sku);
  void Set(std::string_view area, boost::json::value value);
  // Replaces each area a document names (an object of areas in the forms
  // Get gives, as content/gateway/meta.json holds them; members starting
  // with '$' are notes); every {"$in": ms} in it becomes the heartbeat's
  // time plus ms. Returns "" when loaded, else why nothing was: not an
  // object, an unknown area, or an area of another JSON kind than its own.
  std::string Load(const boost::json::value& doc);
  // The heartbeat's time, epoch milliseconds (default 1e12, in 2001).
  void SetServerTime(int64_t epochMs);
  int64_t ServerTime() const;

  void FailNext(std::string_view pathKey, ScriptedReply reply);
  // What a won match pays, in lockers as the client lists them after the
  // match: a league chest, a card pack (its claim reports two cards and 20
  // influence), 120 gold and 15 gems (CS) and a quest's 50 gold (Quest); the
  // match's post-match record gains 120 experience and the league points,
  // which become the player's; each open quest moves on by one (never past
  // its target, listed in the record's quest progress) and each run the
  // player is in gains a win (up to the event's most wins).
  // With a promotion set (PromoteOnWin) the win also promotes.
  void GrantMatchRewards(std::string_view matchId, int32_t startLeaguePoints = 40,
                         int32_t finalLeaguePoints = 55);
  // Every later win that finds the player outside `league` (a name of the
  // league table; another throws std::invalid_argument) promotes them
  // there: the match record's league progress goes from the player's league
  // to it, the chest track's league becomes it and a LeaguePromotionAward
  // locker of 25 gems waits to be claimed. Once there, a win promotes no
  // further. The points of a win's record never lie below the threshold of
  // the player's league before and after it (the client names a league by
  // its points).
  void PromoteOnWin(std::string league);
  // Serves the init-match (and the running-match query) on the "match" route
  // with {"payload": payload}; the finished matches' records stay below it.
  // With a tutorialPayload, an init-match for a tutorial match type (its
  // "gameMode" NUE1, NUE2 or TUTORIAL1 to TUTORIAL5) gets that token instead,
  // by which the matchmaker sends it to the tutorial's battle server.
  // Returns the route's URL for a configuration's "match" path.
  std::string ServeMatchEntry(std::string_view payload, std::string_view tutorialPayload = {});
  // Answers POST <path> with the battle server's report of a game over,
  // {"matchId": "<1 to 64 characters>", "winnerIds": [<at most 16 ints>]}:
  // a match the local player won is paid as GrantMatchRewards says, once per
  // match id. The reply is {"paid": true|false}; a report that does not read
  // is refused with 400 and pays nothing.
  void PayWinsReportedAt(const std::string& path, int32_t localPlayerId);

 private:
  struct State;
  GatewayServer& server_;
  std::string base_;
  std::shared_ptr<State> state_;
};

}  // namespace gateway
