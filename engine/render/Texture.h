#pragma once

#include <cstdint>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// Base of images: a size in pixels. Sizes are 1..kMaxSize on each side.
class Texture : public DataAsset {
 public:
  static constexpr int32_t kMaxSize = 8192;
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  Texture() = default;

 protected:
  // Throws std::invalid_argument for a size outside 1..kMaxSize.
  static void CheckSize(int32_t width, int32_t height);
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// An image with pixels the game can write and read back, held from the first write (clear until then).
// Nothing draws, so ReadPixels copies the (always clear) screen: it records
// the read and clears the pixels it covers. Apply() counts uploads.
class Texture2D : public Texture {
 public:
  static Ref<Texture2D> Create(int32_t width, int32_t height);

  Color GetPixel(int32_t x, int32_t y) const;    // clear outside the image
  void SetPixel(int32_t x, int32_t y, Color c);  // ignored outside the image
  // Copies the source rectangle of the current render target to (x, y);
  // the part outside this image is left out.
  void ReadPixels(Rect source, int32_t destX, int32_t destY);
  void Apply() { ++applyCount_; }
  int32_t applyCount() const { return applyCount_; }
  int32_t readPixelsCount() const { return readPixelsCount_; }

  Texture2D() = default;

 private:
  // Written pixels are a byte each, the place of their colour among the
  // image's colours: a painted image holds a few, so a full-screen one is
  // 2 MiB instead of 32. An image written with more than 256 colours keeps
  // every pixel's colour itself from then on. Colours read back exactly as
  // written.
  std::size_t Place(int32_t x, int32_t y) const;
  bool Written() const { return !indices_.empty() || !colors_.empty(); }
  std::vector<uint8_t> indices_;
  std::vector<Color> palette_;
  std::vector<Color> colors_;
  uint8_t lastIndex_ = 0;
  int32_t applyCount_ = 0;
  int32_t readPixelsCount_ = 0;
};

}  // namespace engine
