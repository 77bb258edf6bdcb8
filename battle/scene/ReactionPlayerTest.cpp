/*
 * Checks the reaction player from its trigger methods through to what listeners receive. The
 * fixture builds an application, a shaker with one camera and a player whose three channels write
 * into one list of strings, so a test can compare content and order across channels at once. The
 * tests cover one full reaction, the cases that stay silent, assets wired by name through a
 * bundle, voice lines sent either to a hero or to the sound system, and the handover between two
 * players. The fixture's construction order matters: the application comes first and the player
 * wakes last.
 */
#include "battle/scene/ReactionPlayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/PlayerPreferences.h"
#include "app/StageTestSupport.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/character/CharacterAnimationParams.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "common/CharacterEventID.h"
#include "common/GameEventListener.h"
#include "common/UIPreferences.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {
namespace {

using Events = ReactionPlayer::Events;
using PT = SharedConstants::PlayerType;

// A reaction player with its three channels, each channel's listener writing
// what it receives into one trace, and the application's shaker with one
// camera.
struct Reactions {
  ::Corvane::Test::Stage stage;
  // Shared by the three listeners, which is what makes the order between channels visible.
  // Listeners hold a pointer to the fixture, so it must stay where it was built.
  std::vector<std::string> trace;
  engine::Ref<ReactionPlayer> player;
  // An empty reaction, wired to Victory below. Tests fill it after the player woke; that works
  // because the player's map refers to this same object.
  engine::Ref<ReactionEvent> asset = engine::DataAsset::CreateInstance<ReactionEvent>();
  engine::Ref<CharacterEventID> wave = engine::DataAsset::CreateInstance<CharacterEventID>();
  engine::Ref<CameraProxy> cam;

