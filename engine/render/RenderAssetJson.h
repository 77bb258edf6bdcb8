#pragma once

#include <string>
#include <string_view>

#include <boost/json/value.hpp>

#include "engine/Object.h"

namespace engine::detail {

// Builders of the rendering assets that bundles carry as JSON documents,
// under the entry kinds "shader", "material", "mesh", "texture" and "sprite".
// Each returns the asset named after the entry, or absent with a reason in
// `error` that names the member. Forms:
//
//   shader:   {"name": "Card/Face" (default: the entry's name),
//              "properties": [{"name": "_Color", "type": "Color",
//                              "default": [1, 1, 1, 1]}, ...]}
//             types: Color, Vector, Float, Range, Texture, Int; a default is
//             a number or 1..4 numbers.
//   material: {"shader": "Card/Face", "renderQueue": 3000,
//              "properties": {"_Glow": 0.5, "_Color": [1, 0, 0, 1]},
//              "textureScale": {"_MainTex": [2, 1]}, "textureOffset": {...}}
//             the shader must already be loaded; a number sets a float, a list
//             a colour (for a property the shader declares a colour) or a
//             vector. Textures are set by code.
//   mesh:     {"vertices": [[x, y, z], ...], "uv": [[u, v], ...],
//              "triangles": [0, 1, 2, ...], "blendShapes": ["Head.Jaw_Open"]}
//   texture:  {"width": 256, "height": 256,
//              "regions": [{"rect": [x, y, width, height], "color": [r, g, b, a]}]}
//             a sheet: each region's whole pixels take its colour (values
//             0..1, alpha 1 when left out), later regions over earlier ones;
//             the rest stays clear.
//   sprite:   {"rect": [x, y, width, height], "pivot": [0.5, 0.5],
//              "pixelsPerUnit": 100, "texture": {"width": 512, "height": 512}}
//             the sprite gets a texture of its own (of the rect's size when
//             none is given), named after the entry; or
//             {"rect": [...], "sheet": {"$asset": "Sheet"}}: the rect (whole
//             pixels, within the sheet) of a texture of the same bundle.
// Limits: at most kMaxVertices vertices, kMaxIndices triangle indices,
// kMaxRegions regions and 256 shader properties.
struct RenderAssetJson {
  static constexpr std::size_t kMaxVertices = 1u << 20;
  static constexpr std::size_t kMaxIndices = 3u << 20;
  static constexpr std::size_t kMaxRegions = 1024;

  static Ref<Object> Shader(const boost::json::value& doc, std::string_view name, std::string& error);
  static Ref<Object> Material(const boost::json::value& doc, std::string_view name, std::string& error);
  static Ref<Object> Mesh(const boost::json::value& doc, std::string_view name, std::string& error);
  static Ref<Object> Texture(const boost::json::value& doc, std::string_view name, std::string& error);
  static Ref<Object> Sprite(const boost::json::value& doc, std::string_view name, std::string& error);
  // Registers the five kinds with AssetBundle (once).
  static void RegisterKinds();
};

}  // namespace engine::detail
