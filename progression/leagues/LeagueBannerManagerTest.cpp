/*
 * Checks the choice of banner name on its own, then the menu's banner in a small scene. The first
 * test calls the static BannerName with a table of modes. The scene test lets the manager run its
 * own coroutines over the view models, so it polls with RunUntil until the expected image appears.
 * Its steps share one scene and run in order, each starting from the state the one before left.
 */
#include "progression/leagues/LeagueBannerManager.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "progression/events/RunBasedEventsTestSupport.h"
#include "progression/leagues/LeagueViewModel.h"

namespace Corvane::Test {
namespace {

using RunBasedEvents::EventInfo;
using Scripts::BannerManagerBase;

// Training and the enchantment event replace the league's name. The other cases, a null mode among
// them, give back the key that was passed in.
TEST(LeagueBannerTest, TheModeChoosesTheBannerName) {
  auto event = [](Net::EventType type) {
    auto info = std::make_shared<EventInfo>();
    info->EventType = type;
    return info;
  };
  const RunBasedEvents::Standard standard;
  const RunBasedEvents::Training training;
  const RunBasedEvents::RunBasedEvents enchantment(event(Net::EventType::Enchantment));
  const RunBasedEvents::RunBasedEvents typeless(event(Net::EventType::None));
  const RunBasedEvents::RunBasedEvents eventless(nullptr);
  struct Case {
    const char* name;
    const RunBasedEvents::Mode* mode;
    const char* banner;
  };
  for (const Case& c : std::vector<Case>{{"standard", &standard, "league-gold"},
                                         {"training", &training, "Training"},
                                         {"an enchantment event", &enchantment, "Enchantment"},
                                         {"an event of no type", &typeless, "league-gold"},
                                         {"event mode without an event", &eventless, "league-gold"},
                                         {"no mode", nullptr, "league-gold"}}) {
    // The cases share one expectation, so the trace tells which of them failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BannerManagerBase::BannerName("league-gold", c.mode), c.banner);
  }
}

// The main menu's banner over the gateway's player (40 points: bronze) and
// the events view model's play mode, with art for bronze, silver and
// training; silver has no colour.
class LeagueBannerSceneTest : public RunBasedEventsTest {
 protected:
  void SetUp() override {
    RunBasedEventsTest::SetUp();
    Add<LeagueViewModel>();
    events = Start();
    for (const char* name : {"league-bronze", "league-silver", "Training"}) {
      sprites[name] = engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect(0, 0, 4, 4));
      sprites[name]->SetName(name);
    }
    banner = engine::GameObject::Create("Banner");
    // The object stays inactive while the component is added, so the manager does not start before
    // its image lists and maps are filled. SetActive(true) at the end of the set-up sets it going.
    banner->SetActive(false);
    manager = banner->AddComponent<LeagueBannerManager>();
    for (auto* list : {&manager->_leagueBannersImagesOnScene, &manager->_insigniaImagesOnScene,
                       &manager->_leagueColorImagesOnScene, &manager->_opponentBannersImagesOnScene})
      list->push_back(engine::GameObject::Create("Image")->AddComponent<engine::Image>());
    manager->_leagueNameToBannerMap = sprites;
    manager->_insigniaNameToInsigniaMap = sprites;
    manager->_leagueNameToProgressBarColorMap = {{"league-bronze", engine::Color{1, 0, 0, 1}},
                                                 {"Training", engine::Color{0, 1, 0, 1}}};
    banner->SetActive(true);
  }
  std::string Shown() const {
    // An inactive image and an image without a sprite both read as the empty string, so a hidden
    // banner looks the same as one not drawn yet.
    const auto& image = manager->_leagueBannersImagesOnScene[0];
    return image->gameObject().activeSelf() && image->sprite() ? image->sprite()->name() : "";
  }
  bool ColourShown() const { return manager->_leagueColorImagesOnScene[0]->gameObject().activeSelf(); }

  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events;
  Scripts::LeagueNameToBannerMap sprites;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<LeagueBannerManager> manager;
};

TEST_F(LeagueBannerSceneTest, TheBannerFollowsTheModeAndAnOverrideWins) {
  ASSERT_TRUE(RunUntil([&] { return Shown() == "league-bronze"; }));
  EXPECT_TRUE(ColourShown());
  EXPECT_EQ(manager->_insigniaImagesOnScene[0]->sprite()->name(), "league-bronze");
  EXPECT_FALSE(manager->_opponentBannersImagesOnScene[0]->sprite()) << "the opponent's images are left alone";

  // UpdateBanner is not called here, so the redraw has to come through OnModeChanged.
  auto training = events->SetTrainingMode();
  ASSERT_TRUE(Await(training));
  ASSERT_TRUE(RunUntil([&] { return Shown() == "Training"; })) << "a mode change redraws the banner";

  // Training mode would put its own name in place of an override, so standard mode is restored
  // before the overrides are tried.
  auto standard = events->SetStandardMode();
  ASSERT_TRUE(Await(standard));
  ASSERT_TRUE(RunUntil([&] { return Shown() == "league-bronze"; }));
  manager->UpdateBanner("league-silver");
  // Asks for the same banner again while the first update may still be running; the result has to
  // be the same.
  manager->UpdateBanner("league-silver");
  ASSERT_TRUE(RunUntil([&] { return Shown() == "league-silver"; }));
  EXPECT_FALSE(ColourShown()) << "a name without a colour hides the colour images";
  manager->UpdateBanner("league-unknown");
  ASSERT_TRUE(RunUntil([&] { return Shown().empty(); })) << "a name without art hides the banner";
  // The insignia has a map of its own, which lacks this name too, so its image is hidden along
  // with the banner.
  EXPECT_FALSE(manager->_insigniaImagesOnScene[0]->gameObject().activeSelf());

  // The opponent's banner is set within the call, so the check needs no RunUntil.
  manager->SetOpponentBanner("league-silver");
  EXPECT_EQ(manager->_opponentBannersImagesOnScene[0]->sprite()->name(), "league-silver");
  std::vector<engine::Ref<engine::Image>> withGap{nullptr, manager->_opponentBannersImagesOnScene[0]};
  BannerManagerBase::SetImage(&withGap, sprites["Training"]);
  EXPECT_EQ(withGap[1]->sprite()->name(), "Training") << "a missing image is passed over";
  // A null list has to be accepted; the test passes if the call returns.
  BannerManagerBase::SetImage(nullptr, sprites["Training"]);
}

}  // namespace
}  // namespace Corvane::Test
