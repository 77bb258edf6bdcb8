#include "tools/pictures/ScreenPicture.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Utf8.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace pictures {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector3;

// A renderer without a colour of its own.
constexpr Color kPlainObject{0.55f, 0.55f, 0.6f, 1.0f};
constexpr Color kBoxLine{0.6f, 0.6f, 0.6f, 0.5f};
constexpr Color kBackground{0.08f, 0.09f, 0.12f, 1.0f};
// Sprite pixels sampled on a grid of this many per side for its colour.
constexpr int32_t kSpriteSamples = 8;
// The least side of an object's box on the picture: a renderer whose
// bounds have no area (a mesh without vertices) still shows where it is.
constexpr float kLeastObjectPixels = 8.0f;
// A text's size on the picture is measured along this share of it.
constexpr float kSizeProbe = 0.01f;
// A text's line is this many times its font size high (engine/ui/TextLayout.h).
constexpr float kLineHeight = 1.25f;

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::string PathOf(const engine::GameObject& g) {
  std::string path;
  for (const engine::Transform* t = &g.transform(); t; t = t->parent())
    path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
  return path;
}

// How a point of an object reaches the screen: a camera's projection, or
// (an overlay canvas) the point itself in screen pixels.
struct Projection {
  const engine::Camera* camera = nullptr;
  bool overlay = false;
  // Screen pixels (y up), none behind the camera.
  std::optional<Vector3> Screen(Vector3 world) const {
    if (overlay) return world;
    if (!camera) return std::nullopt;
    const Vector3 s = camera->WorldToScreenPoint(world);
    if (!(s.z > 0.0f) || !std::isfinite(s.x) || !std::isfinite(s.y)) return std::nullopt;
    return s;
  }
};

// The picture's box around screen points.
class Framer {
 public:
  Framer(float scale, int32_t screenHeight) : scale_(scale), screenHeight_(screenHeight) {}
  std::optional<Rect> Around(const Projection& p, const std::vector<Vector3>& world) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& w : world) {
      const std::optional<Vector3> s = p.Screen(w);
      if (!s) return std::nullopt;
      const float x = s->x * scale_, y = (static_cast<float>(screenHeight_) - s->y) * scale_;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    if (world.empty()) return std::nullopt;
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }
  // The picture's length of a world segment.
  std::optional<float> Length(const Projection& p, Vector3 from, Vector3 to) const {
    const std::optional<Vector3> a = p.Screen(from), b = p.Screen(to);
    if (!a || !b) return std::nullopt;
    return std::hypot(a->x - b->x, a->y - b->y) * scale_;
  }

 private:
  float scale_;
  int32_t screenHeight_;
};

std::vector<Vector3> Corners(const engine::RectTransform& rt) {
  const std::array<Vector3, 4> c = rt.GetWorldCorners();
  return {c.begin(), c.end()};
}

std::vector<Vector3> Corners(const engine::Bounds& b) {
  std::vector<Vector3> out;
  for (int i = 0; i < 8; ++i)
    out.push_back(
        {i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z});
  return out;
}

// The mean colour of a sprite's pixels; none when its texture holds none.
std::optional<Color> SpriteColor(const engine::Sprite& sprite) {
  const engine::Ref<engine::Texture2D>& texture = sprite.texture();
  if (!texture) return std::nullopt;
  const Rect r = sprite.rect();
  Color sum;
  int32_t n = 0;
  for (int32_t i = 0; i < kSpriteSamples; ++i) {
    for (int32_t j = 0; j < kSpriteSamples; ++j) {
      const auto x = static_cast<int32_t>(r.x + (static_cast<float>(i) + 0.5f) * r.width / kSpriteSamples);
      const auto y = static_cast<int32_t>(r.y + (static_cast<float>(j) + 0.5f) * r.height / kSpriteSamples);
      const Color c = texture->GetPixel(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
      ++n;
    }
  }
  if (sum.a <= 0.0f) return std::nullopt;  // no pixels, or all clear
  const float k = 1.0f / static_cast<float>(n);
  return Color{sum.r * k, sum.g * k, sum.b * k, sum.a * k};
}

Color RendererColor(const engine::Renderer& renderer) {
  if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&renderer)) {
    Color c = sprite->color();
    if (sprite->sprite())
      if (const std::optional<Color> own = SpriteColor(*sprite->sprite())) c = Times(c, *own);
    return c;
  }
  const std::vector<engine::Ref<engine::Material>>& materials = renderer.sharedMaterials();
  if (!materials.empty() && materials.front() && materials.front()->HasProperty("_Color"))
    return renderer.ResolvedColor("_Color");
  return kPlainObject;
}

