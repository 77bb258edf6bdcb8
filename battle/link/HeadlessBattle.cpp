/*
 * Plays one battle with no screen and reduces it to a summary that can be written as JSON, read
 * back and compared. The constructor builds an engine on a virtual clock and a battle hub in a
 * scene of its own; Enter or Rejoin then starts the match, and RunUntil drives everything by
 * stepping frames until a condition holds or real time runs out. Hub events and logged lines come
 * back as the ended flag and the fault list. The command-line entry at the end strings these steps
 * together and turns the result into an exit code.
 */
#include "battle/link/HeadlessBattle.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <thread>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "battle/link/BattleSoundBanks.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/NetCard.h"
#include "common/Log.h"
#include "engine/AsyncOperation.h"
#include "engine/Clock.h"
#include "engine/ComponentOps.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"

namespace Corvane {
namespace {

// The battle options dialog: the concession stops every routine of the hub,
// so it runs here.
class OptionsDialog final : public engine::Behaviour {};

// A missing member, a null and a value of another type all end in the same error, which gives the
// full path, e.g. "summary.Objects.Kind: expected a text".
std::string ReadText(const boost::json::object& o, std::string_view name, std::string_view where) {
  const boost::json::value* v = o.if_contains(name);
  if (!v || !v->is_string())
    throw std::runtime_error(std::string(where) + "." + std::string(name) + ": expected a text");
  return std::string(v->get_string());
}

int32_t ReadInt(const boost::json::object& o, std::string_view name, std::string_view where) {
  const boost::json::value* v = o.if_contains(name);
  // The range is tested before the cast, which would otherwise wrap silently: 2147483648 parses as
  // a 64-bit integer but is refused here. A number written as 20.0 parses as a double and is
  // refused too.
  if (!v || !v->is_int64() || !std::in_range<int32_t>(v->get_int64())) {
    throw std::runtime_error(std::string(where) + "." + std::string(name) +
                             ": expected a 32-bit whole number");
  }
  return static_cast<int32_t>(v->get_int64());
}

// The deadline the variable `name` sets, in whole seconds above 0; left as
// it is when the variable is unset or empty. False, with the line that
// names the variable and its value, for anything else.
bool ReadDeadline(const char* name, std::chrono::milliseconds& deadline, std::ostream& err) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return true;
  const std::string_view value(text);
  int32_t seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // from_chars stops at the first character it can't use, so the end check is what refuses "1.5"
  // or "60s", where it would have read 1 or 60. "-5" parses whole and fails the lower bound, and
  // "3000000000" fails with a range error. The deadline is assigned only after all three checks.
  if (error != std::errc() || end != value.data() + value.size() || seconds < 1) {
    err << "battle: " << name << " is '" << value << "': expected whole seconds from 1 to "
        << std::numeric_limits<int32_t>::max() << "\n";
    return false;
  }
  deadline = std::chrono::seconds(seconds);
  return true;
}

}  // namespace

std::string BattleSummary::ToJson() const {
  boost::json::object o;
  // A battle without an outcome writes null rather than leaving the member out; FromJson takes
  // both as no outcome.
  o["Outcome"] =
      Outcome ? boost::json::value(boost::describe::enum_to_string(*Outcome, "?")) : boost::json::value();
  o["GlobalTurnCount"] = GlobalTurnCount;
  boost::json::array sides;
  for (const Side& s : Players) {
    sides.push_back(boost::json::object{{"LivingID", s.LivingID},
                                        {"Health", s.Health},
                                        {"Mana", s.Mana},
                                        {"MaxMana", s.MaxMana},
                                        {"Hand", s.Hand},
                                        {"Board", s.Board}});
  }
  o["Players"] = std::move(sides);
  if (Objects) {
    boost::json::array objects;
    for (const Object& x : *Objects) {
      boost::json::object j{
          {"LivingID", x.LivingID}, {"Kind", x.Kind}, {"Owner", x.Owner}, {"Definition", x.Definition}};
      // Left out rather than written as null, because FromJson reads a Zone that is present as a
      // text and would throw on null.
      if (x.Zone) j["Zone"] = *x.Zone;
      objects.push_back(std::move(j));
    }
    o["Objects"] = std::move(objects);
  }
  return boost::json::serialize(o);
}

