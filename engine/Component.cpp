/*
 * Forwards a component's name, tag and transform to its GameObject, which must be set before any
 * of these calls, and hands out class numbers.
 */
#include "engine/Component.h"

#include <atomic>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

uint32_t detail::NextComponentClassIndex() {
  static std::atomic<uint32_t> next{0};
  // Relaxed order is enough: the numbers must be distinct, but they guard no other data.
  return next.fetch_add(1, std::memory_order_relaxed);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
