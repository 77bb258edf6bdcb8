/*
 * Checks one controller over two renderers, a light and the ambient colour, first through a
 * changed field and a frame, then through a direct call. The two renderers share a material, which
 * shows whose recorded colour ends up in it.
 */
#include "battle/scene/hero/EnvironmentLightCtrl.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace Corvane {
namespace {

using engine::ShaderPropertyType;

TEST(EnvironmentLight, OneLevelScalesMaterialsLightsAndAmbientFromTheirStartValues) {
  Corvane::Test::Stage stage;
  engine::RenderSettings::ambientLight = {0.4f, 0.4f, 0.4f, 1.0f};
  auto lit = engine::Shader::Create("Env/Lit", {{"_Color", ShaderPropertyType::Color, {}}});
  auto dark = engine::Shader::Create("Env/Dark", {{"_darken_color", ShaderPropertyType::Color, {}}});
  auto rock = engine::Material::Create(lit);
  rock->SetColor("_Color", {0.8f, 0.6f, 0.4f, 1.0f});
  auto shade = engine::Material::Create(dark);

  auto withColor = engine::GameObject::Create("rock")->AddComponent<engine::MeshRenderer>();
  // The first material supplies the recorded colour, so this renderer records the rock's; the next
  // one finds no "_Color" on its first material and records white.
  withColor->SetSharedMaterials({rock, shade});
  auto withoutColor = engine::GameObject::Create("moss")->AddComponent<engine::MeshRenderer>();
  withoutColor->SetSharedMaterials({shade});
  auto sun = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
  sun->SetIntensity(2.0f);

  auto ctrl = engine::GameObject::Create("env")->AddComponent<EnvironmentLightCtrl>();
  ctrl->Renderers = {withColor, withoutColor};
  ctrl->EnvLights = {sun};
  // Lets Start record the values set above before the level changes.
  stage.Frame();

  ctrl->LightLevel = 0.5f;
  stage.Frame();
  EXPECT_EQ(rock->GetColor("_Color"), (engine::Color{0.4f, 0.3f, 0.2f, 0.5f}));
  // The first renderer writes (0.4, 0.3, 0.2, 0.5) here, then the second overwrites it with white
  // x 0.5.
  EXPECT_EQ(shade->GetColor("_darken_color"), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}))
      << "the last renderer's white start, shared with the first";
  EXPECT_FLOAT_EQ(sun->intensity(), 1.0f);
  EXPECT_EQ(engine::RenderSettings::ambientLight, (engine::Color{0.2f, 0.2f, 0.2f, 0.5f}));

  // No frame follows, so the expectations below hold only if the call applies the level at once.
  ctrl->SetLightLevel(1.0f);
  EXPECT_EQ(rock->GetColor("_Color"), (engine::Color{0.8f, 0.6f, 0.4f, 1.0f}));
  EXPECT_FLOAT_EQ(sun->intensity(), 2.0f);
  EXPECT_EQ(engine::RenderSettings::ambientLight, (engine::Color{0.4f, 0.4f, 0.4f, 1.0f}));
  // The ambient light is global and would otherwise carry over into later tests.
  engine::RenderSettings::Reset();
}

}  // namespace
}  // namespace Corvane
