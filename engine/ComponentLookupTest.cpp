#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"

namespace engine {
namespace {

class IFirst {
 public:
  virtual ~IFirst() = default;
  virtual int first() const = 0;
};
class ISecond {
 public:
  virtual ~ISecond() = default;
  virtual int second() const = 0;
};
// ISecond lies at a non-zero offset in both classes, at different offsets.
class Both : public Behaviour, public IFirst, public ISecond {
 public:
  int first() const override { return 1; }
  int second() const override { return 2; }
};
class OnlySecond : public Behaviour, public ISecond {
 public:
  int second() const override { return 3; }
};

class ComponentLookup : public ::testing::Test, public test::KernelTest {};

// Lookups remember each class's answer; later ones must agree with the first.
TEST_F(ComponentLookup, RememberedCastsAgreeWithTheFirstAnswer) {
  auto g = GameObject::Create("G");
  auto both = g->AddComponent<Both>();
  auto only = g->AddComponent<OnlySecond>();
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    const auto seconds = g->GetComponents<ISecond>();
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(seconds[0].get(), static_cast<ISecond*>(both.get()));
    EXPECT_EQ(seconds[1].get(), static_cast<ISecond*>(only.get()));
    EXPECT_EQ(seconds[0]->second(), 2);
    EXPECT_EQ(seconds[1]->second(), 3);
    const auto firsts = g->GetComponents<IFirst>();
    ASSERT_EQ(firsts.size(), 1u);
    EXPECT_EQ(firsts[0]->first(), 1);
    EXPECT_EQ(g->GetComponent<OnlySecond>().get(), only.get());
    EXPECT_EQ(g->GetComponents<Behaviour>().size(), 2u);
  }
  Object::DestroyImmediate(Ref<Object>(both.get()));
  EXPECT_EQ(g->GetComponents<ISecond>().size(), 1u);
  EXPECT_FALSE(g->GetComponent<IFirst>());
}

}  // namespace
}  // namespace engine
