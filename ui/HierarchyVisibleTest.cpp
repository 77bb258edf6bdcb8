/*
 * Checks the visibility tracker's events, its lookup from objects below it and the waiting
 * routine, then a component that switches objects on and off with it. The first fixture records
 * each shown and hidden event as text, so a test compares the whole sequence and catches extra or
 * missing events as well as wrong order. The second fixture builds on the first and hangs the
 * switching component on the child, where it finds the section's tracker. Routines are stepped by
 * hand with MoveNext, where true means still waiting.
 */
#include "ui/HierarchyVisible.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/ActivateWhenVisible.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

// A section with a tracker and an object below it; the tracker's events are recorded.
class VisibilityTest : public WidgetTest {
 protected:
  // The child sits under the section, so a lookup from it climbs to the section's tracker. The
  // recorders subscribe here, ahead of the handlers a test adds.
  VisibilityTest() {
    section = engine::GameObject::Create("Section");
    tracker = section->AddComponent<HierarchyVisible>();
    child = engine::GameObject::Create("Child");
    child->transform().SetParent(&section->transform(), false);
    tracker->OnShown.Add([this](HierarchyVisible*) { events.push_back("shown"); });
    tracker->OnHidden.Add([this](HierarchyVisible*) { events.push_back("hidden"); });
  }
  engine::Ref<engine::GameObject> section, child;
  engine::Ref<HierarchyVisible> tracker;
  std::vector<std::string> events;
};

