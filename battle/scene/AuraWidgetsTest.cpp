/*
 * Drives the aura widgets through UpdateAuraUi, which takes a counter and an optional text, and
 * reads back which child objects are active, what the texts say and how the sprites are tinted.
 * The widget tests open a Stage before they create engine objects, then wire a widget by hand or
 * parse one from a template and instantiate it. Widgets keep what an earlier call showed, so the
 * order of calls inside a test matters. The later tests cover the power bar, the placing of a
 * widget through AuraUIHandler, and the fallback of the matchmaking voice keys.
 */
#include "battle/scene/AuraWidgets.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/scene/AuraUIHandler.h"
#include "common/Wayrider.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

// The returned handle is to the renderer; tests reach the object it sits on through gameObject()
// to see whether it is shown.
engine::Ref<engine::SpriteRenderer> Sprite(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
}

// Each row gets its own pair of objects, so switching one chevron cannot change another.
std::vector<AuraUIChevrons> Chevrons(int n) {
  std::vector<AuraUIChevrons> out;
  for (int i = 0; i < n; ++i) out.push_back({Sprite("On"), Sprite("Off")});
  return out;
}

// "1" per chevron showing its enabled sprite, "0" for its disabled one, "-"
// for neither.
std::string Lit(const std::vector<AuraUIChevrons>& chevrons) {
  std::string out;
  // The enabled sprite is asked first, so a row with both sprites active reads as 1. A row no
  // widget has touched yet therefore looks lit.
  for (const auto& c : chevrons)
    out += c.SpriteEnabled->gameObject().activeSelf()    ? '1'
           : c.SpriteDisabled->gameObject().activeSelf() ? '0'
                                                         : '-';
  return out;
}

TEST(AuraWidgetsTest, SummoningChevronsCountUpThenTheSpawnAuraShows) {
  ::Corvane::Test::Stage stage;
  auto halder = engine::GameObject::Create("Halder")->AddComponent<HalderAuraUI>();
  halder->_chevrons = Chevrons(3);
  halder->_spawnCreatureAura = engine::GameObject::Create("Spawn")->AddComponent<IAuraUIContainer>();
  struct Case {
    int32_t value;
    const char* lit;
    bool spawn;
  };
  // One widget runs through all the cases in turn. With three chevrons, 2 lights the first two and
  // 3 lights them all while the spawn aura stays hidden; 4 is one more than there are chevrons, so
  // both sprites of each row go off and the aura takes their place.
  for (const Case& c :
       {Case{0, "000", false}, Case{2, "110", false}, Case{3, "111", false}, Case{4, "---", true}}) {
    SCOPED_TRACE(c.value);
    halder->UpdateAuraUi(c.value, std::nullopt);
    EXPECT_EQ(Lit(halder->_chevrons), c.lit);
    EXPECT_EQ(halder->_spawnCreatureAura->gameObject().activeSelf(), c.spawn);
  }

  auto passive = engine::GameObject::Create("Passive")->AddComponent<PassiveCountingAuraUI>();
  passive->_chevrons = Chevrons(3);
  // Here a count above the number of chevrons leaves the full row lit, unlike the summoning widget
  // above, which hides its row.
  passive->UpdateAuraUi(5, std::nullopt);
  EXPECT_EQ(Lit(passive->_chevrons), "111");

  auto tarvik = engine::GameObject::Create("Tarvik")->AddComponent<TarvikAuraUI>();
  tarvik->_spawnCreatureAura = engine::GameObject::Create("Summon")->AddComponent<IAuraUIContainer>();
  tarvik->_pawnIcon = Sprite("Icon");
  // The value is 0 in both calls, so only the presence of the text can make the difference:
  // without one the pawn icon shows, with one the creature aura does.
  tarvik->UpdateAuraUi(0, std::nullopt);
  EXPECT_TRUE(tarvik->_pawnIcon->gameObject().activeSelf());
  EXPECT_FALSE(tarvik->_spawnCreatureAura->gameObject().activeSelf());
  tarvik->UpdateAuraUi(0, std::string());
  EXPECT_TRUE(tarvik->_spawnCreatureAura->gameObject().activeSelf()) << "even an empty text";
  EXPECT_FALSE(tarvik->_pawnIcon->gameObject().activeSelf());
}

