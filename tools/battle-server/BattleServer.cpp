/*
 * Plays a scripted match to battle clients and judges what they send back. A Script is read line
 * by line, and the Impl constructor sorts its lines into stream frames, gates that await a
 * request, a snapshot, greetings and the match's end. CheckRequest holds each request against the
 * first unmet gate and moves gatesMet forward, refuses the request with answers from RefusalOf, or
 * records a failure. Connections enter through Connect, which gives each a number and a session.
 * Impl's lock guards the state shared by the sessions and the public accessors, so callbacks that
 * may use those accessors are run without it.
 */
#include "tools/battle-server/BattleServer.h"

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "tools/battle-server/ServerState.h"

namespace battle_server {

// Lenient reader: blank lines are dropped and the rest is kept as text with no check, so a line
// that is not JSON still becomes a frame. LoadMatchFile is the strict counterpart.
Script Script::FromJsonLines(const std::string& text) {
  Script s;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    s.frames.push_back(line);
  }
  return s;
}

Script Script::LoadJsonLinesFile(const std::string& path) {
  // Binary mode leaves line ends as they are in the file; FromJsonLines takes off the '\r' that a
  // CRLF file leaves on each line.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return FromJsonLines(text.str());
}

namespace {

// Ensures what later code relies on: the Impl constructor reads the ID of a whole-request gate
// with at() and as_string(), which throw when it is missing or not text.
void CheckFrame(const boost::json::value& v, const std::string& where) {
  const auto* o = v.if_object();
  if (!o) throw std::runtime_error(where + ": a frame must be a JSON object");
  const auto* id = o->if_contains("ID");
  if (!id || !id->is_string() || id->get_string().empty())
    throw std::runtime_error(where + ": a frame needs a text \"ID\"");
}

}  // namespace

// Checks every line while its number is known, so a mistake is reported by place instead of
// surfacing in the middle of a match. The lines are still stored as text, and the Impl constructor
// parses them again.
Script Script::LoadMatchFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the match file " + path);
  Script s;
  std::string line;
  int32_t number = 0;
  int64_t lastIndex = -1;
  bool gameOver = false;
  while (std::getline(in, line)) {
    // Blank lines are counted too, so the number in an error is the one an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string where = path + " line " + std::to_string(number);
    boost::json::value v;
    try {
      v = boost::json::parse(line);
    } catch (const std::exception&) {
      throw std::runtime_error(where + ": not JSON");
    }
    const auto* o = v.if_object();
    if (!o) throw std::runtime_error(where + ": expected a JSON object");
    // Only the first key decides whether a line is a directive; a "$" key further on leaves it an
    // ordinary frame, which needs an ID.
    if (!o->empty() && o->begin()->key().starts_with("$")) {
      const std::string key(o->begin()->key());
      const boost::json::value& body = o->begin()->value();
      if (key == "$await") {
        if (body.is_object()) {
          CheckFrame(body, where + ": $await");
        } else if (!body.is_string() || body.get_string().empty()) {
          throw std::runtime_error(where + ": $await names the request to wait for, or gives it whole");
        }
      } else if (key == "$onJoin") {
        CheckFrame(body, where);
      } else if (key == "$snapshot") {
        const auto* snap = body.if_object();
        if (!snap || !snap->contains("resumeAfter") || !snap->at("resumeAfter").is_int64() ||
            !snap->contains("frames") || !snap->at("frames").is_array()) {
          throw std::runtime_error(where + ": $snapshot needs \"resumeAfter\" and a list of \"frames\"");
        }
        for (const auto& frame : snap->at("frames").as_array()) CheckFrame(frame, where);
      } else if (key != "$final" && key != "$comment") {
        throw std::runtime_error(where + ": unknown directive " + key);
      }
    } else {
      CheckFrame(v, where);
      // The index is optional, and null counts as absent. Gaps are allowed but repeats are not: 0,
      // 4, 7 passes, while 4 after 4 throws. Starting from -1 lets the first index be 0.
      if (const auto* i = o->if_contains("MessageIndex"); i && !i->is_null()) {
        if (!i->is_int64() || i->get_int64() <= lastIndex) {
          throw std::runtime_error(where + ": \"MessageIndex\" must be a whole number above the one before");
        }
        lastIndex = i->get_int64();
      }
      // Only a GameOver in the stream itself counts; one inside $snapshot or $onJoin does not end
      // the match.
      gameOver = gameOver || o->at("ID").get_string() == "GameOver";
    }
    s.frames.push_back(line);
  }
  if (!gameOver) throw std::runtime_error(path + ": the match never ends (no GameOver frame)");
  return s;
}

