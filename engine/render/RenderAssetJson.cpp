/*
 * Turns the JSON documents of bundle entries into shaders, materials, meshes, textures and
 * sprites. RegisterKinds hands the builders to AssetBundle, which calls them with an entry's name
 * and parsed document. A builder reads members through the AnimationJson helpers and the checks
 * below, and stops at the first bad member with an empty reference and the member's path in the
 * error. The error must be empty on entry, because an absent optional list is told from a
 * malformed one by whether the error was set. Where an asset exists before its last check, the
 * failing path destroys it.
 */
#include "engine/render/RenderAssetJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Template.h"
#include "engine/animation/AnimationJson.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::detail {

namespace {

using J = AnimationJson;

// The error for the member at `path`; for the bool-returning readers.
bool Bad(std::string& error, const std::string& path, std::string_view what) {
  // The text completes a sentence begun by the path, as in "'uv' must have one entry per vertex".
  // Returning false lets a reader report and leave in one statement.
  error = "'" + path + "' " + std::string(what);
  return false;
}
// The same for the builders: no asset.
Ref<Object> Refuse(std::string& error, const std::string& path, std::string_view what) {
  Bad(error, path, what);
  return {};
}

// 1..4 finite numbers (a single number counts as one).
bool Numbers(const boost::json::value& v, std::size_t min, std::size_t max, std::array<float, 4>& out,
             std::size_t& count, const std::string& where, std::string& error) {
  // The range is tested while the value is still a double, since converting one beyond float's
  // range is undefined. 1e40 is therefore refused here and never reaches the cast.
  auto one = [&](const boost::json::value& x, float& f) {
    if (!x.is_number()) return false;
    const double d = x.to_number<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    f = static_cast<float>(d);
    return true;
  };
  count = 0;
  if (v.is_number()) {
    // A bare number stands for a list of one, so it is refused where at least two are needed: 0.25
    // will do as a shader default but not as a pivot.
    if (min > 1 || !one(v, out[0])) return Bad(error, where, "must be a finite number");
    count = 1;
    return true;
  }
  const auto* a = v.if_array();
  if (!a || a->size() < min || a->size() > max) {
    return Bad(error, where, "must be a list of " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
  }
  // Only the slots given are written, so the caller's presets stay in the others: [1, 2] over
  // zeros leaves 1, 2, 0, 0. The size check above bounds count by max, which must not exceed the
  // four slots of out.
  for (const auto& x : *a)
    if (!one(x, out[count++])) return Bad(error, where, "must hold finite numbers only");
  return true;
}

// Joins a member to its parent's path. With J::At adding the index, this gives paths such as
// properties[0].default.
std::string At(const std::string& where, std::string_view key) { return where + "." + std::string(key); }

// On entry w and h hold what an absent member falls back to. Texture passes 0, which fails the
// range check, so there both are required; Sprite passes a size taken from its rect. One message,
// filed under the width, covers both numbers.
bool Size(const boost::json::object& o, const std::string& where, int32_t& w, int32_t& h, std::string& error) {
  if (!J::Integer(o, "width", w, where, error) || !J::Integer(o, "height", h, where, error)) return false;
  if (w < 1 || h < 1 || w > engine::Texture::kMaxSize || h > engine::Texture::kMaxSize)
    return Bad(error, where.empty() ? "width" : where + ".width", "and height must be 1.." + std::to_string(engine::Texture::kMaxSize));
  return true;
}

// Matches the whole text with its case, so "color" finds nothing. The result is written only on a
// match.
bool TypeOf(std::string_view text, ShaderPropertyType& out) {
  static const std::pair<std::string_view, ShaderPropertyType> kTypes[] = {
      {"Color", ShaderPropertyType::Color}, {"Vector", ShaderPropertyType::Vector},
      {"Float", ShaderPropertyType::Float}, {"Range", ShaderPropertyType::Range},
      {"Texture", ShaderPropertyType::Texture}, {"Int", ShaderPropertyType::Int}};
  for (const auto& [name, type] : kTypes)
    if (name == text) {
      out = type;
      return true;
    }
  return false;
}

}  // namespace

// Collects and checks the properties before creating the shader, so a bad document leaves nothing
// to destroy.
Ref<Object> RenderAssetJson::Shader(const boost::json::value& doc, std::string_view name, std::string& error) {
  const auto* o = J::Object(doc, "", error);
  if (!o) return {};
  // The entry's name holds unless the document gives another. The final name is the one a
  // material's "shader" member has to match.
  std::string shaderName(name);
  if (!J::String(*o, "name", shaderName, "", error)) return {};
  std::vector<ShaderProperty> props;
  if (const auto* list = J::Array(*o, "properties", "", error)) {
    if (list->size() > 256) return Refuse(error, "properties", "has more than 256 entries");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string where = J::At("properties", i);
      const auto* p = J::Object((*list)[i], where, error);
      if (!p) return {};
      ShaderProperty prop;
      // A property that gives no type is a Float. Its name has no such fallback: the last argument
      // below makes it required.
      std::string type = "Float";
      if (!J::String(*p, "name", prop.name, where, error, true) || !J::String(*p, "type", type, where, error))
        return {};
      if (!TypeOf(type, prop.type)) return Refuse(error, At(where, "type"), "is not a property type");
      // Slots not given stay zero, so a default of 0.25 is stored as (0.25, 0, 0, 0).
      if (const auto* d = p->if_contains("default")) {
        std::array<float, 4> n{};
        std::size_t count = 0;
        if (!Numbers(*d, 1, 4, n, count, At(where, "default"), error)) return {};
        prop.defaultValue = Vector4(n[0], n[1], n[2], n[3]);
      }
      props.push_back(std::move(prop));
    }
  } else if (!error.empty()) {
    // The list is there but malformed. A document without one leaves the error empty and goes on
    // to make a shader with no properties.
    return {};
  }
  // The engine:: prefix matters in these builders: inside them the bare name Shader means the
  // member function, not the class.
  return engine::Shader::Create(std::move(shaderName), std::move(props));
}

