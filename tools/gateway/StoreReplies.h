#pragma once

#include <cstdint>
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

}  // namespace gateway::store