// Splits a Cookie header into pairs in their order, keeping duplicates. "clientId=ab; x=1=2; flag"
// gives (clientId, ab), (x, 1=2) and (flag, empty): only the first '=' separates, and a part
// without one becomes a name with an empty value.
std::vector<std::pair<std::string, std::string>> SplitCookies(std::string_view header) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!header.empty()) {
    std::size_t end = header.find(';');
    std::string_view part = header.substr(0, end);
    // The rest is cut off before the part is examined, so the continue for an empty part, as in
    // "a=1;;b=2", still moves forward and the loop ends.
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.empty()) continue;
    std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      out.emplace_back(std::string(part), std::string());
    } else {
      out.emplace_back(std::string(part.substr(0, eq)), std::string(part.substr(eq + 1)));
    }
  }
  return out;
}

int64_t NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Sorts the script into working state. Gates stay in frames, with their text cleared, to keep
// their place in the stream; $snapshot, $onJoin, $final and $comment lines leave it by continue.
// The acceptor reads its certificate from the options member, not from the moved-from parameter,
// so options must be declared before acceptor in Impl.
BattleServer::Impl::Impl(BattleServerOptions o)
    : options(std::move(o)), acceptor(0, {options.certificatePem, options.privateKeyPem}) {
  std::map<std::string, int32_t> gateCounts;
  // The first player an AssignLocalPlayer frame names.
  std::optional<int32_t> streamPlayer, snapshotPlayer;
  const auto noteAssigned = [](const boost::json::value& frame, std::optional<int32_t>& player) {
    const auto* o = frame.if_object();
    const auto* id = o ? o->if_contains("ID") : nullptr;
    if (player || !id || !id->is_string() || id->get_string() != "AssignLocalPlayer") return;
    if (const auto* p = o->if_contains("PlayerLivingID"); p && p->is_int64())
      player = static_cast<int32_t>(p->get_int64());
  };
  for (const auto& text : options.script.frames) {
    ScriptFrame f;
    f.text = text;
    try {
      boost::json::value v = boost::json::parse(text);
      if (const auto* o2 = v.if_object()) {
        if (const auto* gate = o2->if_contains("$await")) {
          if (gate->is_object()) {
            // The ID is read before the gate is recorded: if this throws, no gate is left behind
            // and the line stays a plain frame.
            f.awaitId = std::string(gate->as_object().at("ID").as_string());
            f.expected = boost::json::serialize(*gate);
          } else {
            f.awaitId = std::string(gate->as_string());
          }
          // Gates are kept as positions in frames. This frame is appended at the end of the pass,
          // so the present size is the position it will have.
          gates.push_back(frames.size());
          // Numbers the gates of one request class: the first gate on "DefendAttacker" gets 1, the
          // second 2, whatever other gates lie between.
          f.awaitCount = ++gateCounts[f.awaitId];
          f.text.clear();
        } else if (const auto* snap = o2->if_contains("$snapshot")) {
          const boost::json::object& s2 = snap->as_object();
          resumeAfter = static_cast<int32_t>(s2.at("resumeAfter").to_number<int64_t>());
          for (const auto& frame : s2.at("frames").as_array()) {
            snapshot.push_back(boost::json::serialize(frame));
            noteAssigned(frame, snapshotPlayer);
          }
          hasSnapshot = true;
          continue;
        } else if (const auto* greet = o2->if_contains("$onJoin")) {
          onJoin.push_back(boost::json::serialize(*greet));
          continue;
        } else if (const auto* stated = o2->if_contains("$final")) {
          matchEnd.final = boost::json::serialize(*stated);
          continue;
        } else if (!o2->empty() && o2->begin()->key().starts_with("$")) {
          continue;  // a note for the reader ("$comment")
        }
        if (const auto* i = o2->if_contains("MessageIndex"); i && i->is_int64()) {
          f.index = static_cast<int32_t>(i->get_int64());
        }
        noteAssigned(v, streamPlayer);
        const auto* id = o2->if_contains("ID");
        // The first GameOver wins. Its exact text is kept because FrameWritten recognises the end
        // of the match by comparing text.
        if (id && id->is_string() && id->get_string() == "GameOver" && gameOverFrame.empty()) {
          gameOverFrame = f.text;
          if (const auto* winners = o2->if_contains("WinnerIDs"); winners && winners->is_array())
            for (const auto& w : winners->get_array())
              if (w.is_int64()) matchEnd.winnerIds.push_back(static_cast<int32_t>(w.get_int64()));
        }
      }
    } catch (const std::exception&) {
      // An unreadable scripted frame is sent as it is.
    }
    frames.push_back(std::move(f));
  }
  // The client's player, as the stream or else the snapshot assigns it.
  scriptedLocalPlayer = streamPlayer.value_or(snapshotPlayer.value_or(-1));
}

