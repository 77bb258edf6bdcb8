/*
 * Gives each engine object its id and the cell its handles share, and ends that link when the
 * object goes. Destroy requests check the thread and the handle here, then pass to the current
 * World, which carries them out.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace engine {

namespace {
// Atomic, so objects constructed on different threads still get distinct ids.
std::atomic<int32_t> gNextId{1};
}

Object::Object() : cell_(std::make_shared<detail::ObjectCell>()), id_(gNextId.fetch_add(1)) {
  cell_->object.store(this);
}

Object::~Object() {
  // Covers an object deleted without a destroy before it: its handles read absent instead of
  // pointing at freed memory.
  cell_->alive.store(false);
  cell_->object.store(nullptr);
}

// typeid sees the dynamic type, but inside a constructor only the class being constructed.
const TypeInfo& Object::type() const { return TypeRegistry::of(std::type_index(typeid(*this))); }

void Object::Destroy(const Ref<Object>& obj, float t) {
  detail::AssertMainThread("Destroy");
  // An absent handle is ignored, so destroying something already gone does nothing.
  if (Object* o = obj.get()) World::Current().Destroy(*o, t);
}

void Object::DestroyImmediate(const Ref<Object>& obj) {
  detail::AssertMainThread("DestroyImmediate");
  if (Object* o = obj.get()) World::Current().DestroyNow(*o);
}

void Object::DontDestroyOnLoad(const Ref<Object>& obj) {
  detail::AssertMainThread("DontDestroyOnLoad");
  Object* o = obj.get();
  if (!o) return;
  GameObject* g = dynamic_cast<GameObject*>(o);
  if (!g) {
    if (auto* c = dynamic_cast<Component*>(o)) g = &c->gameObject();
  }
  if (!g) return;  // data assets live outside scenes anyway
  World& w = World::Current();
  if (g->transform().parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                      g);
    return;
  }
  // Taken out of its old scene first, so the root is not listed in two.
  w.RemoveRoot(*g);
  w.AddRoot(*g, w.PersistentScene());
}

namespace detail {

std::shared_ptr<const ObjectCell> CellOf(const Object* object) {
  return object ? object->cell() : nullptr;
}

void ThrowMissing(const std::type_info& t) {
  const std::string& name = TypeRegistry::of(std::type_index(t)).name;
  throw MissingReferenceError("The object of type '" + name +
                              "' has been destroyed but you are still trying to access it.");
}

}  // namespace detail

LogContext::LogContext(const Object* o) : object(o) {
  if (o && o->alive()) name = o->name();
}
LogContext::LogContext(const Object& o) : LogContext(&o) {}

}  // namespace engine
