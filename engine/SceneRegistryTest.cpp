/*
 * Holds the registry's answers against those of a real scene search while probes are made,
 * deactivated and destroyed. One helper runs both look-ups at each stage, and the test goes
 * through the stages in order, each building on the state the last one left.
 */
#include "engine/SceneRegistry.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/ComponentOps.h"
#include "engine/KernelTestSupport.h"
#include "engine/SceneSearch.h"
#include "engine/Transform.h"

namespace engine {
namespace {

class RegisteredProbe : public Behaviour {
  SceneRegistry<RegisteredProbe> registered_{this};
};

class SceneRegistries : public ::testing::Test, public test::KernelTest {
 protected:
  // The registry's answers beside a search's, which they must equal.
  void ExpectSameAsSearch(const char* when) {
    SCOPED_TRACE(when);
    for (const bool inactive : {false, true}) {
      const std::vector<Ref<RegisteredProbe>> searched = FindObjectsOfType<RegisteredProbe>(inactive);
      // Read after the reference search, which may itself be counted, so that a later difference
      // can come only from the registry's look-ups.
      const uint64_t searches = detail::SceneSearchCount();
      EXPECT_EQ(SceneRegistry<RegisteredProbe>::All(inactive), searched) << "inactive " << inactive;
      EXPECT_EQ(SceneRegistry<RegisteredProbe>::First(inactive),
                searched.empty() ? Ref<RegisteredProbe>() : searched.front());
      EXPECT_EQ(detail::SceneSearchCount(), searches) << "the registry searched the scene";
    }
  }
};

// A registry answers what a search of the loaded scenes finds, as instances
// come, go inactive and are destroyed, deferred or at once.
TEST_F(SceneRegistries, AnswerWhatASearchFindsWithoutSearching) {
  ExpectSameAsSearch("none made");
  Ref<GameObject> parent = GameObject::Create("parent");
  Ref<RegisteredProbe> first = GameObject::Create("first")->AddComponent<RegisteredProbe>();
  // Parenting lets one SetActive call on the parent switch off the first probe while the second
  // stays active.
  first->transform().SetParent(&parent->transform());
  Ref<RegisteredProbe> second = GameObject::Create("second")->AddComponent<RegisteredProbe>();
  ExpectSameAsSearch("two made");
  parent->SetActive(false);
  ExpectSameAsSearch("the first under an inactive parent");
  parent->SetActive(true);
  // The comparison before Frame() covers the time when destruction is only pending, the one after
  // it the object gone.
  Object::Destroy(Ref<GameObject>(&first->gameObject()));
  ExpectSameAsSearch("the first to be destroyed at the end of the frame");
  Frame();
  EXPECT_FALSE(first);
  ExpectSameAsSearch("the first destroyed");
  Object::DestroyImmediate(second);
  ExpectSameAsSearch("the second destroyed at once");
  Frame();
  Ref<RegisteredProbe> third = GameObject::Create("third")->AddComponent<RegisteredProbe>();
  ExpectSameAsSearch("a third made after the others' memory went");
  EXPECT_EQ(SceneRegistry<RegisteredProbe>::First(), third);
}

}  // namespace
}  // namespace engine
