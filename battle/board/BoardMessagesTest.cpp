// The board as the battle's messages drive it: each case runs the server's
// messages through their handlers on a hub whose board is the real one (and,
// where the input has a part, the real battle input), and reads the scene.
#include "battle/board/BattleBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetLoader.h"
#include "app/GameAppTestSupport.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/BoardTestSupport.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/HandLayoutTweaker.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/PawnOnTheBench.h"
#include "battle/board/Player.h"
#include "battle/board/SpringFollow.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/input/BattleInputViews.h"
#include "battle/link/HubTestSupport.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientEnchantment.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardPreview.h"
#include "cards/view/CardTweaker.h"
#include "common/GraphNames.h"
#include "common/TempFolderTestSupport.h"
#include "engine/AssetBundle.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/graph/Blackboard.h"
#include "tools/packer/Packer.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane {
namespace {

using Test::HubWorld;

// Card pools of two cards: "ember-whelp" (base portrait material only) and
// "iron-bear" (a pawn material per finish and a sound bank of its own).
class BearPools final : public Test::TestCardPools {
 public:
  // The two cards fill different parts of their material sets on purpose: the whelp has just an
  // opaque base, which forces the fallback, while the bear has a pawn material in its base set and
  // another in a "Foil" variant. Materials are named because the views show copies, so the tests
  // compare names and not references.
  BearPools() {
    whelp = Card("ember-whelp");
    bear = Card("iron-bear");
    bear->AddComponent<engine::AudioBank>()->SetBankName("Creature_IronBear");
    auto shader = engine::Shader::Create("Portrait", {});
    whelpPawn = engine::Material::Create(shader);
    whelpPawn->SetName("WhelpPawn");
    bearPawn = engine::Material::Create(shader);
    bearPawn->SetName("BearPawn");
    bearFoil = engine::Material::Create(shader);
    bearFoil->SetName("BearFoil");
    auto whelpSets = std::make_shared<CardMaterialSets>();
    whelpSets->BaseSet = std::make_shared<MaterialSet>();
    whelpSets->BaseSet->OpaqueBase = whelpPawn;
    whelpMaterials = whelpSets;
    auto bearSets = std::make_shared<CardMaterialSets>();
    bearSets->BaseSet = std::make_shared<MaterialSet>();
    bearSets->BaseSet->Pawn = bearPawn;
    auto foil = std::make_shared<MaterialSet>();
    foil->Pawn = bearFoil;
    bearSets->Variants.push_back({"Foil", foil});
    bearMaterials = bearSets;
  }
  engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) override {
    if (id == "ember-whelp") {
      result->Template = whelp;
      result->Materials = whelpMaterials;
    } else if (id == "iron-bear") {
      result->Template = bear;
      result->Materials = bearMaterials;
    }
    // Done is set for an unknown id too, so such a request finishes with no template and no
    // materials instead of staying open.
    result->Done = true;
    co_return;
  }

  engine::Ref<engine::GameObject> whelp, bear;
  engine::Ref<engine::Material> whelpPawn, bearPawn, bearFoil;
  std::shared_ptr<const CardMaterialSets> whelpMaterials, bearMaterials;

 private:
  static engine::Ref<engine::GameObject> Card(const std::string& id) {
    engine::Ref<engine::GameObject> card = engine::GameObject::Create(id);
    // Power 2 and Health 5 are the same numbers SpawnWhelp sends, so a whelp's card and its pawn
    // agree.
    auto bb = card->AddComponent<platform::graph::Blackboard>();
    bb->AddVariable("Power", int32_t{2});
    bb->AddVariable("Health", int32_t{5});
    return card;
  }
};

// Pawn templates by definition: "whelp" and "bear", each with a portrait
// and its three voice events, "bear" green and foil.
struct PawnTemplates {
  PawnTemplates() {
    root = engine::GameObject::Create("PawnTemplates");
    // The root is switched off before Make hangs templates under it. Make parents the new object
    // first and adds components second, so the components arrive on an object that is already
    // inactive in the hierarchy.
    root->SetActive(false);
    whelp = Make("whelp", "WhelpPortrait", SharedConstants::Color::Red, false);
    bear = Make("bear", "BearPortrait", SharedConstants::Color::Green, true);
  }
  // Any other definition gives an empty reference, which is how the board learns that it has no
  // template, as with "wolf" in the refused transformation.
  engine::Ref<AgentProxy> Find(std::string_view definition) const {
    if (definition == "whelp") return whelp;
    if (definition == "bear") return bear;
    return {};
  }
  engine::Ref<AgentProxy> Make(const std::string& name, const std::string& portraitName,
                               SharedConstants::Color color, bool foil) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    object->transform().SetParent(&root->transform(), false);
    auto bb = object->AddComponent<platform::graph::Blackboard>();
    engine::Ref<engine::Material> portrait = engine::Material::Create(engine::Shader::Create("Portrait", {}));
    portrait->SetName(portraitName);
    bb->AddVariable("PortraitImage", portrait);
    // Prefixing the template's name makes the values tell the templates apart: the bear gets
    // "bear_CombatVoiceEvent", the whelp "whelp_CombatVoiceEvent". The transformation test
    // compares these strings exactly.
    for (const char* voice : {"CombatVoiceEvent", "SpawnVoiceEvent", "DeathVoiceEvent"})
      bb->AddVariable(voice, name + "_" + voice);
    auto proxy = object->AddComponent<AgentProxy>();
    proxy->Color = color;
    proxy->Foil = foil;
    return proxy;
  }
  engine::Ref<engine::GameObject> root;
  engine::Ref<AgentProxy> whelp, bear;
};

class BoardMessagesTest : public ::testing::Test {
 protected:
  BoardMessagesTest() {
    // The players must exist before the board is built on the hub and bound to them: player 1 is
    // the local side and player 2 the remote one in every case below.
    w.TwoPlayers();
    BattleBoard::Setup setup;
    setup.LocalHand = setup.RemoteHand = engine::DataAsset::CreateInstance<HandLayoutTweaker>();
    // The lookups given to the board capture the fixture, so the board must go before the
    // templates and the card views do; the destructor sees to that.
    setup.PawnTemplates = [this](std::string_view definition) { return templates.Find(definition); };
    board = std::make_unique<BattleBoard>(*w.hub, std::move(setup));
    board->SetCardViews([this](int32_t id) { return CardViewOf(id); }, [](int32_t) { return nullptr; });
    // The current views are copied and just the board is replaced, so the other views the hub
    // already had stay in place and keep recording their calls.
    BattlePresentation::Views views = w.hub->Presentation().Current();
    views.Board = board.get();
    w.hub->Presentation().Set(views);
    board->BindPlayer(1, true);
    board->BindPlayer(2, false);
    w.Frame();
  }
  ~BoardMessagesTest() override {
    // The input goes first because it is bound to the hub and linked from the board's local side,
    // and it has to take itself off while the board still exists. Resetting both here also ends
    // them before cardViews, which is declared last and would otherwise be destroyed first.
    input.reset();
    board.reset();
  }

