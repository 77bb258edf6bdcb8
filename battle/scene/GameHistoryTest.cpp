/*
 * Drives the history panel and its thumbnails through GoogleTest with events built in memory.
 * Panel sets up a canvas, a toggle button, a bar area and item templates in code, so a test feeds
 * RefreshGameHistoryUI a message and then reads back the items, their parents, their variable
 * stores and the warnings logged. Thumbnail drawing is checked twice: directly on a hand-wired
 * turn item, and through the panel with a card pool that answers one frame late. Pictures that
 * need a load are checked only after frames have run, while text and frame colours are set at
 * once.
 */
#include "battle/scene/GameHistory.h"

#include "battle/link/HubTestSupport.h"
#include "battle/scene/GameHistoryThumbnails.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "cards/view/ICardPools.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routine/Waits.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

// The prefab is the key looked up among the item templates, so a name without an entry stands for
// an unknown event. Origin defaults to 1, which is the local player's living ID in the two-player
// world used further down.
GameHistoryEvent Event(std::string prefab, int32_t origin = 1) {
  GameHistoryEvent e;
  e.UIPrefab = std::move(prefab);
  e.OriginPlayerLivingId = origin;
  return e;
}

// A panel on a screen-space canvas with its toggle button and bar area, and
// item templates "PlayerTurnBegin" (with an int "TurnNumber") and "PlayCard".
struct Panel {
  ::Corvane::Test::Stage stage;
  // Initialised before the constructor body runs, which needs it there: Area parents every
  // rectangle to this canvas.
  engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
  engine::Ref<GameHistory> history;
  int redraws = 0;

  Panel() {
    // At 1000 by 1000 an anchor fraction times 1000 is the screen pixel, so the bar's anchors 0.1
    // to 0.3 cover x from 100 to 300.
    engine::Screen::SetResolution(1000, 1000, false);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // The panel's own _raycaster is left unset, so it has to find this one on the canvas above it.
    canvas->AddComponent<engine::GraphicRaycaster>();
    history = Area("History", {0, 0}, {1, 1})->gameObject().AddComponent<GameHistory>();
    history->_historyParent = engine::Ref<engine::Transform>(&history->transform());
    history->_gameHistoryButton = &Area("Button", {0, 0}, {0.1f, 0.1f})->gameObject();
    history->_gameHistoryMask = &Area("Bar", {0.1f, 0}, {0.3f, 1})->gameObject();
    // Gives a press in the upper right quarter a graphic to hit that is neither the button nor the
    // bar.
    Area("Elsewhere", {0.5f, 0.5f}, {1, 1});
    history->_gameHistoryPrefabs = engine::DataAsset::CreateInstance<GameHistoryPrefabs>();
    // The key and the object's name differ on purpose in the checks: events look up
    // "PlayerTurnBegin", while the copies show up in Layout as "Turn(Clone)".
    history->_gameHistoryPrefabs->GameHistoryItemUis["PlayerTurnBegin"] = Template("Turn", true);
    history->_gameHistoryPrefabs->GameHistoryItemUis["PlayCard"] = Template("Card", false);
  }
  // Makes a rectangle whose place is set by its anchors alone, given as fractions of the canvas.
  // The Image is what the raycaster can hit; a bare rectangle has no graphic.
  engine::Ref<engine::RectTransform> Area(const char* name, engine::Vector2 min, engine::Vector2 max) {
    auto g = engine::GameObject::Create(name);
    g->transform().SetParent(&canvas->transform(), false);
    auto rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // With no size added to the anchors, {0.1, 0} to {0.3, 1} is exactly 200 by 1000 pixels.
    rect->SetSizeDelta({0, 0});
    g->AddComponent<engine::Image>();
    return rect;
  }
  // Builds an inactive object to be copied for each event. Only a turn template declares
  // "TurnNumber", and raw event data can fill only variables that the template declares.
  engine::Ref<engine::GameObject> Template(const char* name, bool turn) {
    auto g = engine::GameObject::Create(name);
    g->SetActive(false);
    g->AddComponent<GameHistoryUIItem>();
    auto bb = g->AddComponent<platform::graph::Blackboard>();
    if (turn) bb->AddVariable<int32_t>("TurnNumber", 0);
    return g;
  }
  // The panel's tree as "name(parent)" in creation order.
  std::vector<std::string> Layout() const {
    // An item without a parent would read "name()", so a lost parent shows up as a mismatch
    // instead of a null dereference.
    std::vector<std::string> out;
    for (const auto& item : history->Items()) {
      const engine::Transform* parent = item->transform().parent();
      out.push_back(item->gameObject().name() + "(" + (parent ? parent->gameObject().name() : "") + ")");
    }
    return out;
  }
};