BattleSummary BattleSummary::FromJson(const std::string& text) {
  // Text that isn't JSON at all throws from parse itself. Its boost::system::system_error derives
  // from std::runtime_error, so a caller can catch this and the member errors below in one
  // handler.
  boost::json::value v = boost::json::parse(text);
  const boost::json::object* o = v.if_object();
  if (!o) throw std::runtime_error("summary: expected an object");
  BattleSummary s;
  if (const boost::json::value* outcome = o->if_contains("Outcome"); outcome && !outcome->is_null()) {
    GameConstants::GameOverState state{};
    if (!outcome->is_string() || !boost::describe::enum_from_string(outcome->get_string().c_str(), state)) {
      throw std::runtime_error("summary.Outcome: expected Won, Lost or Draw");
    }
    s.Outcome = state;
  }
  s.GlobalTurnCount = ReadInt(*o, "GlobalTurnCount", "summary");
  const boost::json::value* players = o->if_contains("Players");
  if (!players || !players->is_array()) throw std::runtime_error("summary.Players: expected a list");
  for (const boost::json::value& p : players->get_array()) {
    if (!p.is_object()) throw std::runtime_error("summary.Players: expected objects");
    const auto& side = p.get_object();
    // The values fill Side by position, and all six have the same type: a changed order here or in
    // the struct would still compile and swap, say, Mana and Hand.
    s.Players.push_back(
        {ReadInt(side, "LivingID", "summary.Players"), ReadInt(side, "Health", "summary.Players"),
         ReadInt(side, "Mana", "summary.Players"), ReadInt(side, "MaxMana", "summary.Players"),
         ReadInt(side, "Hand", "summary.Players"), ReadInt(side, "Board", "summary.Players")});
  }
  if (const boost::json::value* objects = o->if_contains("Objects")) {
    if (!objects->is_array()) throw std::runtime_error("summary.Objects: expected a list");
    // Engaged before the loop so that an empty list reads back as "no objects" and not as "objects
    // not stated"; the two compare as different.
    s.Objects.emplace();
    for (const boost::json::value& x : objects->get_array()) {
      if (!x.is_object()) throw std::runtime_error("summary.Objects: expected objects");
      const auto& object = x.get_object();
      BattleSummary::Object read{ReadInt(object, "LivingID", "summary.Objects"),
                                 ReadText(object, "Kind", "summary.Objects"),
                                 ReadInt(object, "Owner", "summary.Objects"),
                                 ReadText(object, "Definition", "summary.Objects"), std::nullopt};
      if (object.contains("Zone")) read.Zone = ReadText(object, "Zone", "summary.Objects");
      s.Objects->push_back(std::move(read));
    }
  }
  return s;
}

void HeadlessScenes::ShowSessionConflictDialog() { _dialogs.push_back("session conflict"); }

void HeadlessScenes::ShowNetworkError(std::string message) {
  _dialogs.push_back("network error: " + message);
}

void HeadlessScenes::ShowServerError(std::string text, std::string reason, bool returnToHub) {
  _dialogs.push_back("server error: " + text + " (" + reason + ")");
  // Goes through StartHubScene so that HubMatchId() holds a value afterwards: having a value is
  // what tells that the way back was taken.
  if (returnToHub) StartHubScene("", std::nullopt);
}

void HeadlessScenes::StartOutro(GameConstants::GameOverState outcome, std::string) { _outro = outcome; }

void HeadlessScenes::StartHubScene(std::string matchId, std::optional<std::string>) {
  _hubMatchId = std::move(matchId);
}

void HeadlessScenes::StartHubSceneKickedOut(std::optional<std::string>) {
  _dialogs.push_back("kicked out");
  _hubMatchId = "";
}

void HeadlessScenes::LoadSoundBank(std::string bank) { LoadBattleSoundBank("HeadlessBattle", bank); }