// Whether the object or an active child shows a text: a sprite without
// pixels beneath it (a button's art) is not named in the picture, where its
// name would read as the button's caption.
bool HoldsShownText(const engine::GameObject& g) {
  return g.VisitTree(
      [](const engine::GameObject& o) {
        const engine::Ref<engine::TextGraphic> text = o.GetComponent<engine::TextGraphic>();
        return text && text->enabled() && !text->GetParsedText().empty();
      },
      false);
}

// What one canvas shows, drawn in its sorting order.
struct CanvasLayer {
  int32_t order = 0;
  int32_t seen = 0;  // scene order of its first object
  std::vector<DrawnItem> items;
};

class Collector {
 public:
  Collector(float scale, int32_t screenHeight) : framer_(scale, screenHeight) {
    if (engine::Ref<engine::Camera> main = engine::Camera::main()) main_.camera = main.get();
  }

  void Visit(const engine::GameObject& g) {
    const engine::Ref<engine::Canvas> canvas = g.GetComponentInParent<engine::Canvas>();
    if (!canvas) return Loose(g);
    const engine::Canvas& root = canvas->rootCanvas();
    Projection p;
    if (root.renderMode() == engine::RenderMode::ScreenSpaceOverlay ||
        (root.renderMode() == engine::RenderMode::ScreenSpaceCamera && !root.worldCamera())) {
      p.overlay = true;
    } else {
      p.camera = root.worldCamera() ? root.worldCamera().get() : main_.camera;
    }
    auto [it, added] = layers_.try_emplace(&root);
    if (added) {
      it->second.order = root.sortingOrder();
      it->second.seen = static_cast<int32_t>(layers_.size());
    }
    Shapes(g, p, it->second.items);
  }

  std::vector<DrawnItem> Items() {
    std::vector<DrawnItem> out = std::move(world_);
    out.insert(out.end(), loose_.begin(), loose_.end());
    std::vector<CanvasLayer*> layers;
    for (auto& [canvas, layer] : layers_) layers.push_back(&layer);
    std::sort(layers.begin(), layers.end(), [](const CanvasLayer* a, const CanvasLayer* b) {
      return a->order != b->order ? a->order < b->order : a->seen < b->seen;
    });
    for (CanvasLayer* layer : layers) out.insert(out.end(), layer->items.begin(), layer->items.end());
    return out;
  }

 private:
  // An object outside every canvas: its renderers and, through the main
  // camera, its rect and text.
  void Loose(const engine::GameObject& g) {
    for (const engine::Ref<engine::Renderer>& r : g.GetComponents<engine::Renderer>()) {
      if (!r || !r->enabled()) continue;
      std::optional<Rect> rect = framer_.Around(main_, Corners(r->bounds()));
      if (!rect) continue;
      if (rect->width < kLeastObjectPixels || rect->height < kLeastObjectPixels) {
        const float cx = rect->x + rect->width / 2, cy = rect->y + rect->height / 2;
        const float w = std::max(rect->width, kLeastObjectPixels),
                    h = std::max(rect->height, kLeastObjectPixels);
        rect = Rect(cx - w / 2, cy - h / 2, w, h);
      }
      DrawnItem item;
      item.kind = DrawnItem::Kind::Object;
      item.path = PathOf(g);
      item.rect = *rect;
      item.color = RendererColor(*r);
      item.label = g.name();
      world_.push_back(std::move(item));
    }
    Shapes(g, main_, loose_);
  }

