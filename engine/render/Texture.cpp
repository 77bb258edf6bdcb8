#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void Texture::CheckSize(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is outside 1.." + std::to_string(kMaxSize));
}

Ref<Texture2D> Texture2D::Create(int32_t width, int32_t height) {
  CheckSize(width, height);
  Ref<Texture2D> t = CreateInstance<Texture2D>();
  t->width_ = width;
  t->height_ = height;
  // No pixel memory until a pixel is written: nothing draws, and most
  // textures (every sprite's) are never written; a 2048 x 1024 one would
  // hold 32 MiB of clear pixels.
  return t;
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color::clear();
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (pixels_.empty())
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color::clear());
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY) {
  ++readPixelsCount_;
  // Clear pixels read from the clear screen stay as they are.
  if (pixels_.empty()) return;
  if (!std::isfinite(source.width) || !std::isfinite(source.height)) return;
  const int64_t w = static_cast<int64_t>(std::max(0.0f, std::min(source.width, static_cast<float>(kMaxSize))));
  const int64_t h = static_cast<int64_t>(std::max(0.0f, std::min(source.height, static_cast<float>(kMaxSize))));
  const int64_t x0 = std::max<int64_t>(destX, 0), y0 = std::max<int64_t>(destY, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{destX} + w, width_), y1 = std::min<int64_t>(int64_t{destY} + h, height_);
  for (int64_t y = y0; y < y1; ++y)
    for (int64_t x = x0; x < x1; ++x) pixels_[static_cast<std::size_t>(y * width_ + x)] = Color::clear();
}

}  // namespace engine
