// A league chest as the player opens it in the shipped client: the main
// menu's league widget opens the league screen, whose claim button takes the
// track's collectible chest from the gateway and opens it in the chest
// dialog. The chest drops in with its impact
// burst and rests closed; a tap opens it with its explosion, its cards rise
// and are dealt with their sound, a tap on a card lifts it; the done button
// sends the cards into the influence meter, the gold and the crafting
// material follow one by one in the chest's reward popup, and the chest
// closes and goes.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/MainRoadTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "cards/view/CardLoader.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "progression/leagues/LeagueDialog.h"
#include "progression/leagues/LeagueEntry.h"
#include "rewards/ChestDialog.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/MultiCardPresentationChest.h"
#include "rewards/PackCard.h"
#include "rewards/RewardPopupController.h"
#include "rewards/RewardsDialog.h"
#include "store/items/BaseSkuAsset.h"
#include "tools/gateway/MetaStore.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/SlideUI.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

// The shipped track's first chest: an epic card, a rare one, gold and a
// crafting material.
constexpr const char* kDriftFog = "eae1f2d1-784b-485f-9c2c-65b3df3784c7";        // epic
constexpr const char* kWanderingGolem = "385fa525-0cfb-4e69-9f3c-c59a8b53a0ff";  // rare

json::value ShippedChestTrack() {
  std::ifstream in(source_tree::Path("content/gateway/meta.json"));
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str()).at("chests");
}

class ChestOpeningFlow : public ::testing::Test, protected KeptGuestsRoad {
 protected:
  ChestOpeningFlow() : KeptGuestsRoad("corvane-chest-opening") {}

  bool RunFor(const std::function<bool()>& pred, double seconds = 20) {
    return client.h.RunFor(pred, seconds);
  }
  void Tap(const engine::GameObject& object) {
    Corvane::Test::Tap(object, [this] { client.h.Frame(0.02f); });
  }
  template <class T>
  engine::Ref<T> Open() const {
    for (const auto& dialog : client.h.App()->DialogStack->Dialogs())
      if (engine::Ref<T> d = dialog.template as<T>()) return d;
    return {};
  }
  static int Posts(const std::string& event) {
    int n = 0;
    for (const auto& post : engine::AudioMiddleware::history())
      if (post.eventName == event && post.playingId != 0) ++n;
    return n;
  }
  // The league screen as the player opens it, from the main menu's league
  // widget, once its chest track has filled.
  engine::Ref<LeagueDialog> OpenLeagueScreen() {
    const engine::Ref<MainMenuHUDRefs> refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
    engine::Transform* widget = refs ? refs->transform().Find("LeagueButton") : nullptr;
    if (!widget || !RunFor([&] { return widget->gameObject().activeInHierarchy(); })) return {};
    Tap(widget->gameObject());
    engine::Ref<LeagueDialog> screen;
    RunFor([&] { return (screen = Open<LeagueDialog>()) && !screen->Invalidated(); });
    return screen;
  }
  // Starts the client on the shipped chest track, its first chest holding
  // `contents`, and claims that chest from the league screen: the chest
  // dialog it opens, once its chest model is shown.
  engine::Ref<ChestDialog> ClaimFirstChest(const json::array& contents) {
    json::value track = ShippedChestTrack();
    track.at("playerChestProgressList").at(0).as_object()["contents"] = contents;
    EXPECT_EQ(client.meta->Load(json::object{{"chests", track}}), "");
    if (!client.RunToMainMenu()) {
      ADD_FAILURE() << ::testing::PrintToString(client.h.LogLines());
      return {};
    }
    goldBefore = client.meta->Get("wallet").at("currencyCoins").as_int64();
    // The menu's sound package arrives on its own; the sounds play once it has.
    if (!RunFor([] {
          for (const char* event : {"Store_CardPack_CardDealt", "Store_CardPack_CardRevealed",
                                    "Store_CardPack_ExamineCard_Up", "Store_CardPack_ExamineCard_Down"})
            if (!engine::AudioMiddleware::EventLength(event)) return false;
          return true;
        })) {
      ADD_FAILURE() << "the menu's sound package holds the chest's sounds";
      return {};
    }
    league = OpenLeagueScreen();
    if (!league) {
      ADD_FAILURE() << "the main menu's league widget opens the league screen";
      return {};
    }
    if (!RunFor([&] { return league->_claimChestButton->activeInHierarchy(); })) {
      ADD_FAILURE() << "the first chest is ready";
      return {};
    }
    Tap(*league->_claimChestButton);
    engine::Ref<ChestDialog> chest;
    if (!RunFor([&] { return (chest = Open<ChestDialog>()) && chest->ChestAnimator(); })) return {};
    return chest;
  }
  // Taps through the chest's reward popup until the chest dialog has gone:
  // the displays shown, in order.
  std::vector<std::string> CollectTheRest(const engine::Ref<ChestDialog>& chest) {
    const engine::Ref<RewardPopupController> popup = chest->_popupController;
    std::vector<std::string> shown;
    EXPECT_TRUE(RunFor(
        [&] {
          if (!Open<ChestDialog>()) return true;
          if (popup->gameObject().activeInHierarchy() && popup->CurrentSkuAsset()) {
            const std::string asset = popup->CurrentSkuAsset()->gameObject().name();
            if (shown.empty() || shown.back() != asset) shown.push_back(asset);
            Tap(popup->gameObject());
          }
          return false;
        },
        60))
        << ::testing::PrintToString(shown);
    return shown;
  }
  // The gateway paid the gold, every opened-chest locker was claimed, and
  // the league screen offers no more chest; the top bar counts the gold.
  void ExpectPaid(int64_t gold) {
    EXPECT_EQ(client.meta->Get("wallet").at("currencyCoins").as_int64(), goldBefore + gold);
    // The opened chest's locker is claimed by a request of its own, which
    // may answer after the wallet's.
    const auto openedChestLockers = [&] {
      std::size_t count = 0;
      const json::value lockers = client.meta->Get("lockers");
      for (const json::value& locker : lockers.as_array())
        if (locker.at("type").as_string() == "OpenedLeagueChest") ++count;
      return count;
    };
    EXPECT_TRUE(RunFor([&] { return openedChestLockers() == 0; }))
        << "every reward of the chest was claimed: " << openedChestLockers() << " opened chests left";
    EXPECT_TRUE(RunFor([&] { return !league->_claimChestButton->activeSelf(); }))
        << "no chest waits any more";
    const engine::Ref<engine::GameObject> goldCount = FindPath("HUD/HUDCanvas/TopHUD/PlayerPanel/Gold/Count");
    ASSERT_TRUE(goldCount);
    EXPECT_TRUE(RunFor([&] {
      return goldCount->GetComponent<engine::TextGraphic>()->text() == std::to_string(goldBefore + gold);
    })) << "the top bar counts the chest's gold: "
        << goldCount->GetComponent<engine::TextGraphic>()->text();
  }
  static json::object Gold(int count) {
    return {{"SkuId", "sku-Gold"},
            {"Name", "item"},
            {"UiAsset", "CurrencySkuAsset"},
            {"MetaData", {{"Type", "CurrencyMetaData"}, {"CurrencyType", "Gold"}, {"Count", count}}}};
  }