// Several connections may write the final frame, but the flag, tested and set under the lock, lets
// only the first report it. The callback runs after the lock is released, so it can call End(),
// which takes the same mutex and by then returns the result.
void BattleServer::Impl::FrameWritten(const std::string& text) {
  if (gameOverFrame.empty() || text != gameOverFrame) return;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (gameOverReported) return;
    gameOverReported = true;
  }
  if (options.onGameOver) options.onGameOver(matchEnd);
  Notify();
}

// Counts the distinct accepted requests of one class, by client and message index. Index 3 sent by
// client "a" on connections 0 and 1 counts once; index 3 from client "b" adds another. Requests
// with a negative index are left out.
int32_t BattleServer::Impl::Received(const std::string& id) const {
  std::lock_guard<std::mutex> guard(lock);
  // A client is known by its "clientId" cookie: a request resent on a new
  // connection counts once, a new client's requests count anew.
  std::map<int32_t, std::string> clients;
  for (const auto& h : handshakes) {
    for (const auto& [name, value] : h.cookies) {
      if (name == "clientId") clients[h.connection] = value;
    }
  }
  // A refused request opens no gate, now or later: a defender's refused pass
  // is not the pass of the turn after.
  std::set<std::pair<std::string, int32_t>> seen;
  for (const auto& r : requests) {
    if (r.id != id || r.messageIndex < 0) continue;
    std::pair<std::string, int32_t> key{clients[r.connection], r.messageIndex};
    if (!refusals.contains(key)) seen.insert(std::move(key));
  }
  return static_cast<int32_t>(seen.size());
}

namespace {

bool SameValue(const boost::json::value& a, const boost::json::value& b) {
  // JSON equality takes 3 and 3.0 for different values, so numbers are compared as doubles. This
  // applies to the members themselves; numbers nested in arrays or objects are compared strictly.
  if (a.is_number() && b.is_number()) return a.to_number<double>() == b.to_number<double>();
  return a == b;
}

// These members take no part in the comparison; CheckRequest compares the ID on its own.
bool IsEnvelope(std::string_view key) { return key == "ID" || key == "Timestamp" || key == "MessageIndex"; }

// Whether the request carries exactly the expected members.
bool Matches(const boost::json::object& expected, const boost::json::object& sent) {
  for (const auto& [key, value] : expected) {
    if (IsEnvelope(key)) continue;
    const auto* got = sent.if_contains(key);
    if (!got || !SameValue(value, *got)) return false;
  }
  // The first pass finds missing or different members; this one finds members the script did not
  // expect.
  for (const auto& [key, value] : sent) {
    if (!IsEnvelope(key) && !expected.contains(key)) return false;
  }
  return true;
}

// The request as the failure line shows it: its class, then its members.
std::string Shown(const boost::json::object& o) {
  boost::json::object members;
  for (const auto& [key, value] : o)
    if (!IsEnvelope(key)) members[key] = value;
  const auto* id = o.if_contains("ID");
  return (id && id->is_string() ? std::string(id->get_string()) : std::string("?")) + " " +
         boost::json::serialize(members);
}

}  // namespace

// Judges one request. An empty verdict lets it pass, a text fails the script, and a set flag marks
// a refusal with the answers to send. The order matters: an earlier refusal is looked up before
// the check for repeats, which would otherwise let the resent request pass.
BattleServer::Impl::Verdict BattleServer::Impl::CheckRequest(const RecordedRequest& r) {
  if (r.messageIndex < 0 || r.id == "JoinGame" || r.id == "ReJoinGame") return {};
  std::lock_guard<std::mutex> guard(lock);
  // The first failure stands: later requests are not judged and cannot replace its message.
  if (!failure.empty()) return {};
  std::string client;
  for (const auto& h : handshakes)
    for (const auto& [name, value] : h.cookies)
      if (h.connection == r.connection && name == "clientId") client = value;
  // A body that is not a JSON object leaves this empty, so it can match only a gate that expects
  // no members beyond the envelope.
  boost::json::object sent;
  try {
    boost::json::value v = boost::json::parse(r.text);
    if (v.is_object()) sent = v.as_object();
  } catch (const std::exception&) {
  }
  // A resent request (the client sends again what a cut connection may have
  // lost) that was refused is refused again: a refusal whose answer the cut
  // took would otherwise be acknowledged, and the client would hold as done
  // what the script refused. It is answered as the match stands now: a
  // defence that ended since is not begun again.
  if (refusals.contains({client, r.messageIndex})) {
    refused.push_back(r);
    // RefusalOf reads the frames before the given position: up to the gate now awaited or, once
    // all gates are met, the whole script.
    return {{}, RefusalOf(r.id, sent, gatesMet < gates.size() ? gates[gatesMet] : frames.size()), true};
  }
  // A repeat of a request already judged must not advance gatesMet again, or one message sent
  // twice could open two gates.
  if (!checked.emplace(client, r.messageIndex).second) return {};
  if (gatesMet >= gates.size()) return {};
  const ScriptFrame& gate = frames[gates[gatesMet]];
  // A gate given by name alone is met by any request of that class, whatever its members.
  if (gate.expected.empty() && r.id == gate.awaitId) {
    ++gatesMet;
    return {};
  }
  // A gate awaiting a class lets requests of other classes by unless they are
  // to be refused: taken quietly, a play would stay spent on the client with
  // nothing to follow it.
  if (gate.expected.empty() && !options.refuseUnscripted) return {};
  const boost::json::object expected =
      gate.expected.empty() ? boost::json::object{} : boost::json::parse(gate.expected).as_object();
  if (!gate.expected.empty() && r.id == gate.awaitId && Matches(expected, sent)) {
    ++gatesMet;
    return {};
  }
  if (options.refuseUnscripted) {
    refused.push_back(r);
    // Remembering the key makes a resend be refused again and keeps the request out of what
    // Received counts.
    refusals.emplace(client, r.messageIndex);
    return {{}, RefusalOf(r.id, sent, gates[gatesMet]), true};
  }
  failure = "the script awaits " + Shown(expected) + " but the client sent " + Shown(sent);
  return {failure, {}, false};
}

namespace {

// Only numbers parsed as signed integers are taken; a missing member, a text or 3.0 gives the
// fallback.
int64_t IntOf(const boost::json::object& o, std::string_view key, int64_t otherwise = 0) {
  const auto* v = o.if_contains(key);
  return v && v->is_int64() ? v->get_int64() : otherwise;
}

}  // namespace