  // The rect's box, the image and the text of an object. A text's font size
  // is in its own units, as the text metrics measure it (engine/ui/TextLayout.h):
  // a canvas's units in a canvas, its transform's units in the world.
  void Shapes(const engine::GameObject& g, const Projection& p, std::vector<DrawnItem>& out) {
    const engine::Ref<engine::RectTransform> rt = g.GetComponent<engine::RectTransform>();
    std::optional<Rect> box;
    if (rt) box = framer_.Around(p, Corners(*rt));
    const float groupAlpha = engine::CanvasGroup::GroupAlpha(g);
    if (box) {
      DrawnItem item;
      item.kind = DrawnItem::Kind::Box;
      item.path = PathOf(g);
      item.rect = *box;
      item.color = kBoxLine;
      out.push_back(std::move(item));
    }
    if (const engine::Ref<engine::Image> image = g.GetComponent<engine::Image>();
        image && image->enabled() && box) {
      DrawnItem item;
      item.kind = DrawnItem::Kind::Image;
      item.path = PathOf(g);
      item.rect = *box;
      item.color = image->shownColor();
      if (const engine::Ref<engine::Sprite> sprite = image->overrideSprite()) {
        if (const std::optional<Color> own = SpriteColor(*sprite))
          item.color = Times(item.color, *own);
        else if (HoldsShownText(g))
          item.color.a = 0.0f;  // clear pixels under a caption: the caption is what shows
        else
          item.label = sprite->name();
      }
      item.color.a *= groupAlpha;
      if (item.color.a > 0.0f) out.push_back(std::move(item));
    }
    if (const engine::Ref<engine::TextGraphic> text = g.GetComponent<engine::TextGraphic>();
        text && text->enabled() && !text->GetParsedText().empty()) {
      const engine::Transform& t = g.transform();
      const Vector3 at = t.position();
      // A text with a rect shows within it: its lines fit the rect's height.
      // Measured over a hundredth of the size, so that a large text near the
      // camera (whose full size would reach behind it) has one too.
      const float units = text->fontSize() * std::abs(t.lossyScale().y);
      std::optional<float> size = framer_.Length(p, at, at + t.up() * (units * kSizeProbe));
      if (size) *size /= kSizeProbe;
      std::optional<Rect> where = box;
      if (where && size) {
        const auto lines = 1 + std::count(text->GetParsedText().begin(), text->GetParsedText().end(), '\n');
        size = std::min(*size, where->height / (kLineHeight * static_cast<float>(lines)));
      }
      if (!where)
        if (const std::optional<Rect> point = framer_.Around(p, {at})) where = point;
      if (size && where) {
        DrawnItem item;
        item.kind = DrawnItem::Kind::Text;
        item.path = PathOf(g);
        item.rect = *where;
        item.color = text->shownColor();
        item.color.a *= groupAlpha;
        item.label = text->GetParsedText();
        item.fontPixels = *size;
        if (item.color.a > 0.0f) out.push_back(std::move(item));
      }
    }
  }

  Framer framer_;
  Projection main_;
  std::vector<DrawnItem> world_;
  std::vector<DrawnItem> loose_;
  std::map<const engine::Canvas*, CanvasLayer> layers_;
};

void SetColor(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                        std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f));
}

