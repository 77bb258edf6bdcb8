// The content's match files send what the battle server sends: every pawn
// arrives with the turn it arrives in, so a pawn is summoning sick in that
// turn, and no pawn attacks in it unless it has haste.

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tools/source-tree/SourceTree.h"

namespace battle_server {
namespace {

namespace json = boost::json;

// Compared with the "Keyword" number of the entries in a pawn's "KeyWords" list; "Magnitude" plays
// no part.
constexpr int64_t kHaste = 5;

// Every message object in a line, in the order they are written.
void MessagesOf(const json::value& v, std::vector<const json::object*>& out) {
  if (const json::object* o = v.if_object()) {
    // An object without an "ID" is still searched, which is how the frames inside a "$snapshot"
    // wrapper are reached. The collected pointers refer into the parsed value, so it must outlive
    // the list.
    if (o->contains("ID")) out.push_back(o);
    for (const auto& [key, child] : *o) MessagesOf(child, out);
  } else if (const json::array* a = v.if_array()) {
    for (const json::value& child : *a) MessagesOf(child, out);
  }
}

// A value of another JSON type, such as "1" or 1.0, counts as absent, just like a missing key.
std::optional<int64_t> IntAt(const json::object& o, std::string_view key) {
  const json::value* v = o.if_contains(key);
  return v && v->is_int64() ? std::optional<int64_t>(v->as_int64()) : std::nullopt;
}

// Follows "BBVariables" to "VariablesMap" and gives null as soon as a step is missing or is not an
// object.
const json::object* MapOf(const json::object& message) {
  const json::value* vars = message.if_contains("BBVariables");
  const json::value* map =
      vars && vars->is_object() ? vars->as_object().if_contains("VariablesMap") : nullptr;
  return map ? map->if_object() : nullptr;
}

// Accepts the null that MapOf may return: a pawn without a map has no haste.
bool HasHaste(const json::object* map) {
  const json::value* keywords = map ? map->if_contains("KeyWords") : nullptr;
  if (!keywords || !keywords->is_array()) return false;
  for (const json::value& k : keywords->as_array())
    if (k.is_object() && IntAt(k.as_object(), "Keyword") == kHaste) return true;
  return false;
}

// The turn is the one the stream had reached when the pawn arrived, not the turn the pawn was
// marked with, so a wrong mark cannot hide an early attack.
struct Spawn {
  int64_t turn;
  bool haste;
};

// The faults of one match file, one line each; none for a sound file. A
// snapshot (a rejoin's state) is checked against the spawns of the stream.
std::vector<std::string> Faults(const std::filesystem::path& file) {
  std::vector<std::string> faults;
  std::ifstream in(file);
  std::string line;
  int lineNumber = 0;
  // Carried from line to line and moved on by StartNextTurn. It stays 0 until the first one, so a
  // pawn spawned before that must be marked 0.
  int64_t turn = 0;
  std::map<int64_t, Spawn> spawns;
  struct SnapshotSpawn {
    int line;
    int64_t pawn;
    std::optional<int64_t> turn;
  };
  std::vector<SnapshotSpawn> snapshotSpawns;
  const auto fault = [&](int at, const std::string& what) {
    faults.push_back(file.filename().string() + ":" + std::to_string(at) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    const json::value doc = json::parse(line);
    // Decided for the whole line: messages nested in a snapshot describe a state, so they neither
    // advance the turn nor count as arrivals or attacks.
    const bool snapshot = doc.is_object() && doc.as_object().contains("$snapshot");
    std::vector<const json::object*> messages;
    MessagesOf(doc, messages);
    for (const json::object* m : messages) {
      const std::string id(m->at("ID").as_string());
      if (id == "SpawnPawn") {
        const int64_t pawn = IntAt(*m, "LivingID").value_or(-1);
        const std::optional<int64_t> sent = IntAt(*m, "TurnSpawned");
        const json::object* map = MapOf(*m);
        const std::optional<int64_t> inMap = map ? IntAt(*map, "TurnSpawned") : std::nullopt;
        // Two absent values compare equal, so the first test is needed to catch a pawn with no
        // mark at all. With 1 in the message and nothing in the map, the second test reports it.
        if (!sent || inMap != sent)
          fault(lineNumber,
                "pawn " + std::to_string(pawn) + " arrives without its turn in the message and its map");
        if (snapshot) {
          snapshotSpawns.push_back({lineNumber, pawn, sent});
        } else {
          // A missing mark has been reported just above and is not reported a second time here.
          if (sent && *sent != turn)
            fault(lineNumber, "pawn " + std::to_string(pawn) + " arrives in turn " + std::to_string(turn) +
                                  " marked " + std::to_string(*sent));
          // emplace keeps the first arrival if the same pawn id is spawned again.
          spawns.emplace(pawn, Spawn{turn, HasHaste(map)});
        }
        continue;
      }
      if (snapshot) continue;
      // A StartNextTurn without a readable count leaves the turn as it was.
      if (id == "StartNextTurn") turn = IntAt(*m, "CurrentTurnCount").value_or(turn);
      std::vector<int64_t> attackers;
      if (id == "AttackLaunched" || id == "MoveToNextState") {
        if (const json::value* list = m->if_contains("AttackingPawns"); list && list->is_array())
          for (const json::value& p : list->as_array())
            if (p.is_int64()) attackers.push_back(p.as_int64());
      } else if (id == "ToggleAttacker" && m->contains("IsAttacking") && m->at("IsAttacking").as_bool()) {
        attackers.push_back(IntAt(*m, "PawnLivingID").value_or(-1));
      }
      for (int64_t pawn : attackers) {
        // An attacker whose arrival the stream has not shown is passed over, since its turn is
        // unknown. A pawn that arrived in turn 1 is reported for attacking in turn 1 but not in
        // turn 2.
        auto it = spawns.find(pawn);
        if (it != spawns.end() && it->second.turn == turn && !it->second.haste)
          fault(lineNumber,
                id + ": pawn " + std::to_string(pawn) + " attacks in the turn it arrived without haste");
      }
    }
  }
  // A snapshot comes before the stream it stands for: its pawns are judged
  // once every arrival of the stream is known.
  for (const SnapshotSpawn& s : snapshotSpawns) {
    auto it = spawns.find(s.pawn);
    // Pawns that appear only in the snapshot have nothing to be compared with, and those without a
    // mark were reported when their line was read.
    if (it != spawns.end() && s.turn && *s.turn != it->second.turn)
      fault(s.line, "the snapshot's pawn " + std::to_string(s.pawn) + " is marked " +
                        std::to_string(*s.turn) + " but arrived in turn " + std::to_string(it->second.turn));
  }
  return faults;
}

TEST(MatchFilesTest, EveryPawnArrivesWithItsTurnAndOnlyAHastyOneAttacksInIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(source_tree::Path("content/battles"))) {
    if (entry.path().extension() != ".jsonl") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    for (const std::string& f : Faults(entry.path())) ADD_FAILURE() << f;
  }
  // Keeps the test from passing on a folder with few or no match files, where the loop would find
  // nothing to fail.
  EXPECT_GE(files, 10);
}

// The check itself, on small files: each fault is found and named.
TEST(MatchFilesTest, TheCheckNamesEachFault) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string fault;  // empty: sound
  };
  const std::string turn1 = R"({"ID":"StartNextTurn","CurrentTurnCount":1})";
  // `top` follows another member and so brings its own leading comma, while `map` fills an empty
  // object and must not.
  const auto spawn = [](const std::string& top, const std::string& map) {
    return R"({"ID":"SpawnPawn","LivingID":301)" + top + R"(,"BBVariables":{"VariablesMap":{)" + map + "}}}";
  };
  const std::string attack = R"({"ID":"AttackLaunched","AttackingPawns":[301]})";
  const Case cases[] = {
      {"sound", {turn1, spawn(R"(,"TurnSpawned":1)", R"("TurnSpawned":1)")}, ""},
      {"no turn",
       {turn1, spawn("", "")},
       "m.jsonl:2: pawn 301 arrives without its turn in the message and its map"},
      {"turn only in the message",
       {turn1, spawn(R"(,"TurnSpawned":1)", "")},
       "m.jsonl:2: pawn 301 arrives without its turn in the message and its map"},
      {"wrong turn",
       {turn1, spawn(R"(,"TurnSpawned":2)", R"("TurnSpawned":2)")},
       "m.jsonl:2: pawn 301 arrives in turn 1 marked 2"},
      {"sick attacker",
       {turn1, spawn(R"(,"TurnSpawned":1)", R"("TurnSpawned":1)"), attack},
       "m.jsonl:3: AttackLaunched: pawn 301 attacks in the turn it arrived without haste"},
      {"hasty attacker",
       {turn1, spawn(R"(,"TurnSpawned":1)", R"("TurnSpawned":1,"KeyWords":[{"Keyword":5,"Magnitude":0}])"),
        attack},
       ""},
      {"attack a turn later",
       {turn1, spawn(R"(,"TurnSpawned":1)", R"("TurnSpawned":1)"),
        R"({"ID":"StartNextTurn","CurrentTurnCount":2})", attack},
       ""},
      {"snapshot marked apart from its arrival",
       {R"({"$snapshot":{"frames":[)" + spawn(R"(,"TurnSpawned":2)", R"("TurnSpawned":2)") + "]}}", turn1,
        spawn(R"(,"TurnSpawned":1)", R"("TurnSpawned":1)")},
       "m.jsonl:1: the snapshot's pawn 301 is marked 2 but arrived in turn 1"},
  };
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("corvane-match-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder / "m.jsonl";
    {
      // The inner scope closes the stream, so the lines are on file before Faults reads them.
      // Opening it truncates the file, so no lines of the previous case remain.
      std::ofstream out(file);
      for (const std::string& l : c.lines) out << l << "\n";
    }
    const std::vector<std::string> faults = Faults(file);
    if (c.fault.empty()) {
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      // Exactly one fault is required, which also makes the index below valid and shows that one
      // mistake is not reported twice.
      ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
      EXPECT_EQ(faults[0], c.fault);
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace battle_server
