/*
 * Drives the life of game objects, behaviours, data assets and scenes, from creation through the
 * frame phases to release. Refresh is the one place that calls Awake, OnEnable and a behaviour's
 * OnDisable; it compares the wanted state with the recorded one. Destroy only queues;
 * EndOfFramePhase passes due entries to DestroyNow, which runs the callbacks, marks objects dead
 * and moves their memory to graveyard_. ReleaseMemory frees that later, so raw pointers held
 * during callbacks stay valid. Callbacks can change nearly any list here, so loops work on
 * snapshots, swapped-out queues or indexes and check again before each call.
 */
#include "engine/World.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneSearch.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/routine/Scheduler.h"

namespace engine {

namespace {
// The newest world takes this place when constructed and hands it back to previous_ when
// destroyed.
World* gCurrent = nullptr;
}

World::World() : mainThread(std::this_thread::get_id()), previous_(gCurrent) {
  gCurrent = this;
  // An untitled scene, active and loaded, so objects have somewhere to go
  // before the first scene load.
  activeScene = NewScene("", "", -1, true).handle;
}

// The world stays current until the end, so callbacks run by DestroyAll still find it through
// Current. Clearing owned_ then frees, without callbacks, whatever DestroyAll did not reach.
World::~World() {
  DestroyAll();
  ReleaseMemory();
  owned_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

World& World::Current() {
  if (!gCurrent) {
    // Its constructor sets gCurrent, so later calls return it from the last line.
    static World fallback;  // used only when no engine exists
    return fallback;
  }
  return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

// Must run inside a catch block, as Guard does, because std::current_exception is null elsewhere.
void World::LogFault(const Object* context) { Debug::LogException(std::current_exception(), context); }

// ---- objects ---------------------------------------------------------------

GameObject* World::NewGameObject(std::string name) {
  auto g = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = g.get();
  raw->SetName(std::move(name));
  owned_.emplace(raw, std::move(g));
  AddRoot(*raw, TargetScene());
  return raw;
}

GameObject* World::NewDetachedGameObject(std::string name) {
  auto g = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = g.get();
  raw->SetName(std::move(name));
  owned_.emplace(raw, std::move(g));
  return raw;
}

// slot_ is the behaviour's index in behaviours_, which lets Forget find its place without a
// search.
void World::Register(Behaviour& b) {
  b.slot_ = behaviours_.size();
  behaviours_.push_back(&b);
}

// The place is nulled, not erased, so indexes stay valid for a phase loop in progress;
// ReleaseMemory closes the gaps. Comparing the pointer keeps a stale slot_ from clearing another
// behaviour's place.
void World::Forget(Behaviour& b) {
  if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) behaviours_[b.slot_] = nullptr;
}

void World::TakeAsset(std::unique_ptr<DataAsset> asset) {
  const Object* key = asset.get();
  owned_.emplace(key, std::move(asset));
}

// Works in two steps: wake the behaviour once if it may wake, then call OnEnable or OnDisable only
// if the combined state changed. While waking is suspended awoken_ stays false, so nothing is
// called and a later Refresh catches up.
void World::Refresh(Behaviour& b) {
  if (!b.alive()) return;
  // Trees in no scene (templates) stay asleep.
  auto awake = [this, &b] {
    return b.gameObject().activeInHierarchy() && SceneOf(b.gameObject()) != nullptr;
  };
  if (!b.awoken_ && awake() && suspendAwake_ == 0 && !b.destroying_) {
    // Set before the call, so a Refresh made from inside Awake does not run Awake again.
    b.awoken_ = true;
    Guard(&b, [&b] { b.Awake(); });
  }
  // Worked out afresh after Awake, which may have disabled, destroyed or moved the behaviour.
  const bool now = b.enabled_ && b.awoken_ && !b.destroying_ && b.alive() && awake();
  if (now == b.activeAndEnabled_) return;
  // Recorded before the callback, so a nested Refresh that finds the same state returns at once.
  b.activeAndEnabled_ = now;
  b.host_->activeAndEnabled = now;
  if (now) {
    Guard(&b, [&b] { b.OnEnable(); });
  } else {
    Scheduler::Main().StopAll(b.host_.get());
    Guard(&b, [&b] { b.OnDisable(); });
  }
}

void World::RefreshTree(GameObject& root) {
  // Callbacks may destroy or move objects, so the tree is first copied into Refs and each one is
  // checked when its turn comes.
  std::vector<Ref<GameObject>> tree;
  root.VisitTree(
      [&](const GameObject& g) {
        tree.emplace_back(const_cast<GameObject*>(&g));
        return false;
      },
      true);
  for (const auto& ref : tree) {
    GameObject* g = ref.get();
    if (!g) continue;
    for (const Ref<Behaviour>& b : g->GetComponents<Behaviour>())
      if (Behaviour* p = b.get()) Refresh(*p);
  }
}

void World::Destroy(Object& o, float t) {
  if (!o.alive()) return;
  if (t <= 0.0f) {
    // From now on the object gets no more Start/Update calls.
    if (auto* g = dynamic_cast<GameObject*>(&o)) {
      for (const Ref<Behaviour>& b : g->GetComponentsInChildren<Behaviour>(true)) b->destroying_ = true;
    } else if (auto* b = dynamic_cast<Behaviour*>(&o)) {
      b->destroying_ = true;
    }
    // Minus infinity is never later than the clock, so the next EndOfFramePhase takes the entry
    // whatever the time is.
    pendingDestroys_.push_back({Ref<Object>(&o), -std::numeric_limits<float>::infinity()});
  } else {
    // With Time::time at 10 and t at 2.5 the entry is due at 12.5. Until then destroying_ is not
    // set, so the object goes on running as usual.
    pendingDestroys_.push_back({Ref<Object>(&o), Time::time + t});
  }
}

// Runs the destruction at once, by the object's dynamic type; an object of no listed kind is only
// marked dead. A second call on a dead object does nothing.
void World::DestroyNow(Object& o) {
  if (!o.alive()) return;
  if (auto* g = dynamic_cast<GameObject*>(&o)) {
    DestroyGameObject(*g);
  } else if (auto* c = dynamic_cast<Component*>(&o)) {
    DestroyComponent(*c);
  } else if (auto* a = dynamic_cast<DataAsset*>(&o)) {
    DestroyAsset(*a);
  } else {
    o.cell()->alive.store(false);
  }
}

void World::DestroyGameObject(GameObject& root) {
  std::vector<GameObject*> tree;
  root.VisitTree(
      [&](const GameObject& g) {
        tree.push_back(const_cast<GameObject*>(&g));
        return false;
      },
      true);
  std::vector<Behaviour*> behaviours;
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->alive()) behaviours.push_back(b);
  // The whole tree is marked before the first callback, so no OnDisable or OnDestroy can wake or
  // enable another behaviour of the tree. The mark also makes Refresh compute an off state.
  for (Behaviour* b : behaviours) b->destroying_ = true;
  for (Behaviour* b : behaviours) Refresh(*b);  // OnDisable where it was active and enabled
  for (Behaviour* b : behaviours) {
    b->host_->destroyed = true;
    Scheduler::Main().StopAll(b->host_.get());
    // A behaviour that never woke gets no OnDestroy. The alive check skips one that an earlier
    // callback has already destroyed.
    if (b->awoken_ && b->alive()) Guard(b, [b] { b->OnDestroy(); });
  }
  if (!root.alive()) return;  // destroyed from inside its own OnDestroy
  // Unhook the tree from its parent or scene, then mark everything dead.
  detail::TreeChanged();
  Transform& t = root.transform();
  if (Transform* parent = t.parent_) {
    // The link is cut on both sides before the parent is notified, so handlers see the child list
    // without this tree.
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
    t.Moved();
    Behaviour::Notify(parent->gameObject(), HierarchyEvent::TransformChildrenChanged);
  } else {
    RemoveRoot(root);
  }
  for (GameObject* g : tree) {
    for (auto& c : g->components_) c->cell()->alive.store(false);
    g->cell()->alive.store(false);
  }
  for (GameObject* g : tree) {
    // A child destroyed on its own by a callback has already left owned_, so the lookup may find
    // nothing.
    auto it = owned_.find(g);
    if (it != owned_.end()) {
      graveyard_.push_back(std::move(it->second));
      owned_.erase(it);
    }
  }
}

void World::DestroyComponent(Component& c) {
  if (dynamic_cast<Transform*>(&c)) {
    Debug::LogError(
        "Can't destroy Transform component of '" + c.name() +
            "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.",
        &c);
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->destroying_ = true;
    Refresh(*b);
    b->host_->destroyed = true;
    Scheduler::Main().StopAll(b->host_.get());
    if (b->awoken_ && b->alive()) Guard(b, [b] { b->OnDestroy(); });
  }
  // OnDestroy may itself have destroyed this component, in which case the work below is done.
  if (!c.alive()) return;
  c.cell()->alive.store(false);
  Transform::HierarchyChanged();
  auto& list = c.gameObject().components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // The game object's list owns the component. Ownership moves to the graveyard instead of
      // being freed, since one of its methods may still be on the call stack.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

void World::DestroyAsset(DataAsset& a) {
  Guard(&a, [&a] { a.OnDisable(); });
  Guard(&a, [&a] { a.OnDestroy(); });
  a.cell()->alive.store(false);
  auto it = owned_.find(&a);
  if (it != owned_.end()) {
    graveyard_.push_back(std::move(it->second));
    owned_.erase(it);
  }
}

void World::DestroyAll() {
  // Callbacks may create new objects, so the sweep repeats until no roots or assets are found.
  // Eight rounds is the limit, so an OnDestroy that keeps creating objects cannot hold up shutdown
  // for ever.
  for (int round = 0; round < 8; ++round) {
    std::vector<Ref<Object>> roots;
    for (auto& s : scenes)
      for (GameObject* g : s->roots) roots.emplace_back(g);
    if (auto& p = PersistentScene(); true)
      for (GameObject* g : p.roots) roots.emplace_back(g);
    // Assets come after the scene objects in each round, so the objects' callbacks run first.
    for (auto& [key, obj] : owned_)
      if (dynamic_cast<DataAsset*>(obj.get())) roots.emplace_back(obj.get());
    if (roots.empty()) break;
    for (auto& r : roots)
      if (Object* o = r.get()) DestroyNow(*o);
  }
  pendingDestroys_.clear();
}

void World::ReleaseMemory() {
  // Destructors of released objects may not touch the world's lists.
  std::vector<std::unique_ptr<Object>> dead;
  dead.swap(graveyard_);
  dead.clear();
  // Drop the released behaviours' places, keeping creation order.
  std::size_t out = 0;
  // Runs after the destructors, so places nulled by them are dropped too. With A, null, C the
  // result is A at 0 and C at 1. Since indexes shift, this must not run inside a loop over
  // behaviours_.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    if (Behaviour* b = behaviours_[i]) {
      b->slot_ = out;
      behaviours_[out++] = b;
    }
  }
  behaviours_.resize(out);
}