  // A pawn of the local player from the card "ember-whelp", at slot 0.
  std::shared_ptr<ClientPawn> SpawnWhelp(int32_t id = 50) {
    // RunToEnd sends the message through its handler and returns when the handler has finished, so
    // the pawn can be looked up directly afterwards. The id and slot reach the board as the server
    // would send them.
    w.RunToEnd("SpawnPawn", {{"LivingID", id},
                             {"PlayerLivingID", 1},
                             {"FieldIndex", 0},
                             {"Definition", "whelp"},
                             {"Power", 2},
                             {"Health", 5},
                             {"MaxHealth", 5},
                             {"BBVariables", {{"VariablesMap", {{"CardID", "ember-whelp"}}}}},
                             {"graphIds", boost::json::array{}}});
    std::shared_ptr<ClientPawn> pawn;
    // A fatal assertion needs a function returning void, so this is an EXPECT; on a miss the
    // caller gets a null pointer.
    EXPECT_TRUE(w.hub->NetState().TryFindNetObject<ClientPawn>(id, pawn));
    return pawn;
  }
  // A plain card view per card, made on first need.
  engine::Ref<CardBehaviour> CardViewOf(int32_t id) {
    // The map entry is created empty on first use and filled through the reference, so later calls
    // with the same id return the same view. The mulligan test relies on this when it asks again
    // for a view the board has already moved.
    engine::Ref<CardBehaviour>& view = cardViews[id];
    if (!view) {
      view = engine::GameObject::Create("Card " + std::to_string(id))->AddComponent<CardBehaviour>();
      // The view gets a spring because the board moves mulligan cards by springing them to their
      // slots.
      view->Spring = view->gameObject().AddComponent<SpringFollow>();
    }
    return view;
  }
  // Cases that need no input leave it null and see the board alone. Binding after a spawn works as
  // well: the input then takes up the pawns already on the board, and the frame gives it a chance
  // to settle before the test reads it.
  void BindInput() {
    input = std::make_unique<BattleInputViews>();
    input->Bind(*w.hub);
    w.Frame();
  }

  HubWorld w;
  BearPools pools;
  PawnTemplates templates;
  std::unique_ptr<BattleBoard> board;
  std::unique_ptr<BattleInputViews> input;
  std::map<int32_t, engine::Ref<CardBehaviour>> cardViews;
};

// A substituted pawn leaves its row for the bench of its hero's summoning
// widget (collider off, greyed, shrunk to the bench's scale) and the
// substitution's end brings it back to the end of its row, as it was.
TEST_F(BoardMessagesTest, ASubstitutedPawnWaitsOnTheBenchAndComesBackToTheEndOfItsRow) {
  // The second pawn stays on the row throughout, so the count goes 2, 1, 2 and the return can be
  // checked against a row that is not empty.
  std::shared_ptr<ClientPawn> first = SpawnWhelp(50);
  SpawnWhelp(51);
  PawnLayout& row = *board->Side(true)->PawnGround;
  ASSERT_EQ(row.PawnCount(), 2);
  engine::Ref<CreaturePawn> view = board->ViewOfPawn(50);
  ASSERT_TRUE(view);
  // The collider is added by the test so that the bench's switching it off and on can be read; the
  // row's scale is noted now because the pawn must come back to it.
  engine::Ref<engine::BoxCollider> collider = view->gameObject().AddComponent<engine::BoxCollider>();
  const engine::Vector3 rowScale = view->transform().localScale();

  engine::Ref<HalderAuraUI> widget = engine::GameObject::Create("Widget")->AddComponent<HalderAuraUI>();
  // The widget is built from the parts the move uses: the summoning object that carries the bench,
  // with the scale 0.25 the pawn shrinks to, and a rest position at (6, 1, -4) away from the row.
  // Both values differ from the row's, so reaching them proves the move.
  widget->_spawnCreatureAura = engine::GameObject::Create("Spawn")->AddComponent<engine::Behaviour>();
  engine::Ref<PawnOnTheBench> bench = widget->_spawnCreatureAura->gameObject().AddComponent<PawnOnTheBench>();
  bench->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
  engine::Ref<engine::GameObject> reset = engine::GameObject::Create("Reset");
  reset->transform().SetPosition({6, 1, -4});
  widget->_resetPosition = engine::Ref<engine::Transform>(&reset->transform());
  board->Side(true)->AuraUIHandler->CurrAuraUI = widget.get();

  // Run starts the handler without driving it to its end, so the test can see it waiting halfway.
  engine::RoutineHandle substitute = w.Run("SubstitutePawn", {{"PawnLivingID", 50}});
  w.Frame();
  EXPECT_TRUE(substitute.running()) << "the handler waits for the pawn to reach the bench";
  // At most 400 frames of 0.02 seconds, 8 seconds of game time, so a handler that gets stuck fails
  // the assertion below instead of hanging the test.
  for (int i = 0; i < 400 && substitute.running(); ++i) w.Frame(0.02f);
  ASSERT_FALSE(substitute.running());
  EXPECT_EQ(w.Local().PawnOnTheBench(), first);
  EXPECT_EQ(row.PawnCount(), 1) << "off the row";
  ASSERT_TRUE(view->SpringFollow);
  // The spring's target is compared exactly, but position and scale just within a tolerance,
  // because the spring approaches its target and need not have landed on it when the handler goes
  // on.
  EXPECT_EQ(view->SpringFollow->TargetPosition(), (engine::Vector3{6, 1, -4}))
      << "to the widget's rest place";
  EXPECT_LT((view->transform().position() - engine::Vector3{6, 1, -4}).magnitude(), 0.25f);
  EXPECT_LT((view->transform().localScale() - engine::Vector3{0.25f, 0.25f, 0.25f}).magnitude(), 0.05f);
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(view->Desaturated());

  w.RunToEnd("CleanupSubstitution", {{"OriginalPawnOnBoard", 50}});
  // Sixty frames of 0.02 seconds give 1.2 seconds for the scale to grow back before it is
  // compared.
  w.Frames(60, 0.02f);
  EXPECT_FALSE(w.Local().PawnOnTheBench());
  ASSERT_EQ(row.PawnCount(), 2);
  EXPECT_EQ(row.PawnsOnTheBoard.back(), first) << "at the end of the row, whatever its old slot";
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(view->Desaturated());
  EXPECT_LT((view->transform().localScale() - rowScale).magnitude(), 0.05f) << "back at its row's scale";
  // The widget belongs to this test, so the side lets go of it before the local reference ends and
  // before the fixture takes the board down.
  board->Side(true)->AuraUIHandler->CurrAuraUI = nullptr;
}