TEST_F(VisibilityTest, OnlyAChangeRaisesAndAShownHandlerThatHidesIsFollowedByHidden) {
  tracker->SetIsVisible(true);
  // This repeats the current value, as does the second false below, so four calls make two events.
  tracker->SetIsVisible(true);
  tracker->SetIsVisible(false);
  tracker->SetIsVisible(false);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"}));

  events.clear();
  // The nested call changes the value at once but just queues its event; the outer
  // SetIsVisible(true) announces it before returning, so the tracker is already hidden on the next
  // line.
  tracker->OnShown.Add([](HierarchyVisible* t) { t->SetIsVisible(false); });
  tracker->SetIsVisible(true);
  EXPECT_FALSE(tracker->IsVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"})) << "hidden once, after shown";
}

TEST_F(VisibilityTest, ChangesMadeByHandlersAreAnnouncedAfterTheRoundInOrder) {
  // The first shown subscriber hides the section at once; a later one
  // records what it was told. It must end hidden, as the tracker does.
  bool laterThinksShown = false;
  std::vector<std::string> order;
  events.clear();
  // The nested call returns before anyone hears of the hiding, which is why "first shown done"
  // comes ahead of "later hidden". Announcing it on the spot would tell the later subscriber
  // hidden first and shown last, leaving it wrong.
  tracker->OnShown.Add([&order](HierarchyVisible* t) {
    order.push_back("first shown");
    t->SetIsVisible(false);
    order.push_back("first shown done");
  });
  tracker->OnShown.Add([&](HierarchyVisible*) {
    order.push_back("later shown");
    laterThinksShown = true;
  });
  tracker->OnHidden.Add([&](HierarchyVisible*) {
    order.push_back("later hidden");
    laterThinksShown = false;
  });
  tracker->SetIsVisible(true);
  EXPECT_FALSE(tracker->IsVisible());
  EXPECT_FALSE(laterThinksShown) << "every subscriber ends where the tracker is";
  EXPECT_EQ(order,
            (std::vector<std::string>{"first shown", "first shown done", "later shown", "later hidden"}));
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"}));

  // A handler that throws stops neither the round nor the changes after it.
  engine::Ref<engine::GameObject> other = engine::GameObject::Create("Other");
  engine::Ref<HierarchyVisible> t2 = other->AddComponent<HierarchyVisible>();
  std::vector<std::string> told;
  // The hide is queued before the throw. SetIsVisible keeps the exception, announces hidden, and
  // rethrows once its queue is empty, so the caller sees both the event and the error.
  t2->OnShown.Add([](HierarchyVisible* t) {
    t->SetIsVisible(false);
    throw std::runtime_error("shown handler failed");
  });
  t2->OnHidden.Add([&told](HierarchyVisible*) { told.push_back("hidden"); });
  EXPECT_THROW(t2->SetIsVisible(true), std::runtime_error);
  EXPECT_EQ(told, (std::vector<std::string>{"hidden"}));
  // The tracker ended hidden and its raising mark was cleared before the rethrow, so true is a
  // change again and runs a full round.
  EXPECT_THROW(t2->SetIsVisible(true), std::runtime_error) << "a fresh round after the failed one";
  EXPECT_EQ(told, (std::vector<std::string>{"hidden", "hidden"}));
}

TEST_F(VisibilityTest, EnablingShowsAndDisablingHidesOnlyWithTheFlag) {
  section->SetActive(false);
  section->SetActive(true);
  EXPECT_TRUE(events.empty()) << "without the flag";
  // The flag is set while the section is active and the tracker still hidden. The first
  // SetActive(false) therefore writes a value already held and raises nothing; the next two
  // switches give the one shown and one hidden event.
  tracker->_setOnActiveInHeirarchy = true;
  section->SetActive(false);
  section->SetActive(true);
  EXPECT_TRUE(tracker->IsVisible());
  section->SetActive(false);
  EXPECT_FALSE(tracker->IsVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"})) << "hidden once, after shown";
}

TEST_F(VisibilityTest, ObjectsAskTheirNearestTrackerAndWaitForIt) {
  engine::Ref<engine::GameObject> lone = engine::GameObject::Create("Lone");
  EXPECT_FALSE(HierarchyVisible::AmIVisible(*lone)) << "no tracker";
  EXPECT_FALSE(HierarchyVisible::AmIVisible(*child));
  tracker->SetIsVisible(true);
  EXPECT_TRUE(HierarchyVisible::AmIVisible(*child));
  EXPECT_TRUE(HierarchyVisible::AmIVisible(child->transform()));

  // A nearer tracker decides for the objects below it.
  engine::Ref<HierarchyVisible> inner = child->AddComponent<HierarchyVisible>();
  // The new tracker starts hidden, so the answer turns false although the section's own tracker is
  // still visible.
  EXPECT_FALSE(HierarchyVisible::AmIVisible(*child));

  engine::Routine noTracker = HierarchyVisible::WaitForVisible(lone);
  EXPECT_FALSE(noTracker.MoveNext()) << "ends at once without a tracker";

  engine::Routine wait = HierarchyVisible::WaitForVisible(child);
  // The first step runs up to the wait for the next frame, so true means the routine has
  // suspended.
  EXPECT_TRUE(wait.MoveNext());
  Frame();
  EXPECT_TRUE(wait.MoveNext()) << "still hidden";
  // Becoming visible does not resume the routine; it sees the change when it is next stepped.
  inner->SetIsVisible(true);
  Frame();
  EXPECT_FALSE(wait.MoveNext());

  // Hidden again first, since a wait on a visible tracker would end at its first step and never
  // reach the destroyed object.
  inner->SetIsVisible(false);
  engine::Routine gone = HierarchyVisible::WaitForVisible(child);
  EXPECT_TRUE(gone.MoveNext());
  // The inner tracker lives on the child and goes with it, so the loop has to test its references
  // before asking for visibility.
  engine::Object::DestroyImmediate(child);
  Frame();
  EXPECT_FALSE(gone.MoveNext()) << "ends once the object is gone";
}

// An ActivateWhenVisible below the section with four object lists.
class ActivateTest : public VisibilityTest {
 protected:
  engine::Ref<engine::GameObject> Obj(const char* name) { return engine::GameObject::Create(name); }
  // The onVisible and offVisible objects swap with each change. The object in both visible lists
  // shows which list is applied last. Tests run a frame after this call, so the start state comes
  // from the filled lists.
  engine::Ref<ActivateWhenVisible> Add(bool startAsVisible) {
    engine::Ref<ActivateWhenVisible> a = child->AddComponent<ActivateWhenVisible>();
    a->_startAsVisible = startAsVisible;
    a->_activateOnVisible = {onVisible, both};
    a->_deactivateOnVisible = {offVisible, both};
    a->_activateOnHidden = {offVisible};
    a->_deactivateOnHidden = {onVisible};
    return a;
  }
  engine::Ref<engine::GameObject> onVisible = Obj("OnVisible"), offVisible = Obj("OffVisible"),
                                  both = Obj("Both");
};

TEST_F(ActivateTest, ItStartsFromItsOwnSettingAndFollowsTheTracker) {
  // Shown before the component exists, so the tracker's state and the start setting disagree and
  // the check can tell which one was used.
  tracker->SetIsVisible(true);
  engine::Ref<ActivateWhenVisible> a = Add(false);
  Frame();
  EXPECT_FALSE(onVisible->activeSelf()) << "the start setting, not the tracker's state";
  EXPECT_TRUE(offVisible->activeSelf());

  // Hidden first because writing true to a tracker that is already visible raises no event for the
  // component to follow.
  tracker->SetIsVisible(false);
  tracker->SetIsVisible(true);
  EXPECT_TRUE(onVisible->activeSelf());
  EXPECT_FALSE(offVisible->activeSelf());
  // It is in both visible lists, so it ends on only if deactivation runs before activation.
  EXPECT_TRUE(both->activeSelf()) << "switched off, then on";

  tracker->SetIsVisible(false);
  EXPECT_FALSE(onVisible->activeSelf());
  EXPECT_TRUE(offVisible->activeSelf());

  // Destroyed while the tracker is hidden, so the next show would switch onVisible on if the
  // component were still subscribed.
  engine::Object::DestroyImmediate(a);
  tracker->SetIsVisible(true);
  EXPECT_FALSE(onVisible->activeSelf()) << "a destroyed one no longer follows";
}

TEST_F(ActivateTest, WithoutASourceItWarnsAndKeepsItsStartState) {
  // This object has no parent and no tracker of its own, so the search for a source finds nothing.
  engine::Ref<ActivateWhenVisible> a =
      engine::GameObject::Create("Elsewhere")->AddComponent<ActivateWhenVisible>();
  a->_activateOnVisible = {onVisible};
  onVisible->SetActive(false);
  Frame();
  EXPECT_TRUE(onVisible->activeSelf());
  EXPECT_EQ(Lines(engine::LogType::Warning),
            (std::vector<std::string>{"Unable to find our visibility source"}));
  tracker->SetIsVisible(false);
  EXPECT_TRUE(onVisible->activeSelf());
}

}  // namespace
}  // namespace Corvane::Test
