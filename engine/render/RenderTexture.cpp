/*
 * Hands out render textures, either new or recycled through one process-wide pool. GetTemporary
 * drops empty pool entries, reuses a free texture whose width, height and depth all match, and
 * otherwise creates and pools another. ReleaseTemporary clears only the in-use mark, so the
 * texture stays pooled for the next matching request.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<Ref<RenderTexture>>& Pool() {
  static std::vector<Ref<RenderTexture>> pool;
  return pool;
}

Ref<RenderTexture>& Active() {
  static Ref<RenderTexture> active;
  return active;
}

}  // namespace

Ref<RenderTexture> RenderTexture::Create(int32_t width, int32_t height, int32_t depth) {
  CheckSize(width, height);
  Ref<RenderTexture> t = CreateInstance<RenderTexture>();
  t->width_ = width;
  t->height_ = height;
  t->depth_ = depth;
  return t;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depth) {
  auto& pool = Pool();
  std::erase_if(pool, [](const Ref<RenderTexture>& t) { return !t; });  // destroyed, or a finished engine's
  for (auto& t : pool) {
    if (!t->inUse_ && t->width_ == width && t->height_ == height && t->depth_ == depth) {
      t->inUse_ = true;
      return t;
    }
  }
  // Create checks the size before anything is pushed, so a refused size adds no pool entry.
  Ref<RenderTexture> t = Create(width, height, depth);
  // The number is the pool's size after the push below: with two textures pooled, the next is
  // "TempBuffer 3".
  t->SetName("TempBuffer " + std::to_string(pool.size() + 1));
  t->temporary_ = t->inUse_ = t->created_ = true;
  pool.push_back(t);
  return t;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
  if (RenderTexture* t = texture.get(); t && t->temporary_) t->inUse_ = false;
}

int32_t RenderTexture::temporariesInUse() {
  const auto& pool = Pool();
  return static_cast<int32_t>(std::count_if(pool.begin(), pool.end(), [](const Ref<RenderTexture>& t) {
    return t && t->inUse_;
  }));
}

Ref<RenderTexture> RenderTexture::active() { return Active() ? Active() : Ref<RenderTexture>(); }
void RenderTexture::SetActive(Ref<RenderTexture> texture) { Active() = std::move(texture); }

}  // namespace engine
