// The battle's in-hand inspect on the shipped client's road: the moves
// match played by its written input, the hand's first card held a while
// before it is swiped onto the board. What the player sees is read from the
// inspector's column.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainRoadTestSupport.h"
#include "cards/view/CardInspect.h"
#include "cards/view/TooltipTextView.h"
#include "common/TempFolderTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/ui/TextGraphic.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/road/MainRoad.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;

// The texts of the tooltips the column shows, top first.
std::vector<std::string> ColumnTexts(const engine::Transform& column) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < column.childCount(); ++i) {
    const engine::GameObject& tip = column.GetChild(i).gameObject();
    const engine::Ref<TooltipTextView> view = tip.GetComponent<TooltipTextView>();
    if (tip.activeInHierarchy() && view && view->DescriptionText)
      texts.push_back(view->DescriptionText->text());
  }
  return texts;
}

// Held, the card's keyword tooltip stands in the column beside it for as
// long as the finger stays; swiped away, the column is empty again.
TEST(HandInspectRoad, AHandCardHeldShowsItsKeywordsTooltipBesideItUntilItIsSwipedAway) {
  std::ifstream in(source_tree::Path("content/battles/moves.input"));
  std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string press = "after BeginMainPhase press hand-101\n+1 move hand-101+0,12\n";
  const std::size_t at = held.find(press);
  ASSERT_NE(at, std::string::npos) << "the written input swipes the hand's first card";
  held.replace(at, press.size(), "after BeginMainPhase press hand-101\n+40 move hand-101+0,12\n");

  const fs::path kept = MakeUniqueTempFolder("corvane-hand-inspect");
  std::vector<std::string> shown;
  int framesShown = 0;
  bool goneAfter = false;
  RoadClient::Setup setup;
  setup.identityState = kept / "identity-state.json";
  setup.beforeFrame = [&] {
    const engine::Ref<CardInspect> inspect = engine::FindObjectOfType<CardInspect>(true);
    if (!inspect || !inspect->_tooltipRoot) return;
    const std::vector<std::string> texts = ColumnTexts(*inspect->_tooltipRoot);
    if (!texts.empty()) {
      shown = texts;
      ++framesShown;
      goneAfter = false;
    } else if (framesShown > 0) {
      goneAfter = true;
    }
  };
  RoadClient client(std::move(setup));
  MainRoad::Options options;
  options.makePlayer = [held] {
    return MakeInputScriptPlayer(
        std::make_shared<engine::InputScript>(engine::InputScript::Parse(held, "held")));
  };
  std::ostringstream out;
  const MainRoadReport report = client.Run(options, out);
  ASSERT_TRUE(report.ok) << out.str() << "\n" << client.battle->Failure();
  EXPECT_EQ(client.battle->Failure(), "");
  EXPECT_EQ(shown, std::vector<std::string>{"<b>Haste</b>: can attack the turn it comes into play."});
  EXPECT_GE(framesShown, 20) << "the column stays while the card is held";
  EXPECT_TRUE(goneAfter) << "the column empties once the card is swiped away";
  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane::Test
