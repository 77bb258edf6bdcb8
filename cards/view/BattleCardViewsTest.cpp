// The card views of a scripted match played against the local battle
// server: at the start of every turn, each card in a hand or on the board
// shows what its card data and live stats say.
#include "cards/view/BattleCardViews.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "app/LocalizationTestSupport.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/state/ClientCard.h"
#include "cards/view/CreatureCard.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;
using Location = SharedConstants::CardLocation;
using Type = SharedConstants::CardType;

const char* FaceClass(Type type) {
  switch (type) {
    case Type::Creature:
      return "CreatureCard";
    case Type::Artifact:
      return "ArtifactCard";
    case Type::Trick:
      return "TrickCard";
    case Type::Skill:
      return "SkillCard";
    case Type::Sorcery:
      return "SorceryCard";
    case Type::Land:
      return "LandCard";
  }
  return "?";
}

class BattleCardViewsTest : public ScriptedMatchTest {
 protected:
  // Every card in a hand or on the board against its views; counts the
  // cards and the faces looked at.
  void CheckCards(ClientStateBehaviour& hub, CardViews& views, int32_t turn, int& looked, int& faces) {
    for (const auto& [id, object] : hub.NetState().NetObjects()) {
      auto card = std::dynamic_pointer_cast<ClientCard>(object);
      if (!card || (card->Location() != Location::Hand && card->Location() != Location::Board)) continue;
      SCOPED_TRACE("turn " + std::to_string(turn) + ", card " + std::to_string(id) + " " +
                   card->Definition() + " in " + boost::describe::enum_to_string(card->Location(), "?"));
      ++looked;
      const std::optional<CardViewKind> shown = card->CardBehaviour();
      ASSERT_TRUE(shown) << "every card in a hand or on the board has a view from its creation on";
      ASSERT_TRUE(views.View(id)) << "the card's view lives";
      EXPECT_EQ(views.IsCardViewFlipped(id, *shown), card->ShowCardBack(hub))
          << "the opponent's hand shows backs, everything else faces";
      if (*shown != CardViewKind::Detail) continue;
      engine::Ref<CardDetail> face = views.DetailView(id);
      ASSERT_TRUE(face);
      ++faces;
      EXPECT_STREQ(face->ClassName(), FaceClass(card->CardType()));
      EXPECT_EQ(face->ClientCard().get(), card.get());
      if (auto name = names_.find(card->Definition()); name != names_.end()) {
        EXPECT_EQ(face->TolvarID(), face->Proxy()->TolvarID);
        EXPECT_EQ(face->_nameTextMesh->text(), name->second);
      }
      if (!face->ManaHidden()) {
        EXPECT_EQ(face->_manaCostTextMesh->text(), std::to_string(card->ManaCost()));
      }
      if (auto* creature = dynamic_cast<CreatureCard*>(face.get())) {
        EXPECT_EQ(creature->PowerTextMesh->text(), std::to_string(card->Power()));
        EXPECT_EQ(creature->HealthTextMesh->text(), std::to_string(card->Health()));
      }
    }
  }

  // The content cards' names, by design id and by file name.
  std::map<std::string, std::string> names_;
};

TEST_F(BattleCardViewsTest, EveryCardInPlayShowsItsDataAtEachTurnsStart) {
  struct Match {
    const char* file;
    bool showsFaces;  // some card is face up in play at a turn's start
  };
  // The duel reveals its cards only as they are played.
  for (const Match& m :
       {Match{"content/battles/duel.jsonl", false}, Match{"content/battles/objects.jsonl", true}}) {
    const char* match = m.file;
    SCOPED_TRACE(match);
    auto cards =
        ContentCardPools::LoadFolders({SourcePath("content/cards"), SourcePath("content/cardfaces")});
    ASSERT_FALSE(cards.empty());
    Corvane::Test::ScopedTextSource texts{};
    names_.clear();
    for (const ContentTemplate& c : cards) {
      const std::string id(c.Blackboard.at("ID").as_string());
      const std::string name(c.Blackboard.at("Name").as_string());
      texts.texts[id + "_Name"] = name;
      names_[id] = names_[c.TolvarID] = name;
    }
    BattleCardViews views(std::move(cards));
    Start(SourcePath(match));
    auto client = NewClient();
    views.ShowOn(*client);
    client->Enter();
    int32_t turn = -1;
    int turns = 0, looked = 0, faces = 0;
    const bool over = client->RunUntil([&] {
      const int32_t now = client->Summary().GlobalTurnCount;
      if (now != turn) {
        turn = now;
        ++turns;
        CheckCards(client->Hub(), views.Views(), turn, looked, faces);
      }
      return client->GameEnded();
    });
    ASSERT_TRUE(over) << "last handled " << client->Hub().LastMessageReceived();
    EXPECT_GT(turns, 1);
    EXPECT_GT(looked, 0) << "some card was in play at a turn's start";
    if (m.showsFaces) {
      EXPECT_GT(faces, 0) << "some card showed its face";
    }
    client.reset();
    TearDown();
  }
}

}  // namespace
}  // namespace Corvane
