/*
 * Tests a ray against the colliders that exist and sorts the hits by distance. Both Raycast
 * overloads end in RaycastAll, so even a yes-or-no query pays for the full pass and the sort.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
bool InMask(const Collider& c, int32_t mask) {
  const int32_t layer = c.gameObject().layer();
  // The unsigned cast shifts zeros into a negative mask; layer must be 0 to 31. With ~(1 << 2),
  // layer 2 gives 0 and layer 3 gives 1.
  return (static_cast<uint32_t>(mask) >> layer) & 1u;
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask) {
  std::vector<RaycastHit> hits;
  // A copy: nothing a hit test does may change the list, but be safe against it.
  const std::vector<Collider*> colliders = Collider::all();
  for (const Collider* c : colliders) {
    RaycastHit h;
    if (c->participates() && InMask(*c, layerMask) && c->Raycast(ray, h, maxDistance)) hits.push_back(std::move(h));
  }
  // Stable, so equal distances keep the list's creation order. A NaN distance would break the
  // ordering the sort needs.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  // On a miss the caller's hit keeps its old contents.
  if (hits.empty()) return false;
  hit = std::move(hits.front());
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace engine
