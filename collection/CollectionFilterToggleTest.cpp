/*
 * Checks the filter toggle, the icon setter and the panel's texts. The toggle test joins a real
 * button, sprite swap and CollectionFilterView, so one press runs the whole loop: the button calls
 * the toggle, the toggle edits the view, the view raises its event and the event redraws the
 * toggle. Sounds are read from the audio middleware's history, which the fixture starts when
 * nothing else has. The icon and text tests need no fixture of their own.
 */
#include "collection/CollectionFilterToggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioPlayer.h"
#include "collection/CollectionFilterIcons.h"
#include "collection/CollectionFilterView.h"
#include "decks/DeckTestSupport.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/SpriteSwap.h"

namespace Corvane {
namespace {

class CollectionFilterToggleTest : public ::Corvane::Test::DeckWorld {
 protected:
  void SetUp() override {
    DeckWorld::SetUp();
    // Remembers whether this fixture started the middleware, so TearDown ends it just in that case
    // and leaves one started elsewhere running.
    ownAudio = !engine::AudioMiddleware::IsInitialized();
    if (ownAudio) {
      ASSERT_EQ(engine::AudioMiddleware::Init({}), engine::AudioResult::Success);
    }
    // Toggle looks the player up by type; with no player found, a press would post no sound.
    AddModel<AudioPlayer>("Audio");
    Frame();
  }
  void TearDown() override {
    if (ownAudio) engine::AudioMiddleware::Term();
    DeckWorld::TearDown();
  }
  // The sound events posted since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& post : engine::AudioMiddleware::history()) out.push_back(post.eventName);
    // Clearing after the copy makes each expectation see just the sounds of the step before it.
    engine::AudioMiddleware::ClearHistory();
    return out;
  }
  bool ownAudio = false;
};

TEST_F(CollectionFilterToggleTest, APressEditsThePanelSoundsTheNewStateAndTheToggleRedrawsIt) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Red");
  // The object stays inactive while its parts are added and filled in, so they are in place when
  // it is activated.
  object->SetActive(false);
  object->AddComponent<engine::Button>();
  engine::Ref<::SpriteSwap> swap = object->AddComponent<::SpriteSwap>();
  swap->Target = object->AddComponent<engine::Image>();
  swap->Alternate = engine::DataAsset::CreateInstance<engine::Sprite>();
  engine::Ref<CollectionFilterToggle> toggle = object->AddComponent<CollectionFilterToggle>();
  toggle->FilterSet = CollectionFilterSet::Color;
  toggle->Value = "Red";
  toggle->_toggleOnText = engine::GameObject::Create("On");
  toggle->_toggleOffText = engine::GameObject::Create("Off");
  object->SetActive(true);

  // With no callbacks set, Toggle returns before it looks for the audio player.
  toggle->Toggle();
  EXPECT_TRUE(Sounds().empty()) << "a toggle not wired is silent";

  CollectionFilterView panel;
  // These lambdas hold the local panel by reference, so the toggle must not be pressed with them
  // once the panel is gone.
  auto redraw = toggle->Wire([&](const std::string& key) { panel.ToggleColor(key); },
                             [&](const std::string& key) { return panel.IsColorSet(key); }, false);
  // This subscription closes the loop: without it a press would change Colors and sound, but the
  // swap and the texts would stay as they were.
  panel.OnColorsChanged.Add(toggle.get(), redraw);
  EXPECT_TRUE(object->GetComponent<engine::Button>()->interactable());

  // Goes through the button rather than calling Toggle, which also proves that Awake added the
  // click listener.
  object->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(panel.Colors, std::vector<std::string>{"Red"});
  EXPECT_EQ(Sounds(), std::vector<std::string>{CollectionFilterToggle::SfxUiGlobalOn});
  EXPECT_TRUE(swap->IsSwapped());
  EXPECT_FALSE(toggle->_toggleOnText->activeSelf()) << "the on text shows while the value is not selected";
  EXPECT_TRUE(toggle->_toggleOffText->activeSelf());

  // The second press finds "Red" in Colors and takes it out, so the test answers false and the off
  // sound follows.
  toggle->Toggle();
  EXPECT_TRUE(panel.Colors.empty());
  EXPECT_EQ(Sounds(), std::vector<std::string>{CollectionFilterToggle::SfxUiGlobalOff});
  EXPECT_FALSE(swap->IsSwapped());
  EXPECT_TRUE(toggle->_toggleOnText->activeSelf());

  // Wiring again replaces both callbacks. The earlier redraw is still subscribed to the panel
  // until RemoveAll below.
  toggle->Wire(nullptr, nullptr, true);
  EXPECT_FALSE(object->GetComponent<engine::Button>()->interactable()) << "a colour the deck may not hold";
  panel.OnColorsChanged.RemoveAll(toggle.get());
}

TEST(CollectionFilterIconsTest, AnIconChangesOnlyForASpriteAtItsIndex) {
  engine::Engine engine{engine::EngineConfig{}};
  engine::Ref<engine::Image> icon = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  engine::Ref<engine::Sprite> first = engine::DataAsset::CreateInstance<engine::Sprite>();
  engine::Ref<engine::Sprite> second = engine::DataAsset::CreateInstance<engine::Sprite>();
  const std::vector<engine::Ref<engine::Sprite>> sprites = {first, {}, second};
  struct Case {
    const char* name;
    int32_t index;
    bool set;
    engine::Ref<engine::Sprite> shown;
  };
  // The rows share one icon and build on each other: a refused index must leave the sprite of the
  // row before. Index 1 is in range but holds no sprite, so "first" stays; index 3 equals the
  // size, so "second" stays.
  const std::vector<Case> cases = {
      {"first", 0, true, first},          {"missing sprite", 1, false, first}, {"third", 2, true, second},
      {"past the end", 3, false, second}, {"negative", -1, false, second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CollectionFilterIcons::TrySetSpriteForImage(icon, sprites, c.index), c.set);
    EXPECT_TRUE(icon->sprite() == c.shown);
  }
  EXPECT_FALSE(CollectionFilterIcons::TrySetSpriteForImage({}, sprites, 0)) << "no icon";
}

TEST(CollectionFilterTextsTest, TheCountIsTheListsEntriesAndChoiceKeysJoinPrefixAndMember) {
  // Entries per group are 4, 0 and 1, so the count is 5; an empty group adds nothing.
  std::vector<CardCollectionGroup> groups(3);
  groups[0].Cards.resize(4);
  groups[2].Cards.resize(1);
  EXPECT_EQ(CollectionFilterView::CountText(groups), "5");
  EXPECT_EQ(CollectionFilterView::CountText({}), "0");
  // Without texts the localisation answers with the key itself.
  EXPECT_EQ(CollectionFilterView::ChoiceText("sortBy", CollectionSortMode::Cost), "sortByCost");
  EXPECT_EQ(CollectionFilterView::ChoiceText("ownershipFilter", CollectionOwnershipFilter::Unowned),
            "ownershipFilterUnowned");
  EXPECT_EQ(CollectionFilterView::ChoiceText("foilFilter", CollectionFoilFilter::NonFoil),
            "foilFilterNonFoil");
}

}  // namespace
}  // namespace Corvane
