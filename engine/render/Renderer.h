#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/TypeCode.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Texture;

// What makes an object visible: its materials, an on/off switch, sorting
// and world bounds. Nothing is drawn; every value is kept.
//
// Materials:
// - `sharedMaterial(s)` are the assets as set; `material()` (and
//   `materials()`) replace slot 0 (every slot) with this renderer's own copy
//   on first access, named "<name> (Instance)", and return that copy after,
//   so changing it leaves the asset and other renderers alone.
// - A property block applies to this renderer only, over the materials'
//   values; one set for a material index applies to that slot only and
//   takes the place of the renderer-wide block there. The Resolved*
//   accessors give the value a slot would be drawn with.
// Main thread only.
class Renderer : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  // Enabled, on an object active in the hierarchy.
  bool isVisible() const;

  Ref<Material> sharedMaterial() const;
  void SetSharedMaterial(Ref<Material> m);
  const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<Ref<Material>> m);
  Ref<Material> material();
  void SetMaterial(Ref<Material> m) { SetSharedMaterial(std::move(m)); }
  std::vector<Ref<Material>> materials();

  // Copies this renderer's block (or that slot's) into `block`; empty when none.
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  void GetPropertyBlock(MaterialPropertyBlock& block, int32_t materialIndex) const;
  // An empty block removes the renderer's (or the slot's) block.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void SetPropertyBlock(const MaterialPropertyBlock& block, int32_t materialIndex);
  bool HasPropertyBlock() const;

  float ResolvedFloat(std::string_view name, int32_t materialIndex = 0) const;
  Color ResolvedColor(std::string_view name, int32_t materialIndex = 0) const;
  Vector4 ResolvedVector(std::string_view name, int32_t materialIndex = 0) const;
  Ref<Texture> ResolvedTexture(std::string_view name, int32_t materialIndex = 0) const;

  int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
  int32_t sortingLayerID() const { return sortingLayerID_; }
  // An unknown id or name is refused with an error line.
  void SetSortingLayerID(int32_t id);
  std::string sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);

  // World-space box around what this renderer shows.
  virtual Bounds bounds() const;
  // The same in the object's own space.
  virtual Bounds localBounds() const { return {}; }

 protected:
  Renderer() = default;

 private:
  // The block for a slot: its own, else the renderer-wide one, else null.
  const MaterialPropertyBlock* BlockFor(int32_t materialIndex) const;
  const Material* MaterialAt(int32_t materialIndex) const;
  template <class T, class Get>
  T Resolve(std::string_view name, int32_t materialIndex, Get get) const;

  bool enabled_ = true;
  std::vector<Ref<Material>> materials_;
  std::vector<Ref<Material>> instances_;  // per slot: this renderer's copy, when made
  MaterialPropertyBlock block_;
  std::vector<MaterialPropertyBlock> slotBlocks_;  // empty blocks: none for that slot
  int32_t sortingOrder_ = 0;
  int32_t sortingLayerID_ = 0;

  BOOST_DESCRIBE_CLASS(Renderer, (Component), (), (), (enabled_, materials_, sortingOrder_, sortingLayerID_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Renderer);
