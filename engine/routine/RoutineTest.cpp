/*
 * Exercises coroutine routines at two levels: stepped by hand through MoveNext, where a nested
 * routine is merely handed out as a yielded value, and through RoutineStack, which steps the
 * nested levels itself. The small coroutines record their progress in a trace or a counter, so the
 * checks can tell how far each body ran. No scheduler or clock takes part: a frame or time wait is
 * a value to inspect, and the next step goes past it at once.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/RoutineStack.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

Routine Child(Trace* t) {
  t->push_back("child-1");
  co_await NextFrame{};
  t->push_back("child-2");
}

Routine Parent(Trace* t) {
  t->push_back("parent-1");
  co_yield 7;
  co_await Child(t);
  t->push_back("parent-2");
  co_await Seconds{2.0f};
  co_yield nullptr;
}

TEST(RoutineTest, HandSteppingRunsOneStepOfThisRoutineAndShowsWhatItYielded) {
  Trace t;
  Routine r = Parent(&t);
  EXPECT_TRUE(t.empty()) << "nothing runs before the first step";

  ASSERT_TRUE(r.MoveNext());
  ASSERT_TRUE(std::holds_alternative<std::any>(r.Current()));
  EXPECT_EQ(std::any_cast<int>(std::get<std::any>(r.Current())), 7);

  // This step resumes after the yielded 7 and ends at the await, which hands the child out as a
  // nested enumerator.
  ASSERT_TRUE(r.MoveNext());
  const EnumPtr* nested = NestedOf(r.Current());
  ASSERT_NE(nested, nullptr);
  EXPECT_TRUE(IsRoutine(*nested));
  EXPECT_EQ(t, Trace({"parent-1"})) << "the nested routine is not stepped";

  // Stepping the parent again without the child: it goes on past its await.
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(t, Trace({"parent-1", "parent-2"}));
  ASSERT_TRUE(std::holds_alternative<Seconds>(r.Current()));
  EXPECT_EQ(std::get<Seconds>(r.Current()).s, 2.0f);

  // No clock is consulted, so the two-second wait is passed at once. The null yield that follows
  // arrives as monostate.
  ASSERT_TRUE(r.MoveNext());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Current()));
  EXPECT_FALSE(r.MoveNext());
  EXPECT_TRUE(r.done());
  EXPECT_FALSE(r.MoveNext()) << "false on every later call";
  EXPECT_FALSE(r.faulted());
}

Routine ThrowsOnSecondStep() {
  co_await NextFrame{};
  throw std::runtime_error("step two failed");
}

// The exception both reaches the caller of MoveNext and stays readable through fault(). A routine
// without a body counts as done from the beginning.
TEST(RoutineTest, AnExceptionLeavesMoveNextAndFinishesTheRoutineAsFaulted) {
  Routine r = ThrowsOnSecondStep();
  EXPECT_TRUE(r.MoveNext());
  EXPECT_THROW(r.MoveNext(), std::runtime_error);
  EXPECT_TRUE(r.done());
  EXPECT_TRUE(r.faulted());
  ASSERT_TRUE(r.fault());
  EXPECT_FALSE(r.MoveNext());

  Routine empty;
  EXPECT_FALSE(empty.MoveNext());
  EXPECT_TRUE(empty.done());
}

Routine ParentOfThrower(Trace* t) {
  co_await ThrowsOnSecondStep();
  t->push_back("parent resumed normally");
  co_await NextFrame{};
  t->push_back("never");
}

TEST(RoutineTest, ADriverThatCatchesANestedExceptionCanResumeTheParentNormally) {
  // A hand-written driver in the style of the message pump.
  Trace t;
  Routine parent = ParentOfThrower(&t);
  std::vector<EnumPtr> stack{parent};
  int caught = 0;
  while (!stack.empty()) {
    EnumPtr top = stack.back();
    bool more = false;
    try {
      more = top->MoveNext();
    } catch (const std::runtime_error&) {
      ++caught;
      stack.pop_back();
      // Resume the parent once more, then stop driving.
      ASSERT_FALSE(stack.empty());
      // The driver swallowed the exception and set none pending on the parent, so the await
      // returns as if the child had finished.
      ASSERT_TRUE(stack.back()->MoveNext());
      break;
    }
    if (!more) {
      stack.pop_back();
    } else if (const EnumPtr* n = NestedOf(top->Current())) {
      stack.push_back(*n);
    }
  }
  EXPECT_EQ(caught, 1);
  EXPECT_EQ(t, Trace({"parent resumed normally"}));
}

// Depth 0 is a level too, so Deep(n) builds n + 1 levels: 20000 gives 20001.
Routine Deep(int depth, int* leafSteps) {
  if (depth == 0) {
    ++*leafSteps;
    co_await NextFrame{};
    ++*leafSteps;
    co_return;
  }
  co_await Deep(depth - 1, leafSteps);
}

TEST(RoutineTest, StackStepsNestedLevelsIterativelyAtAnyDepth) {
  int leafSteps = 0;
  RoutineStack stack(Deep(20000, &leafSteps));
  ASSERT_EQ(stack.Step(), RoutineStack::Status::Waiting);
  EXPECT_EQ(stack.levels().size(), 20001u);
  EXPECT_TRUE(std::holds_alternative<NextFrame>(stack.wait()));
  // The leaf finishes and all its ancestors end within this one call, since an ended level resumes
  // its parent without waiting.
  EXPECT_EQ(stack.Step(), RoutineStack::Status::Done);
  EXPECT_EQ(leafSteps, 2);
  EXPECT_TRUE(stack.empty());
}

TEST(RoutineTest, ReleasingADeepChainUsesNoNativeRecursion) {
  int leafSteps = 0;
  RoutineStack stack(Deep(100000, &leafSteps));
  ASSERT_EQ(stack.Step(), RoutineStack::Status::Waiting);
  stack.Clear();  // as when the routine is stopped
  EXPECT_TRUE(stack.empty());
  // Still 1: clearing destroys the suspended leaf without resuming it past its wait.
  EXPECT_EQ(leafSteps, 1);
}

Routine RethrowTarget(Trace* t) {
  try {
    co_await ThrowsOnSecondStep();
  } catch (const std::runtime_error& e) {
    t->push_back(e.what());
    throw;
  }
}

// The second Step pops the throwing child and resumes the parent with the exception pending. The
// parent's catch block records it, and its rethrow then leaves the root, hence Faulted.
TEST(RoutineTest, StackRethrowsANestedExceptionIntoTheParentAtItsAwait) {
  Trace t;
  RoutineStack stack(RethrowTarget(&t));
  EXPECT_EQ(stack.Step(), RoutineStack::Status::Waiting);
  EXPECT_EQ(stack.Step(), RoutineStack::Status::Faulted);
  EXPECT_EQ(t, Trace({"step two failed"}));
  ASSERT_TRUE(stack.fault());
  EXPECT_THROW(std::rethrow_exception(stack.fault()), std::runtime_error);
}

}  // namespace
}  // namespace engine