  int64_t goldBefore = 0;
  engine::Ref<LeagueDialog> league;
};

TEST_F(ChestOpeningFlow, AClaimedChestDropsOpensOnATapDealsItsCardsAndHandsOutTheRest) {
  const json::array contents =
      ShippedChestTrack().at("playerChestProgressList").at(0).at("contents").as_array();
  const engine::Ref<ChestDialog> chest = ClaimFirstChest(contents);
  ASSERT_TRUE(chest);
  engine::GameObject& model = chest->ChestAnimator()->gameObject();
  EXPECT_EQ(model.name(), "league-bronze") << "the chest of the claimed chest's league";
  for (const engine::Ref<engine::GameObject>& other : chest->_chestModels)
    EXPECT_EQ(other->activeSelf(), other.get() == &model) << other->name() << ": one chest model shows";
  const engine::Ref<ChestDialogVfxController> vfx = model.GetComponent<ChestDialogVfxController>();
  ASSERT_TRUE(vfx && vfx->_impactParticleSystem && vfx->_explosionParticleSystem);
  const auto bursting = [](const engine::Ref<engine::ParticleSystem>& p) {
    return p->isPlaying() || p->particleCount() > 0;
  };

  // The chest drops in with its impact and rests closed; nothing opens it
  // but the player's tap.
  bool impact = false;
  ASSERT_TRUE(RunFor([&] {
    impact = impact || bursting(vfx->_impactParticleSystem);
    return chest->IsState(ChestDialog::ClosedIdleState) && chest->CardData().has_value();
  }));
  EXPECT_TRUE(impact) << "the drop plays the impact burst";
  EXPECT_FALSE(bursting(vfx->_explosionParticleSystem));
  EXPECT_FALSE(chest->ChestOpened());
  ASSERT_EQ(chest->CardData()->size(), 2u) << "the chest's two cards";
  EXPECT_EQ(chest->Lockers().size(), contents.size());

  const int dealtSounds = Posts("Store_CardPack_CardDealt");
  const engine::Ref<MultiCardPresentationChest> cards = chest->CurrentPresentation();
  ASSERT_TRUE(cards);
  Tap(*FindPath(chest->gameObject(), "Backdrop"));
  bool explosion = false;
  ASSERT_TRUE(RunFor([&] {
    explosion = explosion || bursting(vfx->_explosionParticleSystem);
    return chest->IsState(ChestDialog::OpenIdleState) && cards->CurrentCardIndex() == 2;
  })) << "state "
      << chest->ChestAnimator()->currentStateName(0) << " dealt " << cards->CurrentCardIndex();
  EXPECT_TRUE(explosion) << "the opening plays the explosion burst";
  EXPECT_TRUE(chest->ChestOpened());
  EXPECT_TRUE(RunFor([&] { return cards->_packAnim->currentStateName(0) == "CardOpened"; }))
      << "the cards rose out of the chest: " << cards->_packAnim->currentStateName(0);

  // Each card shown in its own slot, the slots past the chest's cards out
  // of sight, and a deal sound per card.
  struct Slot {
    int index;
    const char* card;  // "" for a slot no card is dealt into
  };
  const std::map<std::string, std::string> names = StarterCardNames();
  for (const Slot& s : {Slot{0, kDriftFog}, Slot{1, kWanderingGolem}, Slot{2, ""}, Slot{5, ""}}) {
    SCOPED_TRACE(s.index);
    const engine::Ref<PackCard> slot = cards->_packCards.at(s.index);
    const engine::Ref<engine::CanvasGroup> seen = slot->gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(RunFor([&] { return seen->alpha() == (*s.card ? 1.0f : 0.0f); })) << seen->alpha();
    if (*s.card) {
      EXPECT_EQ(slot->CardLoader->GetCardName(), names.at(s.card));
    }
  }
  EXPECT_EQ(Posts("Store_CardPack_CardDealt"), dealtSounds + 2);

  // The epic card arrives face down, its face hidden; a tap turns it with
  // the reveal sound, and only then is the player done.
  const std::vector<engine::Ref<PackCard>> faceDown = cards->FaceDownPackCards();
  ASSERT_EQ(faceDown.size(), 1u);
  EXPECT_EQ(faceDown[0], cards->_packCards.at(0));
  const engine::Ref<engine::CanvasGroup> face =
      FindPath(faceDown[0]->gameObject(), "Face")->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(face->alpha(), 0.0f);
  EXPECT_FALSE(cards->_doneButton->gameObject().activeSelf());
  const int revealSounds = Posts("Store_CardPack_CardRevealed");
  Tap(faceDown[0]->gameObject());
  ASSERT_TRUE(RunFor([&] { return face->alpha() == 1.0f && cards->_doneButton->gameObject().activeSelf(); }));
  EXPECT_EQ(Posts("Store_CardPack_CardRevealed"), revealSounds + 1);

  // A tap lifts a card with its sound and the next puts it back.
  const engine::Ref<PackCard> first = cards->_packCards.at(0);
  for (const auto& [present, sound] : {std::pair{true, "Store_CardPack_ExamineCard_Up"},
                                       std::pair{false, "Store_CardPack_ExamineCard_Down"}}) {
    SCOPED_TRACE(sound);
    const int before = Posts(sound);
    Tap(first->gameObject());
    ASSERT_TRUE(RunFor([&, lifted = present] { return first->CardAnim()->GetBool("Present") == lifted; }));
    EXPECT_EQ(Posts(sound), before + 1);
  }

  // Done: the cards fly off, then the gold and the material show one at a
  // time; each tap moves on, and the last closes the chest.
  Tap(cards->_doneButton->gameObject());
  // The cards fly into the influence meter, which counts what they earned
  // and fills to the player's influence.
  const engine::Ref<InfluenceMeter> meter = cards->_influenceMeter;
  ASSERT_TRUE(meter);
  const double progress = client.meta->Get("influence").at("progress").as_double();
  ASSERT_TRUE(RunFor([&] {
    return meter->gameObject().activeInHierarchy() &&
           meter->_influenceText->gameObject().activeInHierarchy() &&
           std::abs(meter->_influenceMeter->fillAmount() - progress) < 1e-4;
  })) << meter->_influenceMeter->fillAmount();
  EXPECT_EQ(meter->_influenceText->text(), "+10") << "5 influence a card";
  EXPECT_EQ(CollectTheRest(chest),
            (std::vector<std::string>{"CurrencyItem(Clone)", "CraftingCurrencyItem(Clone)"}))
      << "the gold, then the material last";
  EXPECT_FALSE(Open<ChestDialog>()) << "the chest closed and went";
  ExpectPaid(30);
}

// A chest of gold alone has no cards to deal: its gold shows in the popup
// over the closed chest, and a tap takes it and closes the chest.
TEST_F(ChestOpeningFlow, AChestOfGoldAloneShowsItsGoldWithoutDealingAndCloses) {
  const engine::Ref<ChestDialog> chest = ClaimFirstChest(json::array{Gold(40)});
  ASSERT_TRUE(chest);
  ASSERT_TRUE(RunFor([&] { return static_cast<bool>(chest->_popupController->CurrentSkuAsset()); }))
      << "the gold shows at once";
  const engine::Ref<MultiCardPresentationChest> cards = chest->CurrentPresentation();
  EXPECT_FALSE(chest->ChestOpened());
  EXPECT_EQ(cards->CurrentCardIndex(), 0);
  for (const engine::Ref<PackCard>& slot : cards->_packCards)
    EXPECT_EQ(slot->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 0.0f) << "no card is dealt";
  EXPECT_EQ(CollectTheRest(chest), std::vector<std::string>{"CurrencyItem(Clone)"});
  EXPECT_FALSE(Open<ChestDialog>()) << "the chest closed and went";
  ExpectPaid(40);
}

}  // namespace
}  // namespace Corvane::Test