  // The application is set up before the player, because OnEnable claims Current() only if there
  // is one.
  Reactions() {
    auto ui = engine::DataAsset::CreateInstance<UIPreferences>();
    ui->SetName("UIPreferences");
    // The shake presets; the first of a name wins.
    auto shakes = engine::DataAsset::CreateInstance<PlayerPreferences>();
    shakes->SetName("PlayerPreferences");
    // Two presets of one type with very different values: the first lasts 0.5 s and moves the
    // camera by at most 0.3, the second would last 2 s and reach 9. A test can tell from the
    // camera which one ran. There is no Large preset, which the silent cases rely on.
    shakes->ShakeInfo = {{0.5f, 0.3f, GameConstants::ShakeType::Medium},
                         {2.0f, 9.0f, GameConstants::ShakeType::Medium}};
    Test::AddGameApp({ui, shakes});
    stage.Frames(3);
    // The tracker is not handed to the player, so shakes in these tests take the route through the
    // scene registry.
    auto tracker = engine::GameObject::Create("Shaker")->AddComponent<CameraShakeTracker>();
    cam = engine::GameObject::Create("Cam")->AddComponent<CameraProxy>();
    // The camera rests at the origin, so any other position means that a shake is running.
    tracker->RegisterCamera(cam, {0, 0, 0});
    wave->SetName("Wave");
    auto holder = engine::GameObject::Create("Reactions");
    // Inactive while it is being wired: Awake copies the asset fields once, so the player must not
    // wake before _victory is set.
    holder->SetActive(false);
    player = holder->AddComponent<ReactionPlayer>();
    player->VfxGameEvent = Channel([this](GameEventListener& l) {
      l.ObjFloatResponse.Add([this](const engine::Ref<engine::GameObject>& o, float d) {
        // The distance is cut to a whole number to keep the text short: 5.0f is written as "vfx
        // Spark 5".
        trace.push_back("vfx " + o->name() + " " + std::to_string(static_cast<int>(d)));
      });
    });
    player->AudioTriggerEvent = Channel([this](GameEventListener& l) {
      l.AudioTriggerResponse.Add(
          [this](const MirelleAudioEvent& a) { trace.push_back("audio " + a.EventName()); });
    });
    player->WayriderTLTriggerEvent = Channel([this](GameEventListener& l) {
      l.WayriderTimelineResponse.Add([this](const engine::Ref<CharacterEventID>& id, bool friendly,
                                            const GameEvent::FinishedCallback& done) {
        // The suffix " cb" records that a callback came along; the callback itself is not called.
        trace.push_back("hero " + id->name() + (friendly ? " friendly" : " enemy") + (done ? " cb" : ""));
      });
    });
    // The one asset in the scene. The other events still get map entries, with empty references.
    player->_victory = asset;
    // Wakes and enables the player, which fills its map and makes it the current one.
    holder->SetActive(true);
  }
  // Makes a channel with a single listener. The wire function receives the listener while its
  // object is still inactive, so the channel and the responses are in place before the listener is
  // enabled.
  template <class Wire>
  engine::Ref<GameEvent> Channel(Wire wire) {
    auto channel = engine::DataAsset::CreateInstance<GameEvent>();
    auto listenerObject = engine::GameObject::Create("Listener");
    listenerObject->SetActive(false);
    auto listener = listenerObject->AddComponent<GameEventListener>();
    listener->Event = channel;
    wire(*listener);
    listenerObject->SetActive(true);
    return channel;
  }
};

TEST(ReactionPlayerTest, AReactionRaisesEffectsAudioAndHeroEventsInOrderThenShakes) {
  Reactions r;
  EXPECT_EQ(ReactionPlayer::Current().get(), r.player.get());
  EXPECT_EQ(r.player->MapSize(), 59u) << "every event but Draw";
  auto spark = engine::GameObject::Create("Spark"), smoke = engine::GameObject::Create("Smoke");
  // Two effects, so that the order within a list is checked as well as the order between the
  // lists.
  r.asset->VfxTriggers = {{spark, 5.0f}, {smoke, 7.0f}};
  r.asset->AudioEvents = {MirelleAudioEvent("cheer")};
  // The three kinds of Character value: 3 has the Friendly bit, Enemy and None do not, hence one
  // friendly and two enemy entries in the trace below.
  r.asset->CharacterEventTriggers = {{static_cast<PT>(3), r.wave}, {PT::Enemy, r.wave}, {PT::None, r.wave}};
  r.asset->ShakeScreen = true;
  r.asset->ShakeType = GameConstants::ShakeType::Medium;
  r.player->TriggerEvent(Events::Victory);
  // The hero entries carry no " cb", since a reaction passes no callback.
  EXPECT_EQ(r.trace, (std::vector<std::string>{"vfx Spark 5", "vfx Smoke 7", "audio cheer",
                                               "hero Wave friendly", "hero Wave enemy", "hero Wave enemy"}));
  // One step of 0.1 s falls well inside the 0.5 s of the first preset.
  r.stage.Frame(0.1f);
  const engine::Vector3 p = r.cam->transform().position();
  // Movement on either axis is enough; a shake may leave one of them at zero.
  EXPECT_TRUE(p.x != 0 || p.y != 0) << "the shake runs";
  EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 0.3f + 1e-5f) << "with the first Medium preset";
  // Another second, 1.1 s in all: past the end of the first preset but not of the second, which
  // would still be shaking. The camera must also be back exactly at its resting place.
  r.stage.Frames(10, 0.1f);
  EXPECT_EQ(r.cam->transform().position(), engine::Vector3(0, 0, 0)) << "over after 0.5 s";
}

// Goes through the silent cases one after another on the same fixture, so the trace must still be
// empty when the last step adds its single entry.
TEST(ReactionPlayerTest, DrawMissingAssetsAndMissingPresetsDoNothingMore) {
  Reactions r;
  // Draw has no map entry, while ManaFill has one with an empty reference; the two calls reach the
  // two halves of TriggerEvent's condition.
  r.player->TriggerEvent(Events::Draw);
  r.player->TriggerEvent(Events::ManaFill);  // no asset in the scene
  EXPECT_TRUE(r.trace.empty());
  r.asset->ShakeScreen = true;
  // Victory has its asset and asks for a shake, but the preferences hold no Large preset, so the
  // camera must not move.
  r.asset->ShakeType = GameConstants::ShakeType::Large;
  r.player->TriggerEvent(Events::Victory);
  r.stage.Frame(0.1f);
  EXPECT_EQ(r.cam->transform().position(), engine::Vector3(0, 0, 0));
  // The callback is empty because only its arrival at the listener matters.
  r.player->TriggerCharacterEvent(r.wave, false, [](const engine::Ref<CharacterEventID>&) {});
  EXPECT_EQ(r.trace, std::vector<std::string>{"hero Wave enemy cb"}) << "a given callback passes through";
}

