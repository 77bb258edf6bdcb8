/*
 * Checks how grouped toggles affect each other, what disabling one changes, and which clicks
 * count. The fixture puts A, B and C in one group and gives each a display object and a listener
 * that appends its name with + or - to events. The tests change toggles directly and compare
 * States and events with expected lists; clearing events between steps leaves only what the
 * following calls raise.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/ToggleBase.h"

namespace Corvane::UI {
namespace {

// Three toggles of one group, each with an "On" object, recording their events.
class ToggleBaseTest : public ::testing::Test {
 protected:
  ToggleBaseTest() {
    group = engine::GameObject::Create("Tabs")->AddComponent<ToggleBaseGroup>();
    for (const char* name : {"A", "B", "C"}) {
      engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
      g->AddComponent<engine::RectTransform>();
      engine::Ref<ToggleGameObject> t = g->AddComponent<ToggleGameObject>();
      // Assigned before SetGroup, whose PlayEffect then puts the object in the off state.
      t->_displayOn = engine::GameObject::Create(std::string(name) + "On");
      t->onValueChanged.AddListener(
          this, [this, n = std::string(name)](bool on) { events.push_back(n + (on ? "+" : "-")); });
      t->SetGroup(group);
      toggles.push_back(t);
    }
    stage.Frame(0.02f);
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (const auto& t : toggles) s.push_back(t->isOn());
    return s;
  }

  Corvane::Test::Stage stage;
  engine::Ref<ToggleBaseGroup> group;
  std::vector<engine::Ref<ToggleGameObject>> toggles;
  std::vector<std::string> events;
};

TEST_F(ToggleBaseTest, GroupRulesDecideWhatTurningOnAndOffLeaves) {
  toggles[0]->Set(true);
  // B is marked on first, then A is turned off and reports, and B reports last.
  toggles[1]->Set(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-", "B+"})) << "each other toggle raises its own event";
  EXPECT_TRUE(toggles[1]->_displayOn->activeSelf());
  EXPECT_FALSE(toggles[0]->_displayOn->activeSelf());

  events.clear();
  // B goes off, finds no other on and is set back; its event still fires, with true.
  toggles[1]->Set(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false})) << "the last one stays on without switch-off";
  EXPECT_EQ(events, (std::vector<std::string>{"B+"}));

  events.clear();
  // A and C are off already, so Set returns early for them and only B reports.
  group->SetAllTogglesOff();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(group->allowSwitchOff()) << "the setting is restored";
  EXPECT_EQ(events, (std::vector<std::string>{"B-"}));

  group->SetAllowSwitchOff(true);
  toggles[2]->Set(true);
  toggles[2]->Set(false);
  EXPECT_FALSE(group->AnyTogglesOn());

  events.clear();
  toggles[0]->Set(true, false);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[0]->_displayOn->activeSelf());
  EXPECT_TRUE(events.empty()) << "no event without the callback";
  toggles[0]->Set(true);
  EXPECT_TRUE(events.empty()) << "no change, no event";
}

TEST_F(ToggleBaseTest, DisabledTogglesLeaveTheGroupAndKeepTheirState) {
  toggles[2]->Set(true);
  toggles[2]->SetEnabled(false);
  EXPECT_EQ(group->Toggles().size(), 2u);
  EXPECT_EQ(toggles[2]->group(), group) << "the group survives disabling";
  // C is on but out of the list, so A's change does not reach it.
  toggles[0]->Set(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
  // C rejoins still on, which leaves two toggles on in one group.
  toggles[2]->SetEnabled(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true}))
      << "enabling a toggle that is on turns no other off";
  EXPECT_EQ(group->ActiveToggles().size(), 2u);

  toggles[2]->SetEnabled(false);
  EXPECT_THROW(group->NotifyToggleOn(toggles[2].get()), std::invalid_argument);
  // Thrown again to read the message, which names the toggle first and the group second.
  try {
    group->NotifyToggleOn(toggles[2].get());
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Toggle C is not part of ToggleGroup Tabs");
  }
}

TEST_F(ToggleBaseTest, OnlyALeftClickOnAnInteractableToggleToggles) {
  struct Case {
    const char* name;
    engine::PointerEventData::InputButton button;
    bool interactable;
    bool toggles;
  };
  // The last case uses the left button, so only the interactable flag can refuse it.
  const Case cases[] = {
      {"left", engine::PointerEventData::InputButton::Left, true, true},
      {"right", engine::PointerEventData::InputButton::Right, true, false},
      {"middle", engine::PointerEventData::InputButton::Middle, true, false},
      {"not interactable", engine::PointerEventData::InputButton::Left, false, false},
  };
  group->SetAllowSwitchOff(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from off, so being on afterwards means the click was accepted.
    group->SetAllTogglesOff();
    toggles[0]->SetInteractable(c.interactable);
    engine::PointerEventData click(nullptr);
    click.button = c.button;
    toggles[0]->OnPointerClick(click);
    EXPECT_EQ(toggles[0]->isOn(), c.toggles);
  }
}

}  // namespace
}  // namespace Corvane::UI