// The rows of a widget's template (records of handles) reach its copies,
// pointing into each copy: the handler shows copies of the hero's widget.
TEST(AuraWidgetsTest, ATemplatesRowsOfChevronsAndUpgradeIconsReachItsCopies) {
  ::Corvane::Test::Stage stage;
  std::string why;
  // Each $ref is a path from the widget's root, so One/On is the child On of the child One. The
  // root is inactive, as a template for copying, and carries two widgets so that both kinds of
  // record are covered: pairs of sprites, and a card id with an object.
  const engine::Ref<engine::GameObject> widget = engine::Template::Parse(
      R"({"name": "Halder", "active": false, "components": [{"type": "HalderAuraUI", "fields": {"chevrons": [
            {"SpriteEnabled": {"$ref": "One/On"}, "SpriteDisabled": {"$ref": "One/Off"}},
            {"SpriteEnabled": {"$ref": "Two/On"}, "SpriteDisabled": {"$ref": "Two/Off"}}]}},
          {"type": "TamselAuraUI", "fields": {"UpgradeIcons": [{"CardId": "card-k", "UpgradeImage": {"$ref": "One"}}]}}],
        "children": [
          {"name": "One", "children": [{"name": "On", "components": [{"type": "SpriteRenderer"}]},
                                       {"name": "Off", "components": [{"type": "SpriteRenderer"}]}]},
          {"name": "Two", "children": [{"name": "On", "components": [{"type": "SpriteRenderer"}]},
                                       {"name": "Off", "components": [{"type": "SpriteRenderer"}]}]}]})",
      "Halder", &why);
  ASSERT_TRUE(widget) << why;
  const engine::Ref<engine::GameObject> copy = engine::Instantiate(*widget);
  const engine::Ref<HalderAuraUI> halder = copy->GetComponent<HalderAuraUI>();
  ASSERT_TRUE(halder);
  ASSERT_EQ(halder->_chevrons.size(), 2u);
  // A handle that is merely set proves little, since it could still point into the template. Being
  // a child of the copy's transform shows that it was redirected.
  for (const AuraUIChevrons& row : halder->_chevrons) {
    ASSERT_TRUE(row.SpriteEnabled && row.SpriteDisabled);
    EXPECT_TRUE(row.SpriteEnabled->transform().IsChildOf(copy->transform())) << "into the copy";
    EXPECT_TRUE(row.SpriteDisabled->transform().IsChildOf(copy->transform()));
  }
  // A value of 1 on two rows lights the first and darkens the second.
  halder->UpdateAuraUi(1, std::nullopt);
  EXPECT_EQ(Lit(halder->_chevrons), "10");
  // The template's rows have both sprites active, which Lit reads as 11. Had the copy shared its
  // handles with the template, this would read 10 as well.
  EXPECT_EQ(Lit(widget->GetComponent<HalderAuraUI>()->_chevrons), "11")
      << "the template's own sprites stay as they were";
  const engine::Ref<TamselAuraUI> tamsel = copy->GetComponent<TamselAuraUI>();
  ASSERT_EQ(tamsel->UpgradeIcons.size(), 1u);
  EXPECT_EQ(tamsel->UpgradeIcons[0].CardId, "card-k");
  // Child 0 of the copy is One, the object the icon's $ref names. The comparison is by identity,
  // so an object of the same name in the template would not pass.
  EXPECT_EQ(tamsel->UpgradeIcons[0].UpgradeImage,
            engine::Ref<engine::GameObject>(&copy->transform().GetChild(0).gameObject()));
}