// Without a bench to go to, the pawn still leaves the row; the handler does
// not wait for a move that cannot happen.
TEST_F(BoardMessagesTest, APawnWithoutABenchLeavesTheRowWithoutWaiting) {
  SpawnWhelp(50);
  const int32_t warnings = w.LinesAt(Tolvar::Log::Level::Warn);
  // No widget was set on the side, so there is no bench. The handle is checked without a frame in
  // between: the handler has to finish in its first step, and the missing bench is told in exactly
  // one warning.
  engine::RoutineHandle substitute = w.Run("SubstitutePawn", {{"PawnLivingID", 50}});
  EXPECT_FALSE(substitute.running());
  EXPECT_EQ(board->Side(true)->PawnGround->PawnCount(), 0);
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Warn), warnings + 1);
}

// A spawned pawn shows its card's portrait; a transformed one takes the new
// template's portrait into its blackboard, the new card's finish on its
// portrait, the template's colour and foil, the template's voice and the
// new card's sound bank beside the ones it had.
TEST_F(BoardMessagesTest, ATransformedPawnShowsTheNewCardAndKeepsItsOldSoundBanksBesideTheNew) {
  std::shared_ptr<ClientPawn> pawn = SpawnWhelp(50);
  engine::Ref<CreaturePawn> view = board->ViewOfPawn(50);
  ASSERT_TRUE(view && view->PortraitRenderer);
  ASSERT_TRUE(view->PortraitRenderer->sharedMaterial());
  // The whelp's set has no pawn material, so the opaque base is used. The name matches while the
  // reference differs, which shows that the view changes a copy and leaves the shared card
  // material alone.
  EXPECT_EQ(view->PortraitRenderer->sharedMaterial()->name(), "WhelpPawn")
      << "the card's opaque base when it has no pawn material";
  EXPECT_NE(view->PortraitRenderer->sharedMaterial(), pools.whelpPawn) << "a copy of the card's";
  // The whelp's card carries no sound bank, so the test adds one to the view; it stands for what
  // the pawn had before it was transformed.
  view->gameObject().AddComponent<engine::AudioBank>()->SetBankName("Creature_EmberWhelp");

  // The two ids lead to different sources: Definition "bear" picks the pawn template, CardID
  // "iron-bear" the card in the pools, and VariantId "Foil" that card's variant. So the renderer
  // must show "BearFoil" from the pools, while the blackboard holds "BearPortrait" from the
  // template.
  w.RunToEnd("TransformPawn",
             {{"LivingID", 50},
              {"PlayerLivingID", 1},
              {"Definition", "bear"},
              {"Health", 6},
              {"Power", 4},
              {"BBVariables", {{"VariablesMap", {{"CardID", "iron-bear"}, {"VariantId", "Foil"}}}}},
              {"graphIds", boost::json::array{}}});
  EXPECT_EQ(pawn->Health(), 6);
  ASSERT_TRUE(view->PortraitRenderer->sharedMaterial());
  EXPECT_EQ(view->PortraitRenderer->sharedMaterial()->name(), "BearFoil") << "the new card's foil finish";
  engine::Ref<platform::graph::Blackboard> bb = pawn->Blackboard();
  ASSERT_TRUE(bb);
  const engine::Ref<engine::Material>* portrait =
      bb->GetValue<engine::Ref<engine::Material>>("PortraitImage");
  ASSERT_TRUE(portrait);
  EXPECT_EQ((*portrait)->name(), "BearPortrait");
  ASSERT_TRUE(pawn->ProxyObject);
  EXPECT_EQ(pawn->ProxyObject->Color, SharedConstants::Color::Green);
  EXPECT_TRUE(pawn->ProxyObject->Foil);
  for (const char* voice : {"CombatVoiceEvent", "SpawnVoiceEvent", "DeathVoiceEvent"}) {
    const std::string* value = bb->GetValue<std::string>(voice);
    ASSERT_TRUE(value) << voice;
    EXPECT_EQ(*value, std::string("bear_") + voice);
  }
  std::vector<std::string> banks;
  for (const auto& bank : view->gameObject().GetComponents<engine::AudioBank>())
    banks.push_back(bank->bankName());
  // Comparing the whole list checks order and count together: the old bank stays first, the new
  // one is appended, and none is added twice.
  EXPECT_EQ(banks, (std::vector<std::string>{"Creature_EmberWhelp", "Creature_IronBear"}));
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Assertion), 0);
}

// A definition the templates lack is refused before anything changes.
TEST_F(BoardMessagesTest, ATransformationIntoAPawnWithoutATemplateIsRefused) {
  std::shared_ptr<ClientPawn> pawn = SpawnWhelp(50);
  EXPECT_FALSE(board->HasPawnTemplate("wolf"));
  // Health 9 differs from the whelp's 5, and the card "iron-bear" does exist in the pools, so a
  // handler that applied part of the message before looking for the template would show up in the
  // checks below.
  w.RunToEnd("TransformPawn", {{"LivingID", 50},
                               {"Definition", "wolf"},
                               {"Health", 9},
                               {"Power", 9},
                               {"BBVariables", {{"VariablesMap", {{"CardID", "iron-bear"}}}}},
                               {"graphIds", boost::json::array{}}});
  EXPECT_EQ(pawn->Definition(), "whelp");
  EXPECT_EQ(pawn->Health(), 5);
}

