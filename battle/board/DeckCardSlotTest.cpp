/*
 * Checks a slot and its tile together, from SetCard through the coroutine load to the texts,
 * portrait and callbacks. The fixture builds both from plain scene objects, with pools that know
 * one card, and the stage's frames give the load time to finish. One test covers a known card, the
 * other an Id the pools do not have.
 */
#include "battle/board/DeckCardSlot.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "battle/board/BoardTestSupport.h"
#include "battle/board/DeckCardPreview.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/EventData.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

using Corvane::Test::OneCardPools;

class DeckCardSlotFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Corvane::Test::AddGameApp({});
    slot = engine::GameObject::Create("Slot")->AddComponent<DeckCardSlot>();
    slot->_emptyPortrait = engine::GameObject::Create("Empty");
    slot->_filledPortrait = engine::GameObject::Create("Filled");
    // Starts hidden, so SetCard has to be what shows it.
    slot->_filledPortrait->SetActive(false);
    engine::Ref<engine::GameObject> tile = engine::GameObject::Create("Tile");
    preview = tile->AddComponent<DeckCardPreview>();
    preview->_portrait = tile->AddComponent<engine::MeshRenderer>();
    preview->_mana = engine::GameObject::Create("Mana")->AddComponent<engine::MeshText>();
    preview->_cardCount = engine::GameObject::Create("Count")->AddComponent<engine::MeshText>();
    // The count's own text object doubles as the one that is hidden at zero copies.
    preview->_cardCountObj = engine::Ref<engine::GameObject>(&preview->_cardCount->gameObject());
    slot->_portraitPreview = preview;
    // Lets Start run while Id is still empty, so the tile begins blank and the loads come from
    // SetCard.
    stage.Frames(3);
  }
  Corvane::Test::Stage stage;
  OneCardPools pools;
  engine::Ref<DeckCardSlot> slot;
  engine::Ref<DeckCardPreview> preview;
};

TEST_F(DeckCardSlotFixture, AFilledSlotShowsTheCardsCostCountAndOwnPortrait) {
  int inspected = 0;
  slot->SetCard("ember-whelp", 2, [&](const platform::graph::Blackboard&) { ++inspected; });
  // SetCard just starts the load; the texts are there after the coroutine has had its frames.
  stage.Frames(3);
  EXPECT_TRUE(slot->IsFull);
  EXPECT_FALSE(slot->_emptyPortrait->activeSelf());
  EXPECT_TRUE(slot->_filledPortrait->activeSelf());
  EXPECT_EQ(preview->_mana->text(), "3");
  EXPECT_EQ(preview->_cardCount->text(), "x2");
  EXPECT_TRUE(preview->_cardCountObj->activeSelf());
  ASSERT_TRUE(preview->_portrait->sharedMaterial());
  EXPECT_FALSE(preview->_portrait->sharedMaterial() == pools.portrait) << "a copy of the card's portrait";
  // Works only after the load, since the request needs the blackboard that it stored.
  preview->ShowDetail();
  EXPECT_EQ(inspected, 1);

  // No copies: the count hides. A tap is reported and used.
  slot->SetCard("ember-whelp", 0, {});
  stage.Frames(3);
  EXPECT_FALSE(preview->_cardCountObj->activeSelf());
  preview->ShowDetail();  // no handler: nothing happens
  int taps = 0;
  preview->OnClick.Add([&] { ++taps; });
  engine::PointerEventData tap(nullptr);
  preview->OnPointerClick(tap);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(tap.used());

  slot->SetInvisible();
  EXPECT_FALSE(slot->_emptyPortrait->activeSelf());
  EXPECT_FALSE(slot->_filledPortrait->activeSelf());
}

TEST_F(DeckCardSlotFixture, AnUnknownCardLeavesTheTileAsItWasWithAWarning) {
  slot->SetCard("no-such-card", 1, {});
  stage.Frames(3);
  // The tile was never filled, so keeping what it showed means an empty text and no blackboard.
  EXPECT_EQ(preview->_mana->text(), "");
  EXPECT_FALSE(preview->_bb);
  EXPECT_THAT(stage.log().Texts(), Contains(HasSubstr("No card no-such-card")));
}

}  // namespace
}  // namespace Corvane
