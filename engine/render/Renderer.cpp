/*
 * Keeps a renderer's materials and property blocks and works out which value a slot would be drawn
 * with. A lookup goes through Resolve, which picks one block with BlockFor, then falls back to the
 * slot's material, then to an empty block. The material accessors write their private copies back
 * into materials_, so the shared accessors and the lookups see the copy from then on. Sorting
 * layers are checked against the SortingLayer list before they are stored.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/TransformBounds.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"

namespace engine {

// alive() is tested before gameObject() is reached, so a destroyed renderer answers false.
bool Renderer::isVisible() const { return enabled_ && alive() && gameObject().activeInHierarchy(); }

Ref<Material> Renderer::sharedMaterial() const { return materials_.empty() ? Ref<Material>() : materials_[0]; }

void Renderer::SetSharedMaterial(Ref<Material> m) {
  // Only an empty list grows; with slots already there, those after slot 0 keep their materials.
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> m) { materials_ = std::move(m); }

Ref<Material> Renderer::material() {
  if (materials_.empty()) return {};
  if (instances_.size() < materials_.size()) instances_.resize(materials_.size());
  Ref<Material>& slot = materials_[0];
  if (!slot) return {};
  // The copy counts as this renderer's own only while it still sits in the slot. Once
  // SetSharedMaterial puts another material there, the two differ and the next access copies
  // again.
  if (instances_[0] && instances_[0] == slot) return slot;
  Ref<Material> copy = Material::Create(*slot);
  // The name is read through slot, so this has to come before slot is overwritten with the copy.
  copy->SetName(slot->name() + " (Instance)");
  instances_[0] = slot = copy;
  return copy;
}

std::vector<Ref<Material>> Renderer::materials() {
  if (instances_.size() < materials_.size()) instances_.resize(materials_.size());
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    Ref<Material>& slot = materials_[i];
    // Empty slots stay empty, and slots already holding their own copy are left alone, so repeated
    // calls return the same materials.
    if (!slot || (instances_[i] && instances_[i] == slot)) continue;
    Ref<Material> copy = Material::Create(*slot);
    copy->SetName(slot->name() + " (Instance)");
    instances_[i] = slot = copy;
  }
  return materials_;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int32_t materialIndex) const {
  if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < slotBlocks_.size())
    block = slotBlocks_[static_cast<std::size_t>(materialIndex)];
  else
    block.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int32_t materialIndex) {
  // The upper limit, 65535, bounds how far the resize below can grow the list for one stray index.
  if (materialIndex < 0 || materialIndex >= 1 << 16) {
    Debug::LogError("SetPropertyBlock: material index " + std::to_string(materialIndex) + " is out of range");
    return;
  }
  const auto i = static_cast<std::size_t>(materialIndex);
  // Slots skipped over get empty blocks, which BlockFor treats as none: setting index 2 first
  // makes three entries, with 0 and 1 empty.
  if (slotBlocks_.size() <= i) slotBlocks_.resize(i + 1);
  slotBlocks_[i] = block;
}

bool Renderer::HasPropertyBlock() const {
  return !block_.isEmpty() ||
         std::any_of(slotBlocks_.begin(), slotBlocks_.end(), [](const auto& b) { return !b.isEmpty(); });
}

const MaterialPropertyBlock* Renderer::BlockFor(int32_t materialIndex) const {
  if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < slotBlocks_.size() &&
      !slotBlocks_[static_cast<std::size_t>(materialIndex)].isEmpty())
    return &slotBlocks_[static_cast<std::size_t>(materialIndex)];
  return block_.isEmpty() ? nullptr : &block_;
}

const Material* Renderer::MaterialAt(int32_t materialIndex) const {
  if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials_.size()) return nullptr;
  return materials_[static_cast<std::size_t>(materialIndex)].get();
}

template <class T, class Get>
T Renderer::Resolve(std::string_view name, int32_t materialIndex, Get get) const {
  const int32_t id = Shader::PropertyToID(name);
  // Blocks are not merged. If the renderer-wide block sets a colour and slot 0's block sets only a
  // float, the colour for slot 0 comes from its material, not from the renderer-wide block.
  if (const MaterialPropertyBlock* b = BlockFor(materialIndex); b && b->values().Find(id)) return get(*b, id);
  if (const Material* m = MaterialAt(materialIndex)) return get(*m, id);
  // With neither a block value nor a material, the getter runs on an empty block and gives its own
  // answer for a missing value.
  return get(MaterialPropertyBlock(), id);
}

float Renderer::ResolvedFloat(std::string_view name, int32_t materialIndex) const {
  return Resolve<float>(name, materialIndex, [](const PropertyValues& v, int32_t id) { return v.GetFloat(id); });
}
Color Renderer::ResolvedColor(std::string_view name, int32_t materialIndex) const {
  return Resolve<Color>(name, materialIndex, [](const PropertyValues& v, int32_t id) { return v.GetColor(id); });
}
Vector4 Renderer::ResolvedVector(std::string_view name, int32_t materialIndex) const {
  return Resolve<Vector4>(name, materialIndex, [](const PropertyValues& v, int32_t id) { return v.GetVector(id); });
}
Ref<Texture> Renderer::ResolvedTexture(std::string_view name, int32_t materialIndex) const {
  return Resolve<Ref<Texture>>(name, materialIndex,
                               [](const PropertyValues& v, int32_t id) { return v.GetTexture(id); });
}

void Renderer::SetSortingLayerID(int32_t id) {
  // An empty name can only mean an unknown id, as SetLayers refuses empty layer names.
  if (SortingLayer::IDToName(id).empty()) {
    Debug::LogError("no sorting layer with id " + std::to_string(id));
    return;
  }
  sortingLayerID_ = id;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

void Renderer::SetSortingLayerName(std::string_view name) {
  const int32_t id = SortingLayer::NameToID(name);
  if (id < 0) {
    // At most 64 characters of the name go into the error line.
    Debug::LogError("no sorting layer named \"" + std::string(name.substr(0, 64)) + "\"");
    return;
  }
  sortingLayerID_ = id;
}

// localBounds is virtual, so each kind of renderer supplies its own box and shares this step into
// world space.
Bounds Renderer::bounds() const { return TransformBounds(transform().localToWorldMatrix(), localBounds()); }

}  // namespace engine