// The events in their numbering, as callers and graph tasks hold them.
const std::vector<std::string> kEventNames{"ArenaIntro",
                                           "MatchFound",
                                           "FriendlyTurnStart",
                                           "FriendlyTurnEnd",
                                           "EnemyTurnStart",
                                           "EnemyTurnEnd",
                                           "ManaFill",
                                           "ManaPlus",
                                           "ManaUsed",
                                           "ManaEmpty",
                                           "OpponentManaPlus",
                                           "OpponentManaUsed",
                                           "OpponentManaEmpty",
                                           "WayriderPower",
                                           "HandBrowse",
                                           "SummonBig",
                                           "SigCreature",
                                           "SigSpell",
                                           "SigTrick",
                                           "AttackLaunched",
                                           "WayriderSmallHit",
                                           "WayriderBigHit",
                                           "OPPSmallHit",
                                           "OPPBigHit",
                                           "SecondMain",
                                           "Urgency",
                                           "OpponentUrgency",
                                           "WayriderKO",
                                           "Defeat",
                                           "Victory",
                                           "Draw",
                                           "OPPSigCreature",
                                           "OPPSigSpell",
                                           "OPPSigTrick",
                                           "OPPSummonBig",
                                           "GameStart",
                                           "DefenseStart",
                                           "CreatureKO",
                                           "OPPCreatureKO",
                                           "SigArtifact",
                                           "OPPSigArtifact",
                                           "OpponentPower",
                                           "AssignedAttacker",
                                           "UnassignedAttacker",
                                           "OpponentAssignedAttacker",
                                           "OpponentUnassignedAttacker",
                                           "AssignedDefender",
                                           "OpponentAssignedDefender",
                                           "HealthReceived",
                                           "OpponentHealthReceived",
                                           "PawnAttack",
                                           "OpponentPawnAttack",
                                           "FirstRoundStart",
                                           "LocalPlayerRejoined",
                                           "OutOfActions",
                                           "ArenaPreIntro",
                                           "TrickEnabled",
                                           "TrickDisabled",
                                           "OpponentPlayCard",
                                           "ConfirmEffect"};

// A scene's key of an event's asset: the name with its first letter, or the
// whole opponent prefix, lower-cased.
std::string AssetKey(const std::string& event) {
  // "OPPBigHit" becomes "oppBigHit"; lowering just the first letter would give "oPPBigHit". The
  // prefix test is case-sensitive, so "OpponentPower" takes the other path and becomes
  // "opponentPower".
  if (event.rfind("OPP", 0) == 0) return "opp" + event.substr(3);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF. The name must not be empty, or substr(1) throws.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(event[0]))) + event.substr(1);
}

// Packs one JSON text as a bundle entry; the text is copied byte by byte, so the argument may be a
// temporary.
engine::AssetBundleFile::Input Entry(std::string name, std::string kind, const std::string& json) {
  return {
      std::move(name), std::move(kind), engine::AssetBundleFile::Encoding::Json, {json.begin(), json.end()}};
}