void HeadlessScenes::UnloadSoundBank(std::string bank) { UnloadBattleSoundBank(bank); }

// The log callback is registered before the engine is built, so exception and assertion lines from
// the start-up also count as faults. The scene is made active before the hub and the options
// dialog are created, which puts both in it and lets Leave remove them by unloading that scene.
HeadlessBattle::HeadlessBattle(Options options)
    : _options(std::move(options)), _clock(std::make_shared<engine::VirtualClock>()) {
  Tolvar::Log::Initialize(std::this_thread::get_id());
  Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
      this, [this](Tolvar::Log::Level level, const std::string& tag, const std::string& message) {
        if (level == Tolvar::Log::Level::Exception || level == Tolvar::Log::Level::Assertion) {
          _faults.push_back(tag + ": " + message);
        }
      }));
  // The application's start-up builds it; a headless battle has no application.
  NetMessage::CreateIDMap<IClientMessage>();
  engine::EngineConfig config;
  config.clock = _clock;
  _engine = std::make_unique<engine::Engine>(std::move(config));
  _engine->StepFrame(0.0f);
  _scene = engine::SceneManager::CreateScene("Battle");
  engine::SceneManager::SetActiveScene(_scene);
  engine::Ref<engine::GameObject> arena = engine::GameObject::Create("ClientStateBehaviour");
  _hub = arena->AddComponent<ClientStateBehaviour>();
  _hub->Presentation().Set({.Scenes = &_scenes});
  _optionsDialog = engine::GameObject::Create("BattleOptionsDialog")->AddComponent<OptionsDialog>();
  // Plain ws:// only in a development build (the client's --development):
  // TLS is verified everywhere else, whatever the address.
  BattleLinkSettings link;
  // The link measures real time while the engine runs on virtual time. At 0.05 s a frame, 200
  // frames are 10 virtual seconds but may pass in an instant, so a gap timed on the engine's clock
  // could outlast its limit before the server had a chance to resend.
  link.clock = std::make_shared<engine::RealClock>();
  link.gapRejoinSeconds = _options.gapRejoinSeconds;
  _hub->ConfigureLink(std::move(link));
  _hub->SetPayload(_options.payload);
  _hub->GameEnded.Add(this, [this] { _gameEnded = true; });
  // The handler holds its own shared pointer to the script, so the script lives at least as long
  // as the subscription. It passes on the name of each message's ID, which is what the script's
  // "after" steps wait for.
  if (_options.input) {
    _hub->OnMessageReceived.Add(this, [input = _options.input](const NetMessage& message) {
      input->Notify(NetMessage::IdName(message.ID));
    });
  }
  _engine->StepFrame(_options.frameSeconds);  // the hub starts
}

// The order matters. The handlers capture `this` and go first, and the link is shut down while the
// hub is still there to reach it. The engine ends next, with the scenes object still alive for the
// hub's last calls. The log callback goes last, so lines logged during that teardown can still
// reach the fault list.
HeadlessBattle::~HeadlessBattle() {
  if (_hub) {
    _hub->GameEnded.RemoveAll(this);
    _hub->OnMessageReceived.RemoveAll(this);
    _hub->Link().Shutdown();
  }
  _engine.reset();
  Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, {}));
}

// Also serves as the guard for Enter, Rejoin and Concede, which call it only for its throw and
// ignore the result.
ClientStateBehaviour& HeadlessBattle::Hub() {
  if (_left) throw std::logic_error("the battle has been left");
  return *_hub;
}

void HeadlessBattle::ShowCardsThrough(ICardViews& cards) {
  // Set takes a whole set of views, so the current one is read and changed in one place; a new set
  // holding only the cards would drop the run's own dialogs and scenes.
  BattlePresentation::Views views = _hub->Presentation().Current();
  views.Cards = &cards;
  _hub->Presentation().Set(views);
}

void HeadlessBattle::Enter() {
  Hub();
  _hub->JoinGame({_options.url, "local", "local-match"});
  // Starting the routine doesn't play the battle: the caller has to step frames afterwards,
  // through RunUntil or RunToGameOver.
  _hub->StartCoroutine(_hub->EnterBattle());
}

