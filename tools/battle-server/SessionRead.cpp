// Session members for reading the client's frames.

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "tools/battle-server/Session.h"

namespace battle_server {

// Runs the session's read loop one frame at a time. Read does nothing while a read is in flight;
// its completion hands the result to OnRead, which ends the session on an error, or else records
// the request, has the server check it, queues the answers and streams, and calls Read again. The
// loop pauses only when a join meets a plan that ignores pings: Freeze then takes the place of
// that next Read.
void Session::Read() {
  if (reading_) return;
  reading_ = true;
  ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->reading_ = false;
    self->OnRead(ec);
  });
}

void Session::OnRead(beast::error_code ec) {
  if (ec) {
    // A close frame from the peer passes on its own code; any other read error counts as an
    // abnormal closure, 1006.
    uint16_t code = ec == websocket::error::closed ? static_cast<uint16_t>(ws_.reason().code) : 1006;
    return End(code);
  }
  RecordedRequest r;
  r.connection = number_;
  r.text = beast::buffers_to_string(in_.data());
  // async_read appends to in_, so without this the next request's text would begin with this one.
  in_.consume(in_.size());
  bool join = false;
  try {
    // When parsing throws, r keeps its text but no ID, so it is still recorded and checked, never
    // taken for a join.
    boost::json::value v = boost::json::parse(r.text);
    if (const auto* o = v.if_object()) {
      if (const auto* id = o->if_contains("ID"); id && id->is_string()) r.id = std::string(id->get_string());
      if (const auto* i = o->if_contains("MessageIndex"); i && i->is_int64())
        r.messageIndex = static_cast<int32_t>(i->get_int64());
      if (const auto* l = o->if_contains("LastMessageReceived"); l && l->is_int64())
        r.lastMessageReceived = static_cast<int32_t>(l->get_int64());
      join = r.id == "JoinGame" || r.id == "ReJoinGame";
    }
  } catch (const std::exception&) {
    // Recorded as it came.
  }
  server_->Record([&] { server_->requests.push_back(r); });
  const BattleServer::Impl::Verdict verdict = server_->CheckRequest(r);
  for (const std::string& answer : verdict.answers) Write(answer);
  if (const std::string& failure = verdict.failure; !failure.empty()) {
    // The match fails: the client is told why and the script stops here.
    boost::json::object error;
    error["ID"] = "DediError";
    error["Timestamp"] = NowMillis();
    error["ErrorMessage"] = "scriptedRequestMismatch";
    error["ReasonMessage"] = failure;
    error["HardCrashTheDedi"] = false;
    Write(boost::json::serialize(error));
    server_->Notify();
  }
  if (join) pending_.insert(pending_.end(), server_->onJoin.begin(), server_->onJoin.end());
  if (r.id == "ReJoinGame" && server_->hasSnapshot) {
    StreamSnapshot();
  } else if (join) {
    // A join that names LastMessageReceived 41 passes 41; one without an integer there passes -1.
    StreamFrom(r.lastMessageReceived.value_or(-1));
  } else {
    Pump();  // the request may open a gate
  }
  // A refused request was not processed: its refusal (if any) is its answer.
  if (const std::optional<int32_t> player = server_->AcknowledgedPlayer();
      r.messageIndex >= 0 && player && !verdict.refused) {
    boost::json::object ack;
    ack["ID"] = "FinishedProcessing";
    ack["Timestamp"] = NowMillis();
    ack["PlayerLivingID"] = *player;
    ack["SourceMessageIndex"] = r.messageIndex;
    ack["CurrentState"] = "";
    Write(boost::json::serialize(ack));
  }
  if (join && plan_.ignorePings && !frozen_) return Freeze();
  Read();
}

void Session::Freeze() {
  // Stays set after reading resumes, so a later join on this session does not freeze it again. A
  // wait of zero or less starts no timer here.
  frozen_ = true;
  if (plan_.resumeReadingAfter.count() <= 0) return;
  resume_.expires_after(plan_.resumeReadingAfter);
  resume_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->Read();
  });
}

}  // namespace battle_server
