/*
 * Drives particle systems through simulated frames and checks their flags, particle counts and
 * bounds. Effect builds a small system whose numbers make the counts easy to work out: at 10
 * particles a second, each 0.1 s frame emits one. The tests then cover the life cycle, stopping,
 * children, manual emission with pausing, templates and the renderer's bounds. Play's own frame
 * does not simulate, so counts start with the first Frame call after it.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "engine/KernelTestSupport.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace engine {
namespace {

// Combines the gtest fixture with the kernel support that supplies Frame and Frames.
class Particles : public ::testing::Test, public test::KernelTest {
 protected:
  // An effect that does not play by itself: 10 particles a second, each
  // living 0.5 s, for a duration of 1 s.
  Ref<ParticleSystem> Effect(const char* name, bool loop, Transform* parent = nullptr) {
    auto go = GameObject::Create(name);
    // The object stays inactive while the fields are set. playOnAwake defaults to true, so
    // enabling the component before it is cleared would start the effect.
    go->SetActive(false);
    if (parent) go->transform().SetParent(parent, false);
    auto ps = go->AddComponent<ParticleSystem>();
    ps->main().loop = loop;
    ps->main().duration = 1.0f;
    ps->main().startLifetime = 0.5f;
    ps->main().playOnAwake = false;
    ps->emission().rateOverTime = 10.0f;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(Particles, LoopingLivesWhilePlayingAndAOneShotLivesUntilItsLastParticleDies) {
  struct Step {
    float at;  // seconds since Play, at the end of a 0.1 s frame
    bool playing, emitting, alive;
    int32_t count;
  };
  struct Case {
    const char* what;
    bool loop;
    std::vector<Step> steps;
  };
  // At 10 a second one particle is born per frame and lives five frames. At 1.0 s the births from
  // 0.6 to 1.0 are alive, which makes 5; at 1.2 s only those from 0.8, 0.9 and 1.0 remain, which
  // makes 3. The looping case settles at 5 because each birth is matched by a death.
  const Case cases[] = {
      {"one shot",
       false,
       {{0.3f, true, true, true, 3},
        {0.5f, true, true, true, 5},
        {1.0f, true, false, true, 5},  // emitting stops at the duration
        {1.2f, true, false, true, 3},
        {1.5f, false, false, false, 0}}},  // the last particle (born at 1.0 s) died
      {"looping",
       true,
       {{0.3f, true, true, true, 3},
        {1.0f, true, true, true, 5},
        {2.5f, true, true, true, 5},
        {4.0f, true, true, true, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto ps = Effect(c.what, c.loop);
    EXPECT_FALSE(ps->isPlaying()) << "playOnAwake off";
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "nothing is emitted inside Play";
    float t = 0.0f;  // the clock runs from the next frame
    for (const Step& s : c.steps) {
      // The slack absorbs the rounding of repeated 0.1 additions, which could otherwise run one
      // frame too many.
      while (t + 1e-4f < s.at) {
        Frame(0.1f);
        t += 0.1f;
      }
      SCOPED_TRACE(s.at);
      EXPECT_EQ(ps->isPlaying(), s.playing);
      EXPECT_EQ(ps->isEmitting(), s.emitting);
      EXPECT_EQ(ps->IsAlive(), s.alive);
      EXPECT_EQ(ps->particleCount(), s.count);
    }
  }
}

TEST_F(Particles, StopKeepsLiveParticlesAndStopEmittingAndClearRemovesThem) {
  struct Case {
    ParticleSystemStopBehavior how;
    int32_t countAfterStop;
    bool aliveAfterStop;
  };
  const Case cases[] = {{ParticleSystemStopBehavior::StopEmitting, 5, true},
                        {ParticleSystemStopBehavior::StopEmittingAndClear, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    auto ps = Effect("e", true);
    ps->Play();
    // Five frames give five births, and the oldest particle has aged only 0.4 s, so none has died
    // yet.
    Frames(5, 0.1f);
    ASSERT_EQ(ps->particleCount(), 5);
    ps->Stop(true, c.how);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), c.countAfterStop);
    EXPECT_EQ(ps->IsAlive(), c.aliveAfterStop);
    // Five more frames age even the youngest particle by its full 0.5 s. This shows that a stopped
    // system still simulates what it holds.
    Frames(5, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0) << "no new particles; the old ones die out";
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
  }
}

TEST_F(Particles, ChildrenPlayStopAndCountForAliveness) {
  auto parent = Effect("parent", false);
  auto child = Effect("child", false, &parent->transform());
  // Outlives the parent's 0.5 s particles, so the two systems die at clearly different times.
  child->main().startLifetime = 3.0f;
  parent->Play(true);
  EXPECT_TRUE(child->isPlaying());
  // At 1.6 s the parent's last particle, born at 1.0 s, died at 1.5 s. The child's first, born at
  // 0.1 s, lives until 3.1 s.
  Frames(16, 0.1f);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive(true)) << "the child's particles still live";
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent->IsAlive(true));

  auto solo = Effect("solo", true);
  auto soloChild = Effect("soloChild", true, &solo->transform());
  // Without children the call must leave the child's own state untouched.
  solo->Play(false);
  EXPECT_FALSE(soloChild->isPlaying());
}

TEST_F(Particles, EmitPauseAndSetParticlesAreExactAndPlayOnAwakeStartsCopies) {
  auto ps = Effect("e", false);
  ps->main().maxParticles = 3;
  // Emits before Play, which shows that manual emission does not depend on the playing flag.
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 3) << "capped by maxParticles";
  std::vector<Particle> got;
  EXPECT_EQ(ps->GetParticles(got), 3);
  // An entry with no lifetime left is dropped by SetParticles, so the red particle moves from
  // index 1 to index 0.
  got[0].remainingLifetime = 0.0f;
  got[1].startColor = Color::red();
  ps->SetParticles(got);
  ASSERT_EQ(ps->particleCount(), 2);
  ps->GetParticles(got);
  EXPECT_EQ(got[0].startColor, Color::red());

  ps->Play();
  // The frame emits one particle, and the two kept ones leave exactly one place under the cap of
  // 3.
  Frame(0.1f);
  EXPECT_EQ(ps->particleCount(), 3) << "one emitted, up to the cap";
  // Taken before the pause as the reference for both the frozen and the resumed lifetimes.
  ps->GetParticles(got);
  ps->Pause();
  Frames(10, 0.1f);
  std::vector<Particle> paused;
  ps->GetParticles(paused);
  EXPECT_TRUE(ps->isPaused());
  ASSERT_EQ(paused.size(), got.size());
  EXPECT_EQ(paused[0].remainingLifetime, got[0].remainingLifetime) << "paused: nothing ages";
  // Resuming does not record a new start frame, so the very next frame already ages the particles
  // by 0.1 s.
  ps->Play();
  Frame(0.1f);
  ps->GetParticles(paused);
  EXPECT_FLOAT_EQ(paused[0].remainingLifetime, got[0].remainingLifetime - 0.1f);

  // A template that plays on awake starts playing in its copies.
  auto tmpl = Effect("template", true);
  // The effect is already enabled, so changing the flag here does not start it. It matters the
  // next time a system with this value is enabled.
  tmpl->main().playOnAwake = true;
  tmpl->gameObject().SetActive(false);
  auto copy = Instantiate(tmpl->gameObject())->GetComponent<ParticleSystem>();
  EXPECT_FALSE(copy->isPlaying()) << "inactive like its template";
  // Activation enables the copied component, which reads the copied playOnAwake and starts itself.
  copy->gameObject().SetActive(true);
  EXPECT_TRUE(copy->isPlaying());
  EXPECT_EQ(copy->main().duration, 1.0f);
  EXPECT_EQ(copy->emission().rateOverTime, 10.0f);
}

// A template sets an effect's modules, each whole: a one-shot that does not
// play by itself; a module that leaves a member out is a problem of the
// template naming the field.
TEST_F(Particles, ATemplateSetsTheModulesWholeAndAPartialModuleIsAProblem) {
  // Every member of both modules is listed, since a module is accepted only whole.
  const std::string whole = R"({"components": [{"type": "ParticleSystem", "fields": {
    "main": {"duration": 0.5, "loop": false, "startLifetime": 0.25, "startSpeed": 1, "startSize": 0.2,
             "startColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "maxParticles": 8, "simulationSpeed": 1,
             "playOnAwake": false},
    "emission": {"enabled": true, "rateOverTime": 4}}}]})";
  std::string why;
  Ref<GameObject> made = Template::Parse(whole, "OneShot", &why);
  ASSERT_TRUE(made) << why;
  const Ref<ParticleSystem> copy = Instantiate(*made)->GetComponent<ParticleSystem>();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->main().loop);
  EXPECT_FLOAT_EQ(copy->main().duration, 0.5f);
  EXPECT_EQ(copy->main().maxParticles, 8);
  EXPECT_FALSE(copy->isPlaying()) << "it does not play on waking";
  EXPECT_FLOAT_EQ(copy->emission().rateOverTime, 4.0f);

  // Strictness is shared static state, so the old value is kept and put back at the end. The
  // checks in between are EXPECTs, which do not leave the test early, so the restore is reached.
  const bool strict = Template::strict();
  Template::SetStrict(true);
  EXPECT_FALSE(
      Template::Parse(R"({"components": [{"type": "ParticleSystem", "fields": {"main": {"loop": false}}}]})",
                      "Partial", &why));
  // The message must name the field that holds the incomplete module, not just report a failure.
  EXPECT_NE(why.find("main"), std::string::npos) << why;
  Template::SetStrict(strict);
}

TEST_F(Particles, RendererBoundsEncloseTheLiveParticles) {
  auto ps = Effect("e", true);
  ps->main().startSpeed = 10.0f;
  ps->main().startSize = 2.0f;
  auto r = ps->gameObject().AddComponent<ParticleSystemRenderer>();
  // With no particles the bounds shrink to a point at the object's position.
  EXPECT_EQ(r->bounds().size(), Vector3());
  ps->Play();
  Frames(4, 0.1f);
  // One born each 0.1 s, moving along +z at 10 units a second: z = 3, 2, 1, 0 (+/- 1 for size).
  EXPECT_EQ(r->bounds().min(), Vector3(-1, -1, -1));
  // The oldest particle is at z = 3 and half its size of 2 adds 1, giving 4. The newest, still at
  // the origin, sets the minimum of -1.
  EXPECT_EQ(r->bounds().max(), Vector3(1, 1, 4));
  // Three meshes are given but the size argument keeps the first two.
  r->SetMeshes({Mesh::Create("a"), Mesh::Create("b"), Mesh::Create("c")}, 2);
  EXPECT_EQ(r->meshCount(), 2);
}

}  // namespace
}  // namespace engine
