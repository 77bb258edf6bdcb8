#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "app/AppTestSupport.h"
#include "tools/road/MainRoad.h"

namespace battle_server {
class BattleServer;
}
namespace matchmaker {
class MatchmakerServer;
}
namespace identity {
class AccountIdentityService;
}
namespace gateway {
class MetaStore;
class DeckStore;
class CollectionStore;
}  // namespace gateway

namespace Corvane::Test {

// The gold and gems in the lockers the main menu hands out (Quest and CS)
// that are in `after` (a "lockers" list of the meta store) and not in `before`.
MainRoadWallet MenuCurrencyAdded(const boost::json::value& before, const boost::json::value& after);
// What the local gateway pays into those lockers for one won match, measured
// on a gateway of its own.
MainRoadWallet PaidForAWin();

// The time every road's stores of this process start at, epoch
// milliseconds: this machine's clock when the first road starts, unless set
// before it (roads of other processes compared with this one's set theirs).
int64_t RoadStoreStart();
void SetRoadStoreStart(int64_t epochMs);

// One start of the client on the main road's servers, all on 127.0.0.1 with
// ports chosen at run time: the harness's gateway with the identity model
// (keeping its guests in `identityState`), the player's decks, collection and
// meta stores (a won match of player 1 reported by the battle server at
// "/dev/game-over" is paid), a battle server playing `matchFile` and a
// matchmaker that pairs the player onto it as match "match-1" (its record,
// with the win's progress, served by the meta store). A start on
// a kept data folder begins with a copy of it. The gateway's wallet record
// gets `wallet`'s members. With refuseUnscripted the battle server refuses
// the requests its match does not await, as the protocol does (the seeded
// player tries such moves), instead of failing the match.
class RoadClient {
 public:
  struct Setup {
    std::filesystem::path keptData;  // empty: a fresh data folder
    std::filesystem::path identityState;
    std::string matchFile = "content/battles/moves.jsonl";  // in the source tree
    boost::json::object wallet;
    // What the client reaches each server through (a fault proxy): given the
    // server ("gateway", "matchmaker" or "battle") and its port, the port the
    // client is sent to. Unset: the servers themselves.
    std::function<uint16_t(std::string_view server, uint16_t port)> front;
    // The gateway configuration's time-out of one attempt (ms) and attempts.
    int32_t configTimeoutMs = 10000;
    int32_t configMaxRetries = 1;
    // What the player does before each frame beyond the road's own steps
    // (answering a dialog a fault brought up). Unset: nothing.
    std::function<void()> beforeFrame;
    bool refuseUnscripted = false;
    // The player is new to the menu tutorial: the gateway serves the
    // shipped tutorial scripts (content/tutorial) and the player holds no
    // tag but tutorialTags (the tags of an earlier start); its tutorial
    // battle is played on tutorialBattle. Otherwise the player has
    // completed it.
    bool tutorial = false;
    std::vector<std::string> tutorialTags;
    // The device's locale, as the environment gives it.
    std::string deviceLocale = "en_US.UTF-8";
  };
  explicit RoadClient(Setup setup);
  ~RoadClient();
  RoadClient(const RoadClient&) = delete;
  RoadClient& operator=(const RoadClient&) = delete;

  // The road with the harness's virtual frames (1/50 s unless the road asks
  // for another length; the local servers given real time between frames). Without makePlayer the battle is
  // played by the input script next to the match file (moves.jsonl: moves.input), when there is one;
  // without makeTutorialPlayer the tutorial's battle by tutorial.input.
  MainRoadReport Run(MainRoad::Options options, std::ostream& out);
  // Saves the player settings and copies the data folder to `to`.
  void KeepData(const std::filesystem::path& to) const;
  // Loads the start scene and runs frames until the main menu stands: the
  // loading screen gone, the menu's opening sequence over and its Play
  // button enabled. False when `frames` pass first.
  bool RunToMainMenu(int frames = 4000);

  AppHarness h;
  std::unique_ptr<identity::AccountIdentityService> model;
  std::unique_ptr<gateway::MetaStore> meta;
  std::unique_ptr<gateway::DeckStore> decks;
  std::unique_ptr<gateway::CollectionStore> collection;
  std::unique_ptr<battle_server::BattleServer> battle;
  // With the tutorial: the battle server of the tutorial's battle, playing
  // content/battles/tutorial.jsonl (failing on any request it does not
  // await), to which the matchmaker sends the tutorial's match; its won game
  // over gives the player the tutorial match's tag.
  std::unique_ptr<battle_server::BattleServer> tutorialBattle;
  std::unique_ptr<matchmaker::MatchmakerServer> matchmaker;

 private:
  std::string _matchFile;
  std::function<void()> _beforeFrame;
};

// A road client whose guests are kept in a temporary folder of its own,
// removed when it goes: where the menu flows' fixtures start.
class KeptGuestsRoad {
 protected:
  explicit KeptGuestsRoad(std::string_view prefix);
  ~KeptGuestsRoad();

  const std::filesystem::path kept;
  RoadClient client;
};

}  // namespace Corvane::Test
