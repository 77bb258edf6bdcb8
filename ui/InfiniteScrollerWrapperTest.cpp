/*
 * Drives an InfiniteScrollerWrapper over a scroll rectangle and list built in code, and checks
 * item counts, refills and the bumper's states. Build makes the object tree and hands Init
 * callbacks that read emptyIndex and allowBumper and write filled and worked, so a test steers the
 * wrapper and sees its answers through those members. Build has to run first and SetListItemCount
 * next, since the tests look at the bumper and the items only after a count is set. Pull then
 * plays the part of a dragging finger.
 */
#include "ui/InfiniteScrollerWrapper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/InfiniteScrollerBumper.h"

namespace Corvane::UI::Test {
// Logs which setup hook ran and in what order. The overrides do not call the base versions, so a
// test sees state changes without the base hooks' effects.
class RecordingBumper : public InfiniteScrollerBumper {
 public:
  std::vector<std::string> calls;

 protected:
  void SetupHidden() override { calls.push_back("hidden"); }
  void SetupShown() override { calls.push_back("shown"); }
  void SetupDoWork() override { calls.push_back("work"); }

  BOOST_DESCRIBE_CLASS(RecordingBumper, (InfiniteScrollerBumper), (), (), ())
};
}  // namespace Corvane::UI::Test

ENGINE_TYPE(Corvane::UI::Test::RecordingBumper, Corvane::UI::InfiniteScrollerBumper);

namespace Corvane::UI {
namespace {

using State = InfiniteScrollerBumper::BumperState;
using Test::RecordingBumper;

engine::Ref<engine::RectTransform> Rect(const std::string& name, engine::Vector2 size,
                                        engine::RectTransform* parent = nullptr) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  if (parent) g->transform().SetParent(&parent->transform(), false);
  engine::Ref<engine::RectTransform> r = g->AddComponent<engine::RectTransform>();
  r->SetSizeDelta(size);
  return r;
}

// A list 100 units tall of rows 30 units tall, with a row template and a
// bumper template 50 units tall; built asleep so the wrapper wakes with its
// fields set.
class ScrollerTest : public ::testing::Test {
 protected:
  void Build(InfiniteScrollerWrapper::BumperTypes type) {
    engine::Ref<engine::RectTransform> view = Rect("List", {200, 100});
    view->gameObject().SetActive(false);
    scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->movementType =
        engine::ScrollRect::MovementType::Unrestricted;  // the test moves the content alone
    scroll->content = Rect("Content", {200, 0}, view.get());
    // Anchors and pivot at the top edge make an anchored y of 0 mean that the content's top meets
    // the view's top; a larger y moves the content up.
    scroll->content->SetAnchorMin({0, 1});
    scroll->content->SetAnchorMax({1, 1});
    scroll->content->SetPivot({0, 1});
    view->gameObject().AddComponent<engine::ListView>();
    wrapper = view->gameObject().AddComponent<InfiniteScrollerWrapper>();
    wrapper->BumperType = type;
    engine::Ref<engine::RectTransform> row = Rect("Row", {200, 30});
    engine::Ref<engine::RectTransform> bumper = Rect("Bumper", {200, 50});
    // Equal to the template's height. The upper bumper test relies on it: pulls of 30 and 40 stay
    // below 50, and 60 goes past it.
    bumper->gameObject().AddComponent<RecordingBumper>()->_bumperHeight = 50;
    wrapper->ListElementData.push_back({engine::Ref<engine::GameObject>(&row->gameObject()), 0, 0, 0, false});
    wrapper->ListElementData.push_back(
        {engine::Ref<engine::GameObject>(&bumper->gameObject()), 0, 0, 0, true});
    wrapper->_useOverrideInitParam = true;
    // These distances are far larger than the longest list here, ten rows and a bumper at 10 * 30
    // + 50 = 350 units, so tests can look up items well below the 100-unit view.
    wrapper->_initParam.DistanceForNew0 = wrapper->_initParam.DistanceForNew1 = 1000;
    wrapper->_initParam.ItemDefaultWithPaddingSize = 30;
    view->gameObject().SetActive(true);
    // The callbacks read the fixture's members when called, so a test may change emptyIndex or
    // allowBumper after Build. The default emptyIndex of -1 matches no item.
    wrapper->Init([this](int32_t i) { return i == emptyIndex ? std::string() : std::string("Row"); },
                  [this](int32_t i, engine::GameObject&) { filled.push_back(i); }, [this] { ++worked; },
                  [this] { return allowBumper; });
  }
  engine::Ref<RecordingBumper> Bumper() const {
    // The cast gives null both when there is no bumper and when it is of another type, so
    // ASSERT_TRUE(Bumper()) covers the two.
    return engine::Ref<RecordingBumper>(dynamic_cast<RecordingBumper*>(wrapper->BumperInstance().get()));
  }
  // p is the content's absolute offset, not a step. It is written before OnDragging so that the
  // handler sees the new position.
  void Pull(float p) {
    scroll->content->SetAnchoredPosition({0, p});
    wrapper->OnDragging();
  }