// The turn start stands last in the message and is therefore made first, which puts both plays
// under it.
TEST(GameHistoryTest, EventsAreWalkedLastFirstAndGoUnderTheNewestTurnStart) {
  Panel p;
  GameHistoryEvent turn = Event("PlayerTurnBegin");
  turn.RawData["TurnNumber"] = {{"_value", 4}};
  // The template does not declare "Who", yet it is found below: string data adds its variable,
  // unlike raw data.
  turn.StringData["Who"] = "local";
  p.history->RefreshGameHistoryUI({Event("PlayCard"), Event("PlayCard"), turn});
  EXPECT_EQ(p.Layout(), (std::vector<std::string>{"Turn(Clone)(History)", "Card(Clone)(Turn(Clone))",
                                                  "Card(Clone)(Turn(Clone))"}));
  auto& bb = *p.history->Items()[0]->Blackboard;
  // Asserts rather than expects, so a missing variable ends the test before the next line
  // dereferences it.
  ASSERT_NE(bb.GetValue<int32_t>("TurnNumber"), nullptr);
  EXPECT_EQ(*bb.GetValue<int32_t>("TurnNumber"), 4);
  EXPECT_EQ(*bb.GetValue<std::string>("Who"), "local");

  // [turn start, play]: the play goes under the previous turn, then the new turn to the container.
  p.history->RefreshGameHistoryUI({Event("PlayerTurnBegin"), Event("PlayCard")});
  // Items accumulate over messages: the first message filled indexes 0 to 2, so this one starts at
  // 3.
  const auto layout = p.Layout();
  EXPECT_EQ(layout[3], "Card(Clone)(Turn(Clone))");
  EXPECT_EQ(layout[4], "Turn(Clone)(History)");
  // Both turn items have the same name, so only comparing the transforms shows that the play went
  // under the old turn at index 0 and not the new one at index 4.
  EXPECT_EQ(p.history->Items()[3]->transform().parent(), &p.history->Items()[0]->transform());
}

// Two unknown templates and two bad values in a single message share one warning, and the turn
// start carrying the bad values is still made.
TEST(GameHistoryTest, BadEventsAreSkippedWithOneLineAndTheCapRefusesTheRest) {
  Panel p;
  GameHistoryEvent bad = Event("PlayerTurnBegin");
  // Text for an int variable: the entry is skipped and the template's 0 remains.
  bad.RawData["TurnNumber"] = {{"_value", "four"}};
  bad.RawData["Missing"] = {{"_value", 1}};
  p.history->RefreshGameHistoryUI({Event("NoSuchTemplate"), Event("NoSuchTemplate"), bad});
  EXPECT_EQ(p.history->Items().size(), 1u) << "the turn start is made; its bad values are not";
  EXPECT_EQ(*p.history->Items()[0]->Blackboard->GetValue<int32_t>("TurnNumber"), 0);
  EXPECT_EQ(p.stage.log().Messages(Tolvar::Log::Level::Warn).size(), 1u);

  // One item already exists, so of these 10000 events 9999 fit and a single one is refused.
  std::vector<GameHistoryEvent> many(GameHistory::MaxItems, Event("PlayCard"));
  p.history->RefreshGameHistoryUI(many);
  EXPECT_EQ(p.history->Items().size(), GameHistory::MaxItems);
  // The log is not cleared in between: one warning from the first message plus one from this
  // message.
  EXPECT_EQ(p.stage.log().Messages(Tolvar::Log::Level::Warn).size(), 2u) << "one line for the refused event";
}

TEST(GameHistoryTest, TheBarClosesOnAPressOutsideItsButtonAndArea) {
  Panel p;
  p.history->RefreshGameHistoryUI({Event("PlayCard")});
  // Added while the bar is still closed, so the count starts at the redraw that opening causes.
  p.history->Items()[0]->_onUpdateThumbnail.Add([&p] { ++p.redraws; });
  p.history->GameHistoryButton();
  EXPECT_TRUE(p.history->Open());
  EXPECT_EQ(p.redraws, 1) << "opening redraws";
  EXPECT_TRUE(p.history->_gameHistoryButton->activeSelf());
  p.stage.Frame();
  struct Press {
    float x, y;
    bool closes;
  };
  // In pixels, the button covers 0 to 100 both ways and the bar x 100 to 300 over the full height;
  // (800, 800) lies in neither.
  for (const Press& press : {Press{50, 50, false}, Press{200, 500, false}, Press{800, 800, true}}) {
    SCOPED_TRACE(std::to_string(press.x) + "," + std::to_string(press.y));
    // Each press needs an open bar. In the present order only the last press closes it, so this
    // matters once cases are added or reordered.
    if (!p.history->Open()) p.history->GameHistoryButton();
    p.history->PressedAt(press.x, press.y);
    EXPECT_EQ(p.history->Open(), !press.closes);
  }
  p.history->ResetGameHistory();
  EXPECT_TRUE(p.history->Items().empty());
}

