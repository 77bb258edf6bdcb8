#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <boost/json.hpp>

#include "tools/gateway/GatewayServer.h"

// The reply forms and request readers the in-memory stores share.
namespace gateway::store {

// The gateway's envelope of a success with its payload.
inline ScriptedReply Ok(boost::json::value payload) {
  return ScriptedReply::Json(boost::json::serialize(
      boost::json::object{{"success", true}, {"payload", std::move(payload)}, {"error", nullptr}}));
}

// The envelope of a refusal with its error code.
inline ScriptedReply Refused(int64_t code) {
  return ScriptedReply::Json(boost::json::serialize(boost::json::object{
      {"success", false}, {"payload", nullptr}, {"error", boost::json::object{{"errorCode", code}}}}));
}

// A 400 for a request the store cannot read.
inline ScriptedReply Bad(const std::string& why) {
  return ScriptedReply::Json(boost::json::serialize(boost::json::object{{"message", why}}), 400);
}

// The text of a member; empty when it is absent or not a text.
inline std::string Text(const boost::json::value* v) {
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}
inline std::string Text(const boost::json::object& o, std::string_view key) {
  return Text(o.if_contains(key));
}

// A battle server's report of a game over, {"matchId": "<1 to 64
// characters>", "winnerIds": [<at most 16 ints>]}, as read for the player
// `localPlayerId`; `refusal` is set (a 400 or 405 to answer) when the report
// cannot be taken.
struct GameOver {
  std::string matchId;
  bool won = false;
  std::optional<ScriptedReply> refusal;
};
inline GameOver ReadGameOver(const RecordedRequest& r, int32_t localPlayerId) {
  GameOver out;
  if (r.method != "POST") {
    out.refusal = ScriptedReply::Text("POST a game over", 405);
    return out;
  }
  constexpr std::size_t kMaxReport = 4096;
  if (r.body.size() > kMaxReport) {
    out.refusal = ScriptedReply::Text("report too large", 400);
    return out;
  }
  try {
    const boost::json::object report = boost::json::parse(r.body).as_object();
    out.matchId = report.at("matchId").as_string().c_str();
    const boost::json::array& winners = report.at("winnerIds").as_array();
    if (out.matchId.empty() || out.matchId.size() > 64 || winners.size() > 16) {
      out.refusal = ScriptedReply::Text("report out of range", 400);
      return out;
    }
    for (const boost::json::value& w : winners)
      out.won = out.won || boost::json::value_to<int64_t>(w) == localPlayerId;
  } catch (const std::exception&) {
    out.refusal = ScriptedReply::Text("unreadable report", 400);
  }
  return out;
}

}  // namespace gateway::store