// Finds the shader first, because the types it declares decide which values are refused and how
// lists are stored. The material is created before its values are read, so each later failure must
// destroy it.
Ref<Object> RenderAssetJson::Material(const boost::json::value& doc, std::string_view name, std::string& error) {
  const auto* o = J::Object(doc, "", error);
  if (!o) return {};
  std::string shaderName;
  if (!J::String(*o, "shader", shaderName, "", error, true)) return {};
  Ref<engine::Shader> shader = engine::Shader::Find(shaderName);
  if (!shader) return Refuse(error, "shader", "names no loaded shader");
  int32_t queue = -1;
  if (!J::Integer(*o, "renderQueue", queue, "", error)) return {};
  Ref<engine::Material> m = engine::Material::Create(shader);
  m->SetName(std::string(name));
  m->SetRenderQueue(queue);
  // A bad member: no material, and the reason.
  auto fail = [&m, &error](const std::string& path, std::string_view what) {
    // The material already exists here, so it is destroyed explicitly before the empty reference
    // goes back.
    Object::DestroyImmediate(m);
    return Refuse(error, path, what);
  };
  if (const auto* v = o->if_contains("properties")) {
    const auto* props = v->if_object();
    if (!props) return fail("properties", "must be an object");
    for (const auto& [key, value] : *props) {
      std::array<float, 4> n{};
      std::size_t count = 0;
      // Numbers has already written its reason, so this path destroys the material itself; going
      // through fail would replace that message.
      if (!Numbers(value, 1, 4, n, count, At("properties", key), error)) {
        Object::DestroyImmediate(m);
        return {};
      }
      const int32_t id = engine::Shader::PropertyToID(key);
      // Null for a name the shader does not declare. Such a value is not refused: it is stored by
      // its form, a number as a float and a list as a vector.
      const ShaderProperty* declared = shader->FindProperty(id);
      if (declared && declared->type == ShaderPropertyType::Texture)
        return fail(At("properties", key), "is a texture: set it by code");
      if (value.is_number()) {
        m->SetFloat(id, n[0]);
      } else if (declared && declared->type == ShaderPropertyType::Color) {
        // A list without alpha makes an opaque colour: [1, 0, 0] gets alpha 1, where the zero left
        // in n[3] would make it clear.
        m->SetColor(id, Color(n[0], n[1], n[2], count == 4 ? n[3] : 1.0f));
      } else {
        m->SetVector(id, Vector4(n[0], n[1], n[2], n[3]));
      }
    }
  }
  // Both members have the same form, a map from property name to exactly two numbers, so one loop
  // reads them and the member's name picks the setter.
  for (const char* member : {"textureScale", "textureOffset"}) {
    const auto* v = o->if_contains(member);
    if (!v) continue;
    const auto* map = v->if_object();
    if (!map) return fail(member, "must be an object");
    for (const auto& [key, value] : *map) {
      std::array<float, 4> n{};
      std::size_t count = 0;
      if (!Numbers(value, 2, 2, n, count, At(member, key), error)) {
        Object::DestroyImmediate(m);
        return {};
      }
      if (std::string_view(member) == "textureScale") m->SetTextureScale(key, {n[0], n[1]});
      else m->SetTextureOffset(key, {n[0], n[1]});
    }
  }
  return m;
}