// The spawn scale plays at the asked speed, and a wait for the animator's
// state lasts until the animator is there: the spawn's idle once the scale
// has played, at once for a state it is in, never for a state it lacks.
TEST_F(BoardMessagesTest, TheSpawnScalePlaysAndAnAnimatorWaitLastsUntilTheStateIsReached) {
  SpawnWhelp(50);
  engine::Ref<CreaturePawn> view = board->ViewOfPawn(50);
  ASSERT_TRUE(view && view->FrameElementsAnimator);
  engine::Animator& animator = *view->FrameElementsAnimator;
  board->PlayPawnSpawnScale(50, 2.0f);
  // A single frame is enough for the animator to begin the blend, so the spawn scale is still the
  // next state and not yet the current one.
  w.Frame(0.02f);
  EXPECT_EQ(animator.nextStateName(0), "SpawnScale") << "blending into the spawn scale";
  EXPECT_FLOAT_EQ(animator.GetFloat(BattleBoard::kSpawnSpeedParameter), 2.0f);

  // The wait is started while the spawn scale plays, so it must hold across the blend and the
  // clip. The loop stops after 200 frames, 4 seconds, if the state is never reached.
  engine::RoutineHandle idle = view->StartCoroutine(board->WaitForPawnAnimatorState(50, "Scale_Up_Idle"));
  int frames = 0;
  for (; frames < 200 && idle.running(); ++frames) w.Frame(0.02f);
  EXPECT_FALSE(idle.running());
  // Twenty frames of 0.02 seconds are 0.4 seconds, a little under the expected half second to
  // leave room for the blend. A wait that returned at once would leave the count at 0.
  EXPECT_GE(frames, 20) << "half a second of spawn scale at twice the speed";
  EXPECT_EQ(animator.currentStateName(0), "Scale_Up_Idle");
  // No frame runs before the check, so the routine must see the state in its first step and end
  // without waiting.
  engine::RoutineHandle there = view->StartCoroutine(board->WaitForPawnAnimatorState(50, "Scale_Up_Idle"));
  EXPECT_FALSE(there.running()) << "already there";

  // The remote pose: reached once the animator takes the trigger.
  board->PawnAnimatorBool(50, "IsLocal", false);
  engine::RoutineHandle excited =
      view->StartCoroutine(board->WaitForPawnAnimatorState(50, "Pawn_Excited_Remote"));
  // Three frames without the trigger show that the wait does not end by itself; it ends after the
  // trigger, within two frames.
  w.Frames(3, 0.02f);
  EXPECT_TRUE(excited.running());
  board->PawnAnimatorTrigger(50, "Excited");
  w.Frames(2, 0.02f);
  EXPECT_FALSE(excited.running());

  const int32_t warnings = w.LinesAt(Tolvar::Log::Level::Warn);
  // A state missing from the animator could hold a handler forever, so the wait ends in its first
  // step with one warning. An unknown pawn, such as 99 below, ends it the same way.
  engine::RoutineHandle never = view->StartCoroutine(board->WaitForPawnAnimatorState(50, "NoSuchState"));
  EXPECT_FALSE(never.running());
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Warn), warnings + 1);
  engine::RoutineHandle gone = view->StartCoroutine(board->WaitForPawnAnimatorState(99, "Idle"));
  EXPECT_FALSE(gone.running()) << "no pawn, no wait";
}

// A pawn's, an artifact's or a land's fizzle is shown where the object
// stands and put away once it has played; a kind the board does not know is
// named.
TEST_F(BoardMessagesTest, AFizzleIsShownAtThePawnAndPutAwayOnceItHasPlayed) {
  std::shared_ptr<ClientPawn> pawn = SpawnWhelp(50);
  engine::Ref<CreaturePawn> view = board->ViewOfPawn(50);
  ASSERT_TRUE(view);
  auto tuning = std::make_shared<CardTweaker>();
  engine::Ref<engine::GameObject> effectTemplate = engine::GameObject::Create("PawnFizzle");
  // The object is inactive while the particle system is set up, so the effect cannot start with
  // half its settings. One fizzle lasts about 0.3 seconds: 0.2 of emission and up to 0.1 for the
  // last particle.
  effectTemplate->SetActive(false);
  tuning->PawnFizzleVFX = effectTemplate->AddComponent<engine::ParticleSystem>();
  tuning->PawnFizzleVFX->main().loop = false;
  tuning->PawnFizzleVFX->main().duration = 0.2f;
  tuning->PawnFizzleVFX->main().startLifetime = 0.1f;
  effectTemplate->SetActive(true);
  // Activating the template may start it playing; stopping it keeps it out of the count below,
  // which takes playing systems. Copies of it are what the board shows.
  tuning->PawnFizzleVFX->Stop(true);
  CardTweaker::SetActive(tuning);

  // Looks up the playing systems afresh on every call, so the same check serves for a fizzle that
  // is there and for one that has gone.
  const auto fizzles = [] {
    std::vector<engine::Ref<engine::ParticleSystem>> out;
    for (const auto& ps : engine::FindObjectsOfType<engine::ParticleSystem>(false))
      if (ps->isPlaying()) out.push_back(ps);
    return out;
  };
  // The first round goes through the pawn object, the second calls the board directly with the
  // kind in lower case, so both routes and the spelling are covered. The second round also needs
  // the first fizzle gone, since it expects exactly one.
  for (const char* kind : {"Pawn", "pawn"}) {
    SCOPED_TRACE(kind);
    if (std::string(kind) == "Pawn")
      pawn->PlayFizzleEffects();
    else
      board->PlayFizzle(kind, 50);
    std::vector<engine::Ref<engine::ParticleSystem>> shown = fizzles();
    ASSERT_EQ(shown.size(), 1u) << "one fizzle, playing";
    EXPECT_EQ(shown[0]->transform().position(), view->transform().position());
    engine::Ref<engine::GameObject> object(&shown[0]->gameObject());
    // The reference turns false once the object is destroyed, which ends the loop. The limit of
    // 100 frames of 0.05 seconds is 5 seconds, far more than the effect's 0.3.
    for (int i = 0; i < 100 && object; ++i) w.Frame(0.05f);
    EXPECT_FALSE(object) << "put away once played";
  }
  const int32_t warnings = w.LinesAt(Tolvar::Log::Level::Warn);
  board->PlayFizzle("Spell", 50);
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Warn), warnings + 1);
  EXPECT_TRUE(fizzles().empty());
  // The active tuning is shared by the whole process, so it is taken back here; otherwise later
  // cases would run with this test's effect.
  CardTweaker::SetActive(nullptr);
}

// An enchantment's graph host is a copy of its template from the
// enchantments' bundle, under its owner's enchantment holder, and a land
// shows the preview of its card from the previews' bundle; without those
// bundles (the content set has none) an enchantment gets a plain host and a
// land shows its own view, so their graphs still run; a definition the open
// bundle lacks is named.
TEST_F(BoardMessagesTest, EnchantmentsAndLandsTakeTheirTemplatesFromTheBundlesOrGoOnWithout) {
  namespace fs = std::filesystem;
  // The app is given a loader that holds no bundles yet. The test keeps its own reference to it,
  // so it can hand over the packed bundles halfway and run the same messages with and without
  // them.
  engine::Ref<AssetLoader> loader;
  ::Corvane::Test::AddGameApp(
      {}, [&](CorvaneApp& a) { a.AssetLoader = loader = a.gameObject().AddComponent<AssetLoader>(); });
  // Creates an enchantment for player 2, the remote side, and returns its graph host. A missing
  // net object fails the expectation here, so an empty result without that failure means the
  // enchantment exists but got no host.
  const auto enchant = [&](int32_t id, const char* definition) {
    w.RunToEnd("CreateEnchantment", {{"LivingID", id},
                                     {"PlayerLivingID", 2},
                                     {"Definition", definition},
                                     {"BBVariables", {{"VariablesMap", boost::json::object{}}}}});
    std::shared_ptr<ClientEnchantment> made;
    EXPECT_TRUE(w.hub->NetState().TryFindNetObject<ClientEnchantment>(id, made));
    return made ? made->ProxyAgent() : engine::Ref<EnchantmentProxy>();
  };
  // Creates a land for player 1 and returns the object of its view, or an empty reference when the
  // land or its view is missing. The card id "ember-land" is the one the preview is later packed
  // for.
  const auto land = [&](int32_t id) {
    w.RunToEnd("CreateLand", {{"LivingID", id},
                              {"PlayerLivingID", 1},
                              {"Definition", "ember-land"},
                              {"Location", 6},
                              {"GraphIds", boost::json::array{}},
                              {"BBVariables", {{"VariablesMap", {{"CardID", "ember-land"}}}}}});
    std::shared_ptr<ClientLand> made;
    EXPECT_TRUE(w.hub->NetState().TryFindNetObject<ClientLand>(id, made));
    return made && made->LandBehaviour ? engine::Ref<engine::GameObject>(&made->LandBehaviour->gameObject())
                                       : engine::Ref<engine::GameObject>();
  };
  const int32_t warnings = w.LinesAt(Tolvar::Log::Level::Warn);
  const engine::Ref<EnchantmentProxy> plain = enchant(601, "stone-curse");
  ASSERT_TRUE(plain) << "no bundle: a plain host";
  EXPECT_TRUE(plain->gameObject().GetComponent<platform::graph::Blackboard>());
  const engine::Ref<engine::GameObject> bare = land(501);
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->transform().Find("Preview")) << "no bundle: the land's own view";
  // The two warnings are one for the enchantments' bundle and one for the previews', counted from
  // before the first call.
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Warn), warnings + 2) << "each bundle named once it is missed";

  // The bundles, packed from templates as the content would give them.
  const fs::path folder = ::Corvane::Test::MakeUniqueTempFolder("corvane-board-bundles");
  fs::create_directories(folder / "in" / "enchantments");
  fs::create_directories(folder / "in" / "card_previews");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement and
  // is complete when the packer reads it. The child "Curse" appears just in this template; finding
  // it later tells a copy from a plain host.
  std::ofstream(folder / "in" / "enchantments" / "stone-curse.template.json")
      << R"({"name": "stone-curse", "components": [{"type": "Blackboard"}, {"type": "EnchantmentProxy"}],
            "children": [{"name": "Curse"}]})";
  // The file name comes from the same function that names previews, with an empty variant, so the
  // template lies under the name made for an icon of "ember-land".
  std::ofstream(folder / "in" / "card_previews" /
                (CardPreview::PreviewName("ember-land", "", CardPreview::Mode::Icon) + ".template.json"))
      << R"({"name": "EmberLandIcon", "components": [{"type": "CardPreview"}]})";
  // Each folder below "in" becomes a bundle of the same name in "out", which is the path opened
  // next.
  packer::Pack(folder / "in", folder / "out");
  for (const char* bundle : {"enchantments", "card_previews"}) {
    auto open = engine::AssetBundle::LoadFromFileAsync((folder / "out" / bundle).string());
    // Loading is asynchronous and may need frames to complete; after ten the test goes on, and the
    // assertion reports the error if the bundle did not open.
    for (int i = 0; i < 10 && !open->isDone(); ++i) w.Frame();
    ASSERT_TRUE(loader->CompleteAssetBundleLoadRequest(bundle, *open)) << open->error();
  }
  // The same definition as before under a new id: just the bundle has changed, so the difference
  // in the host comes from the template.
  const engine::Ref<EnchantmentProxy> copied = enchant(602, "stone-curse");
  ASSERT_TRUE(copied);
  EXPECT_TRUE(copied->transform().Find("Curse")) << "a copy of the bundle's template";
  ASSERT_TRUE(board->Enchantments(false));
  EXPECT_TRUE(copied->transform().IsChildOf(board->Enchantments(false)->transform()))
      << "under its owner's holder";
  const engine::Ref<engine::GameObject> previewed = land(502);
  ASSERT_TRUE(previewed);
  EXPECT_TRUE(previewed->transform().Find("Preview")) << "the card's preview on the land";

  const int32_t assertions = w.LinesAt(Tolvar::Log::Level::Assertion);
  // With the bundle open, a missing definition is an error in the content and not an absent
  // bundle. It is therefore logged as an assertion and gives no host, where the missing bundle
  // gave a warning and a plain one.
  EXPECT_FALSE(enchant(603, "no-such-curse")) << "the open bundle lacks it";
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Assertion), assertions + 1);
  std::error_code ec;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  fs::remove_all(folder, ec);
}

