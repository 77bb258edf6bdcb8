/*
 * Runs the effect behaviours on a test stage whose frames are stepped by hand, so that elapsed
 * time in a case is frames times step. Several cases switch an object off, add and set up its
 * components, and only then switch it on, so the fields hold their test values before the first
 * frame. Results are read back from what the behaviours write to: materials, transforms, the
 * particle system and the log. Each case builds its own stage and objects and shares no state with
 * the next one.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/ChangeColorUtil.h"
#include "battle/board/PawnEffectPreferences.h"
#include "battle/board/VfxMaterialDrivers.h"
#include "battle/board/VfxMotion.h"
#include "battle/board/VfxParticles.h"
#include "battle/board/WeaponTrail.h"
#include "battle/board/animatedTransform.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"

namespace Corvane {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A new material for each call, so that a colour found on one renderer cannot have been written
// through another.
engine::Ref<engine::Material> NewMaterial() {
  return engine::Material::Create(engine::Shader::Create("Fx", {}));
}

// The scale is one over the tile counts. With 4 by 2 tiles, scrub 0.49 is 0.98 of the way along
// the first row, so the column value 3.92 must give column 3 and offset 0.75, not a fifth column.
TEST(UVAnimatorTest, TheScrubValuePicksOneTileAndHalvesRoundToEven) {
  struct Case {
    engine::Vector2 tiles;
    float scrub;
    engine::Vector2 scale, offset;
  };
  const std::vector<Case> cases = {
      {{4, 2}, 0.0f, {0.25f, 0.5f}, {0.0f, 0.5f}},
      // ny * s = 0.5 rounds to 0 (even); the column is in the middle of the row.
      {{4, 2}, 0.25f, {0.25f, 0.5f}, {0.5f, 0.5f}},
      // ny * s = 1.5 rounds to 2 (even): the last row.
      {{4, 2}, 0.75f, {0.25f, 0.5f}, {0.5f, 0.0f}},
      // The column never runs past the last tile of the row.
      {{4, 2}, 0.49f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      // Sheets under one tile count as one.
      {{0, -3}, 0.6f, {1.0f, 1.0f}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, since all cases share the same expectations.
    SCOPED_TRACE(testing::Message() << "tiles " << c.tiles.x << "x" << c.tiles.y << ", scrub " << c.scrub);
    engine::Vector2 scale, offset;
    UVAnimator::TileAt(c.tiles, c.scrub, scale, offset);
    EXPECT_FLOAT_EQ(scale.x, c.scale.x);
    EXPECT_FLOAT_EQ(scale.y, c.scale.y);
    // The offsets get an absolute tolerance because some are expected to be 0, where a comparison
    // by relative float precision would reject a tiny rounding remainder.
    EXPECT_NEAR(offset.x, c.offset.x, 1e-6);
    EXPECT_NEAR(offset.y, c.offset.y, 1e-6);
  }
}

TEST(UVAnimatorTest, TheRenderersMaterialShowsTheTileWhileTheRendererIsOn) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> o = engine::GameObject::Create("sheet");
  o->SetActive(false);
  engine::Ref<engine::MeshRenderer> r = o->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(NewMaterial());
  engine::Ref<UVAnimator> uv = o->AddComponent<UVAnimator>();
  uv->tiles = {4, 2};
  o->SetActive(true);
  stage.Frame();
  // Stops the test here if no material was taken, because the next lines dereference it.
  ASSERT_TRUE(uv->_material);
  EXPECT_FLOAT_EQ(uv->_material->GetTextureScale("_MainTex").x, 0.25f);
  EXPECT_FLOAT_EQ(uv->_material->GetTextureOffset("_MainTex").y, 0.5f);
  r->SetEnabled(false);
  // Scrub 0.75 would move the row offset to 0, so an offset still at 0.5 after the frame shows
  // that nothing was written.
  uv->_scrubValue = 0.75f;
  stage.Frame();
  EXPECT_FLOAT_EQ(uv->_material->GetTextureOffset("_MainTex").y, 0.5f) << "a hidden renderer is left alone";
}

TEST(ProjectorOpacityTest, TheProjectorsColourIsItsWakingColourTimesTheClampedOpacity) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> o = engine::GameObject::Create("decal");
  o->SetActive(false);
  engine::Ref<engine::Material> m = NewMaterial();
  m->SetColor("_Color", {0.8f, 0.4f, 0.2f, 1.0f});
  // The test keeps its own reference to the projector's material and reads the colour from there,
  // so it also requires that the tint lands on this very material.
  o->AddComponent<engine::Projector>()->material = m;
  engine::Ref<ProjectorOpacity> fade = o->AddComponent<ProjectorOpacity>();
  fade->Opacity = 0.5f;
  o->SetActive(true);
  stage.Frame();
  EXPECT_EQ(m->GetColor("_Color"), (engine::Color{0.4f, 0.2f, 0.1f, 0.5f})) << "all four channels";
  struct Case {
    float opacity;
    engine::Color shown;
  } cases[] = {{0.25f, {0.2f, 0.1f, 0.05f, 0.25f}}, {3.0f, {0.8f, 0.4f, 0.2f, 1.0f}}, {-1.0f, {0, 0, 0, 0}}};
  // The cases run one after the other on the same object. If the opacity were applied to the
  // colour shown last, the first case would give red 0.8 * 0.5 * 0.25 = 0.1 instead of 0.2.
  // Opacity 3 counts as 1 and -1 as 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opacity);
    fade->Opacity = c.opacity;
    stage.Frame();
    EXPECT_EQ(m->GetColor("_Color"), c.shown) << "from the waking colour, not the last one shown";
  }

  // Without a projector (or with one that has no material) nothing happens.
  engine::Ref<engine::GameObject> bare = engine::GameObject::Create("bare");
  // This projector has no material, so the behaviour must keep none and the frame must pass
  // without a write.
  bare->AddComponent<engine::Projector>();
  bare->AddComponent<ProjectorOpacity>()->Opacity = 0;
  stage.Frame();
  EXPECT_FALSE(bare->GetComponent<ProjectorOpacity>()->_material);
}

TEST(AnimatedTransformTest, WithoutLoopTheObjectKeepsItsLastPoseAfterTheAnimationTime) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> o = engine::GameObject::Create("fx");
  o->SetActive(false);
  engine::Ref<animatedTransform> a = o->AddComponent<animatedTransform>();
  a->TranslateXCurve = engine::AnimationCurve::Linear(0, 0, 1, 10);
  a->m_material = NewMaterial();
  a->m_materialPropertyName = "_Fade";
  a->MaterialPropertyCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  o->SetActive(true);
  // 25 frames of 0.02 s reach 0.5 s, where the line from 0 to 10 gives x = 5 and the material
  // curve gives 0.5.
  stage.Frames(25, 0.02f);  // half a second
  EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 0.01f);
  EXPECT_NEAR(a->m_material->GetFloat("_Fade"), 0.5f, 0.01f);
  stage.Frames(30, 0.02f);  // past one second
  const float last = o->transform().localPosition().x;
  // Moving the object by hand shows whether the animation still runs: one more update would
  // overwrite x = -3.
  o->transform().SetLocalPosition({-3, 0, 0});
  stage.Frames(10, 0.02f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, -3.0f) << "stopped updating after one second";
  // The last pose need not be the curve's end of 10, since the final update may fall a little
  // before one second; at 0.2 units per frame it is still above 9.5.
  EXPECT_GT(last, 9.5f);

  a->m_loop = true;
  a->Init();
  // 60 frames are 1.2 s: a full pass of one second and about 0.2 s of the next, near x = 2. The
  // tolerance leaves room for a frame or so lost at the restart.
  stage.Frames(60, 0.02f);  // runs out, restarts and animates again
  EXPECT_NEAR(o->transform().localPosition().x, 1.8f, 0.25f);
}

TEST(GenerateParticlesTest, EmitsNeverPastTheSystemsMaximum) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> o = engine::GameObject::Create("sparks");
  o->SetActive(false);
  engine::Ref<engine::ParticleSystem> ps = o->AddComponent<engine::ParticleSystem>();
  // The long lifetime and the disabled emission keep the count steady, so that it changes only
  // through the Emit calls.
  ps->main().maxParticles = 1000;
  ps->main().startLifetime = 100;
  ps->emission().enabled = false;
  engine::Ref<GenerateParticles> gen = o->AddComponent<GenerateParticles>();
  gen->howOftenEmit = 1000;  // only the test's steps emit
  o->SetActive(true);
  ps->Play();
  stage.Frame();
  // Drops whatever the first frame emitted, so the count starts at exactly 990 and leaves room for
  // ten.
  ps->Clear();
  ps->Emit(990);
  for (int i = 0; i < 5; ++i) {
    // Puts the last emission more than howOftenEmit = 1000 seconds back, which makes the step due
    // at once without running the clock.
    gen->lastMoveTime = -2000;
    const int32_t n = gen->Emit();
    EXPECT_LE(ps->particleCount(), 1000);
    EXPECT_LE(n, 10);
  }
  // A step emits a random number, which may be less than the ten free places, so several steps are
  // given to fill them.
  EXPECT_EQ(ps->particleCount(), 1000) << "the first steps fill up to the maximum";
  gen->lastMoveTime = -2000;
  // The step is due again, so the 0 comes from the full system and not from the timing.
  EXPECT_EQ(gen->Emit(), 0);
}

TEST(DelayedActivationTest, ShowsAfterTheDelayThenHidesOrDestroysAfterTheLifetime) {
  struct Case {
    const char* name;
    bool deactivate, kill;
    bool activeAt4, aliveAt4, aliveAt7;
  };
  // The lifetime runs from about 1 s to 3 s. Deactivating shows at the 4 s check, while the killed
  // object is still there and active at 4 s and gone by 7 s.
  for (const Case& c :
       {Case{"deactivate", true, false, false, true, true}, Case{"kill", false, true, true, true, false},
        Case{"neither", false, false, true, true, true}}) {
    SCOPED_TRACE(c.name);
    Corvane::Test::Stage stage;
    engine::Ref<engine::GameObject> prefab = engine::GameObject::Create("prefab");
    prefab->SetActive(false);
    engine::Ref<DelayedActivation> d = engine::GameObject::Create("delay")->AddComponent<DelayedActivation>();
    // The object given as prefab is itself switched on, which is why the checks read its own
    // state.
    d->m_prefab = prefab;
    d->m_SpawnDelay = 1;
    d->m_lifetime = 2;
    d->m_deactivateAfterLifetime = c.deactivate;
    d->m_killAfterm_lifetime = c.kill;
    stage.Frames(45, 0.02f);  // 0.9 s
    EXPECT_FALSE(prefab->activeSelf());
    stage.Frames(10, 0.02f);  // 1.1 s
    EXPECT_TRUE(prefab->activeSelf());
    stage.Frames(145, 0.02f);  // 4 s
    // An assertion, because the next line dereferences the object and would fail on a destroyed
    // one.
    ASSERT_EQ(static_cast<bool>(prefab), c.aliveAt4);
    EXPECT_EQ(prefab->activeSelf(), c.activeAt4);
    stage.Frames(150, 0.02f);  // 7 s: three seconds after the lifetime ended
    EXPECT_EQ(static_cast<bool>(prefab), c.aliveAt7);
  }
}

TEST(Point2FwdDirectionTest, TurnsAlongItsMovementForFiveSecondsOnly) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> o = engine::GameObject::Create("bolt");
  o->AddComponent<vfx_point2FwdDirection>();
  stage.Frame();
  // A step along x must turn the object's forward axis to x.
  o->transform().SetPosition({1, 0, 0});
  stage.Frame();
  EXPECT_NEAR(o->transform().forward().x, 1.0f, 1e-4);
  // If this small step along z were followed, forward would point to z and its x part would drop
  // to 0.
  o->transform().SetPosition({1, 0, 0.005f});
  stage.Frame();
  EXPECT_NEAR(o->transform().forward().x, 1.0f, 1e-4) << "a move under 0.01 units keeps the facing";
  // 250 frames of 0.02 s add five seconds to the frames already run, so the long move along z
  // comes after the limit.
  stage.Frames(250, 0.02f);
  o->transform().SetPosition({1, 0, 5});
  stage.Frame();
  EXPECT_NEAR(o->transform().forward().x, 1.0f, 1e-4) << "no turning after five seconds";
}

TEST(ChangeColorUtilTest, TintsEveryPresentRendererAndTrailWithTheFirstColourOfTheCard) {
  using C = SharedConstants::Color;
  Corvane::Test::Stage stage;
  engine::Ref<PawnEffectPreferences> prefs = engine::DataAsset::CreateInstance<PawnEffectPreferences>();
  prefs->EffectWhite = {1, 1, 1, 1};
  prefs->EffectBlue = {0, 0, 1, 1};
  prefs->EffectBlack = {0, 0, 0, 1};
  prefs->EffectRed = {1, 0, 0, 1};
  prefs->EffectGreen = {0, 1, 0, 1};
  prefs->EffectNone = {0.5f, 0.5f, 0.5f, 1};
  struct Case {
    int32_t colors;
    engine::Color tint;
  };
  // The values are bit sets, and the lowest set bit decides: 8 | 16 gives red, 2 | 4 | 8 gives
  // blue, 4 | 16 gives black. An empty set gives EffectNone.
  for (const Case& c : {Case{0, prefs->EffectNone}, Case{16, prefs->EffectGreen},
                        Case{8 | 16, prefs->EffectRed}, Case{2 | 4 | 8, prefs->EffectBlue},
                        Case{1 | 16, prefs->EffectWhite}, Case{4 | 16, prefs->EffectBlack}}) {
    const engine::Color got = prefs->GetPrimaryColorColor(static_cast<C>(c.colors));
    EXPECT_EQ(got, c.tint) << "colour set " << c.colors;
  }

  engine::Ref<ChangeColorUtil> util = engine::GameObject::Create("fx")->AddComponent<ChangeColorUtil>();
  util->_prefs = prefs;
  engine::Ref<engine::MeshRenderer> mesh =
      engine::GameObject::Create("mesh")->AddComponent<engine::MeshRenderer>();
  mesh->SetSharedMaterial(NewMaterial());
  engine::Ref<engine::MeshRenderer> bare =
      engine::GameObject::Create("bare")->AddComponent<engine::MeshRenderer>();
  engine::Ref<engine::ParticleSystemRenderer> sparks =
      engine::GameObject::Create("sparks")->AddComponent<engine::ParticleSystemRenderer>();
  sparks->SetSharedMaterial(NewMaterial());
  engine::Ref<engine::TrailRenderer> trailRenderer =
      engine::GameObject::Create("trail")->AddComponent<engine::TrailRenderer>();
  trailRenderer->SetSharedMaterial(NewMaterial());
  engine::Ref<WeaponTrail> trail = engine::GameObject::Create("sword")->AddComponent<WeaponTrail>();
  // The lists hold empty references and a renderer without a material on purpose: these must be
  // passed over while the other entries still get the tint.
  util->_colorMeshRenderers = {mesh, bare, {}};
  util->_colorParticleRenderers = {sparks};
  util->_trails = {trail, {}};
  util->_trailRenderers = {trailRenderer};

  util->ChangePropertyColor(static_cast<C>(8 | 16));
  EXPECT_EQ(mesh->material()->GetColor(ChangeColorUtil::kTintProperty), prefs->EffectRed);
  EXPECT_EQ(sparks->material()->GetColor(ChangeColorUtil::kTintProperty), prefs->EffectRed);
  EXPECT_EQ(trailRenderer->material()->GetColor(ChangeColorUtil::kTintProperty), prefs->EffectRed);
  EXPECT_EQ(trail->Color(), prefs->EffectRed);
  EXPECT_FALSE(bare->sharedMaterial()) << "a renderer without a material is skipped";
}

TEST(BlowoutTest, WithoutMaterialOrRendererItLogsAndStaysInert) {
  Corvane::Test::Stage stage;
  // Each of the first two behaviours lacks one of the two things needed, and the third has both,
  // so the same frames show the two messages and the working case.
  engine::Ref<SpectralVFXBlowout> noMaterial =
      engine::GameObject::Create("a")->AddComponent<SpectralVFXBlowout>();
  noMaterial->_targetRenderer = engine::GameObject::Create("r")->AddComponent<engine::MeshRenderer>();
  engine::Ref<UnlitBlowout> noRenderer = engine::GameObject::Create("b")->AddComponent<UnlitBlowout>();
  noRenderer->_materialToUse = NewMaterial();
  engine::Ref<engine::MeshRenderer> target =
      engine::GameObject::Create("t")->AddComponent<engine::MeshRenderer>();
  engine::Ref<UnlitBlowout> working = engine::GameObject::Create("c")->AddComponent<UnlitBlowout>();
  working->_materialToUse = NewMaterial();
  working->_targetRenderer = target;
  working->_effectTransition = 0.4f;
  stage.Frames(2);
  const std::vector<std::string> texts = stage.log().Texts();
  EXPECT_THAT(texts, Contains(HasSubstr("Material Missing.")));
  EXPECT_THAT(texts, Contains(HasSubstr("Mesh Renderer Missing.")));
  EXPECT_FALSE(noMaterial->_matInstance);
  EXPECT_FALSE(noRenderer->_matInstance);
  ASSERT_TRUE(working->_matInstance);
  // The source material must stay untouched, as other objects may use it too.
  EXPECT_FALSE(working->_matInstance == working->_materialToUse) << "the renderer gets its own copy";
  EXPECT_TRUE(target->sharedMaterial() == working->_matInstance);
  EXPECT_FLOAT_EQ(working->_matInstance->GetFloat("_ScrollBlowoutFade"), 0.4f);
  EXPECT_EQ(working->_matInstance->GetColor("_BlowoutAmount"), engine::Color::black());
}

TEST(ParticleAttractorTest, LinearPullsEveryParticleAFractionOfTheWayToTheTarget) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> o = engine::GameObject::Create("pull");
  o->SetActive(false);
  engine::Ref<engine::ParticleSystem> ps = o->AddComponent<engine::ParticleSystem>();
  ps->main().startLifetime = 100;
  // With no start speed the particles stay where they were emitted, so a change in x comes from
  // the pull alone.
  ps->main().startSpeed = 0;
  ps->emission().enabled = false;
  engine::Ref<particleAttractorLinear> pull = o->AddComponent<particleAttractorLinear>();
  pull->speed = 5;
  engine::Ref<engine::GameObject> goal = engine::GameObject::Create("goal");
  goal->transform().SetPosition({10, 0, 0});
  pull->target = engine::Ref<engine::Transform>(&goal->transform());
  o->SetActive(true);
  ps->Play();
  ps->Emit(3);
  // The step is speed 5 times 0.02 s = 0.1, and a tenth of the way from 0 to 10 is x = 1.
  stage.Frame(0.02f);  // step 0.1: a tenth of the way
  std::vector<engine::Particle> got;
  ASSERT_EQ(ps->GetParticles(got), 3);
  for (const engine::Particle& p : got) EXPECT_NEAR(p.position.x, 1.0f, 1e-4);
}

}  // namespace
}  // namespace Corvane
