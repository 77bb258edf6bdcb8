/*
 * Checks the tutorial's gates on menu controls and the shipped menu script. The gate tests build a
 * screen with locks, move the tutorial through script steps or set its state directly, and read
 * the buttons back. The last test exports the script text and compares the result with the JSON in
 * the source tree; with an environment variable set it rewrites that JSON instead.
 */
#include "tutorial/FeatureControl.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/source-tree/SourceTree.h"
#include "tutorial/NueTestSupport.h"

namespace Corvane::Test {
namespace {

using Ctx = SharedConstants::MenuContext;
using MS = SharedConstants::MenuState;

class FeatureGateTest : public NueTest {
 protected:
  engine::Ref<engine::Button> NewButton(const std::string& name, bool interactable = true) {
    engine::Ref<engine::Button> b = engine::GameObject::Create(name)->AddComponent<engine::Button>();
    b->SetInteractable(interactable);
    return b;
  }
  engine::Ref<FeatureControl> Gate(std::vector<FeatureControlButtonLock> locks,
                                   std::vector<FeatureControlPointerLocation> locations = {}) {
    engine::Ref<engine::GameObject> screen = engine::GameObject::Create("Screen");
    engine::Ref<FeatureControl> gate = screen->AddComponent<FeatureControl>();
    // Locks and locations are filled in before the frame runs, because Start reads both to record
    // the controls' own states and to publish the locations.
    gate->ButtonLocks = std::move(locks);
    gate->PointerLocations = std::move(locations);
    Frame();
    return gate;
  }
};

TEST_F(FeatureGateTest, LockedControlsOpenInTheOrderTheScriptGives) {
  auto play = NewButton("Play");
  auto store = NewButton("Store");
  auto closed = NewButton("Closed", false);
  auto free = NewButton("Free");
  auto gate = Gate({{MS::Play, play}, {MS::Store, store}, {MS::Play, closed}, {MS::None, free}},
                   {{Note::PointerLocation::PlayButton, Note::StyleType::PointerDown, {}}});
  EXPECT_EQ(nue->GetPointerLocationStyle(Note::PointerLocation::PlayButton), Note::StyleType::PointerDown);
  tutorial.SetTags({"NUE1"});
  // The first step enables Play alone and the second Play and Store, so Store must stay shut until
  // the first Advance. The script also waits for the Main context, set below.
  Serve(
      "between NUE1 Done\nawait context Main\nenable ui Play\nbrakkel - a\nenable ui Play,Store\n"
      "text - b\n");
  Refresh();
  nue->SetContext(Ctx::Main);
  nue->SetViewAvailable(true);
  Frame();
  EXPECT_TRUE(play->interactable());
  EXPECT_FALSE(store->interactable());
  EXPECT_FALSE(closed->interactable()) << "a control designed unusable stays so";
  EXPECT_TRUE(free->interactable()) << "a lock without bits never blocks";
  nue->Advance();
  EXPECT_TRUE(store->interactable());
  nue->Advance();  // past the last step: the script completes and every lock lifts
  EXPECT_TRUE(store->interactable());
  EXPECT_FALSE(closed->interactable());
}

TEST_F(FeatureGateTest, FeatureCodeChangesALockedControlThroughTheLock) {
  auto pack = NewButton("Pack");
  auto gate = Gate({{MS::PackOpen, pack}});
  nue->SetEnableState(MS::PackOpen);
  EXPECT_TRUE(pack->interactable());
  gate->SetInteractable(pack, false);
  EXPECT_FALSE(pack->interactable());
  // All bits are on now, so only the recorded request can keep the button off.
  nue->SetEnableState(MS::All);
  EXPECT_FALSE(pack->interactable()) << "the request is kept across enable-state changes";
  gate->SetInteractable(pack, true);
  nue->SetEnableState(MS::Store);
  // Repeats a request already recorded as true while the Store state holds the button off. The
  // control disagrees with the record, so SetInteractable does not return early, and applying the
  // lock must still leave it unusable.
  gate->SetInteractable(pack, true);
  EXPECT_FALSE(pack->interactable()) << "a request cannot open a control the lock holds off";
  nue->SetEnableState(MS::PackOpen);
  EXPECT_TRUE(pack->interactable());
  // This button has no entry in the gate's locks, so the request reaches it unchanged.
  auto unlocked = NewButton("Other");
  gate->SetInteractable(unlocked, false);
  EXPECT_FALSE(unlocked->interactable());
}

TEST_F(FeatureGateTest, ItemsFollowTheEnabledIds) {
  auto item = engine::GameObject::Create("Quest")->AddComponent<FeatureItemControl>();
  item->_button = NewButton("QuestButton");
  std::vector<std::string> registered;
  // Listens before SetGuid, which registers the id during the call.
  nue->OnRegisterItem.Add(this, [&](const std::string& id) { registered.push_back(id); });
  item->SetGuid("q1");
  EXPECT_TRUE(item->Interactable()) << "no list: every item";
  EXPECT_EQ(registered, std::vector<std::string>{"q1"});
  // The list holds q2 only, so the item q1 closes.
  nue->SetEnabledGuids(std::vector<std::string>{"q2"});
  EXPECT_FALSE(item->Interactable());
  EXPECT_FALSE(item->_button->interactable());
  nue->SetEnabledGuids(std::vector<std::string>{"q1", "q2"});
  EXPECT_TRUE(item->_button->interactable());
  nue->SetEnabledGuids(std::vector<std::string>{});
  EXPECT_FALSE(item->Interactable()) << "an empty list: no item";
}

TEST(ShippedTutorialTest, TheGatewaysScriptsAreTheExportOfTheScriptText) {
  std::ifstream script(source_tree::Path("content/tutorial/menu-tutorial.nue"));
  std::stringstream text;
  text << script.rdbuf();
  boost::json::array built = GatewayScripts(text.str()).as_array();
  std::ifstream served(source_tree::Path("content/tutorial/menu-tutorial.json"));
  std::stringstream json;
  json << served.rdbuf();
  // Writing comes before the shipped JSON is parsed, so a damaged or empty file can still be
  // regenerated. This run compares nothing.
  if (std::getenv("CORVANE_WRITE_TUTORIAL")) {
    for (std::size_t i = 0; i < built.size(); ++i)
      built[i].as_object()["nueId"] = "menu-tutorial-" + std::to_string(i + 1);
    std::ofstream(source_tree::Path("content/tutorial/menu-tutorial.json"))
        << boost::json::serialize(built) << "\n";
    return;
  }
  boost::json::array shipped = boost::json::parse(json.str()).as_array();
  // Fatal on a mismatch, because the loop indexes both arrays with the same i.
  ASSERT_EQ(shipped.size(), built.size());
  for (std::size_t i = 0; i < built.size(); ++i) {
    // The shipped id is copied over, so a difference in ids alone does not fail the comparison.
    built[i].as_object()["nueId"] = shipped[i].as_object()["nueId"];
    EXPECT_EQ(shipped[i], built[i]) << "regenerate with CORVANE_WRITE_TUTORIAL=1";
  }
}

}  // namespace
}  // namespace Corvane::Test