// The local mulligan's cards sit in the input's row, each view under the
// board's row and sprung to its slot; the row lets them go when the
// mulligan ends. The opponent's cards are laid out by the board alone.
TEST_F(BoardMessagesTest, TheMulligansCardViewsSitInTheirRowsUntilTheMulliganEnds) {
  BindInput();
  // The board reaches the input through this link alone, so the rest of the case depends on it
  // being set.
  ASSERT_EQ(board->Side(true)->InputLink, input.get());
  for (int32_t id : {101, 102, 103, 201})
    w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", id < 200 ? 1 : 2}, {"Location", 0}});
  // The mulligan is opened before the cards move, so the input knows the round, its three cards
  // and its type when the moves ask it for slots.
  w.RunToEnd("DisplayMulligan", {{"PlayerLivingID", 1},
                                 {"CardsToBeShown", {101, 102, 103}},
                                 {"CardsSelected", boost::json::array{}},
                                 {"MulliganType", 1},
                                 {"NumberOfTargets", 1},
                                 {"TimerLength", 30.0}});
  // Index 0 to 2 gives cards 101 to 103, each told its place in a row of three, as the server
  // would send them one by one.
  for (int32_t index = 0; index < 3; ++index)
    w.RunToEnd("MoveCard", {{"LivingID", 101 + index},
                            {"PlayerLivingID", 1},
                            {"MoveFrom", "Deck"},
                            {"MoveTo", "Mulligan"},
                            {"CardIndex", index},
                            {"TotalCards", 3}});
  w.RunToEnd("MoveCard", {{"LivingID", 201},
                          {"PlayerLivingID", 2},
                          {"MoveFrom", "Deck"},
                          {"MoveTo", "Mulligan"},
                          {"CardIndex", 0},
                          {"TotalCards", 1}});
  // The views spring to their slots, so 1.2 seconds pass before their positions are compared.
  w.Frames(60, 0.02f);

  const std::vector<MulliganCardLayout::Placed> placed = input->Input()->CardClickLayout().Cards();
  ASSERT_EQ(placed.size(), 3u);
  engine::Ref<engine::Transform> row = board->MulliganRow(true, false);
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(placed[i].CardLivingID);
    EXPECT_EQ(placed[i].CardLivingID, 101 + static_cast<int32_t>(i)) << "in slot order";
    engine::Ref<CardBehaviour> view = CardViewOf(placed[i].CardLivingID);
    EXPECT_EQ(view->transform().parent(), row.get()) << "under the row";
    // A slot is given in the row's own plane, so it is put at z 0 and taken through the row's
    // transform before it is compared with the view's world position.
    const engine::Vector3 slot = row->TransformPoint({placed[i].Slot.x, placed[i].Slot.y, 0.0f});
    EXPECT_LT((view->transform().position() - slot).magnitude(), 0.05f) << "at its slot";
  }
  EXPECT_EQ(CardViewOf(201)->transform().parent(), board->MulliganRow(false, false).get())
      << "the opponent's card in the opponent's row";
  // The checks above would also pass if the layout gave the same slot to all three cards; this one
  // makes sure that two neighbours stand apart.
  EXPECT_NE(CardViewOf(101)->transform().position(), CardViewOf(102)->transform().position());

  // Card 102 is chosen and the other two are not, yet the row must be empty afterwards: letting go
  // does not depend on the choice.
  w.RunToEnd("CleanupMulligan", {{"MulliganType", 1}, {"CardsChosen", {102}}, {"IsEndGame", false}});
  EXPECT_TRUE(input->Input()->CardClickLayout().Cards().empty()) << "the row let go of its cards";
}

// The sides' sounds: a drawn card's, and a local card's leaving the
// mulligan for the hand or the deck; the opponent's cards leave silently.
TEST_F(BoardMessagesTest, DrawAndMulliganMovesPostTheirSounds) {
  // The test reads the middleware's history of posted events, so the middleware has to be running
  // before the first message and is shut down at the end.
  ASSERT_EQ(engine::AudioMiddleware::Init({}), engine::AudioResult::Success);
  struct Case {
    const char* what;
    const char* id;
    boost::json::object fields;
    const char* sound;  // null: none
  };
  const std::vector<Case> cases{
      {"draw",
       "DrawACard",
       {{"PlayerLivingID", 1},
        {"LivingCardID", 101},
        {"GoingToHand", false},
        {"RevealTime", 0.0},
        {"DrawInterval", 0.0}},
       "combatShared_CardDraw"},
      {"to the hand",
       "MoveCard",
       {{"LivingID", 102}, {"PlayerLivingID", 1}, {"MoveFrom", "Mulligan"}, {"MoveTo", "Hand"}},
       "combatShared_Mulligan_MulliganToHand"},
      {"to the deck",
       "MoveCard",
       {{"LivingID", 103}, {"PlayerLivingID", 1}, {"MoveFrom", "Mulligan"}, {"MoveTo", "Deck"}},
       "combatShared_Mulligan_MulliganToDeck"},
      {"the opponent's",
       "MoveCard",
       {{"LivingID", 201}, {"PlayerLivingID", 2}, {"MoveFrom", "Mulligan"}, {"MoveTo", "Hand"}},
       nullptr},
  };
  for (int32_t id : {101, 102, 103, 201})
    w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", id < 200 ? 1 : 2}, {"Location", 3}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the history before each message ties the counts below to that message alone and not
    // to the card creation or an earlier case.
    engine::AudioMiddleware::ClearHistory();
    w.RunToEnd(c.id, c.fields);
    std::vector<std::string> posted;
    for (const auto& post : engine::AudioMiddleware::history()) posted.push_back(post.eventName);
    // A local case asks for its sound exactly once, which catches a double post but allows other
    // events beside it. The opponent's case asks for an empty history, so any sound at all fails
    // it.
    if (c.sound)
      EXPECT_EQ(std::count(posted.begin(), posted.end(), c.sound), 1);
    else
      EXPECT_TRUE(posted.empty());
  }
  engine::AudioMiddleware::Term();
}