// The scene names every event's asset, and each asset its effects, sounds
// and hero events, by the bundle's names.
TEST(ReactionPlayerTest, ASceneTemplateNamesEveryEventsAssetAndTheAssetsTheirParts) {
  // Later the index into the list is cast to an event, so a list of another length would test the
  // wrong events or read past its end. ASSERT stops the test here.
  ASSERT_EQ(kEventNames.size(), static_cast<std::size_t>(ReactionPlayer::EventCount));
  Reactions r;
  // Frees the current place, so that the player loaded from the bundle can take it without an
  // assertion. The fixture's channels and listeners stay in use.
  r.player->gameObject().SetActive(false);
  // The intro asset uses every part of a reaction and different spellings: Character once as the
  // number 3 and once as "Enemy", and an audio event as an object where the generated assets below
  // give a plain string.
  std::vector<engine::AssetBundleFile::Input> entries{
      Entry("Spark", "template", R"({"name": "Spark"})"),
      Entry("Wave", "asset", R"({"type": "CharacterEventID"})"),
      Entry("Intro", "asset", R"({"type": "ReactionEvent", "fields": {"EventName": "intro",
          "VfxTriggers": [{"Vfx": {"$asset": "Spark"}, "DistFromCam": 4}],
          "AudioEvents": [{"_eventName": "ArenaIntro"}],
          "CharacterEventTriggers": [{"Character": 3, "EventID": {"$asset": "Wave"}}, {"Character": "Enemy",
              "EventID": {"$asset": "Wave"}}], "ShakeScreen": true, "ShakeType": "Medium"}})")};
  std::string fields;
  for (std::size_t i = 0; i < kEventNames.size(); ++i) {
    const std::string& e = kEventNames[i];
    // Draw gets neither an asset nor a key in the scene, as the player has no field for it.
    if (e == "Draw") continue;
    // The first event uses the rich intro asset; the others get one of their own, for example
    // "RMatchFound" for MatchFound.
    const std::string asset = i == 0 ? "Intro" : "R" + e;
    if (i != 0)
      entries.push_back(
          Entry(asset, "asset", R"({"type": "ReactionEvent", "fields": {"AudioEvents": [")" + e + R"("]}})"));
    // Adds one member to the JSON object, such as "matchFound": {"$asset": "RMatchFound"}, with a
    // comma before it except for the first.
    fields += std::string(fields.empty() ? "" : ", ") + R"(")" + AssetKey(e) + R"(": {"$asset": ")" + asset +
              R"("})";
  }
  entries.push_back(Entry("Scene", "template",
                          R"({"components": [{"type": "ReactionPlayer", "fields": {)" + fields + "}}]}"));
  auto bundle = engine::AssetBundle::LoadFromMemory(engine::AssetBundleFile::Write(entries));
  ASSERT_TRUE(bundle);
  auto scene = bundle->LoadAsset<engine::GameObject>("Scene");
  ASSERT_TRUE(scene);
  // The copy wakes here, with its fields already loaded, so its map is built from the bundle's
  // assets.
  auto copy = engine::Instantiate(*scene);
  auto player = copy->GetComponent<ReactionPlayer>();
  ASSERT_TRUE(player);
  // The channels can be set after waking, unlike the assets: they are read at the moment of a
  // raise. Borrowing the fixture's channels brings the copy's events into the same trace.
  player->VfxGameEvent = r.player->VfxGameEvent;
  player->AudioTriggerEvent = r.player->AudioTriggerEvent;
  player->WayriderTLTriggerEvent = r.player->WayriderTLTriggerEvent;
  ASSERT_EQ(player->MapSize(), 59u);

  player->TriggerEvent(Events::ArenaIntro);
  EXPECT_EQ(r.trace, (std::vector<std::string>{"vfx Spark 4", "audio ArenaIntro", "hero Wave friendly",
                                               "hero Wave enemy"}));
  r.stage.Frame(0.1f);
  // The template names no shake tracker, so the fixture's is found through the registry and its
  // camera moves.
  EXPECT_NE(r.cam->transform().position(), engine::Vector3(0, 0, 0)) << "the preferences' preset shakes";
  // Starts at 1 because ArenaIntro was checked above. Each generated asset's only content is a
  // sound with its event's name, so two swapped rows in the player's table would show up as a
  // wrong name here.
  for (std::size_t i = 1; i < kEventNames.size(); ++i) {
    SCOPED_TRACE(kEventNames[i]);
    r.trace.clear();
    player->TriggerEvent(static_cast<Events>(i));
    if (kEventNames[i] == "Draw")
      EXPECT_TRUE(r.trace.empty());
    else
      EXPECT_EQ(r.trace, std::vector<std::string>{"audio " + kEventNames[i]}) << "its own asset";
    // The hero views name the moments by these names.
    EXPECT_EQ(ReactionPlayer::EventNamed(kEventNames[i]), std::optional<Events>(static_cast<Events>(i)));
  }
  // Near misses: an empty name, a lower-case first letter, a trailing space and a wrongly cased
  // prefix. The lookup neither trims nor ignores case.
  for (const char* unknown : {"", "friendlyTurnStart", "Draw ", "OppBigHit"})
    EXPECT_EQ(ReactionPlayer::EventNamed(unknown), std::nullopt) << unknown;
  // The copy goes first, since it still refers to assets of the bundle.
  engine::Destroy(copy);
  bundle->Unload(true);
}

