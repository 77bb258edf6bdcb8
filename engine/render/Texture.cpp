/*
 * Keeps an image's pixels compactly while returning them exactly as written. Storage moves one
 * way: no pixel memory, then a byte index per pixel into a palette, then a full colour per pixel
 * once a 257th colour arrives. SetPixel drives both changes, GetPixel picks the form by which
 * vector is filled, and ReadPixels clears its area through SetPixel.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

std::size_t Texture2D::Place(int32_t x, int32_t y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

namespace {
// Byte equality rather than numeric equality keeps colours bit-exact: a colour shares a palette
// entry only if reading it back gives the same bytes.
bool SameColor(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }
}  // namespace

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !Written()) return Color::clear();
  if (!colors_.empty()) return colors_[Place(x, y)];
  return palette_[indices_[Place(x, y)]];
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!colors_.empty()) {
    colors_[Place(x, y)] = c;
    return;
  }
  if (indices_.empty()) {
    indices_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    palette_.assign(1, Color::clear());
    lastIndex_ = 0;
  }
  // Runs of one colour skip the palette search, since lastIndex_ remembers the entry used last.
  if (!SameColor(palette_[lastIndex_], c)) {
    const auto found =
        std::find_if(palette_.begin(), palette_.end(), [&](const Color& p) { return SameColor(p, c); });
    if (found != palette_.end()) {
      lastIndex_ = static_cast<uint8_t>(found - palette_.begin());
    } else if (palette_.size() < 256) {
      palette_.push_back(c);
      lastIndex_ = static_cast<uint8_t>(palette_.size() - 1);
    } else {
      // More colours than a byte tells apart: every pixel keeps its own.
      colors_.resize(indices_.size());
      for (std::size_t i = 0; i < indices_.size(); ++i) colors_[i] = palette_[indices_[i]];
      // Freed only after the copy above; swapping with a temporary gives the memory back, which
      // clear() need not do.
      std::vector<uint8_t>().swap(indices_);
      std::vector<Color>().swap(palette_);
      colors_[Place(x, y)] = c;
      return;
    }
  }
  indices_[Place(x, y)] = lastIndex_;
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY) {
  ++readPixelsCount_;
  // Clear pixels read from the clear screen stay as they are.
  if (!Written()) return;
  if (!std::isfinite(source.width) || !std::isfinite(source.height)) return;
  // Clamped before the cast, because converting an out-of-range float to an integer is undefined;
  // fractions are cut, so 2.9 covers 2 pixels.
  const int64_t w =
      static_cast<int64_t>(std::max(0.0f, std::min(source.width, static_cast<float>(kMaxSize))));
  const int64_t h =
      static_cast<int64_t>(std::max(0.0f, std::min(source.height, static_cast<float>(kMaxSize))));
  const int64_t x0 = std::max<int64_t>(destX, 0), y0 = std::max<int64_t>(destY, 0);
  // The sums are 64-bit so a destX near the int32_t limit cannot overflow. With destX -3 and w 10,
  // columns 0 to 6 are cleared on an image at least that wide.
  const int64_t x1 = std::min<int64_t>(int64_t{destX} + w, width_),
                y1 = std::min<int64_t>(int64_t{destY} + h, height_);
  for (int64_t y = y0; y < y1; ++y)
    for (int64_t x = x0; x < x1; ++x)
      SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), Color::clear());
}

}  // namespace engine