  Corvane::Test::Stage stage;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<InfiniteScrollerWrapper> wrapper;
  std::vector<int32_t> filled;
  int32_t emptyIndex = -1;
  int worked = 0;
  bool allowBumper = true;
};

TEST_F(ScrollerTest, TheBumperIsAlwaysTheLastItem) {
  Build(InfiniteScrollerWrapper::BumperTypes::Lower);
  // Ten data items take indices 0 to 9, so 10 is the bumper's own index. The empty name given for
  // it must not matter: the item there still comes from the bumper template.
  emptyIndex = 10;
  wrapper->SetListItemCount(10);
  EXPECT_EQ(wrapper->ListView()->ItemTotalCount(), 11);
  ASSERT_TRUE(Bumper());
  EXPECT_EQ(Bumper()->State(), State::Hidden);
  EXPECT_EQ(wrapper->ListView()->GetShownItemByIndex(10)->TemplateName, "Bumper");
  EXPECT_EQ(filled.size(), 10u) << "only data items are filled";
}

TEST_F(ScrollerTest, WithoutBumperAnEmptyTemplateNameGivesNoItem) {
  Build(InfiniteScrollerWrapper::BumperTypes::None);
  emptyIndex = 2;
  // Item 2 has no template name, yet it still counts towards the total of 4, and the list goes on
  // to item 3 after the gap.
  wrapper->SetListItemCount(4);
  EXPECT_EQ(wrapper->ListView()->ItemTotalCount(), 4);
  EXPECT_FALSE(wrapper->ListView()->GetShownItemByIndex(2));
  EXPECT_TRUE(wrapper->ListView()->GetShownItemByIndex(3));
  EXPECT_EQ(filled, (std::vector<int32_t>{0, 1, 3}));
}

TEST_F(ScrollerTest, ACountChangeRefreshesShownItemsOnlyWhenAsked) {
  Build(InfiniteScrollerWrapper::BumperTypes::None);
  wrapper->SetListItemCount(3);
  struct Case {
    int32_t count;
    bool reset, manual, filter;
    size_t refills;  // fills of the items kept on screen (index 0)
  };
  // Resetting the scroll position makes the list ask for every item again anyway.
  for (const Case& c : {Case{4, false, true, false, 0}, Case{4, false, true, false, 1},
                        Case{5, false, false, false, 1}, Case{6, false, true, true, 1}}) {
    SCOPED_TRACE(c.count);
    filled.clear();
    wrapper->SetListItemCount(c.count, c.reset, c.manual, c.filter);
    // Only fills of index 0 are counted, because rows newly added at the end are filled whatever
    // the flags say.
    size_t zeroes = 0;
    for (int32_t i : filled) zeroes += i == 0 ? 1 : 0;
    EXPECT_EQ(zeroes, c.refills);
  }
}

TEST_F(ScrollerTest, UpperBumperOpensPastItsHeightAndWorksOnceTheScrollRests) {
  Build(InfiniteScrollerWrapper::BumperTypes::Upper);
  wrapper->SetListItemCount(2);  // 2 rows and a hidden bumper: content 60, view 100, V - H = 40
  ASSERT_TRUE(Bumper());
  struct Case {
    float pull;  // past the top end
    State expected;
  };
  for (const Case& c :
       {Case{30, State::Hidden}, Case{60, State::Shown}, Case{40, State::Hidden}, Case{60, State::Shown}}) {
    SCOPED_TRACE(c.pull);
    // The top end rests at y = 40, so a pull of 30 puts the content at y = 10, 60 at -20 and 40 at
    // 0. The third case shows that a shown bumper closes again when the pull falls below its
    // height.
    Pull(40 - c.pull);
    EXPECT_EQ(Bumper()->State(), c.expected);
  }
  // Let go at a pull of 60, while the bumper is shown; that is what starts the work.
  wrapper->OnEndDrag();
  EXPECT_EQ(Bumper()->State(), State::DoWork);
  // A pull of 10 would hide the bumper in any drag before the release.
  Pull(40 - 10);
  EXPECT_EQ(Bumper()->State(), State::DoWork) << "drags change nothing while the work runs";
  // Moves the content without a drag call. The first frame sees a changed position and holds the
  // callback back, the second finds the content at rest and fires it, and three more show that it
  // does not repeat.
  scroll->content->SetAnchoredPosition({0, -5});
  stage.Frame();
  EXPECT_EQ(worked, 0) << "the content still moved this frame";
  stage.Frame();
  EXPECT_EQ(worked, 1);
  stage.Frames(3);
  EXPECT_EQ(worked, 1);
}

TEST_F(ScrollerTest, ShouldShowBumperBlocksEveryDragChange) {
  Build(InfiniteScrollerWrapper::BumperTypes::Lower);
  wrapper->SetListItemCount(10);
  // Set after the list is built, which works because the callback is asked again during the drag.
  // The pull of 10000 is far past any threshold, so only the refusal can keep the bumper hidden.
  allowBumper = false;
  Pull(10000);
  EXPECT_EQ(Bumper()->State(), State::Hidden);
}

TEST_F(ScrollerTest, BumperTransitionsOutsideTheTableAreIgnored) {
  Build(InfiniteScrollerWrapper::BumperTypes::Lower);
  wrapper->SetListItemCount(1);
  engine::Ref<RecordingBumper> bumper = Bumper();
  ASSERT_TRUE(bumper);
  bumper->SetState(State::DoWork);
  EXPECT_EQ(bumper->State(), State::Hidden) << "DoWork from Hidden";
  // Starts the second half from a known state. The log is cleared after the reset, so that hooks
  // run up to here do not count.
  bumper->ResetState();
  bumper->calls.clear();
  bumper->SetState(State::Init);
  bumper->SetState(State::Shown);
  EXPECT_EQ(bumper->State(), State::Shown) << "Hidden -> Shown";
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(bumper->transform())->rect().height, 50.0f);
  bumper->SetState(State::WorkComplete);
  EXPECT_EQ(bumper->State(), State::Shown);
  // A single entry shows that neither Init from Hidden nor WorkComplete from Shown reached a hook.
  EXPECT_EQ(bumper->calls, (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace Corvane::UI
