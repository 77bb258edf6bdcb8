/*
 * Checks that cloth coefficients keep their length and that blend shape weights can be reached by
 * name or index, counting logged errors for refused input.
 */
#include "engine/physics/Cloth.h"

#include <gtest/gtest.h>

#include "engine/KernelTestSupport.h"
#include "engine/LogCaptureTestSupport.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

class ClothAndBlendShapes : public ::testing::Test, public test::KernelTest {};

TEST_F(ClothAndBlendShapes, ClothKeepsItsVertexCountOnceSet) {
  auto cloth = GameObject::Create("cape")->AddComponent<Cloth>();
  cloth->SetCoefficients({{1.0f, 0.5f}, {2.0f, 0.5f}});
  test::LogCapture log;
  // One entry against two stored must log once and leave the old list whole, as the second entry's
  // 2.0 confirms.
  cloth->SetCoefficients({{1.0f, 0.5f}});
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  ASSERT_EQ(cloth->coefficients().size(), 2u);
  EXPECT_EQ(cloth->coefficients()[1].maxDistance, 2.0f);
}

TEST_F(ClothAndBlendShapes, BlendShapeWeightsByNameMatchTheirIndex) {
  auto mesh = Mesh::Create("face");
  mesh->AddBlendShape("Blink");
  mesh->AddBlendShape("Smile");
  auto face = GameObject::Create("face")->AddComponent<SkinnedMeshRenderer>();
  face->SetSharedMesh(mesh);
  // Smile was added second, so its name and index 1 must reach the same weight.
  face->SetBlendShapeWeight("Smile", 40.0f);
  EXPECT_EQ(face->GetBlendShapeWeight(1), 40.0f);
  EXPECT_EQ(face->GetBlendShapeWeight("Smile"), 40.0f);
  test::LogCapture log;
  face->SetBlendShapeWeight("Frown", 10.0f);
  EXPECT_EQ(face->GetBlendShapeWeight("Frown"), 0.0f);
  // The count covers both calls with the unknown name: together, setting and reading it log
  // exactly one error.
  EXPECT_EQ(log.Count(LogType::Error), 1u);
}

}  // namespace
}  // namespace engine