void HeadlessBattle::Rejoin() {
  Hub();
  _hub->FullRejoinGame({_options.url, "local", "local-match"});
  _hub->StartCoroutine(_hub->ProcessRejoinMessages(nullptr));
}

void HeadlessBattle::Concede() {
  Hub();
  _optionsDialog->StartCoroutine(_hub->SendQuitMessage(false));
}

bool HeadlessBattle::Leave() {
  if (_left) return true;
  // Set before the unload starts, so the hub is refused even when the unload misses its deadline.
  // The loop below still works, as it never asks for the hub through Hub().
  _left = true;
  if (_hub) {
    _hub->GameEnded.RemoveAll(this);
    _hub->OnMessageReceived.RemoveAll(this);
  }
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Menus"));
  std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(_scene);
  // A null operation means that no unload was started, and gives false without stepping a frame.
  return unload && RunUntil([&unload] { return unload->isDone(); });
}

// Each call gets the full deadline anew. It is measured on the real clock, because the virtual one
// moves only with the frames: a 60 s turn timer takes 1200 frames at 0.05 s each, however long
// those really last. The check falls between frames, so a frame that blocks is not interrupted.
bool HeadlessBattle::RunUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + _options.deadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Comes after the `done` test, so a battle that has ended counts as finished even if the
    // player has stalled. The false looks the same as a time-out; a caller that needs the reason
    // asks `stalled` again.
    if (_options.player.stalled && !_options.player.stalled().empty()) return false;
    if (_options.input) _options.input->Advance(engine::InputDriver::Main());
    if (_options.player.tick) _options.player.tick();
    _engine->StepFrame(_options.frameSeconds);
    // The lines the link's threads logged reach the callbacks (and Faults())
    // here, as the client's log pump writes them.
    Tolvar::Log::ProcessQueue();
    ++_frames;
    // Frames cost no real time here: let the link's threads in.
    std::this_thread::yield();
  }
  return true;
}

bool HeadlessBattle::RunToGameOver() {
  return RunUntil([this] { return _gameEnded; });
}

BattleSummary HeadlessBattle::Summary(bool withObjects) const {
  if (_left) throw std::logic_error("the battle has been left");
  return BattleSummary::Of(*_hub, withObjects);
}

BattleSummary BattleSummary::Of(const ClientStateBehaviour& hub, bool withObjects) {
  BattleSummary s;
  s.Outcome = hub.Outcome();
  s.GlobalTurnCount = hub.NetState().GlobalTurnCount;
  for (const auto& player : hub.NetState().Players) {
    BattleSummary::Side side;
    side.LivingID = player->LivingID();
    side.Health = player->Health();
    side.Mana = player->Mana().Standard();
    side.MaxMana = player->Mana().Max();
    // Hand counts the cards in the hand zone, and Board the pawns on the player's ground.
    side.Hand = static_cast<int32_t>(player->CardZones.at(SharedConstants::CardLocation::Hand).size());
    side.Board = static_cast<int32_t>(player->PawnGround.size());
    s.Players.push_back(side);
  }
  if (!withObjects) return s;
  // Engaged even when the battle holds no objects, which gives "Objects":[] in the JSON instead of
  // no member.
  s.Objects.emplace();
  for (const auto& [id, object] : hub.NetState().NetObjects()) {
    BattleSummary::Object x;
    x.LivingID = id;
    const NetObject& held = *object;
    // Applied to a reference to a polymorphic object, typeid gives the object's actual class, so a
    // card held as a NetObject is still named as a card.
    x.Kind = NetGameState::SimpleTypeName(typeid(held));
    if (const auto* playable = dynamic_cast<const IPlayable*>(object.get()); playable && playable->Player())
      x.Owner = playable->Player()->LivingID();
    x.Definition = object->Definition();
    // A card that has no player gets no zone either, just as its Owner stays 0.
    if (const auto* card = dynamic_cast<const NetCard*>(object.get()); card && card->Player())
      x.Zone = boost::describe::enum_to_string(card->Location(), "?");
    s.Objects->push_back(std::move(x));
  }
  // Summaries compare their lists element by element, so a fixed order is needed for two equal
  // battles to come out equal, whatever order the state lists its objects in.
  std::sort(
      s.Objects->begin(), s.Objects->end(),
      [](const BattleSummary::Object& a, const BattleSummary::Object& b) { return a.LivingID < b.LivingID; });
  return s;
}