TEST(AuraWidgetsTest, CostWidgetsGreyOutAndUpgradesPickTheirCard) {
  ::Corvane::Test::Stage stage;
  auto sulei = engine::GameObject::Create("Sulei")->AddComponent<SuleiAuraUI>();
  sulei->_manaCostText = engine::GameObject::Create("Cost")->AddComponent<engine::MeshText>();
  sulei->_auraBackground = Sprite("Back");
  // A cost of 0 tints the background half grey; the 3 that follows must bring it back to white, so
  // the grey cannot be a one-way change.
  sulei->UpdateAuraUi(0, std::nullopt);
  EXPECT_EQ(sulei->_manaCostText->text(), "");
  EXPECT_EQ(sulei->_auraBackground->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  sulei->UpdateAuraUi(3, std::nullopt);
  EXPECT_EQ(sulei->_manaCostText->text(), "3");
  EXPECT_EQ(sulei->_auraBackground->color(), engine::Color::white());

  auto tamsel = engine::GameObject::Create("Tamsel")->AddComponent<TamselAuraUI>();
  tamsel->ManaHex = engine::GameObject::Create("Hex");
  tamsel->_manaCostText = engine::GameObject::Create("Cost")->AddComponent<engine::MeshText>();
  tamsel->TamselAuraBase = engine::GameObject::Create("Base");
  tamsel->TamselAuraUpgraded = engine::GameObject::Create("Upgraded");
  tamsel->UpgradeNumbers = engine::GameObject::Create("Numbers");
  tamsel->HealthBuffText = engine::GameObject::Create("Health")->AddComponent<engine::MeshText>();
  tamsel->PowerBuffText = engine::GameObject::Create("Power")->AddComponent<engine::MeshText>();
  tamsel->UpgradeIcons = {{"card-k", engine::GameObject::Create("Keyword")}};
  // The entry holds the card, then the health and the power bonus: 2 and 3 come out as +2 and +3.
  tamsel->UpgradeText = {{"card-b", 2, 3}};
  // This card has an entry in UpgradeText but none in UpgradeIcons, so the numbers must show
  // without a matching icon.
  tamsel->UpdateAuraUi(2, std::string("card-b"));
  EXPECT_TRUE(tamsel->UpgradeNumbers->activeSelf());
  EXPECT_EQ(tamsel->HealthBuffText->text(), "+2");
  EXPECT_EQ(tamsel->PowerBuffText->text(), "+3");
  EXPECT_FALSE(tamsel->TamselAuraBase->activeSelf());
  // The numbers are still on from the card before, which is what makes it visible that this text
  // leaves the upgrade look alone while the cost changes to 4.
  tamsel->UpdateAuraUi(4, std::string("hold"));
  EXPECT_EQ(tamsel->_manaCostText->text(), "4");
  EXPECT_TRUE(tamsel->UpgradeNumbers->activeSelf()) << "hold updates only the cost";
  // Two things are checked at once: the cost of 0 hides the hex, and the unknown card clears the
  // numbers left by the earlier calls.
  tamsel->UpdateAuraUi(0, std::string("card-unknown"));
  EXPECT_FALSE(tamsel->ManaHex->activeSelf());
  EXPECT_TRUE(tamsel->TamselAuraBase->activeSelf()) << "no entry matches: the default look";
  EXPECT_FALSE(tamsel->TamselAuraUpgraded->activeSelf());
  EXPECT_FALSE(tamsel->UpgradeNumbers->activeSelf());
}

TEST(AuraWidgetsTest, ThePowerBarLightsItsLastSlotsAndRefusesIndexesOutside) {
  ::Corvane::Test::Stage stage;
  auto bar = engine::GameObject::Create("Bar")->AddComponent<WayriderPowerBar>();
  for (int i = 0; i < 5; ++i)
    bar->_wrPowerSlot.push_back(engine::GameObject::Create("Slot")->AddComponent<engine::Image>());
  auto shown = [&] {
    std::string out;
    for (const auto& s : bar->_wrPowerSlot) out += s->gameObject().activeSelf() ? '1' : '0';
    return out;
  };
  // The slots fill from the end of the list: 2 of 5 lights indexes 3 and 4. A count of 9 is held
  // to the five slots there are.
  bar->UpdateWRPowerSlots(2);
  EXPECT_EQ(shown(), "00011");
  bar->UpdateWRPowerSlots(9);
  EXPECT_EQ(shown(), "11111");
  // With five slots the valid indexes are 0 to 4, so 5 and -1 are the nearest ones outside. Each
  // refusal also logs one assertion, hence the two messages counted below.
  EXPECT_THROW((void)bar->PositionOfSlot(5), std::out_of_range);
  EXPECT_THROW((void)bar->PositionOfSlot(-1), std::out_of_range);
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 2u);
}