// Builds the answers to a refused request by replaying the script up to the gate, so the client is
// put back to what the script last told it. It takes no lock itself: CheckRequest calls it with
// the lock held, and a std::mutex cannot be locked twice by one thread.
std::vector<std::string> BattleServer::Impl::RefusalOf(const std::string& id, const boost::json::object& sent,
                                                       std::size_t gate) const {
  // What the script has told the client so far: its local player, that
  // player's mana and the state of its hero power.
  int64_t local = -1, mana = 0, temporaryMana = 0;
  std::optional<boost::json::object> aura;
  // The defence the local player is in (its BeginDefense), if one is open.
  std::optional<boost::json::object> defence;
  // The attacker marks the script took (pawn: attacking) since the last
  // launch or turn start.
  std::map<int64_t, bool> marks;
  for (std::size_t i = 0; i < gate && i < frames.size(); ++i) {
    // Gates have no text, so they must be read before the skip below. Gates are met in order, so
    // those before the current one were accepted and their marks hold; a gate given by name alone
    // states no pawn.
    if (frames[i].awaitId == "ToggleAttacker" && !frames[i].expected.empty()) {
      const boost::json::value mark = boost::json::parse(frames[i].expected);
      const auto* attacking = mark.as_object().if_contains("IsAttacking");
      marks[IntOf(mark.as_object(), "PawnLivingID", -1)] =
          attacking && attacking->is_bool() && attacking->get_bool();
    }
    if (frames[i].text.empty()) continue;
    boost::json::value v;
    try {
      v = boost::json::parse(frames[i].text);
    } catch (const std::exception&) {
      continue;
    }
    const auto* o = v.if_object();
    const auto* frameId = o ? o->if_contains("ID") : nullptr;
    if (!frameId || !frameId->is_string()) continue;
    const std::string_view kind = frameId->get_string();
    if (kind == "AssignLocalPlayer") {
      local = IntOf(*o, "PlayerLivingID", -1);
    } else if (kind == "UpdatePlayer" && IntOf(*o, "LivingID", -2) == local) {
      // A missing ID reads as -2 while an unassigned local player is -1, so a frame without an ID
      // is not taken for the local player's.
      mana = IntOf(*o, "Mana");
      temporaryMana = IntOf(*o, "TemporaryMana");
    } else if (kind == "UpdateAuraVariables" && IntOf(*o, "PlayerLivingID", -2) == local) {
      aura = *o;
    } else if (kind == "AttackLaunched" || kind == "StartNextTurn") {
      marks.clear();
    }
    // A chain of its own, because StartNextTurn both clears the marks above and ends the defence
    // here. A BeginDefense for another player also closes the local one.
    if (kind == "BeginDefense" && IntOf(*o, "DefendingPlayerID", -2) == local)
      defence = *o;
    else if (kind == "BeginDefense" || kind == "EndDefense" || kind == "StartNextTurn" ||
             kind == "BeginMainPhase" || kind == "GameOver")
      defence.reset();
  }
  const auto stamped = [](boost::json::object frame) {
    frame.erase("MessageIndex");  // outside the stream
    frame["Timestamp"] = NowMillis();
    return boost::json::serialize(frame);
  };
  std::vector<std::string> answers;
  boost::json::object answer;
  if (id == "PlayCreatureRequest" || id == "PlaySpellRequest" || id == "PlayArtifactRequest") {
    answer["ID"] = "PlayCardRejected";
    answer["LivingID"] = IntOf(sent, "LivingID");
    answer["IsDisabled"] = false;
    // The amounts come from the local player's last UpdatePlayer before the gate: if that said
    // Mana 4, the rejection restores 4. Without such a frame both are 0.
    answer["StandardMana"] = mana;
    answer["TemporaryMana"] = temporaryMana;
  } else if (id == "PlayWayriderAuraRequest") {
    answer["ID"] = "PlayWayriderAuraRejected";
    answer["LivingID"] = IntOf(sent, "LivingID", local);
    answers.push_back(stamped(answer));
    // The refusal clears the client's flag that the power may be used; the
    // server's word on it stands as it was.
    if (aura) answers.push_back(stamped(*aura));
    return answers;
  } else if (id == "ActivateArtifact") {
    answer["ID"] = "ActivationRejected";
    answer["LivingID"] = IntOf(sent, "ArtifactLivingID");
    answer["PlayerLivingID"] = local;
  } else if (id == "DefendAttacker") {
    answer["ID"] = "PawnDefenseRejected";
    answer["DefenderLivingID"] = IntOf(sent, "DefenderID");
    answer["AttackerLivingID"] = IntOf(sent, "AttackerID");
  } else if (id == "ToggleAttacker") {
    // The server took no mark the script did not give: the pawn keeps the
    // mark the script took last (none: it does not attack).
    const int64_t pawn = IntOf(sent, "PawnLivingID");
    const auto held = marks.find(pawn);
    // If the script accepted pawn 12 as attacking and the client then tries to unmark it, the
    // answer says IsAttacking true; a pawn with no accepted mark is answered false.
    answer["ID"] = "ShowAttacker";
    answer["PawnLivingID"] = pawn;
    answer["IsAttacking"] = held != marks.end() && held->second;
    answer["UpdateForOwner"] = true;
    answer["ForceAttackPosition"] = false;
  } else if (id == "MoveToNextState" && defence) {
    // The defender's pass ends its defence on the client at once; the
    // defence begun again puts the client back in it.
    answer = *defence;
  } else {
    // This also takes in MoveToNextState with no open defence. CheckRequest still counts the
    // request as refused, but the client gets no frame for it.
    return answers;  // the class has no refusal: ignored
  }
  answers.push_back(stamped(answer));
  return answers;
}

