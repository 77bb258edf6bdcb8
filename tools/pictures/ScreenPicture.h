#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace pictures {

// One thing a picture shows, in the picture's pixels (origin at the top
// left, y down).
struct DrawnItem {
  enum class Kind {
    Box,     // an active rect transform: its outline
    Image,   // an enabled image: filled with its colour, its sprite named
    Text,    // an enabled text that shows something: in its size and colour
    Object,  // an enabled renderer outside any canvas: its bounds, its name
  };
  Kind kind = Kind::Box;
  std::string path;     // the object's names from its root, joined by "/"
  engine::Rect rect;    // the screen box it covers
  engine::Color color;  // fill (image, object), ink (text), line (box)
  // Shown in it: the text as displayed (tags removed), the sprite's name
  // when the sprite has no pixels to take a colour from, the object's name.
  std::string label;
  float fontPixels = 0.0f;  // a text's font size on the picture
};

// A picture of the screen drawn from the engine layer's state as it is now,
// for people who would rather look than read. Nothing of the engine is
// changed. What it draws, in this order:
// - every enabled renderer on an active object outside any canvas, as the
//   box around its world bounds through the main camera's projection
//   (Camera::main(); nothing of the kind without one, nor behind the
//   camera), filled with its material's "_Color" (a sprite renderer: its
//   colour times its sprite's), labelled with the object's name; bounds
//   without area (a mesh without vertices) give a small box at their place;
// - then each canvas's objects by the canvas's sorting order (ties in scene
//   order), each object in hierarchy order: every active rect transform as
//   its box (through the canvas's camera; overlay canvases are in screen
//   pixels), an enabled image filled with its shown colour times its
//   sprite's colour (the mean of the sprite's pixels; a sprite without
//   pixels gives its name instead, or, beneath a text the image or a child
//   of it shows, nothing: a button's caption is not covered by its art's
//   name), an enabled text with its displayed text
//   at its font size (projected like its rect, and no larger than its lines
//   fit in its rect) in its shown colour.
//   Rects and texts outside any canvas (a board's 3D texts) are drawn after
//   the renderers, through the main camera; such a text's font size is in
//   its transform's units, as the text metrics measure it.
// The screen (engine::Screen) is scaled by `scale` into the picture.
// Fully transparent images and texts are left out. Main thread only.
class ScreenPicture {
 public:
  static ScreenPicture Take(float scale = 0.5f);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  const std::vector<DrawnItem>& items() const { return items_; }

  // The items whose label is `label`.
  std::vector<DrawnItem> Labelled(const std::string& label) const;

  // Draws the items with cairo and writes a PNG file; "" when written, else
  // why not (the file and cairo's reason); a write that fails leaves no file.
  [[nodiscard]] std::string WritePng(const std::string& path) const;
  // The drawn picture's colour at a pixel (0..1, alpha 1 for opaque); none
  // outside the picture.
  std::optional<engine::Color> PixelAt(int32_t x, int32_t y) const;

 private:
  // ARGB32 pixels, premultiplied, as cairo draws them; made on first use.
  const std::vector<uint32_t>& Pixels() const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<DrawnItem> items_;
  mutable std::vector<uint32_t> pixels_;
};

}  // namespace pictures