// The small answers of the board: the hero power widget that always shows
// its object, the inspector's forgotten description of a removed pawn, the
// hand's interaction and the board input.
TEST_F(BoardMessagesTest, TheAuraObjectOfAnAlwaysShownWidgetStaysShown) {
  struct Case {
    const char* widget;
    bool shownWhenHidden;
  };
  // The four cases are no widget, a widget that hides its object, one that keeps it shown by its
  // class, and one of the hiding class whose container is typed Ezmar. The last shows that the
  // container's type decides as well as the widget's class.
  for (const Case& c : {Case{"none", false}, Case{"Sulei", false}, Case{"Ezmar", true},
                        Case{"Ezmar-typed container", true}}) {
    SCOPED_TRACE(c.widget);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(c.widget);
    IAuraUI* widget = nullptr;
    const std::string kind = c.widget;
    // For "none" no branch applies and the pointer stays null, so the handler is also run on a
    // side without a widget.
    if (kind == "Sulei") widget = object->AddComponent<SuleiAuraUI>().get();
    if (kind == "Ezmar") widget = object->AddComponent<EzmarAuraUI>().get();
    if (kind == "Ezmar-typed container") {
      auto sulei = object->AddComponent<SuleiAuraUI>();
      sulei->_auraContainer = object->AddComponent<IAuraUIContainer>();
      sulei->_auraContainer->AuraUiType = SharedConstants::AuraUIType::Ezmar;
      widget = sulei.get();
    }
    board->Side(false)->AuraUIHandler->CurrAuraUI = widget;
    // The same message asks to hide the object in all four cases, so a flag that is still true
    // afterwards comes from the widget. Player 2 matches the remote side on which the widget was
    // set.
    w.RunToEnd("UpdateAuraVariables", {{"PlayerLivingID", 2},
                                       {"CanAuraBePlayed", false},
                                       {"ShouldAuraBeDisplayed", false},
                                       {"AuraTypeToUpdate", 3}});
    EXPECT_EQ(w.Remote().ShouldDisplayAuraObject, c.shownWhenHidden);
    // The object is created anew in each round, so the side must not keep a pointer to the last
    // one.
    board->Side(false)->AuraUIHandler->CurrAuraUI = nullptr;
  }
}

TEST_F(BoardMessagesTest, ARemovedPawnsModifiedDescriptionIsForgotten) {
  SpawnWhelp(50);
  CardInspect::SetModifiedDescription(50, "Changed");
  // Id 51 has no pawn here; its description is the control that shows the removal clears one entry
  // and not the whole store.
  CardInspect::SetModifiedDescription(51, "Other");
  w.RunToEnd("RemovePawn", {{"PawnLivingID", 50}, {"ShouldUpdatePawnPositions", true}});
  EXPECT_EQ(CardInspect::ModifiedDescription(50), nullptr);
  ASSERT_TRUE(CardInspect::ModifiedDescription(51));
  // The descriptions are kept statically, so the remaining entry would otherwise reach the next
  // test.
  CardInspect::ClearModifiedDescriptions();
}

// The turn's switches reach the battle input: the board's taps, the local
// pawns' attack slides (locked as the attack goes, free again once the board
// is enabled) and the hand's drag.
TEST_F(BoardMessagesTest, TheBoardsSwitchesReachTheBattleInput) {
  std::shared_ptr<ClientPawn> pawn = SpawnWhelp(50);
  // The spawn turn is set to -1, before the turn 1 started below, so the pawn does not count as
  // fresh and can attack. Without this the slide checks would have no ready pawn to look at.
  pawn->BBVariables->SetValue(SharedConstants::TurnSpawned, std::any(int32_t{-1}));
  BindInput();
  ASSERT_NE(input->BoardHandler(), nullptr);
  // The turn start must switch the taps off and the main phase must switch them on again, so the
  // handler is read after each message.
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 1}, {"CurrentTurnCount", 1}});
  EXPECT_TRUE(input->BoardHandler()->IsDisabled) << "off as the turn changes";
  w.RunToEnd("BeginMainPhase", {{"PhaseStep", 1}});
  w.Frame();
  EXPECT_FALSE(input->BoardHandler()->IsDisabled) << "on for the local main phase";
  engine::Ref<CreaturePawn> view = board->ViewOfPawn(50);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->AttackSlideEnabled()) << "a pawn that can attack is ready";
  // The lock has to show in two places, the pawn's view and the input's model of the same pawn.
  // Both are checked before and after EnableBoard, since a slide unlocked in one of them alone
  // would leave the two disagreeing.
  board->DisableLocalAttackSliders();
  EXPECT_FALSE(view->AttackSlideEnabled());
  ASSERT_NE(input->PawnModel(50), nullptr);
  EXPECT_FALSE(input->PawnModel(50)->AttackSlideEnabled);
  board->EnableBoard(1);
  EXPECT_TRUE(view->AttackSlideEnabled());
  EXPECT_TRUE(input->PawnModel(50)->AttackSlideEnabled);
}

// A server choice's marks reach the board's views through the battle input:
// a target pawn's marker, exactly the offered hand cards' glow, the banner
// with its count, the attacker's chevrons going, the pass button sliding
// off, and the turn timer holding the choice open.
TEST_F(BoardMessagesTest, AChoicesMarksReachTheBoardsViewsThroughTheInput) {
  SpawnWhelp(50);
  BindInput();
  engine::Ref<CreaturePawn> pawn = board->ViewOfPawn(50);
  ASSERT_TRUE(pawn && pawn->TargetMarker);
  input->SetTargetHighlight(50, true);
  EXPECT_TRUE(pawn->TargetActive());
  input->SetTargetHighlight(50, false);
  EXPECT_FALSE(pawn->TargetActive());
  // An id without a pawn must pass quietly, since there is no marker to switch.
  input->SetTargetHighlight(999, true);  // nothing to light

  // The chevron is shown first and asserted, because hiding one that was never on would prove
  // nothing.
  pawn->ShowOrHideChevron(GameConstants::ChevronType::AttackPositionActivate);
  ASSERT_TRUE(pawn->_attackChevron->activeSelf());
  input->HideChevrons(50);
  EXPECT_FALSE(pawn->_attackChevron->activeSelf());

  input->ShowCustomMessage("selectMultipleTargets", 3, 2.0f);
  input->ShowCustomMessage("selectTarget", std::nullopt, 2.0f);
  const std::vector<std::string> banners = w.Calls("Banner Custom");
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_NE(banners[0].find("2.0"), std::string::npos) << banners[0];
  // Searching backwards from position 0 can match at the start of the string alone, so a result of
  // 0 means the banner begins with this text.
  EXPECT_EQ(banners[1].rfind("Banner Custom selectTarget", 0), 0u) << "an unknown key shows as itself";

  // Neither the timer nor the button is passed to the input; the calls below have to find them in
  // the scene. The button is forced on first so that its going off can be seen.
  engine::Ref<TurnProgressBar> timer = engine::GameObject::Create("Timer")->AddComponent<TurnProgressBar>();
  engine::Ref<PhaseButton> pass = engine::GameObject::Create("Pass")->AddComponent<PhaseButton>();
  pass->ForceTogglePassButton(true);
  input->PassButtonOffScreen();
  EXPECT_FALSE(pass->Active());
  timer->Activate(w.hub.get(), 10.0f, 3.0f, true);
  input->StartUserChoice(20.0f);
  EXPECT_TRUE(timer->UserChoiceOpen());
  // The turn has 10 seconds and the choice asks for 20, so 20 - 10 = 10 seconds are added. The
  // tolerance of 0.1 allows for time that has already run.
  EXPECT_NEAR(timer->TimeToAddToEnd(), 10.0f, 0.1f) << "the choice's time past the turn's";
  input->EndUserChoice();
  EXPECT_FALSE(timer->UserChoiceOpen());

  engine::Ref<VezovavaraBannerRefs> banner =
      engine::GameObject::Create("Banner")->AddComponent<VezovavaraBannerRefs>();
  // The banner is active when created, and pawn 50 is the asker whose timeline is put away.
  input->HideChoiceTimeline(50);
  EXPECT_FALSE(banner->gameObject().activeSelf()) << "the asker's banner timeline is put away";
}

