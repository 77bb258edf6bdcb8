/*
 * Tests how an event channel calls its listeners: the order, changes to the list during a raise,
 * exceptions, typed payloads and registration counts. The fixture owns one event, and AddListener
 * hooks listeners to it by enabling them. Responses append to calls, so comparing that vector
 * checks both who was called and in which order.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/WaitTestSupport.h"
#include "common/GameEvent.h"
#include "common/GameEventListener.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"

namespace Corvane {

namespace {

enum class Mood { Calm, Angry };

class GameEventTest : public ::testing::Test {
 protected:
  engine::Ref<GameEventListener> AddListener(const std::string& name) {
    auto go = engine::GameObject::Create(name);
    // Inactive while it is built, so that Event is set before the component is enabled and
    // registers; enabled earlier, it would have no channel to join.
    go->SetActive(false);
    auto l = go->AddComponent<GameEventListener>();
    l->Event = event;
    go->SetActive(true);  // enabling registers
    return l;
  }

  Corvane::Test::FrameStepper stepper;
  engine::Ref<GameEvent> event = engine::DataAsset::CreateInstance<GameEvent>();
  std::vector<std::string> calls;
};

// With the order C, B, A, the removal falls in the middle of the walk: C has been called and A is
// still to come.
TEST_F(GameEventTest, RaiseWhileAListenerUnregistersItselfReachesEveryOtherListenerOnce) {
  auto a = AddListener("A");
  auto b = AddListener("B");
  auto c = AddListener("C");
  a->Response.Add(a.get(), [&] { calls.push_back("A"); });
  b->Response.Add(b.get(), [&, b] {
    calls.push_back("B");
    b->SetEnabled(false);  // unregisters from inside its own response
  });
  c->Response.Add(c.get(), [&] { calls.push_back("C"); });

  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"})) << "last registered first";
  calls.clear();
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

// A's entry is the proof here: C runs before B throws, but A is reached only if the raise carries
// on and rethrows afterwards.
TEST_F(GameEventTest, AThrowingListenerDoesNotKeepTheEventFromTheOthers) {
  auto a = AddListener("A");
  auto b = AddListener("B");
  auto c = AddListener("C");
  a->Response.Add(a.get(), [&] { calls.push_back("A"); });
  b->Response.Add(b.get(), []() -> void { throw std::runtime_error("B broke"); });
  c->Response.Add(c.get(), [&] { calls.push_back("C"); });
  EXPECT_THROW(event->Raise(), std::runtime_error) << "the raiser still learns of it";
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

// C runs first and takes A off the list before A's turn, so a raise that walked a plain copy of
// the list would still call A.
TEST_F(GameEventTest, AListenerUnregisteredByAnotherDuringARaiseIsNotCalled) {
  auto a = AddListener("A");
  auto b = AddListener("B");
  auto c = AddListener("C");
  a->Response.Add(a.get(), [&] { calls.push_back("A"); });
  b->Response.Add(b.get(), [&] { calls.push_back("B"); });
  c->Response.Add(c.get(), [&, a] {
    calls.push_back("C");
    a->gameObject().SetActive(false);
  });
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"})) << "nobody twice, the removed one not at all";
}

TEST_F(GameEventTest, EachPayloadReachesItsOwnSlot) {
  auto l = AddListener("L");
  auto target = engine::GameObject::Create("Target");
  l->ObjResponse.Add(l.get(), [&](const engine::Ref<engine::GameObject>& o) { calls.push_back("obj " + o->name()); });
  l->ObjFloatResponse.Add(l.get(), [&](const engine::Ref<engine::GameObject>& o, float f) {
    // The cast makes 2.0f read "2" rather than "2.000000".
    calls.push_back("objf " + o->name() + " " + std::to_string(static_cast<int>(f)));
  });
  l->EnumResponse.Add(l.get(), [&](GameEvent::EnumValue e) {
    // Is checks the enum's type before As reads it, so a value of another type would show up as
    // "enum ?".
    calls.push_back(e.Is<Mood>() && e.As<Mood>() == Mood::Angry ? "enum Angry" : "enum ?");
  });
  l->StringResponse.Add(l.get(), [&](const std::string& s) { calls.push_back("str " + s); });
  l->WayriderTimelineResponse.Add(
      l.get(), [&](const engine::Ref<CharacterEventID>& id, bool friendly,
                   const GameEvent::FinishedCallback& done) {
        calls.push_back(std::string("timeline") + (friendly ? " friendly" : ""));
        done(id);
      });

  event->Raise(target);
  event->Raise(target, 2.0f);
  event->Raise(Mood::Angry);
  // A literal has to arrive in the string slot, not in one of the other overloads.
  event->Raise("hi");
  int finished = 0;
  // The id is an empty reference; the test only counts that the callback handed to the listener
  // comes back to the raiser.
  event->Raise(engine::Ref<CharacterEventID>(), true, [&](const engine::Ref<CharacterEventID>&) { ++finished; });
  // The plain Response slot has nothing bound, so these six raises leave five entries.
  event->Raise();  // no slot bound: nothing happens
  EXPECT_EQ(calls, (std::vector<std::string>{"obj Target", "objf Target 2", "enum Angry", "str hi",
                                             "timeline friendly"}));
  EXPECT_EQ(finished, 1) << "the listener can run the finished callback";
}

// Enabling registers once and the explicit call again, giving two calls per raise; one unregister
// leaves one, and disabling the component removes the last.
TEST_F(GameEventTest, RegisteringTwiceCallsTwiceAndUnregisterRemovesOne) {
  auto l = AddListener("L");
  l->Response.Add(l.get(), [&] { calls.push_back("L"); });
  event->RegisterListener(l.get());
  event->Raise();
  EXPECT_EQ(calls.size(), 2u);
  event->UnregisterListener(l.get());
  calls.clear();
  event->Raise();
  EXPECT_EQ(calls.size(), 1u);
  l->SetEnabled(false);
  EXPECT_TRUE(event->listeners().empty());
}

TEST_F(GameEventTest, ADestroyedListenerLeavesTheChannel) {
  auto a = AddListener("A");
  auto b = AddListener("B");
  b->Response.Add(b.get(), [&] { calls.push_back("B"); });
  // Destruction takes effect at once, so the list can be checked without stepping a frame.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(&a->gameObject()));
  ASSERT_EQ(event->listeners().size(), 1u);
  // Raising again shows that the remaining listener still works after its neighbour has gone.
  event->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace Corvane
