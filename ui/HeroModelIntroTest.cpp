/*
 * Runs the hero selection on a live client and records, for each hero shown, how the intro went.
 * The test waits for the main menu, enters the selection and calls show five times, alternating
 * two heroes. Each call selects a hero, watches the model swap frame by frame, follows the intro
 * to its end and returns a Shown. The five records are compared in one step, so variant order,
 * holding, cameras and counts are checked together.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainRoadTestSupport.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/App.h"
#include "common/CharacterEventID.h"
#include "common/DynamicRef.h"
#include "common/TempFolderTestSupport.h"
#include "common/Wayrider.h"
#include "common/WayriderConstants.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "tools/gateway/DeckStore.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/WayriderModelSwap.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Util::WayriderConstants;
using Corvane::Test::RoadClient;

// What one show of a hero gave: the intro's timeline, whether it was held
// on its first frame with the hero hidden until the stage camera had reached
// the hero's camera,
// whether it then played on the model's intro cameras alone, whether it
// ended, and the view's count of intros for the hero afterwards.
struct Shown {
  std::string hero;
  std::string timeline;
  // Stays false when no frame of the swap was seen, so it does not pass by default.
  bool heldUntilTheStageArrived = false;
  bool playedOnTheIntroCameras = false;
  bool ended = false;
  int32_t count = 0;
  bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown;
// a failed comparison then prints readable records.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{" << s.hero << ", " << s.timeline << ", held " << s.heldUntilTheStageArrived << ", cameras "
      << s.playedOnTheIntroCameras << ", ended " << s.ended << ", count " << s.count << "}";
}

// The names of the model's live cameras of its camera sets.
std::vector<std::string> LiveSetCameras(const WayriderRoot& root) {
  std::vector<std::string> names;
  // Looks at the group's direct children and their own active flag; a model without the group
  // gives an empty list.
  if (const engine::Transform* group = root.transform().Find("VirtualCameras"))
    for (int32_t i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i).gameObject().activeSelf())
        names.push_back(group->GetChild(i).gameObject().name());
  return names;
}

// Whether the model's face shows.
bool FaceShown(const WayriderRoot& root) {
  // activeInHierarchy takes parents into account, so hiding the whole body hides the face too. A
  // model without this node counts as not showing its face.
  const engine::Transform* face = root.transform().Find("Body/Face");
  return face && face->gameObject().activeInHierarchy();
}

// A client on the road's servers whose player owns both heroes of the
// content: the hero selection shows one, then the other, and so on; each
// show rebuilds the hub's model of the hero and plays its intro from the
// hub's model view.
TEST(HeroModelIntroTest, EachHeroShownBySelectionPlaysItsNextIntroVariantOnItsIntroCamerasToItsEnd) {
  const fs::path kept = Corvane::Test::MakeUniqueTempFolder("corvane-hero-intro");
  RoadClient::Setup setup;
  setup.identityState = kept / "identity-state.json";
  setup.wallet = {{"displayName", "Robin"}};
  RoadClient client(setup);
  // Added before the scene loads, so that the selection has a second hero to alternate with.
  client.decks->AddHero(WayriderConstants::DolmakId, true, {1});
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(client.h.RunUntil(
      [] {
        // The selection is entered once loading is over, no menu sequence runs and the battle
        // button is enabled. If that does not come within the limit of 3000, the wait gives up and
        // the test fails.
        const engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
        const engine::Ref<MainMenuDirector> d = DynamicRef<>::FindByType<MainMenuDirector>();
        const engine::Ref<MainMenuHUDRefs> refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
        return app && app->LoadingScreenFinished && d && !d->SequenceRunning() &&
               d->CurrentMenuUiState() == MenuUiState::MainMenuStandard && refs &&
               refs->BattleButtonEnabled();
      },
      3000));
  WayriderModelSwap* view = WayriderModelSwap::Instance();
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->CharacterIntroEvent) << "the hub's model view names the intro event";
  EXPECT_EQ(view->CharacterIntroEvent->name(), "EV_INTRO");
  engine::Ref<engine::CameraBrain> stage;
  for (const engine::Ref<engine::GameObject>& root :
       engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (root->name() == WayriderModelSwap::StageCameraName) stage = root->GetComponent<engine::CameraBrain>();
  ASSERT_TRUE(stage);

  const engine::Ref<MainMenuDirector> menu = DynamicRef<>::FindByType<MainMenuDirector>();
  ASSERT_TRUE(menu);
  menu->EnterWayriderSelect();
  ASSERT_TRUE(
      client.h.RunUntil([&] { return menu->CurrentMenuUiState() == MenuUiState::WayriderSelect; }, 600));
  const engine::Ref<WayriderSelectionScreen_Portrait> screen =
      engine::FindObjectOfType<WayriderSelectionScreen_Portrait>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(client.h.RunUntil([&] { return screen->RefreshesCompleted() > 0; }, 600));
  EXPECT_FALSE(view->Root()) << "no hero is shown before the selection views one";

  const auto show = [&](const std::string& hero) {
    Shown s;
    s.hero = hero;
    // Kept so that the wait below can tell the rebuilt model from the one on view; null at the
    // first show.
    const WayriderRoot* before = view->Root().get();
    screen->SelectWayrider(hero);
    // Each frame of the new model's swap: its intro started, held on its
    // first frame; the swap ends once the stage's live camera is the hero's.
    bool held = true, sawSwap = false;
    const bool swapped = client.h.RunUntil(
        [&] {
          const engine::Ref<WayriderRoot>& root = view->Root();
          if (!root || root.get() == before) return false;
          auto* receiver = dynamic_cast<CharacterEventReciever*>(root->EventReciever());
          if (!receiver || !receiver->IsPlaying()) return false;
          if (view->IsSwapping()) {
            // held starts out true, so without this flag a swap that was missed altogether would
            // pass as held.
            sawSwap = true;
            // One frame in which the intro is not paused at time zero, or in which the face shows,
            // makes held false for the rest of the swap.
            held = held && receiver->Pause() && receiver->_playingTimelineAsset &&
                   receiver->_playingTimelineAsset->time() == 0.0 && !FaceShown(*root);
            return false;
          }
          return true;
        },
        600);
    // An unfinished swap returns a record with just the hero filled in, which fails the comparison
    // and tells which show it was.
    if (!swapped) return s;
    const engine::Ref<engine::VirtualCamera> heroCamera =
        view->Root()->Camera ? view->Root()->Camera->gameObject().GetComponent<engine::VirtualCamera>()
                             : nullptr;
    // Once the swap is over the stage must be live on this model's own camera, and the face,
    // hidden until now, must show.
    s.heldUntilTheStageArrived = sawSwap && held && heroCamera &&
                                 stage->activeVirtualCamera().get() == heroCamera.get() &&
                                 FaceShown(*view->Root());
    auto* receiver = dynamic_cast<CharacterEventReciever*>(view->Root()->EventReciever());
    if (receiver && receiver->_playingTimelineAsset) {
      s.timeline = receiver->_playingTimelineAsset.component()->gameObject().name();
      const double at = receiver->_playingTimelineAsset->time();
      int frames = 0;
      // The predicate turns true on its fourth call, which gives the timeline a few frames to move
      // on from the time just read.
      client.h.RunUntil([&] { return ++frames > 3; }, 10);
      // The list has to equal IntroCam alone, so a second live camera fails as well.
      s.playedOnTheIntroCameras = !receiver->Pause() && receiver->_playingTimelineAsset &&
                                  receiver->_playingTimelineAsset->time() > at &&
                                  LiveSetCameras(*view->Root()) == std::vector<std::string>{"IntroCam"};
      s.ended = client.h.RunUntil([&] { return !receiver->IsPlaying(); }, 600);
    }
    s.count = view->IntroCount(hero);
    return s;
  };
  std::vector<Shown> shown;
  for (const char* hero :
       {WayriderConstants::RukanId, WayriderConstants::DolmakId, WayriderConstants::RukanId,
        WayriderConstants::DolmakId, WayriderConstants::RukanId})
    shown.push_back(show(hero));
  const std::string rukan = WayriderConstants::RukanId, dolmak = WayriderConstants::DolmakId;
  // Counts run separately for each hero. The third show of the first hero starts over at Intro1,
  // after Intro1 and Intro2, while its count goes on to 3.
  EXPECT_EQ(shown, (std::vector<Shown>{{rukan, "Intro1", true, true, true, 1},
                                       {dolmak, "Intro1", true, true, true, 1},
                                       {rukan, "Intro2", true, true, true, 2},
                                       {dolmak, "Intro2", true, true, true, 2},
                                       {rukan, "Intro1", true, true, true, 3}}));
  // Trouble that reaches the log alone would not change the records, so the log is searched as
  // well.
  for (const std::string& line : client.h.LogLines()) {
    EXPECT_EQ(line.find("did not start"), std::string::npos) << line;
    EXPECT_EQ(line.find("Animator Body"), std::string::npos)
        << "the model's controller knows its triggers: " << line;
  }
  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane
