#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;

// Handle of a scene in the scene list (or of the persistent scene). A handle
// of a scene that has been removed is no longer valid and reads empty values.
class Scene {
 public:
  Scene() = default;

  bool IsValid() const;
  std::string name() const;
  std::string path() const;
  // Position in the build list; -1 for scenes not from it.
  int32_t buildIndex() const;
  bool isLoaded() const;
  int32_t rootCount() const;
  std::vector<Ref<GameObject>> GetRootGameObjects() const;
  int32_t handle() const { return handle_; }

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

 private:
  friend class World;
  friend class SceneManager;
  friend class GameObject;
  explicit Scene(int32_t handle) : handle_(handle) {}
  int32_t handle_ = 0;
};

}  // namespace engine