// Parses vertices, uv and triangles into local lists and makes the mesh only once they have
// passed. Failures before that point just return; those after it must destroy the mesh as well.
Ref<Object> RenderAssetJson::Mesh(const boost::json::value& doc, std::string_view name, std::string& error) {
  const auto* o = J::Object(doc, "", error);
  if (!o) return {};
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int32_t> triangles;
  if (const auto* list = J::Array(*o, "vertices", "", error)) {
    if (list->size() > kMaxVertices) return Refuse(error, "vertices", "has too many entries");
    for (std::size_t i = 0; i < list->size(); ++i) {
      std::array<float, 4> n{};
      std::size_t count = 0;
      if (!Numbers((*list)[i], 3, 3, n, count, J::At("vertices", i), error)) return {};
      vertices.emplace_back(n[0], n[1], n[2]);
    }
  } else if (!error.empty()) {
    return {};
  }
  if (const auto* list = J::Array(*o, "uv", "", error)) {
    // Compares with the vertices read above, so the two blocks must keep their order. Leaving uv
    // out is accepted, but an empty list passes only when there are no vertices either.
    if (list->size() != vertices.size()) return Refuse(error, "uv", "must have one entry per vertex");
    for (std::size_t i = 0; i < list->size(); ++i) {
      std::array<float, 4> n{};
      std::size_t count = 0;
      if (!Numbers((*list)[i], 2, 2, n, count, J::At("uv", i), error)) return {};
      uv.emplace_back(n[0], n[1]);
    }
  } else if (!error.empty()) {
    return {};
  }
  if (const auto* list = J::Array(*o, "triangles", "", error)) {
    if (list->size() > kMaxIndices) return Refuse(error, "triangles", "has too many entries");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& v = (*list)[i];
      // Numbers written with a fraction or exponent parse as doubles, so 1.0 and 1e40 are refused
      // along with integers beyond 32 bits. Whether the index names a vertex is not decided here
      // but in SetTriangles.
      if (!v.is_int64() || !std::in_range<int32_t>(v.get_int64()))
        return Refuse(error, J::At("triangles", i), "must be a vertex index");
      triangles.push_back(static_cast<int32_t>(v.get_int64()));
    }
  } else if (!error.empty()) {
    return {};
  }
  Ref<engine::Mesh> mesh = engine::Mesh::Create(std::string(name));
  // Vertices go in before triangles because SetTriangles checks the indices against them. With one
  // vertex, [0, 0, 1] is refused, as only index 0 exists.
  mesh->SetVertices(std::move(vertices));
  mesh->SetUV(std::move(uv));
  try {
    mesh->SetTriangles(std::move(triangles));
  } catch (const std::invalid_argument& e) {
    // The exception's text becomes the second half of the message, after the path 'triangles'.
    Object::DestroyImmediate(mesh);
    return Refuse(error, "triangles", e.what());
  }
  if (const auto* list = J::Array(*o, "blendShapes", "", error)) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto* s = (*list)[i].if_string();
      // A negative index from AddBlendShape means the name was not added, so in ["A", "A"] the
      // second entry is refused and reported as blendShapes[1].
      if (!s || s->empty() || mesh->AddBlendShape(std::string(*s)) < 0) {
        Object::DestroyImmediate(mesh);
        return Refuse(error, J::At("blendShapes", i), "must be a new, non-empty name");
      }
    }
  } else if (!error.empty()) {
    Object::DestroyImmediate(mesh);
    return {};
  }
  return mesh;
}

// A rectangle [x, y, width, height] of whole pixels within a w by h image.
bool PixelRect(const boost::json::value& v, int32_t w, int32_t h, const std::string& where,
               std::array<int32_t, 4>& out, std::string& error) {
  std::array<float, 4> r{};
  std::size_t count = 0;
  if (!Numbers(v, 4, 4, r, count, where, error)) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    // Whole values only, so the casts below drop nothing: a width of 1.5 is refused, not cut to 1.
    if (r[i] != std::floor(r[i])) return Bad(error, where, "must be whole pixels");
    // Clamping comes before the cast because a float beyond int32_t's range cannot be converted.
    // The limits keep bad values bad: -5 becomes -1, still negative, and 1e30 becomes 16384, still
    // above the largest texture side of 8192. They also keep the sums below at 32768 or less, so
    // these cannot overflow.
    out[i] = static_cast<int32_t>(std::clamp(r[i], -1.0f, float(engine::Texture::kMaxSize) * 2));
  }
  if (out[2] < 1 || out[3] < 1) return Bad(error, where, "needs a width and height above 0");
  // The far edge may touch the image's edge but not pass it: in a 4 by 4 image, x 2 with width 2
  // fits, while width 4 ends at 6 and is refused.
  if (out[0] < 0 || out[1] < 0 || out[0] + out[2] > w || out[1] + out[3] > h)
    return Bad(error, where,
               "must lie within the " + std::to_string(w) + " by " + std::to_string(h) + " image");
  return true;
}

