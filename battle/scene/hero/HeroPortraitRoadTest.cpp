#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/MainRoadTestSupport.h"
#include "battle/board/Player.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/TempFolderTestSupport.h"
#include "common/Wayrider.h"
#include "common/WayriderConstants.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using Corvane::Test::RoadClient;
using Util = Corvane::Scripts::Util::WayriderConstants;

// What one side of the battle showed of its hero's portrait.
struct SidePortrait {
  bool model = false;             // the side's portrait model was made
  bool brain = false;             // its face carries the hero's brain
  bool initialised = false;       // the board initialised the brain for this side
  bool receiverForwards = false;  // the portrait's receiver hands events to that brain
  bool paired = false;            // the brain's opponent is the other side's brain, the receiver's its hero
  bool operator==(const SidePortrait&) const = default;
};
void PrintTo(const SidePortrait& s, std::ostream* os) {
  *os << "{model " << s.model << ", brain " << s.brain << ", initialised " << s.initialised << ", forwards "
      << s.receiverForwards << ", paired " << s.paired << "}";
}

// The main road's matched battle, read each frame: each side's portrait is
// the hero's portrait model with its brain, which the board initialises for
// its side, and the battle plays to its end with the brains running.
TEST(HeroPortraitRoadTest, EachSidesPortraitCarriesItsBrainInitialisedForItsSideAndTheRoadEnds) {
  const fs::path kept = Corvane::Test::MakeUniqueTempFolder("corvane-portrait-road");
  std::map<bool, SidePortrait> seen;  // by side: true for the local one
  // The duel of the road with the content's two heroes, one on each side.
  const fs::path match = kept / "heroes.jsonl";
  {
    std::ifstream in(source_tree::Path("content/battles/duel.jsonl"));
    std::stringstream text;
    text << in.rdbuf();
    std::string lines = text.str();
    for (const auto& [stand, hero] : {std::pair<std::string, std::string>{"hero-ember", Util::RukanId},
                                      std::pair<std::string, std::string>{"hero-stone", Util::DolmakId}})
      for (std::size_t at = lines.find(stand); at != std::string::npos; at = lines.find(stand, at))
        lines.replace(at, stand.size(), hero);
    std::ofstream(match) << lines;
  }
  RoadClient::Setup setup;
  setup.matchFile = match.string();
  setup.identityState = kept / "identity-state.json";
  setup.wallet = {{"displayName", "Robin"}};
  setup.beforeFrame = [&] {
    for (const engine::Ref<Player>& side : engine::FindObjectsOfType<Player>(true)) {
      SidePortrait& s = seen[side->IsLocal()];
      const engine::Ref<WayriderRoot>& root = side->ModelRoot();
      if (!root || !root->FaceAnimator) continue;
      s.model = true;
      const engine::Ref<CharacterBehaviour> brain =
          root->FaceAnimator->gameObject().GetComponent<CharacterBehaviour>();
      if (!brain) continue;
      s.brain = true;
      s.initialised = s.initialised || (brain->Initialized() && brain->IsLocal() == side->IsLocal());
      s.receiverForwards = side->PortraitCharReceiver() && side->PortraitCharReceiver()->_behaviour == brain;
      for (const engine::Ref<Player>& other : engine::FindObjectsOfType<Player>(true)) {
        if (other->IsLocal() == side->IsLocal() || !other->ModelRoot() || !other->ModelRoot()->FaceAnimator)
          continue;
        const engine::Ref<CharacterBehaviour> otherBrain =
            other->ModelRoot()->FaceAnimator->gameObject().GetComponent<CharacterBehaviour>();
        s.paired = otherBrain && brain->Opponent() == otherBrain && side->PortraitCharReceiver() &&
                   other->HeroInfo() && side->PortraitCharReceiver()->Opponent() &&
                   side->PortraitCharReceiver()->Opponent().get() == other->HeroInfo()->CharacterID.get();
      }
    }
  };
  RoadClient run(std::move(setup));
  std::ostringstream out;
  const MainRoadReport report = run.Run({}, out);
  ASSERT_TRUE(report.ok) << out.str();
  const SidePortrait shown{true, true, true, true, true};
  EXPECT_EQ(seen, (std::map<bool, SidePortrait>{{true, shown}, {false, shown}})) << out.str();
  for (const std::string& line : run.h.LogLines())
    EXPECT_EQ(line.find("without its views"), std::string::npos)
        << "both heroes are in the content: " << line;
  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane
