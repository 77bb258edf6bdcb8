/*
 * Tests the type registry, component lookups, by-name messages, scenes and the handling of
 * exceptions on a few small classes defined here. The classes sit in an unnamed namespace that is
 * closed for the ENGINE_TYPE lines and opened again for the tests. Receivers write their calls
 * into the shared trace as "Object.Method(argument)", and log() shows what reached the console. A
 * test that expects a refusal therefore checks both the result and the number of logged lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace engine {
namespace {

using test::MakeObject;
using test::Probe;
using test::trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Not an Object. A Ref to it still works, because the class is polymorphic and the handle finds
// the cell by dynamic_cast or takes it over from the handle it was cast from.
struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};
// Has no methods to call; the virtual destructor is what makes it polymorphic, as a dynamic_cast
// from it requires.
struct IMarked {
  virtual ~IMarked() = default;
};

class Actor : public Behaviour, public IGreeter {
 public:
  std::string Greet() const override { return "hello from " + name(); }
  BOOST_DESCRIBE_CLASS(Actor, (Behaviour), (), (), ())
};

// Adds only the marker, so a lookup for Actor or IGreeter has to find it through its base class.
class Pawn final : public Actor, public IMarked {
 public:
  BOOST_DESCRIBE_CLASS(Pawn, (Actor), (), (), ())
};

// Covers methods with no argument, an integer, a string and an object handle; each call records
// what arrived.
class Receiver : public Behaviour {
 public:
  void AppAwake() { trace().Add(name() + ".AppAwake"); }
  void Hit(int32_t n) { trace().Add(name() + ".Hit(" + std::to_string(n) + ")"); }
  void Say(const std::string& s) { trace().Add(name() + ".Say(" + s + ")"); }
  // Tests the handle before using it, since reading the name of an absent one would throw.
  void Touch(Ref<GameObject> g) { trace().Add(name() + ".Touch(" + (g ? g->name() : "none") + ")"); }

 private:
  void Hidden() { trace().Add(name() + ".Hidden"); }
  BOOST_DESCRIBE_CLASS(Receiver, (Behaviour), (AppAwake, Hit, Say, Touch), (), (Hidden))
};

// Described but not registered: its own table still serves messages.
class Unregistered : public Behaviour {
 public:
  void Ping() { trace().Add(name() + ".Ping"); }
  BOOST_DESCRIBE_CLASS(Unregistered, (Behaviour), (Ping), (), ())
};

// Registered, derived from a receiver, not described itself.
class DerivedReceiver : public Receiver {};

}  // namespace
}  // namespace engine

// Registration does not depend on the order of these lines: this class comes before its own base,
// Receiver.
ENGINE_TYPE(engine::DerivedReceiver, engine::Receiver);
ENGINE_TYPE(engine::Actor, engine::Behaviour, engine::IGreeter);
ENGINE_TYPE(engine::Pawn, engine::Actor, engine::IMarked);
// An interface has no base to name, so void takes that place.
ENGINE_TYPE(engine::IGreeter, void);
ENGINE_TYPE(engine::IMarked, void);
ENGINE_TYPE(engine::Receiver, engine::Behaviour);

namespace engine {
namespace {

class Objects : public ::testing::Test, public test::KernelTest {};

// Dereferences each handle, so an absent one in the list throws instead of being passed over.
std::vector<std::string> Names(const auto& refs) {
  std::vector<std::string> out;
  for (const auto& r : refs) out.push_back(r->name());
  return out;
}

TEST_F(Objects, ClassChainIsConcreteThenBasesThenInterfaces) {
  std::vector<std::string> chain;
  for (const TypeInfo* t : type_of<Pawn>().chain()) chain.push_back(t->name);
  // The class's own interface comes before the one inherited from Actor, and both follow the whole
  // line of base classes.
  EXPECT_THAT(chain, ElementsAre("Pawn", "Actor", "Behaviour", "Component", "Object", "IMarked", "IGreeter"));
  EXPECT_TRUE(type_of<Pawn>().is_a(type_of<IGreeter>()));
  EXPECT_TRUE(type_of<Pawn>().is_a(type_of<Behaviour>()));
  EXPECT_FALSE(type_of<Actor>().is_a(type_of<Pawn>()));
  // The registry answers to the short name and to the qualified one, with the same record for
  // both.
  EXPECT_EQ(TypeRegistry::find("Pawn"), &type_of<Pawn>());
  EXPECT_EQ(TypeRegistry::find("engine::Pawn"), &type_of<Pawn>());
  EXPECT_EQ(TypeRegistry::find("NoSuchType"), nullptr);
}

TEST_F(Objects, ObjectsKnowTheirRegisteredTypeAndSimpleName) {
  auto g = MakeObject("G");
  auto p = g->AddComponent<Pawn>();
  // Compares addresses: a type has a single record, so identity is enough.
  EXPECT_EQ(&p->type(), &type_of<Pawn>());
  EXPECT_EQ(p->type().name, "Pawn");
  EXPECT_EQ(g->type().name, "GameObject");
  EXPECT_NE(p->GetInstanceID(), g->GetInstanceID());
}

TEST_F(Objects, AddComponentByNameCreatesRegisteredConcreteComponents) {
  auto g = MakeObject("G");
  auto c = g->AddComponent("Pawn");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c.as<Pawn>());
  EXPECT_EQ(c.as<IGreeter>()->Greet(), "hello from G");
  EXPECT_FALSE(g->AddComponent("IGreeter")) << "an interface cannot be added";
  EXPECT_FALSE(g->AddComponent("Missing"));
  // One error for the interface and one for the unknown name; both calls return an absent handle.
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(Objects, HandleDowncastsAreChecked) {
  auto g = MakeObject("G");
  Ref<Component> c = g->AddComponent<Actor>();
  EXPECT_TRUE(c.as<Actor>());
  EXPECT_TRUE(c.as<IGreeter>());
  EXPECT_FALSE(c.as<Pawn>());
  // The cast looks at this one component only. It does not search the object, which does have a
  // transform.
  EXPECT_FALSE(c.as<Transform>());
  Ref<IGreeter> greeter = c.as<IGreeter>();
  // Handles compare by their shared cell, so it does not matter that the interface pointer may
  // differ from the component pointer.
  EXPECT_TRUE(greeter == c) << "same object through an interface handle";
  DestroyImmediate(g);
  EXPECT_FALSE(greeter);
  EXPECT_THROW(greeter->Greet(), MissingReferenceError);
}

TEST_F(Objects, LookupsByClassBaseClassAndInterface) {
  auto g = MakeObject("G");
  g->AddComponent<Probe>();
  auto pawn = g->AddComponent<Pawn>();
  EXPECT_EQ(g->GetComponent<Actor>(), pawn);
  EXPECT_EQ(g->GetComponent<IGreeter>(), pawn);
  // Counts the Probe and the Pawn; the transform is not a Behaviour.
  EXPECT_EQ(g->GetComponents<Behaviour>().size(), 2u);
  EXPECT_EQ(g->GetComponent(type_of<Actor>()), pawn);
  Ref<Receiver> none;
  // The type to look for is taken from the handle passed in, which is filled on success.
  EXPECT_FALSE(g->TryGetComponent(none));
  Ref<IMarked> marked;
  EXPECT_TRUE(pawn->TryGetComponent(marked));
}

TEST_F(Objects, ChildLookupsWalkPreOrderAndSkipInactiveObjectsOnly) {
  auto root = MakeObject("Root");
  auto a = MakeObject("A", root);
  auto a1 = MakeObject("A1", a);
  auto b = MakeObject("B", root);
  auto hidden = MakeObject("Hidden", root);
  auto underHidden = MakeObject("UnderHidden", hidden);
  // The tree is Root with A, B and Hidden below it, A1 under A and UnderHidden under Hidden.
  for (auto& g : {root, a, a1, b, hidden, underHidden}) g->AddComponent<Pawn>();
  b->GetComponent<Pawn>()->SetEnabled(false);  // enabled flags do not filter
  hidden->SetActive(false);

  EXPECT_THAT(Names(root->GetComponentsInChildren<Pawn>()), ElementsAre("Root", "A", "A1", "B"));
  EXPECT_THAT(Names(root->GetComponentsInChildren<Actor>(true)),
              ElementsAre("Root", "A", "A1", "B", "Hidden", "UnderHidden"));
  EXPECT_EQ(root->GetComponentsInChildren<IGreeter>().size(), 4u);
  // The search starts at the object itself, so an inactive start yields nothing unless inactive
  // objects are asked for.
  EXPECT_FALSE(hidden->GetComponentInChildren<Pawn>());
  EXPECT_EQ(hidden->GetComponentInChildren<Pawn>(true)->name(), "Hidden");
  EXPECT_THAT(Names(a1->GetComponentsInParent<Pawn>()), ElementsAre("A1", "A", "Root"));
  EXPECT_EQ(a1->GetComponentInParent<IGreeter>().as<Pawn>()->name(), "A1");
  // Up the parents, what lies under an inactive object is skipped and what lies above it is not.
  EXPECT_THAT(Names(underHidden->GetComponentsInParent<Pawn>()), ElementsAre("Root"));
  EXPECT_THAT(Names(underHidden->GetComponentsInParent<Pawn>(true)),
              ElementsAre("UnderHidden", "Hidden", "Root"));
  // With the root off, nothing along the chain counts as active, whatever the objects' own flags
  // say.
  root->SetActive(false);
  EXPECT_TRUE(underHidden->GetComponentsInParent<Pawn>().empty());
  EXPECT_EQ(a1->GetComponentInParent<Pawn>(true)->name(), "A1");
}

TEST_F(Objects, FindObjectOfTypeSearchesLoadedScenesIncludingThePersistentOne) {
  auto kept = MakeObject("Kept");
  kept->AddComponent<Receiver>();
  DontDestroyOnLoad(kept);
  auto inactive = MakeObject("Off");
  inactive->AddComponent<Pawn>();
  inactive->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Receiver>()->name(), "Kept");
  EXPECT_FALSE(FindObjectOfType<Pawn>());
  EXPECT_EQ(FindObjectsOfType<Pawn>(true).size(), 1u);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  // Find has skipped the inactive object, although FindObjectsOfType with true still reaches it.
  EXPECT_FALSE(GameObject::Find("Off"));
}

TEST_F(Objects, BroadcastMessageReachesActiveDescendantsInHierarchyOrder) {
  auto root = MakeObject("Root");
  auto a = MakeObject("A", root);
  auto a1 = MakeObject("A1", a);
  auto off = MakeObject("Off", root);
  auto b = MakeObject("B", root);
  for (auto& g : {root, a, a1, off, b}) g->AddComponent<Receiver>();
  a->GetComponent<Receiver>()->SetEnabled(false);  // disabled components still receive
  off->SetActive(false);
  b->AddComponent<Probe>();  // no such method: skipped
  trace().Clear();

  root->BroadcastMessage("AppAwake", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_THAT(trace().calls, ElementsAre("Root.AppAwake", "A.AppAwake", "A1.AppAwake", "B.AppAwake"));

  trace().Clear();
  // The literal is stored as int32_t, which Hit's parameter requires; a float would be refused.
  a->SendMessage("Hit", 3);
  a->SendMessage("Say", std::string("hi"));
  // An object travels as Ref<Object> and is cast down to the Ref<GameObject> that Touch takes.
  a->SendMessage("Touch", Ref<Object>(b));
  EXPECT_THAT(trace().calls, ElementsAre("A.Hit(3)", "A.Say(hi)", "A.Touch(B)"));
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(Objects, MessagesFindDescribedMethodsOfUnregisteredAndDerivedClasses) {
  auto g = MakeObject("G");
  g->AddComponent<Unregistered>();
  g->AddComponent<DerivedReceiver>();
  // No option is given, so a message without a receiver would log an error. One receiver is
  // enough: only Unregistered has Ping, and AppAwake is found through DerivedReceiver's base.
  g->BroadcastMessage("Ping");
  g->BroadcastMessage("AppAwake");
  EXPECT_THAT(trace().calls, ElementsAre("G.Ping", "G.AppAwake"));
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(Objects, MessagesWithoutReceiverOrWithTheWrongArgumentAreErrors) {
  auto g = MakeObject("G");
  g->AddComponent<Receiver>();
  g->SendMessage("Hidden");  // private methods can be described and called too
  g->SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log().Count(LogType::Error), 0u);
  // The logged text says SendMessage for a broadcast too.
  g->BroadcastMessage("Nobody");
  // The method exists but takes an integer, so it is not run and the error names the method and
  // the class.
  g->SendMessage("Hit", std::string("not a number"));
  EXPECT_THAT(trace().calls, ElementsAre("G.Hidden"));
  const auto lines = log().Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Error: SendMessage Nobody has no receiver!");
  EXPECT_THAT(lines[1], ::testing::HasSubstr("Failed to call function Hit of class Receiver"));
}

TEST_F(Objects, NewObjectsGoToTheActiveSceneAndPersistentOnesToTheirOwnScene) {
  const Scene second = SceneManager::CreateScene("Second");
  SceneManager::SetActiveScene(second);
  auto g = MakeObject("G");
  EXPECT_EQ(g->scene(), second);
  auto roots = second.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0], g);

  auto child = MakeObject("Child", g);
  // Warns and moves nothing, because Child has a parent.
  DontDestroyOnLoad(child);  // only roots can be kept
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
  // A component stands for its object. G is a root, so it moves and takes Child along, which
  // leaves the second scene empty.
  DontDestroyOnLoad(g->AddComponent<Probe>());
  EXPECT_EQ(g->scene(), SceneManager::persistentScene());
  EXPECT_EQ(child->scene(), SceneManager::persistentScene());
  EXPECT_EQ(SceneManager::persistentScene().GetRootGameObjects().size(), 1u);
  EXPECT_EQ(second.rootCount(), 0);
}

TEST_F(Objects, LayerAndTag) {
  auto g = MakeObject("G");
  g->SetLayer(21);
  // Out of range: logs an error and leaves the layer at 21.
  g->SetLayer(32);
  EXPECT_EQ(g->layer(), 21);
  EXPECT_EQ(log().Count(LogType::Error), 1u);
  EXPECT_TRUE(g->CompareTag("Untagged"));
  g->SetTag("Player");
  // The component answers with the tag of its object.
  EXPECT_TRUE(g->AddComponent<Probe>()->CompareTag("Player"));
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(Objects, ExceptionsInLifeCycleCallsAreLoggedAndTheFrameGoesOn) {
  // Throws on every Update. Two frames give two logged exceptions, so a throw does not switch the
  // component off, and the object created after it is still updated in both frames.
  class Thrower : public Probe {
   public:
    void Update() override {
      Probe::Update();
      throw std::runtime_error("boom");
    }
  };
  MakeObject("T")->AddComponent<Thrower>();
  MakeObject("After")->AddComponent<Probe>();
  Frames(2);
  EXPECT_EQ(trace().Only("After.Update").size(), 2u);
  EXPECT_EQ(log().Count(LogType::Exception), 2u);
  EXPECT_THAT(log().Lines()[0], ::testing::HasSubstr("Exception [T]: std::runtime_error: boom"));
}

}  // namespace
}  // namespace engine
