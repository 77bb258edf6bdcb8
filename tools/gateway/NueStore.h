#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "tools/gateway/GatewayServer.h"

namespace gateway {

// The player's menu tutorial, in memory, served on a GatewayServer: "menu"
// answers the tutorial descriptor, "setTag" ({"tag": t}) adds a tag the
// player holds, "skipNue" marks the tutorial complete ("NUEComplete").
// Routes are "<base>/<path key>"; replies are bare records, as the player
// API's are.
//
// Scripts are JSON objects {"nueId", "start", "end", "gameModes", "nueSteps"}
// (the client's descriptor form plus the start and end tags). The script due
// is the first one whose start tag is empty or held and whose end tag is not
// held; with none due the descriptor carries the tags only.
// Thread-safe: the server's workers call the handlers.
class NueStore {
 public:
  explicit NueStore(GatewayServer& server, std::string base = "/nue");
  NueStore(const NueStore&) = delete;
  NueStore& operator=(const NueStore&) = delete;

  // The "Paths" members naming these routes, each followed by a comma.
  std::string ConfigPaths() const;
  std::string Path(std::string_view pathKey) const { return base_ + "/" + std::string(pathKey); }

  // Reads a JSON array of scripts; throws on a text that is not one.
  void SetScripts(std::string_view scriptsJson);
  void SetTags(std::vector<std::string> tags);
  std::vector<std::string> Tags() const;

  // Answers POST <path> with the tutorial battle server's report of a game
  // over (as MetaStore::PayWinsReportedAt reads it): a match the local player
  // won gives the player the tag of the game mode the due script proposes
  // (its first, such as "TUTORIAL1"), so that the script after it comes due.
  // The reply is {"tag": the tag added, or null}; a report that does not
  // read is refused with 400 and changes nothing.
  void TagTutorialWinsReportedAt(const std::string& path, int32_t localPlayerId);

  // The tags of a player who has completed the tutorial and every island:
  // with them no script is due and no menu waits for a tutorial step.
  static const std::vector<std::string>& CompletedTags();

 private:
  struct State;
  GatewayServer& server_;
  std::string base_;
  std::shared_ptr<State> state_;
};

}  // namespace gateway
