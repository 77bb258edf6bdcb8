#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/KernelTestSupport.h"
#include "engine/Transform.h"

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

// Many classes, each its own number in the lookup tables.
template <int N>
class NumberedProbe : public Behaviour, public ISecond {
 public:
  int second() const override { return N; }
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

// Each class's answer is kept under its own number: classes met in any
// order, the transform and the copies Instantiate makes all find what a
// dynamic_cast finds.
TEST_F(ComponentLookup, EveryClassKeepsItsOwnAnswer) {
  auto g = GameObject::Create("G");
  auto check = [](const GameObject& o, const std::string& where) {
    SCOPED_TRACE(where);
    const auto all = o.GetComponents<Component>();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0].get(), &o.transform()) << "the transform comes first";
    EXPECT_EQ(o.GetComponent<Transform>().get(), &o.transform());
    EXPECT_FALSE(o.GetComponent<Both>()) << "no class answers for another";
    const auto seconds = o.GetComponents<ISecond>();
    ASSERT_EQ(seconds.size(), 8u);
    for (std::size_t i = 0; i < seconds.size(); ++i)
      EXPECT_EQ(seconds[i]->second(), static_cast<int>(i) + 10);
    EXPECT_EQ(o.GetComponent<NumberedProbe<13>>()->second(), 13);
    EXPECT_EQ(o.GetComponent<NumberedProbe<17>>()->second(), 17);
    EXPECT_EQ(o.GetComponents<Behaviour>().size(), 8u);
  };
  // Looked up as they come: each new class meets tables kept for the others.
  auto add = [&]<int... N>(std::integer_sequence<int, N...>) {
    ((g->AddComponent<NumberedProbe<N + 10>>(), (void)g->GetComponents<ISecond>()), ...);
  };
  add(std::make_integer_sequence<int, 8>{});
  check(*g, "the original");
  auto copy = Instantiate(*g);
  check(*copy, "a copy");
  check(*g, "the original again");
}

}  // namespace
}  // namespace engine