// A hero's voice line that is one of its character's face events plays on
// that side's character; every other line is a sound.
TEST(ReactionPlayerTest, VoiceLinesOfAHerosFaceEventsPlayOnItsCharacter) {
  // The fixture's player must be the current one here, as the last part shows by switching it off.
  Reactions r;
  engine::AudioMiddleware::Init({});
  auto hudObject = engine::GameObject::Create("Hud");
  auto hud = hudObject->AddComponent<BattleHud>();
  auto profile = [](const std::string& face) {
    auto p = engine::DataAsset::CreateInstance<CharacterAnimationParams>();
    auto id = engine::DataAsset::CreateInstance<CharacterEventID>();
    id->SetName(face);
    // An empty reference comes before the real event, so the search through the list has to step
    // over it.
    p->_supportedFaceEvents = {engine::Ref<CharacterEventID>(), id};
    return p;
  };
  auto character = [](const engine::Ref<CharacterAnimationParams>& p) {
    auto c = engine::GameObject::Create("Hero")->AddComponent<CharacterBehaviour>();
    c->_animationParams = p;
    return c;
  };
  // The two heroes support different lines, which lets the cases below tell the sides apart.
  hud->LocalCharacter = character(profile("VO_HELLO"));
  hud->RemoteCharacter = character(profile("VO_GRUMBLE"));
  struct Case {
    // No value stands for a line spoken by neither hero.
    std::optional<bool> speakerLocal;
    std::string line;
    std::string shown;  // the hero channel's raise, or the sound posted
  };
  // VO_HELLO appears with three speakers: the local hero has it as a face event, the remote hero
  // does not, and without a speaker no character is asked. Only the first case reaches the hero
  // channel.
  for (const Case& c : std::vector<Case>{{true, "VO_HELLO", "hero VO_HELLO friendly"},
                                         {false, "VO_GRUMBLE", "hero VO_GRUMBLE enemy"},
                                         {false, "VO_HELLO", "sound VO_HELLO"},
                                         {true, "VO_NARRATOR", "sound VO_NARRATOR"},
                                         {std::nullopt, "VO_HELLO", "sound VO_HELLO"}}) {
    SCOPED_TRACE(c.line);
    r.trace.clear();
    engine::AudioMiddleware::ClearHistory();
    hud->PlayVoiceLine(c.speakerLocal, c.line);
    // Posted sounds are appended to the hero events, so one expected entry proves both that the
    // right route was taken and that the other was not.
    for (const auto& post : engine::AudioMiddleware::history()) r.trace.push_back("sound " + post.eventName);
    EXPECT_EQ(r.trace, std::vector<std::string>{c.shown});
  }

  // VO_GRUMBLE reached the remote character above; with the character gone the same line must be
  // posted as a sound.
  hud->RemoteCharacter = {};
  r.trace.clear();
  engine::AudioMiddleware::ClearHistory();
  hud->PlayVoiceLine(false, "VO_GRUMBLE");
  EXPECT_EQ(engine::AudioMiddleware::history().size(), 1u)
      << "a hero without its character speaks as a sound";
  // Leaves no current player. VO_HELLO still belongs to the local hero's face, so it is not turned
  // into a sound: the trace stays empty, the one post in the history is still VO_GRUMBLE, and a
  // single warning is logged.
  r.player->gameObject().SetActive(false);
  hud->PlayVoiceLine(true, "VO_HELLO");
  EXPECT_TRUE(r.trace.empty());
  EXPECT_EQ(engine::AudioMiddleware::history().size(), 1u);
  EXPECT_EQ(r.stage.log().Messages(Tolvar::Log::Level::Warn).size(), 1u) << "no reaction player: one line";
  engine::AudioMiddleware::Term();
}

TEST(ReactionPlayerTest, OneLivePlayerAtATimeWithItsAssertions) {
  Reactions r;
  // The new object is active, so the player is enabled as soon as it is added, while the fixture's
  // is still current. That logs the first assertion.
  auto second = engine::GameObject::Create("Second")->AddComponent<ReactionPlayer>();
  EXPECT_EQ(ReactionPlayer::Current().get(), second.get()) << "takes over";
  // The fixture's player is no longer current, so disabling it logs the second assertion and
  // clears the reference, although the second player is still enabled.
  r.player->gameObject().SetActive(false);
  EXPECT_FALSE(ReactionPlayer::Current());
  std::vector<std::string> asserts;
  // Keeps only the reaction player's own messages, so assertions from other parts of the
  // application do not change the count.
  for (const std::string& line : r.stage.log().Messages(Tolvar::Log::Level::Assertion))
    if (line.find("Reaction player") != std::string::npos) asserts.push_back(line);
  // Must hold before the two entries are read by index; their order follows the order of the steps
  // above.
  ASSERT_EQ(asserts.size(), 2u) << ::testing::PrintToString(asserts);
  EXPECT_NE(asserts[0].find("Reaction player already exists"), std::string::npos);
  EXPECT_NE(asserts[1].find("Reaction player was changed before this instance was disabled"),
            std::string::npos);
}

}  // namespace
}  // namespace Corvane