TEST(AuraWidgetsTest, TheHandlerPlacesTheWidgetByTheHeroInfoAndShowsItsContainer) {
  ::Corvane::Test::Stage stage;
  auto widgetTemplate = engine::GameObject::Create("MirenWidget");
  widgetTemplate->SetActive(false);
  auto miren = widgetTemplate->AddComponent<MirenAuraUI>();
  auto container = engine::GameObject::Create("Container");
  container->transform().SetParent(&widgetTemplate->transform(), false);
  miren->_auraContainer = container->AddComponent<IAuraUIContainer>();
  auto handler = engine::GameObject::Create("Handler")->AddComponent<AuraUIHandler>();
  // The layer is set on the handler alone; the check further down expects it on the copy's
  // container, so assigning a widget has to pass it on.
  handler->gameObject().SetLayer(8);
  handler->UpdateAuraUIDisplay(true);  // nothing to show yet
  auto info = engine::DataAsset::CreateInstance<WayriderInfo>();
  EXPECT_EQ(info->AuraSetup.Local().Landscape.Scale, engine::Vector3(1.5f, 1.5f, 1.5f));
  // With Custom set and both flags of the call false, the placement comes from _remote.Portrait,
  // whose two triples are the position and the scale.
  info->AuraSetup.Custom = true;
  info->AuraSetup._remote.Portrait = {{1, 2, 3}, {2, 2, 2}};
  auto copy = handler->AssignCurrentAuraUI(*widgetTemplate, *info, false, false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform().localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform().localScale(), engine::Vector3(2, 2, 2));
  ASSERT_NE(handler->CurrAuraUI, nullptr);
  // Assigning a widget leaves its container hidden. It appears only with the next
  // UpdateAuraUIDisplay(true), as the one made before the assignment had nothing to act on.
  auto shownContainer = handler->CurrAuraUI->AuraContainer();
  EXPECT_FALSE(shownContainer->gameObject().activeSelf());
  EXPECT_EQ(shownContainer->gameObject().layer(), 8);
  handler->UpdateAuraUIDisplay(true);
  EXPECT_TRUE(shownContainer->gameObject().activeSelf());
}

TEST(WayriderInfoTest, MatchmakingVoiceKeysDefaultToTheHerosName) {
  WayriderInfo info;
  info.Name = "Miren";
  EXPECT_EQ(info.MatchmakingAudio().PlayerKey, "orlo_vox_vsScreen_Miren");
  EXPECT_EQ(info.MatchmakingAudio().OpponentKey, "orlo_vox_vsScreen_MirenOpponent");
  info.CustomMatchmakingAudio = {"mine", "theirs"};
  EXPECT_EQ(info.MatchmakingAudio().OpponentKey, "theirs");
  // Clearing the custom player key brings back the key built from the hero's name.
  info.CustomMatchmakingAudio.PlayerKey.clear();
  EXPECT_EQ(info.MatchmakingAudio().PlayerKey, "orlo_vox_vsScreen_Miren");
}

}  // namespace
}  // namespace Corvane