// Reads and checks the size and the regions first, then creates the texture and paints it, so a
// refused document leaves no texture behind.
Ref<Object> RenderAssetJson::Texture(const boost::json::value& doc, std::string_view name, std::string& error) {
  const auto* o = J::Object(doc, "", error);
  if (!o) return {};
  int32_t w = 0, h = 0;
  if (!Size(*o, "", w, h, error)) return {};
  // The regions' colours, checked before any pixel is made.
  struct Region {
    std::array<int32_t, 4> rect;
    Color color;
  };
  std::vector<Region> regions;
  if (const auto* v = o->if_contains("regions")) {
    const auto* list = v->if_array();
    if (!list) return Refuse(error, "regions", "must be a list");
    if (list->size() > kMaxRegions) return Refuse(error, "regions", "has too many entries");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string where = J::At("regions", i);
      const auto* region = (*list)[i].if_object();
      if (!region) return Refuse(error, where, "must be an object");
      const auto* rect = region->if_contains("rect");
      const auto* color = region->if_contains("color");
      if (!rect) return Refuse(error, At(where, "rect"), "is missing");
      if (!color) return Refuse(error, At(where, "color"), "is missing");
      Region made{};
      // The rectangle is checked against the size read above, which is why the painting loops at
      // the end can write pixels without bounds checks.
      if (!PixelRect(*rect, w, h, At(where, "rect"), made.rect, error)) return {};
      std::array<float, 4> c{0, 0, 0, 1};
      std::size_t count = 0;
      if (!Numbers(*color, 3, 4, c, count, At(where, "color"), error)) return {};
      if (count == 3) c[3] = 1;
      // Numbers only guarantees finite values, so the 0..1 range is checked here, alpha included.
      for (float part : c)
        if (part < 0.0f || part > 1.0f) return Refuse(error, At(where, "color"), "must hold values in 0..1");
      made.color = Color(c[0], c[1], c[2], c[3]);
      regions.push_back(made);
    }
  }
  Ref<Texture2D> t = Texture2D::Create(w, h);
  t->SetName(std::string(name));
  // Later regions paint over earlier ones.
  for (const Region& r : regions)
    for (int32_t y = r.rect[1]; y < r.rect[1] + r.rect[3]; ++y)
      for (int32_t x = r.rect[0]; x < r.rect[0] + r.rect[2]; ++x) t->SetPixel(x, y, r.color);
  return t;
}