std::optional<MatchEnd> BattleServer::End() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  if (!impl_->gameOverReported) return std::nullopt;
  return impl_->matchEnd;
}

// A refused request that is sent again appears here once for each arrival.
std::vector<RecordedRequest> BattleServer::Refused() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->refused;
}

// The position is an index into frames, not into gates. With gates at 2 and 5 and one of them met,
// Met(2) is true and Met(5) false; a position that holds no gate is false.
bool BattleServer::Impl::Met(std::size_t position) const {
  std::lock_guard<std::mutex> guard(lock);
  for (std::size_t i = 0; i < gates.size() && i < gatesMet; ++i)
    if (gates[i] == position) return true;
  return false;
}

bool BattleServer::Impl::Failed() const {
  std::lock_guard<std::mutex> guard(lock);
  return !failure.empty();
}

std::string BattleServer::Failure() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->failure;
}

// Numbers connections from 0 in order of arrival. The fault callback is given that number and runs
// without the lock. shared_from_this requires Impl to be owned by a shared pointer, as the
// BattleServer constructor makes it.
void BattleServer::Impl::Connect(server_stream::ByteStream stream) {
  int32_t number = 0;
  {
    std::lock_guard<std::mutex> guard(lock);
    number = connections++;
  }
  Notify();
  FaultPlan plan = options.faults ? options.faults(number) : FaultPlan{};
  sessions.Add(StartSession(shared_from_this(), std::move(stream), number, plan));
}

BattleServer::BattleServer(BattleServerOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {
  // Accepting starts only once Impl is fully built and owned, since Connect uses shared_from_this.
  // The handler holds a plain pointer: a shared one stored in Impl's own acceptor would form a
  // cycle and keep Impl alive.
  impl_->acceptor.Start(
      [impl = impl_.get()](server_stream::ByteStream stream) { impl->Connect(std::move(stream)); });
}

BattleServer::~BattleServer() { Stop(); }

void BattleServer::Stop() {
  // Every connection is closed and every timer cancelled, so the pending
  // operations finish (releasing what they hold) and the thread runs out of
  // work.
  impl_->acceptor.Stop([impl = impl_.get()] {
    {
      std::lock_guard<std::mutex> guard(impl->lock);
      impl->held.clear();
    }
    // Sessions are aborted after the lock's block has ended, so closing code that takes the lock
    // does not deadlock.
    for (auto& session : impl->sessions.TakeAll()) session->Abort();
  });
}

uint16_t BattleServer::Port() const { return impl_->acceptor.Port(); }

std::string BattleServer::Url() const { return impl_->acceptor.Url(); }

// This and the accessors after it return copies made under the lock, so a caller can go through a
// result while sessions add to the originals.
std::vector<RecordedHandshake> BattleServer::Handshakes() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->handshakes;
}

std::vector<RecordedRequest> BattleServer::Requests() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->requests;
}

std::vector<uint16_t> BattleServer::ClientCloseCodes() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->closeCodes;
}

int32_t BattleServer::ConnectionCount() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->connections;
}

int32_t BattleServer::OpenConnections() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->open;
}

// Waits until the condition holds or the time is up, and returns whether it held. The condition
// runs without the lock because it is expected to call accessors that take it.
bool BattleServer::WaitFor(const std::function<bool(const BattleServer&)>& ready,
                           std::chrono::milliseconds timeout) const {
  // One fixed deadline serves all wake-ups, so frequent changes do not extend the wait, and the
  // steady clock is unaffected by changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (ready(*this)) return true;
    std::unique_lock<std::mutex> guard(impl_->lock);
    if (impl_->changed.wait_until(guard, deadline) == std::cv_status::timeout) {
      guard.unlock();
      // Asked once more at the deadline, so a condition that became true during the last wait
      // still counts.
      return ready(*this);
    }
  }
}

// The frame is not added to the script's frames, so RefusalOf takes no account of it when it works
// out the client's state.
void BattleServer::Broadcast(const std::string& frame) {
  for (auto& s : impl_->sessions.Live()) s->Send(frame);
}

void BattleServer::CutAll() {
  for (auto& s : impl_->sessions.Live()) s->Cut();
}

}  // namespace battle_server