// SideColor compares the item's origin with the local player's living ID, so origin 1 gets the
// blue local colour and origin 2 the red remote one.
TEST(GameHistoryTest, TurnThumbnailsShowTheTurnInTheColourOfTheirSide) {
  ::Corvane::Test::HubWorld w;
  w.TwoPlayers();
  struct Case {
    int32_t origin;
    engine::Color frame;
  };
  for (const Case& c : {Case{1, {0, 0, 1, 1}}, Case{2, {1, 0, 0, 1}}}) {
    SCOPED_TRACE(c.origin);
    auto object = engine::GameObject::Create("Turn");
    auto item = object->AddComponent<GameHistoryUIItem>();
    item->ClientStateBehaviour = w.hub.get();
    item->OriginPlayerLivingID = c.origin;
    // No panel makes this item, so the store, the hub, the origin and the redraw handler are all
    // wired by hand.
    item->Blackboard = object->AddComponent<platform::graph::Blackboard>();
    item->Blackboard->AddVariable<int32_t>("TurnNumber", 12);
    auto thumb = object->AddComponent<GameHistoryPlayerTurnBeginThumbnail>();
    thumb->_turnText = object->AddComponent<engine::UiMeshText>();
    thumb->_foregroundImage = object->AddComponent<engine::Image>();
    thumb->_localBackgroundColor = {0, 0, 1, 1};
    thumb->_remoteBackgroundColor = {1, 0, 0, 1};
    item->_onUpdateThumbnail.Add([thumb, item] { thumb->CreateThumbnail(item->Blackboard); });
    // A turn thumbnail loads nothing and draws within this call, so no frame has to pass before
    // the checks.
    item->UpdateThumbnail();
    EXPECT_EQ(thumb->_turnText->text(), "12");
    EXPECT_EQ(thumb->_foregroundImage->color(), c.frame);
  }
}

// Card views by GUID, one frame after the request; only "C1" exists.
class OneCardPools : public ICardPools {
 public:
  engine::Ref<engine::GameObject> card;
  // An unknown id still completes, with Template left empty; that is how the thumbnail learns that
  // there is no such card.
  engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) override {
    co_await engine::NextFrame{};
    if (id == "C1") result->Template = card;
    result->Done = true;
  }
  engine::Ref<CardDetail> CreateVanillaCard(SharedConstants::CardType, bool, engine::Transform*) override {
    return {};
  }
  void Recycle(engine::Ref<CardBehaviour>) override {}
  const platform::graph::Blackboard* GetCardBBFromGUID(std::string_view) override { return nullptr; }
};

