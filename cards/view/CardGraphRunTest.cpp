// A face plays the graphs of exactly one trigger class, in their order.
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include "battle/graphs/CardBehaviourTree.h"
#include "cards/view/CardViewTestSupport.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/TaskRegistration.h"

namespace Corvane::Test {
// Tasks are created by the graph reader from their class name, so the test cannot hand them a
// list; they share this one instead. It outlives a single run and has to be cleared before the
// next.
std::vector<std::string>& FaceTrace() {
  static std::vector<std::string> trace;
  return trace;
}
// Notes its label and ends.
class FaceRecord : public platform::graph::ActionTaskOf<ClientProxy> {
 public:
  std::string Label;

 protected:
  void OnExecute() override {
    FaceTrace().push_back(Label);
    // Ending the action lets the graph finish, which the coroutine waiting for it depends on.
    EndAction(true);
  }
};
BOOST_DESCRIBE_STRUCT(FaceRecord, (), (Label))
class FaceTrigger : public CardBehaviourTree {
  BOOST_DESCRIBE_CLASS(FaceTrigger, (CardBehaviourTree), (), (), ())
};
class OtherFaceTrigger : public CardBehaviourTree {
  BOOST_DESCRIBE_CLASS(OtherFaceTrigger, (CardBehaviourTree), (), (), ())
};
// Being a FaceTrigger by inheritance, this class tells an exact type match from a mere is-a check.
class DerivedFaceTrigger : public FaceTrigger {
  BOOST_DESCRIBE_CLASS(DerivedFaceTrigger, (FaceTrigger), (), (), ())
};
}  // namespace Corvane::Test
// The registrations let classes be found by name: the task from the graph's JSON, the triggers
// from AddComponent. Both are looked up below without their namespace.
GRAPH_TASK(Corvane::Test::FaceRecord);
ENGINE_TYPE(Corvane::Test::FaceTrigger, Corvane::CardBehaviourTree);
ENGINE_TYPE(Corvane::Test::OtherFaceTrigger, Corvane::CardBehaviourTree);
ENGINE_TYPE(Corvane::Test::DerivedFaceTrigger, Corvane::Test::FaceTrigger);

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

TEST(CardGraphRunTest, OnlyGraphsOfTheExactTriggerClassRunInOrder) {
  cvt::CardViewWorld world;
  cvt::FaceTrace().clear();
  auto face = cvt::MakeFace<CardDetail>();
  auto tmpl = cvt::MakeCardTemplate(cvt::CardSpec{});
  auto card = cvt::MakeCard(*tmpl);
  // The id reappears in the assertion text checked at the end.
  card->SetLivingID(5);
  world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
  ASSERT_TRUE(face->Proxy());
  engine::GameObject& host = face->Proxy()->gameObject();
  struct Owner {
    const char* trigger;
    const char* label;
  };
  int order = 0;
  for (const Owner& o : {Owner{"FaceTrigger", "a"}, Owner{"OtherFaceTrigger", "b"},
                         Owner{"DerivedFaceTrigger", "c"}, Owner{"FaceTrigger", "d"}}) {
    auto* owner = dynamic_cast<CardBehaviourTree*>(host.AddComponent(o.trigger).get());
    ASSERT_NE(owner, nullptr) << o.trigger;
    // Run orders go from 1 to 4 in the order of the list, so "a" has to play before "d".
    owner->SetRunOrder(static_cast<float>(++order));
    owner->SetGraph(platform::graph::ReadGraph(
        std::string(R"({"graphId":"g)") + o.label +
        R"(","nodes":[{"type":"ActionNode","task":{"class":"FaceRecord","Label":")" + o.label + R"("}}]})"));
  }
  // The ids match those in the JSON above, a "g" followed by the owner's label.
  face->Proxy()->AssignGraphIds({"ga", "gb", "gc", "gd"});
  world.RunToEnd(face->StartCoroutine(face->RunBehaviourTree(&engine::type_of<cvt::FaceTrigger>())));
  EXPECT_EQ(cvt::FaceTrace(), (std::vector<std::string>{"a", "d"}))
      << "a derived trigger class does not match";

  cvt::FaceTrace().clear();
  // A null trigger must play nothing and log one assertion.
  world.RunToEnd(face->StartCoroutine(face->RunBehaviourTree(nullptr)));
  EXPECT_TRUE(cvt::FaceTrace().empty());
  const auto assertions = world.Lines(Tolvar::Log::Level::Assertion);
  ASSERT_EQ(assertions.size(), 1u);
  // rfind with position 0 tests for a prefix, so whatever follows the player number is left open.
  // The player is -1 because the card was never given one.
  EXPECT_EQ(assertions[0].rfind("Null Trigger Received for card 5 player -1", 0), 0u) << assertions[0];
}

}  // namespace
}  // namespace Corvane