// ---- hierarchy ---------------------------------------------------------------

detail::SceneData* World::SceneOf(const GameObject& g) {
  // Only the root's handle counts, so a whole tree changes scene through its root alone.
  const Transform* t = &g.transform();
  while (t->parent()) t = t->parent();
  const int32_t h = t->gameObject().sceneHandle_;
  return FindScene(h);
}

void World::AddRoot(GameObject& g, detail::SceneData& scene, int32_t index) {
  g.sceneHandle_ = scene.handle;
  // A negative index or one past the last root appends: with three roots, 1 inserts before the
  // second and 3 appends.
  if (index < 0 || index >= static_cast<int32_t>(scene.roots.size()))
    scene.roots.push_back(&g);
  else
    scene.roots.insert(scene.roots.begin() + index, &g);
}

void World::RemoveRoot(GameObject& g) {
  if (detail::SceneData* s = FindScene(g.sceneHandle_)) {
    auto& r = s->roots;
    r.erase(std::remove(r.begin(), r.end(), &g), r.end());
  }
}

// ---- scenes ----------------------------------------------------------------

detail::SceneData* World::FindScene(int32_t handle) {
  // Handle 0 means no scene; NewScene counts up from 1 and the persistent scene uses -1.
  if (handle == 0) return nullptr;
  for (auto& s : scenes)
    if (s->handle == handle) return s.get();
  // A scene taken out of the list stays findable here, so a handle given to sceneUnloaded handlers
  // still resolves.
  for (auto& s : scenesBeingUnloaded_)
    if (s->handle == handle) return s.get();
  detail::SceneData& p = PersistentScene();
  return p.handle == handle ? &p : nullptr;
}