int RunHeadlessBattle(const std::string& url, std::ostream& out, std::ostream& err,
                      const std::function<void(HeadlessBattle&)>& compose, const std::string& inputScript,
                      const HeadlessBattle::Options::Player& player) {
  HeadlessBattle::Options options;
  options.url = url;
  options.player = player;
  if (!inputScript.empty()) {
    try {
      options.input = std::make_shared<engine::InputScript>(engine::InputScript::Load(inputScript));
    } catch (const engine::InputScriptError& e) {
      err << "battle: " << e.what() << "\n";
      return 2;
    }
  }
  // Read before the battle is built, because the battle takes its own copy of the options and
  // wouldn't see a later change. When both variables are bad, only the first is reported.
  if (!ReadDeadline("CORVANE_BATTLE_DEADLINE", options.deadline, err) ||
      !ReadDeadline("CORVANE_BATTLE_ANSWER_DEADLINE", options.answerDeadline, err))
    return 2;
  HeadlessBattle battle(options);
  if (compose) compose(battle);
  battle.Enter();
  // A server that takes the connection and never answers (or an address that
  // refuses it) would hold the run for the whole deadline.
  const auto answered = [&battle] { return battle.GameEnded() || battle.Hub().LastMessageReceived() >= 0; };
  const auto answerBy = std::chrono::steady_clock::now() + options.answerDeadline;
  // The wait ends on an answer or on the time-out, so its result can't tell the two apart and
  // answered() is asked again below.
  battle.RunUntil([&] { return answered() || std::chrono::steady_clock::now() >= answerBy; });
  // A player that stalled before the first message is not blamed on the server. It falls through
  // to RunToGameOver, which stops at once for the same reason, and the stall is reported there.
  if (!answered() && !(player.stalled && !player.stalled().empty())) {
    err << "battle: the battle server at " << url << " sent nothing within "
        << std::chrono::duration_cast<std::chrono::seconds>(options.answerDeadline).count()
        << " s of joining: it refuses the connection or takes it without answering (is it a battle "
           "server?)\n";
    for (const std::string& fault : battle.Faults()) err << "battle: " << fault << "\n";
    return 1;
  }
  // This wait starts a deadline of its own: with the default options a run may take up to 15 s for
  // the first message and then 60 s more for the battle.
  if (!battle.RunToGameOver()) {
    if (const std::string why = player.stalled ? player.stalled() : std::string(); !why.empty()) {
      err << "battle: the player stalled, waiting for " << why << "\n";
      for (const std::string& fault : battle.Faults()) err << "battle: " << fault << "\n";
      return 1;
    }
    err << "battle: the battle at " << url << " did not end within "
        << std::chrono::duration_cast<std::chrono::seconds>(options.deadline).count()
        << " s; last message handled " << battle.Hub().LastMessageReceived() << ", phase "
        << boost::describe::enum_to_string(battle.Hub().MainPhase(), "?") << "\n";
    for (const std::string& dialog : battle.Scenes().Dialogs()) err << "battle: " << dialog << "\n";
    for (const std::string& fault : battle.Faults()) err << "battle: " << fault << "\n";
    return 1;
  }
  // The handler goes on past the outro's start; let it finish its frame.
  out << battle.Summary(true).ToJson() << "\n";
  // The script is shared with the battle's copy of the options, so the refusals gathered during
  // play can be read here. Neither they nor the faults change the exit code: a battle that ended
  // returns 0.
  if (options.input)
    for (const std::string& refusal : options.input->Refusals()) err << "battle: input " << refusal << "\n";
  for (const std::string& fault : battle.Faults()) err << "battle: " << fault << "\n";
  return 0;
}

}  // namespace Corvane