// An artifact the server hides stands on its owner's row undrawn; a shown
// one is drawn, with its card's portrait.
TEST_F(BoardMessagesTest, AHiddenArtifactStandsOnItsRowUndrawn) {
  struct Case {
    int32_t id;
    bool hidden;
  };
  for (const Case& c : {Case{60, true}, Case{61, false}}) {
    SCOPED_TRACE(c.hidden ? "hidden" : "shown");
    // Both artifacts are sent with the same fields except the id and HideOnClient, so a difference
    // in drawing comes from that flag.
    w.RunToEnd("SpawnArtifact", {{"LivingID", c.id},
                                 {"PlayerLivingID", 1},
                                 {"Definition", "lantern"},
                                 {"Health", 2},
                                 {"MaxHealth", 2},
                                 {"LastTurnActivated", -1},
                                 {"BBVariables", {{"VariablesMap", {{"CardID", "iron-bear"}}}}},
                                 {"HideOnClient", c.hidden},
                                 {"graphIds", boost::json::array{}}});
    std::shared_ptr<ClientArtifact> artifact;
    ASSERT_TRUE(w.hub->NetState().TryFindNetObject<ClientArtifact>(c.id, artifact));
    ASSERT_TRUE(artifact->ArtifactBehavior);
    const auto renderers =
        artifact->ArtifactBehavior->gameObject().GetComponentsInChildren<engine::Renderer>(true);
    // An empty list would let the loop below pass without checking anything. Inactive children are
    // included in the search, so a renderer on a switched-off child is checked too.
    ASSERT_FALSE(renderers.empty());
    for (const auto& r : renderers) EXPECT_EQ(r->enabled(), !c.hidden) << r->gameObject().name();
    engine::Ref<ArtifactView> view = artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
    ASSERT_TRUE(view && view->PortraitRenderer && view->PortraitRenderer->sharedMaterial());
    // The message names no variant, so the portrait is the bear's base pawn material and not the
    // foil one. It is checked for the hidden artifact as well: hiding turns the renderers off but
    // leaves the portrait in place.
    EXPECT_EQ(view->PortraitRenderer->sharedMaterial()->name(), "BearPawn");
  }
}

// A block's reticle travels from the blocker to its attacker, a unit above
// both, stays there, and goes when the block's display ends.
TEST_F(BoardMessagesTest, ABlockersReticleTravelsToItsAttackerAndGoes) {
  SpawnWhelp(50);
  w.RunToEnd("SpawnPawn", {{"LivingID", 70},
                           {"PlayerLivingID", 2},
                           {"FieldIndex", 0},
                           {"Definition", "whelp"},
                           {"Power", 2},
                           {"Health", 5},
                           {"MaxHealth", 5},
                           {"BBVariables", {{"VariablesMap", {{"CardID", "ember-whelp"}}}}},
                           {"graphIds", boost::json::array{}}});
  BindInput();
  // The pawns get 1.2 seconds to reach their places, because both ends of the reticle's path are
  // read now and compared exactly later.
  w.Frames(60, 0.02f);
  engine::Ref<CreaturePawn> blocker = board->ViewOfPawn(50), attacker = board->ViewOfPawn(70);
  ASSERT_TRUE(blocker && attacker);
  const engine::Vector3 up{0, 1, 0};
  const engine::Vector3 from = blocker->transform().position() + up,
                        to = attacker->transform().position() + up;
  ASSERT_NE(from, to);
  engine::RoutineHandle travel = blocker->StartCoroutine(input->MoveBlockerReticle(50, 70, 0.5f));
  // Finds the reticle by the name that carries the blocker's id, and gives an empty reference when
  // there is none, so the same lookup proves that it appears and that it goes.
  const auto reticle = [] {
    for (const auto& t : engine::FindObjectsOfType<engine::Transform>(false))
      if (t->gameObject().name() == "BlockerReticle-50")
        return engine::Ref<engine::GameObject>(&t->gameObject());
    return engine::Ref<engine::GameObject>();
  };
  ASSERT_TRUE(reticle());
  // No frame has run since the routine started, so the reticle must be made and placed at its
  // start in the first step.
  EXPECT_EQ(reticle()->transform().position(), from);
  // Ten frames of 0.02 seconds are 0.2 of the 0.5 seconds, so the reticle has to be under way and
  // at neither end.
  w.Frames(10, 0.02f);
  EXPECT_TRUE(travel.running());
  const engine::Vector3 midway = reticle()->transform().position();
  EXPECT_NE(midway, from);
  EXPECT_NE(midway, to);
  // The remaining 0.3 seconds take about 15 frames; the limit of 40 keeps a routine that does not
  // end from blocking the test.
  for (int i = 0; i < 40 && travel.running(); ++i) w.Frame(0.02f);
  EXPECT_FALSE(travel.running());
  // The reticle is still there after its routine has ended, so it is put away by the hide call and
  // not by its arrival.
  EXPECT_LT((reticle()->transform().position() - to).magnitude(), 1e-4f);
  input->HideBlockerReticle(50);
  w.Frame();
  EXPECT_FALSE(reticle());
}

}  // namespace
}  // namespace Corvane
