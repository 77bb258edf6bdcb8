/*
 * Checks that presentation classes can be reached by name alone: fifteen components are added to
 * one GameObject, then seven asset classes are looked up in TypeRegistry. Sharing one object lets
 * the components be counted by base class afterwards.
 */
#include <gtest/gtest.h>

#include "engine/KernelTestSupport.h"
#include "engine/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

class PresentationTypes : public ::testing::Test, public test::KernelTest {};

TEST_F(PresentationTypes, ComponentsAreAddableByNameAndAssetsKnownByName) {
  const char* components[] = {"AudioBank",      "AudioEventTrigger",      "VideoPlayer",     "MeshFilter",
                              "MeshRenderer",   "SkinnedMeshRenderer",    "SpriteRenderer",  "TrailRenderer",
                              "Light",          "ParticleSystem",         "ParticleSystemRenderer",
                              "BoxCollider",    "SphereCollider",         "CapsuleCollider", "MeshCollider"};
  auto go = GameObject::Create("holder");
  for (const char* name : components) {
    SCOPED_TRACE(name);
    Ref<Component> c = go->AddComponent(name);
    // This has to be an ASSERT, since the next line dereferences c.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->type().name, name);
  }
  // Five are the mesh, skinned mesh, sprite, trail and particle system renderers; four are the
  // box, sphere, capsule and mesh colliders. A component added to the list above may change these
  // counts.
  EXPECT_EQ(go->GetComponents<Renderer>().size(), 5u);
  EXPECT_EQ(go->GetComponents<Collider>().size(), 4u);

  const char* assets[] = {"Shader", "ShaderVariantCollection", "Material", "Texture2D", "RenderTexture", "Sprite",
                          "Mesh"};
  for (const char* name : assets) {
    SCOPED_TRACE(name);
    const TypeInfo* t = TypeRegistry::find(name);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->newAsset, nullptr);
  }
  const TypeInfo* renderer = TypeRegistry::find("Renderer");
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->add, nullptr) << "abstract: not addable";
}

}  // namespace
}  // namespace engine