detail::SceneData& World::NewScene(std::string name, std::string path, int32_t buildIndex, bool loaded) {
  auto s = std::make_unique<detail::SceneData>();
  s->handle = nextSceneHandle_++;
  s->name = std::move(name);
  s->path = std::move(path);
  s->buildIndex = buildIndex;
  s->loaded = loaded;
  // The list holds pointers, so the returned reference stays valid when the vector grows.
  scenes.push_back(std::move(s));
  return *scenes.back();
}

detail::SceneData& World::PersistentScene() {
  // Made on first use and kept out of scenes, so a Single load does not unload it.
  if (!persistent_) {
    persistent_ = std::make_unique<detail::SceneData>();
    persistent_->handle = -1;
    persistent_->name = "DontDestroyOnLoad";
    persistent_->loaded = true;
    persistent_->persistent = true;
  }
  return *persistent_;
}

detail::SceneData& World::TargetScene() {
  // The scene being built comes first, even though it may not count as loaded yet; then the active
  // scene, then the first loaded one.
  if (detail::SceneData* s = FindScene(buildTarget)) return *s;
  if (detail::SceneData* s = FindScene(activeScene); s && s->loaded) return *s;
  for (auto& s : scenes)
    if (s->loaded) return *s;
  detail::SceneData& s = NewScene("", "", -1, true);
  // Assigned directly, so no activeSceneChanged event is raised here.
  activeScene = s.handle;
  return s;
}

