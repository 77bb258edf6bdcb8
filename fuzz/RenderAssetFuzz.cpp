// Rendering assets as bundles carry them: shader, material, mesh, texture and
// sprite documents from downloaded bundle entries.
//
// The first byte picks the kind; the rest is the entry's JSON text, read with
// the bundle reader's limits.
//
// Properties: building never throws; it gives an asset exactly when it gives
// no error; a built mesh's triangle indices all lie inside its vertices.

#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/json/parse.hpp>

#include "engine/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssetJson.h"
#include "engine/render/Shader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fuzz::QuietLogs(), true);
  (void)quiet;
  if (size == 0) return 0;
  engine::World world;  // everything made for this input goes with it
  // A shader for materials to name.
  engine::Shader::Create("S", {{"_Color", engine::ShaderPropertyType::Color, {}},
                               {"_MainTex", engine::ShaderPropertyType::Texture, {}}});
  boost::json::parse_options options;
  options.max_depth = 128;
  boost::system::error_code ec;
  const boost::json::value doc = boost::json::parse(fuzz::Text(data + 1, size - 1), ec, {}, options);
  if (ec) return 0;
  using R = engine::detail::RenderAssetJson;
  using Build = engine::Ref<engine::Object> (*)(const boost::json::value&, std::string_view, std::string&);
  static const Build kBuilders[] = {&R::Shader, &R::Material, &R::Mesh, &R::Texture, &R::Sprite};
  std::string error;
  const engine::Ref<engine::Object> asset = kBuilders[data[0] % 5](doc, "entry", error);
  FUZZ_CHECK(static_cast<bool>(asset) == error.empty());
  if (auto mesh = asset.as<engine::Mesh>()) {
    for (int32_t i : mesh->triangles()) FUZZ_CHECK(i >= 0 && i < mesh->vertexCount());
  }
  return 0;
}
