/*
 * Checks the slot at two levels: the static league rule on plain data, and a live component on a
 * test stage. The rule runs through a table of cases that share two leagues. The component test
 * wires the slot's fields by hand, activates the object, then follows portrait, material, padlock
 * and selection event through the public methods.
 */
#include "ui/WayriderSelectionSlot.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "progression/leagues/League.h"
#include "ui/ToggleBase.h"

namespace Corvane {
namespace {

TEST(WayriderSelectionSlotTest, TheLeagueRuleNeedsTheNamedLeaguesCeilingAndRefusesAnUnknownLeague) {
  std::vector<League> leagues(2);
  leagues[0].LeagueName = "Bronze";
  leagues[0].LeaguePointCeiling = 150;
  leagues[1].LeagueName = "Silver";
  leagues[1].LeaguePointCeiling = 1000;
  // Both name cases use 5000 points, more than either ceiling, so they can fail only because the
  // name does not match exactly.
  struct Case {
    const char* name;
    std::string required;
    int32_t points;
    bool met;
  } cases[] = {
      {"no requirement", "", 0, true},
      {"below the ceiling", "Silver", 999, false},
      {"at the ceiling", "Silver", 1000, true},
      {"another case of the name", "silver", 5000, false},
      {"an unknown league", "Gold", 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WayriderSelectionSlot::RequirementsMetForLeague(leagues, c.required, c.points), c.met);
  }
}

TEST(WayriderSelectionSlotTest, AHeroNotOwnedIsDesaturatedAndPadlockedAndTurningTheToggleOnNamesTheHero) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Slot");
  // Kept inactive while the fields are wired, so that Awake finds wrButtonToggle already set and
  // can register its listener.
  object->SetActive(false);
  engine::Ref<WayriderSelectionSlot> slot = object->AddComponent<WayriderSelectionSlot>();
  slot->PortraitImage = object->AddComponent<engine::Image>();
  slot->_lock = engine::GameObject::Create("Lock")->AddComponent<engine::Image>();
  slot->_desaturateMat = engine::DataAsset::CreateInstance<engine::Material>();
  slot->wrButtonToggle = engine::GameObject::Create("Toggle")->AddComponent<UI::ToggleGameObject>();
  object->SetActive(true);
  std::vector<std::string> selected;
  // The vector's address serves as the listener's key, which RemoveAll uses below.
  slot->OnSelected.Add(&selected, [&selected](const std::string& id) { selected.push_back(id); });

  const engine::Ref<engine::Sprite> portrait = engine::DataAsset::CreateInstance<engine::Sprite>();
  slot->Setup(portrait, "hero-3");
  EXPECT_EQ(slot->PortraitImage->sprite().get(), portrait.get());
  slot->EnableButton(false);
  EXPECT_EQ(slot->PortraitImage->material().get(), slot->_desaturateMat.get());
  EXPECT_TRUE(slot->_lock->enabled());
  slot->EnableButton(true);
  EXPECT_NE(slot->PortraitImage->material().get(), slot->_desaturateMat.get());
  EXPECT_FALSE(slot->_lock->enabled());

  // On and then off must leave a single entry, because ValueChanged ignores the change to off.
  slot->SetSelected(true, false);
  slot->SetSelected(false, false);
  EXPECT_EQ(selected, std::vector<std::string>{"hero-3"}) << "raised only when the toggle turns on";
  // The lambda holds the vector by reference, and the vector is destroyed before the slot
  // reference declared above it, so the listener is removed first.
  slot->OnSelected.RemoveAll(&selected);
}

}  // namespace
}  // namespace Corvane