void World::SetActive(detail::SceneData& s) {
  if (activeScene == s.handle) return;
  const Scene before(activeScene);
  // Changed before the event, so handlers that ask for the active scene get the new one.
  activeScene = s.handle;
  activeSceneChanged(before, Scene(s.handle));
}

void World::UnloadNow(detail::SceneData& s, bool reassignActive) {
  const int32_t handle = s.handle;
  s.loaded = false;  // OnDestroy of its objects sees the scene unloaded
  std::vector<Ref<Object>> roots;
  for (GameObject* g : s.roots) roots.emplace_back(g);
  for (auto& r : roots)
    if (Object* o = r.get()) DestroyNow(*o);
  // Looked up again by handle, because a callback may already have unloaded the scene and changed
  // the list.
  auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& p) { return p->handle == handle; });
  if (it == scenes.end()) return;
  // Kept until the scene operation ends, so handlers can still read its name.
  scenesBeingUnloaded_.push_back(std::move(*it));
  scenes.erase(it);
  if (reassignActive && activeScene == handle) {
    for (auto& other : scenes)
      if (other->loaded) {
        SetActive(*other);
        break;
      }
  }
  sceneUnloaded(Scene(handle));
}

void World::ScenePhase() {
  std::vector<PendingSceneOp> ops;
  // Swapped out first, so operations queued by callbacks wait for the next phase.
  ops.swap(sceneOps);
  for (PendingSceneOp& p : ops) {
    detail::SceneData* s = FindScene(p.scene);
    if (!s) {
      // The operation completes even when its scene is gone, so whoever waits for it is released.
      if (p.op) p.op->Complete();
      continue;
    }
    if (p.unload) {
      UnloadNow(*s, true);
      if (p.op) p.op->Complete();
      scenesBeingUnloaded_.clear();
      continue;
    }
    const int32_t handle = s->handle;
    if (p.mode == LoadSceneMode::Single) {
      // Handles are collected first because UnloadNow erases from scenes. It is told not to pick a
      // new active scene, as the one being loaded becomes active just below.
      std::vector<int32_t> others;
      for (auto& o : scenes)
        if (o->handle != handle && o->loaded) others.push_back(o->handle);
      for (int32_t h : others)
        if (detail::SceneData* o = FindScene(h)) UnloadNow(*o, false);
    }
    // Unload callbacks may have removed this scene, so the pointer is fetched again.
    s = FindScene(handle);
    if (!s) {
      if (p.op) p.op->Complete();
      scenesBeingUnloaded_.clear();
      continue;
    }
    if (p.mode == LoadSceneMode::Single) SetActive(*s);
    // Build with waking held back, then wake the whole scene in order.
    SceneBuilder build;
    if (s->buildIndex >= 0 && s->buildIndex < static_cast<int32_t>(buildScenes.size()))
      build = buildScenes[static_cast<std::size_t>(s->buildIndex)].build;
    // A builder found by build index wins; the scene's name is tried only when there is none.
    if (!build) {
      auto it = builders.find(s->name);
      if (it != builders.end()) build = it->second;
    }
    const int32_t previousTarget = buildTarget;
    buildTarget = handle;
    SuspendAwake();
    if (build) {
      try {
        build(Scene(handle));
      } catch (...) {
        Debug::LogException(std::current_exception(), "scene " + s->name);
      }
    }
    // Reached after a throwing builder as well, so waking is not left suspended and the previous
    // build target returns.
    ResumeAwake();
    buildTarget = previousTarget;
    s = FindScene(handle);
    if (!s) {
      if (p.op) p.op->Complete();
      continue;
    }
    std::vector<Ref<GameObject>> roots;
    for (GameObject* g : s->roots) roots.emplace_back(g);
    for (auto& r : roots)
      if (GameObject* g = r.get()) RefreshTree(*g);
    if ((s = FindScene(handle))) s->loaded = true;
    sceneLoaded(Scene(handle), p.mode);
    if (p.op) p.op->Complete();
    scenesBeingUnloaded_.clear();
  }
  std::vector<std::shared_ptr<AsyncOperation>> others;
  others.swap(otherOps);
  for (auto& op : others) op->Complete();
}