// Checks rect, pivot and scale, then takes one of two ways: with "sheet" the sprite shares a
// texture of its bundle, otherwise it gets a new one named after the entry. Only the sheet way
// demands whole pixels.
Ref<Object> RenderAssetJson::Sprite(const boost::json::value& doc, std::string_view name, std::string& error) {
  const auto* o = J::Object(doc, "", error);
  if (!o) return {};
  const auto* rectValue = o->if_contains("rect");
  if (!rectValue) return Refuse(error, "rect", "is missing");
  std::array<float, 4> r{};
  std::size_t count = 0;
  if (!Numbers(*rectValue, 4, 4, r, count, "rect", error)) return {};
  if (!(r[2] > 0.0f) || !(r[3] > 0.0f)) return Refuse(error, "rect", "needs a width and height above 0");
  // The centre, unless the document says otherwise. Numbers overwrites just the first two slots,
  // the only ones used.
  std::array<float, 4> pivot{0.5f, 0.5f, 0, 0};
  if (const auto* p = o->if_contains("pivot"))
    if (!Numbers(*p, 2, 2, pivot, count, "pivot", error)) return {};
  float ppu = 100.0f;
  if (!J::Number(*o, "pixelsPerUnit", ppu, "", error)) return {};
  // The scale divides pixels into world units, so it cannot be zero: a 50 by 100 rect at 50 pixels
  // per unit measures 1 by 2.
  if (!(ppu > 0.0f)) return Refuse(error, "pixelsPerUnit", "must be above 0");
  if (const auto* sheetValue = o->if_contains("sheet")) {
    // A region of a sheet of the same bundle, named {"$asset": "Sheet"}.
    if (o->contains("texture")) return Refuse(error, "sheet", "and 'texture' cannot both be given");
    // Exactly one name is accepted, and only from an object, so a plain string such as "Buttons"
    // is refused.
    const std::optional<std::vector<std::string>> names = detail::ReferenceNames(*sheetValue, "$asset");
    if (!names || names->size() != 1 || !sheetValue->is_object())
      return Refuse(error, "sheet", "must be {\"$asset\": \"<texture of the bundle>\"}");
    // The lookup exists only while a scope is current; a document built outside one is refused
    // like an unknown name. The conversion to Texture2D gives an empty reference for other kinds
    // of asset, so naming a sprite as the sheet fails too.
    const TemplateAssetScope::Find* find = TemplateAssetScope::Current();
    Ref<Texture2D> sheet = find ? (*find)(names->front()).as<Texture2D>() : Ref<Texture2D>();
    if (!sheet)
      return Refuse(error, "sheet", "names no texture of the bundle: '" + names->front().substr(0, 64) + "'");
    // Called for its checks alone: the sprite below is made from the original floats, which are
    // known by then to be whole and inside the sheet.
    std::array<int32_t, 4> within{};
    if (!PixelRect(*rectValue, sheet->width(), sheet->height(), "rect", within, error)) return {};
    Ref<engine::Sprite> s =
        engine::Sprite::Create(sheet, Rect(r[0], r[1], r[2], r[3]), {pivot[0], pivot[1]}, ppu);
    s->SetName(std::string(name));
    return s;
  }
  // Without a given size the texture reaches to the rect's far edge, rounded up so a part pixel
  // still fits: x 0 with width 10.5 gives 11. The side is capped at kMaxSize.
  int32_t w = static_cast<int32_t>(std::ceil(std::min(r[0] + r[2], float(engine::Texture::kMaxSize))));
  int32_t h = static_cast<int32_t>(std::ceil(std::min(r[1] + r[3], float(engine::Texture::kMaxSize))));
  if (const auto* t = o->if_contains("texture")) {
    // The sizes derived above go in as fallbacks, so "texture" may give just one of width and
    // height.
    const auto* to = J::Object(*t, "texture", error);
    if (!to || !Size(*to, "texture", w, h, error)) return {};
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  Ref<Texture2D> texture = Texture2D::Create(w, h);
  texture->SetName(std::string(name));
  Ref<engine::Sprite> s = engine::Sprite::Create(texture, Rect(r[0], r[1], r[2], r[3]), {pivot[0], pivot[1]}, ppu);
  s->SetName(std::string(name));
  return s;
}

void RenderAssetJson::RegisterKinds() {
  using Builder = Ref<Object> (*)(const boost::json::value&, std::string_view, std::string&);
  // The initializer of a function-local static runs once, even with several threads calling, so
  // repeated calls do not register the kinds again.
  static const bool once = [] {
    const std::pair<const char*, Builder> kinds[] = {
        {"shader", &RenderAssetJson::Shader},   {"material", &RenderAssetJson::Material},
        {"mesh", &RenderAssetJson::Mesh},       {"texture", &RenderAssetJson::Texture},
        {"sprite", &RenderAssetJson::Sprite}};
    // Not a structured binding: clang 14 cannot capture one.
    for (const auto& entry : kinds) {
      const Builder build = entry.second;
      // The last argument names the kinds an entry depends on. Material needs "shader" there, as
      // its builder looks only among loaded shaders. Sprite lists nothing for its sheet, which it
      // asks for through TemplateAssetScope while it is being built.
      AssetBundle::RegisterKind(
          entry.first,
          [kind = std::string(entry.first), build](std::string_view name, std::span<const uint8_t>,
                                                   const boost::json::value* doc,
                                                   std::string& error) -> Ref<Object> {
            // The builders take the document by reference, so an entry without one must be turned
            // away before the call. The entry's name is cut to 64 characters to keep the message
            // short.
            if (!doc) {
              error = "the " + kind + " '" + std::string(name.substr(0, 64)) + "' is not a JSON document";
              return {};
            }
            return build(*doc, name, error);
          },
          // A material names a shader its bundle may carry.
          std::string_view(entry.first) == "material" ? std::vector<std::string>{"shader"}
                                                      : std::vector<std::string>{});
    }
    return true;
  }();
  (void)once;
}

}  // namespace engine::detail
