#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// A texture cameras would draw into. Temporary ones come from a pool:
// GetTemporary hands out a free one of the same size and depth, or a new one;
// ReleaseTemporary gives it back. `active` is the target ReadPixels reads.
// Main thread only.
class RenderTexture : public Texture {
 public:
  // Throws std::invalid_argument for a size outside 1..kMaxSize.
  static Ref<RenderTexture> Create(int32_t width, int32_t height, int32_t depth = 0);
  static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depth = 0);
  // Back to the pool; anything else (not temporary, already released) is ignored.
  static void ReleaseTemporary(const Ref<RenderTexture>& texture);
  // Temporaries handed out and not released.
  static int32_t temporariesInUse();

  static Ref<RenderTexture> active();
  static void SetActive(Ref<RenderTexture> texture);

  int32_t depth() const { return depth_; }
  // Mip maps kept, and made after each render when autoGenerateMips.
  bool useMipMap() const { return useMipMap_; }
  void SetUseMipMap(bool on) { useMipMap_ = on; }
  bool autoGenerateMips() const { return autoGenerateMips_; }
  void SetAutoGenerateMips(bool on) { autoGenerateMips_ = on; }
  bool IsCreated() const { return created_; }
  bool Create() { return created_ = true; }
  void Release() { created_ = false; }

  RenderTexture() = default;

 private:
  int32_t depth_ = 0;
  bool created_ = false;
  bool useMipMap_ = false;
  bool autoGenerateMips_ = true;
  bool temporary_ = false;
  bool inUse_ = false;
};

}  // namespace engine