// ---- frame phases ----------------------------------------------------------

void World::FixedUpdatePhase() {
  // The count is taken once, so behaviours added by a callback wait for the next pass. Requiring
  // started_ means FixedUpdate does not come before Start.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->activeAndEnabled_ && !b->destroying_) Guard(b, [b] { b->FixedUpdate(); });
  }
}

void World::StartAndUpdatePhase() {
  const std::size_t n = behaviours_.size();
  // All Starts run before the first Update. Candidates are collected first and checked again,
  // since one Start may disable or destroy a later one.
  std::vector<Behaviour*> starting;
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && !b->started_ && b->activeAndEnabled_ && !b->destroying_) starting.push_back(b);
  }
  for (Behaviour* b : starting) {
    if (b->started_ || !b->activeAndEnabled_ || b->destroying_ || !b->alive()) continue;
    // Set before the call, so a Start that throws is logged once and not repeated, and the
    // behaviour still gets its updates.
    b->started_ = true;
    Guard(b, [b] { b->Start(); });
  }
  for (std::size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->activeAndEnabled_ && !b->destroying_) Guard(b, [b] { b->Update(); });
  }
}

void World::LateUpdatePhase() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->activeAndEnabled_ && !b->destroying_) Guard(b, [b] { b->LateUpdate(); });
  }
}

void World::EndOfFramePhase() {
  // Destroys requested by OnDestroy calls of this phase are done in it too.
  for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
    std::vector<PendingDestroy> pending;
    pending.swap(pendingDestroys_);
    bool any = false;
    for (auto& p : pending) {
      if (p.due > Time::time) {
        // Not yet due, so it goes back to the queue for a later frame.
        pendingDestroys_.push_back(std::move(p));
        continue;
      }
      if (Object* o = p.object.get()) {
        DestroyNow(*o);
        any = true;
      }
    }
    // Without this, a queue holding only future destroys would be taken out and put back for all
    // 16 rounds.
    if (!any) break;
  }
  ReleaseMemory();
}

// Does not ask for started_, so an enabled behaviour is visited even before its Start.
void World::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->activeAndEnabled_ && !b->destroying_) Guard(b, [&fn, b] { fn(*b); });
  }
}

namespace detail {

void AssertMainThread(const char* what) {
#ifndef NDEBUG
  World* w = World::TryCurrent();
  // With no current world there is no thread to compare with, and the check passes.
  if (w && std::this_thread::get_id() != w->mainThread) {
    Debug::LogAssertion(std::string(what) + " can only be called from the main thread");
    std::abort();
  }
#else
  (void)what;
#endif
}

}  // namespace detail

}  // namespace engine
