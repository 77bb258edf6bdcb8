/*
 * Serves the menu tutorial from a list of scripts and a list of held tags. Both the "menu" route
 * and the game-over handler work out the due script afresh from those two lists, so no separate
 * progress is stored and adding a tag is what moves the tutorial on. The handlers and the public
 * setters share one State and take its mutex before they touch it.
 */
#include "tools/gateway/NueStore.h"

#include <algorithm>
#include <mutex>

#include <boost/json.hpp>

#include "tools/gateway/StoreReplies.h"

namespace gateway {

namespace json = boost::json;

// The lists behind the store, held by a shared_ptr that the server's handlers copy. The methods
// here do not lock, so the caller must hold mu, and none of them may take it again.
struct NueStore::State {
  std::mutex mu;
  json::array scripts;
  std::vector<std::string> tags;
  // A tag already held is left alone, so a repeated "setTag" or "skipNue" changes nothing and tags
  // keep the order in which they were first added.
  void Add(const std::string& tag) {
    if (Holds(tag)) return;
    tags.push_back(tag);
  }

  bool Holds(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

  // The first game mode the due script proposes; empty with none.
  std::string DueGameMode() const {
    // Going through Descriptor keeps the awarded tag in step with what "menu" shows. A first mode
    // that is not a text also comes out empty.
    const json::object descriptor = Descriptor();
    const json::value* modes = descriptor.if_contains("gameModes");
    if (!modes || !modes->is_array() || modes->as_array().empty()) return {};
    return store::Text(&modes->as_array().front());
  }

  json::object Descriptor() const {
    json::array held;
    for (const std::string& t : tags) held.emplace_back(t);
    json::object out{{"nueId", ""}, {"tags", held}, {"gameModes", json::array()}};
    for (const json::value& s : scripts) {
      // SetScripts checks only that the outer value is an array, so an element of another kind is
      // passed over here.
      if (!s.is_object()) continue;
      const json::object& script = s.as_object();
      const std::string start = store::Text(script, "start");
      const std::string end = store::Text(script, "end");
      // With no tags, a script with start "" and end "TUTORIAL1" is due. Once "TUTORIAL1" is held
      // it is skipped, and one starting at "TUTORIAL1" can come due. A script with an empty end
      // stays due once started and hides those after it.
      if ((!start.empty() && !Holds(start)) || (!end.empty() && Holds(end))) continue;
      out["nueId"] = store::Text(script, "nueId");
      if (const json::value* modes = script.if_contains("gameModes")) out["gameModes"] = *modes;
      if (const json::value* steps = script.if_contains("nueSteps")) out["nueSteps"] = *steps;
      break;
    }
    return out;
  }
};

NueStore::NueStore(GatewayServer& server, std::string base)
    : server_(server), base_(std::move(base)), state_(std::make_shared<State>()) {
  // The handler captures the shared state and not this object, so it stays valid after the store
  // is gone.
  auto state = state_;
  const std::string prefix = base_ + "/";
  server_.SetPrefixHandler(base_, [state, prefix](const RecordedRequest& request) -> ScriptedReply {
    std::lock_guard lock(state->mu);
    const std::string route = request.path.substr(prefix.size());
    if (route == "menu") return ScriptedReply::Json(json::serialize(state->Descriptor()));
    if (route == "setTag") {
      json::value body;
      try {
        body = json::parse(request.body);
      } catch (const std::exception& e) {
        return store::Bad(std::string("the body is not JSON: ") + e.what());
      }
      const std::string tag = body.is_object() ? store::Text(body.as_object(), "tag") : std::string();
      if (tag.empty()) return store::Bad("no tag");
      state->Add(tag);
      return ScriptedReply::Json("{}");
    }
    // The event is accepted and dropped. This reply uses the success envelope, unlike the bare
    // records of the other routes.
    if (route == "bi_send_nue_event_v2.0") return store::Ok(nullptr);
    if (route == "skipNue") {
      state->Add("NUEComplete");
      return ScriptedReply::Json("{}");
    }
    return ScriptedReply::Text("no such route", 404);
  });
}

std::string NueStore::ConfigPaths() const {
  std::string out;
  for (const char* route : {"menu", "setTag", "skipNue", "bi_send_nue_event_v2.0"})
    out += "\"" + std::string(route) + "\":\"" + server_.Url(Path(route)) + "\",";
  return out;
}

void NueStore::TagTutorialWinsReportedAt(const std::string& path, int32_t localPlayerId) {
  server_.SetHandler(path, [state = state_, localPlayerId](const RecordedRequest& r) {
    const store::GameOver report = store::ReadGameOver(r, localPlayerId);
    if (report.refusal) return *report.refusal;
    std::lock_guard lock(state->mu);
    // Finding the due mode and adding its tag happen under one lock, so a second report arriving
    // at the same time sees the script already advanced.
    const std::string tag = report.won ? state->DueGameMode() : std::string();
    if (tag.empty()) return ScriptedReply::Json(R"({"tag":null})");
    state->Add(tag);
    return ScriptedReply::Json(json::serialize(json::object{{"tag", tag}}));
  });
}

void NueStore::SetScripts(std::string_view scriptsJson) {
  // Parsing and the array check come before the lock and the assignment, so a text that throws
  // leaves the earlier scripts in place.
  json::value v = json::parse(scriptsJson);
  if (!v.is_array()) throw std::invalid_argument("the tutorial scripts are not a JSON array");
  std::lock_guard lock(state_->mu);
  state_->scripts = std::move(v.as_array());
}

void NueStore::SetTags(std::vector<std::string> tags) {
  std::lock_guard lock(state_->mu);
  state_->tags = std::move(tags);
}

const std::vector<std::string>& NueStore::CompletedTags() {
  static const std::vector<std::string> tags{"NUE1",
                                             "NUE2",
                                             "NUEComplete",
                                             "TUTORIAL1",
                                             "TUTORIAL2",
                                             "TUTORIAL3",
                                             "TUTORIAL4",
                                             "TUTORIAL5",
                                             "TutorialIslandCompleted",
                                             "LossIslandCompleted",
                                             "KeyIslandCompleted",
                                             "FirstChallengeCompleted",
                                             "FirstChallengeCollected",
                                             "SecondChallengeCompleted",
                                             "SecondChallengeCollected",
                                             "FirstForgeCompleted",
                                             "StoreIslandCompleted",
                                             "LeagueIslandCompleted",
                                             "EventsIslandCompleted",
                                             "MarketingNUEEventSent"};
  return tags;
}

std::vector<std::string> NueStore::Tags() const {
  std::lock_guard lock(state_->mu);
  return state_->tags;
}

}  // namespace gateway