// A label that fits: the text at its size, centred in its box (or on its
// point), one line per line of the text.
void Label(cairo_t* cr, const std::string& shown, const Rect& r, float pixels) {
  if (shown.empty() || !(pixels >= 1.0f)) return;
  // cairo stops drawing at an ill-formed string: such bytes (a name from
  // the server) are drawn as U+FFFD.
  const std::string text =
      engine::utf8::IsValid(shown) ? shown : engine::utf8::Encode(engine::utf8::Decode(shown));
  cairo_set_font_size(cr, std::min(pixels, 400.0f));
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t to = text.find('\n', from);
    lines.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double total = font.height * static_cast<double>(lines.size());
  double y = r.y + r.height / 2.0 - total / 2.0 + font.ascent;
  for (const std::string& line : lines) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, line.c_str(), &ext);
    cairo_move_to(cr, r.x + r.width / 2.0 - ext.x_advance / 2.0, y);
    cairo_show_text(cr, line.c_str());
    y += font.height;
  }
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface Draw(int32_t width, int32_t height, const std::vector<DrawnItem>& items) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  SetColor(cr, kBackground);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_line_width(cr, 1.0);
  for (const DrawnItem& item : items) {
    const Rect& r = item.rect;
    switch (item.kind) {
      case DrawnItem::Kind::Box:
        SetColor(cr, item.color);
        cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.width, r.height);
        cairo_stroke(cr);
        break;
      case DrawnItem::Kind::Image:
      case DrawnItem::Kind::Object: {
        SetColor(cr, item.color);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
        // The name in a dark or light ink, whichever reads on the fill.
        const float light = 0.3f * item.color.r + 0.6f * item.color.g + 0.1f * item.color.b;
        SetColor(cr, light > 0.5f ? Color{0, 0, 0, 0.8f} : Color{1, 1, 1, 0.8f});
        Label(cr, item.label, r, std::clamp(r.height / 4.0f, 8.0f, 14.0f));
        break;
      }
      case DrawnItem::Kind::Text:
        SetColor(cr, item.color);
        Label(cr, item.label, r, item.fontPixels);
        break;
    }
  }
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace

ScreenPicture ScreenPicture::Take(float scale) {
  ScreenPicture picture;
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 0.5f;
  picture.width_ =
      std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(engine::Screen::width()) * scale)));
  picture.height_ =
      std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(engine::Screen::height()) * scale)));
  Collector collector(scale, engine::Screen::height());
  engine::detail::VisitLoadedRoots([&collector](engine::GameObject& root) {
    root.VisitTree(
        [&collector](const engine::GameObject& g) {
          collector.Visit(g);
          return false;
        },
        false);
    return false;
  });
  picture.items_ = collector.Items();
  return picture;
}

std::vector<DrawnItem> ScreenPicture::Labelled(const std::string& label) const {
  std::vector<DrawnItem> out;
  for (const DrawnItem& item : items_)
    if (item.label == label) out.push_back(item);
  return out;
}

const std::vector<uint32_t>& ScreenPicture::Pixels() const {
  if (!pixels_.empty()) return pixels_;
  Surface surface = Draw(width_, height_, items_);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int32_t y = 0; y < height_; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), width_,
                pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
  return pixels_;
}

std::optional<engine::Color> ScreenPicture::PixelAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
  const uint32_t p = Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
  const float a = static_cast<float>(p >> 24) / 255.0f;
  if (a <= 0.0f) return Color{0, 0, 0, 0};
  const auto channel = [a](uint32_t v) { return static_cast<float>(v & 0xff) / 255.0f / a; };
  return Color{channel(p >> 16), channel(p >> 8), channel(p), a};
}

std::string ScreenPicture::WritePng(const std::string& path) const {
  // Written beside its place and moved there once whole: a disk that fills
  // up mid-write leaves no half picture under the picture's name.
  const std::string part = path + ".part";
  Surface surface = Draw(width_, height_, items_);
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), part.c_str());
  std::error_code ec;
  if (status == CAIRO_STATUS_SUCCESS) std::filesystem::rename(part, path, ec);
  if (status == CAIRO_STATUS_SUCCESS && !ec) return {};
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
  return "the picture '" + path +
         "' could not be written: " + (ec ? ec.message() : std::string(cairo_status_to_string(status)));
}

}  // namespace pictures