// A played card's thumbnail, made by the panel from its template: the
// card's portrait and its type's sprites once the view has loaded; an
// unknown card and a hero power whose sprite cannot load stay transparent,
// framed in their side's colour.
TEST(GameHistoryTest, PlayCardAndPowerThumbnailsDrawWhatLoadsAndStayTransparentOtherwise) {
  Panel p;  // no battle hub: every item is framed in the remote colour
  auto shader = engine::Shader::Create("Card", {});
  auto portrait = engine::Material::Create(shader);
  auto picture = engine::Texture2D::Create(4, 4);
  // "_Base" is the slot the card thumbnail reads its picture from.
  portrait->SetTexture("_Base", picture);
  OneCardPools pools;
  pools.card = engine::GameObject::Create("CardView");
  pools.card->SetActive(false);
  auto cardBB = pools.card->AddComponent<platform::graph::Blackboard>();
  // The thumbnail needs both this material and the card type; with either one absent it draws no
  // picture and logs a warning.
  cardBB->AddVariable<engine::Ref<engine::Material>>("PortraitImage", portrait);
  cardBB->AddVariable<SharedConstants::CardType>("CardType", SharedConstants::CardType::Trick);
  ICardPools::SetCurrent(&pools);
  // Every call returns a new sprite, so the equality checks below tell exactly which one was
  // chosen.
  auto sprite = [&] { return engine::Sprite::Create(engine::Texture2D::Create(2, 2), {0, 0, 2, 2}); };
  auto trickMask = sprite(), trickFrame = sprite(), creatureMask = sprite();

  // The pointer argument is always null and only carries the thumbnail type to add. The template
  // declares the id variable its kind reads: "Name" for the power, "CardID" for the others.
  auto thumbnailTemplate = [&](const char* name, auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    auto g = p.Template(name, false);
    g->GetComponent<platform::graph::Blackboard>()->AddVariable<std::string>(
        std::string(name) == "Power" ? "Name" : "CardID", "");
    auto thumb = g->AddComponent<Kind>();
    thumb->_thumbnail = g->AddComponent<engine::RawImage>();
    auto child = [&](const char* part) {
      auto c = engine::GameObject::Create(part);
      c->transform().SetParent(&g->transform(), false);
      return c->AddComponent<engine::Image>();
    };
    thumb->_foregroundImage = child("Frame");
    thumb->_maskImage = child("Mask");
    thumb->_localBackgroundColor = {0, 0, 1, 1};
    thumb->_remoteBackgroundColor = {1, 0, 0, 1};
    return thumb;
  };
  auto card = thumbnailTemplate("Card", static_cast<GameHistoryPlayCardThumbnail*>(nullptr));
  card->_trickBackgroundSprite = trickMask;
  card->_trickForegroundSprite = trickFrame;
  // Set so that choosing by the wrong card type would show a different mask from the trick's.
  card->_creatureBackgroundSprite = creatureMask;
  // Replaces the plain "PlayCard" template that Panel registered, which has no thumbnail
  // component.
  p.history->_gameHistoryPrefabs->GameHistoryItemUis["PlayCard"] = &card->gameObject();
  p.history->_gameHistoryPrefabs->GameHistoryItemUis["ActivateWRPower"] =
      &thumbnailTemplate("Power", static_cast<GameHistoryActivateWRPowerThumbnail*>(nullptr))->gameObject();

  p.history->_gameHistoryPrefabs->GameHistoryItemUis["Combat"] =
      &thumbnailTemplate("Combat", static_cast<GameHistoryCombatThumbnail*>(nullptr))->gameObject();
  auto played = [](const char* id, int32_t origin) {
    GameHistoryEvent e = Event("PlayCard", origin);
    e.StringData["CardID"] = id;
    return e;
  };
  GameHistoryEvent power = Event("ActivateWRPower", 2);
  power.StringData["Name"] = "hero-without-sprites";
  // Walked last to first, so the items become 0 for C1, 1 for C404, 2 for the power and 3 for the
  // combat.
  p.history->RefreshGameHistoryUI({Event("Combat"), power, played("C404", 2), played("C1", 1)});
  // Opening redraws every item, which is what starts the loads.
  p.history->GameHistoryButton();
  ASSERT_EQ(p.history->Items().size(), 4u);
  auto look = [&](std::size_t i) {
    return p.history->Items()[i]->gameObject().GetComponent<GameHistoryThumbnailBase>();
  };
  EXPECT_EQ(look(0)->_thumbnail->color().a, 0.0f) << "transparent while the view loads";
  // The pool answers after one frame; the others leave room for the coroutines to finish.
  p.stage.Frames(3);

  auto drawn = look(0);
  EXPECT_EQ(drawn->_thumbnail->color(), engine::Color::white());
  EXPECT_EQ(drawn->_thumbnail->texture(), engine::Ref<engine::Texture>(picture));
  EXPECT_EQ(drawn->_maskImage->sprite(), trickMask) << "the trick's sprites";
  EXPECT_EQ(drawn->_foregroundImage->sprite(), trickFrame);
  EXPECT_EQ(drawn->_foregroundImage->color(), engine::Color(1, 0, 0, 1));
  for (std::size_t i : {1u, 2u, 3u}) {
    SCOPED_TRACE(i);
    if (i != 3) {
      EXPECT_EQ(look(i)->_thumbnail->color().a, 0.0f) << "the combat draws no picture";
    }
    EXPECT_EQ(look(i)->_foregroundImage->color(), engine::Color(1, 0, 0, 1)) << "framed all the same";
  }
  // C404 logs one line and the power another; C1 and the combat log none.
  EXPECT_EQ(p.stage.log().Messages(Tolvar::Log::Level::Warn).size(), 2u) << "one line for each";
  // The view is copied under the thumbnail's own transform while it is read, so a copy left behind
  // would count as a third child.
  EXPECT_EQ(drawn->transform().childCount(), 2) << "the loaded view is gone: only the frame and mask stay";
  // The pools object lives on this test's stack, so the shared pointer to it is cleared before it
  // goes.
  ICardPools::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Corvane
