/*
 * Exercises PawnStatusVFX on a pawn built in code, with templates and markers simple enough that
 * names, active flags and materials tell what happened. Most tests feed keyword lists through
 * Update, which runs the check routine and steps the stage by a frame, and then look at the
 * component's state. Effects with a set lifetime are used where waiting or clean-up matters; the
 * others have no particle system and end at their first check. The summoning sickness and special
 * mesh tests call the component directly, since those states do not come from keywords.
 */
#include "battle/board/PawnStatusVFX.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/VfxParticles.h"
#include "battle/state/KeywordModel.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane {
namespace {

using K = SharedConstants::KeyWords;

// Makes new models on each call, so a keyword counts as held by its value and not by the identity
// of its model.
KeywordList Keywords(const std::vector<K>& keys) {
  KeywordList list;
  for (K k : keys) {
    auto model = std::make_shared<KeywordModel>();
    model->Keyword = k;
    list.push_back(model);
  }
  return list;
}

// Icons for Deathtouch, Armor and Assail (the shared icon's effect), a
// looping effect for Flying and Trample, and every marker.
class StatusFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto pawn = engine::GameObject::Create("Pawn");
    _status = pawn->AddComponent<PawnStatusVFX>();
    _status->Preferences = engine::DataAsset::CreateInstance<PawnStatusVFXPreferences>();
    auto& p = *_status->Preferences;
    p.MultiStatusIconMaterial = engine::Material::Create(engine::Ref<engine::Shader>());
    // The order is relied on: the trigger test takes index 1 as Armor. These entries start without
    // effects, so an icon change plays nothing unless a test adds one.
    for (K k : {K::Deathtouch, K::Armor, K::Assail})
      p.PawnStatusIcons.push_back({k, engine::Material::Create(engine::Ref<engine::Shader>()), {}, {}, {}});
    // Flying comes first, and the gain effect test takes it by index 0. The templates are
    // inactive, so an active loop shows that the component switched its clone on.
    for (K k : {K::Flying, K::Trample}) {
      auto loop = engine::GameObject::Create("Loop");
      loop->SetActive(false);
      p.PawnStatusVFX.push_back({k, {}, loop, {}});
    }
    _status->_pawnStatusIcon = Renderer("Status");
    _status->_leftTrampleIcon = Renderer("TrampleL");
    _status->_rightTrampleIcon = Renderer("TrampleR");
    _status->_leftDeathtouchIcon = Renderer("DeathL");
    _status->_rightDeathtouchIcon = Renderer("DeathR");
    _status->_ezmarSwordIcon = Renderer("Sword");
    _status->_pawnFlyingIcon = engine::GameObject::Create("Flying");
    _status->_pawnFlyingIcon->SetActive(false);
  }
  // Each renderer sits on its own root object, not under the pawn, so a search for effects at the
  // icon has to start from the icon. They begin hidden, which makes a later visible state the work
  // of the code under test.
  static engine::Ref<engine::MeshRenderer> Renderer(const char* name) {
    auto r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    r->gameObject().SetActive(false);
    return r;
  }
  static bool Shown(const engine::Ref<engine::MeshRenderer>& r) { return r->gameObject().activeSelf(); }
  // Gain effects are allowed here; one frame is enough for an update that has none to wait for.
  void Update(const std::vector<K>& keys) {
    _status->StartCoroutine(_status->CheckPawnStatusAndRunVFX(Keywords(keys), true));
    _stage.Frame();
  }
  // Usable just for the three keywords with an icon entry; the lookup returns null for others and
  // is not checked.
  engine::Ref<engine::Material> Icon(K k) const {
    return _status->Preferences->GetPawnIconForKeyword(k)->StatusIcon;
  }

  ::Corvane::Test::Stage _stage;
  engine::Ref<PawnStatusVFX> _status;
};

TEST_F(StatusFixture, SicknessLoopsInTheOwnersTurnAndEndsWithItsConsumedEffect) {
  auto loop = engine::GameObject::Create("Sick");
  loop->SetActive(false);
  auto consumed = engine::GameObject::Create("Cured");
  consumed->SetActive(false);
  _status->Preferences->SummoningSicknessVFX = loop;
  _status->Preferences->SummoningSicknessVFXConsumed = consumed;
  // Counts by part of the name because a clone's name carries a suffix, and includes inactive
  // objects so that a hidden leftover would be noticed.
  const auto cured = [&] {
    int n = 0;
    for (const auto& t : _status->gameObject().GetComponentsInChildren<engine::Transform>(true))
      n += t->gameObject().name().find("Cured") != std::string::npos;
    return n;
  };
  _status->UpdateSummoningSickness(false);
  EXPECT_FALSE(_status->SummoningSicknessEffect()) << "a pawn that is not sick shows nothing";
  _status->UpdateSummoningSickness(true);
  engine::Ref<engine::GameObject> running = _status->SummoningSicknessEffect();
  ASSERT_TRUE(running);
  EXPECT_TRUE(running->activeSelf());
  _status->UpdateSummoningSickness(true);
  EXPECT_TRUE(_status->SummoningSicknessEffect() == running) << "one effect, not one per update";
  // The sickness loop is not in the keyword map, so this checks that ToggleVFX reaches it as well.
  _status->ToggleVFX(false);
  EXPECT_FALSE(running->activeSelf());
  _status->ToggleVFX(true);
  EXPECT_TRUE(running->activeSelf());
  _status->UpdateSummoningSickness(false);
  EXPECT_FALSE(_status->SummoningSicknessEffect());
  // Without a particle system the effect is given up for destruction straight away, but it still
  // exists until the stage moves on, so it can be counted here.
  EXPECT_EQ(cured(), 1) << "the consumed effect plays once";
  _stage.Frames(3);
  // The test still holds this reference; it turns false because the object behind it was
  // destroyed.
  EXPECT_FALSE(running);
  EXPECT_EQ(cured(), 0) << "and goes once played out";
}

TEST_F(StatusFixture, IconEffectsPlayAtTheStatusIconAndATriggerStaysInTheWorld) {
  // A reference into the preferences' vector, so no entry may be added to that vector during this
  // test.
  auto& armor = _status->Preferences->PawnStatusIcons[1];  // Armor
  // Short one-shot effects: 0.1 s, no particles that outlive them.
  const auto oneShot = [](const char* name) {
    auto g = engine::GameObject::Create(name);
    g->SetActive(false);
    auto ps = g->AddComponent<engine::ParticleSystem>();
    // Emission stops at 0.1 s and a particle lives 0.05 s, so the system is dead by about 0.15 s;
    // the ten frames at the end have to outlast that.
    ps->main().duration = 0.1f;
    ps->main().loop = false;
    ps->main().startLifetime = 0.05f;
    return g;
  };
  armor.OnActivateVFX = oneShot("ArmorUp");
  armor.OnTriggerVFX = oneShot("ArmorHit");
  // Placed on the template so that the clone has it too; together with the trigger icon set next,
  // the call then also passes through MutateParticles.
  armor.OnTriggerVFX->AddComponent<ParticleSystemMutator>();
  armor.TriggerIcon = engine::Material::Create(engine::Ref<engine::Shader>());
  // Moved off the origin, so that the position check below can tell an effect made at the icon
  // from one made at the world's origin.
  _status->_pawnStatusIcon->transform().SetPosition({0, 2, 0});
  const auto under = [this](const char* name) {
    int n = 0;
    for (const auto& t :
         _status->_pawnStatusIcon->gameObject().GetComponentsInChildren<engine::Transform>(true))
      n += t->gameObject().name().find(name) != std::string::npos;
    return n;
  };
  // No icon shown: the activation effect does not play.
  _status->RunStatusIconActivateVFX(K::Armor);
  EXPECT_EQ(under("ArmorUp"), 0);
  Update({K::Deathtouch});
  _status->RunStatusIconActivateVFX(K::Armor);
  EXPECT_EQ(under("ArmorUp"), 0) << "another keyword's icon shows";
  // Brings the contender count back to 0. Going straight from Deathtouch to Armor would be 1 to 1,
  // the Deathtouch icon would stay and the assertion on the material would fail.
  Update({});
  Update({K::Armor});
  ASSERT_TRUE(_status->StatusIconMaterial() == armor.StatusIcon);
  const int before = under("ArmorUp");  // the icon's own appearance may play it
  _status->RunStatusIconActivateVFX(K::Armor);
  EXPECT_EQ(under("ArmorUp"), before + 1);

  _status->RunStatusIconTriggerVFX(K::Armor);
  EXPECT_EQ(under("ArmorHit"), 0) << "detached from the pawn";
  // The effect is no longer under the icon, so it is looked up in the scene by its clone name.
  engine::Ref<engine::GameObject> hit = engine::GameObject::Find("ArmorHit(Clone)");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform().position(), (engine::Vector3{0, 2, 0})) << "where the icon was";
  _status->RunStatusIconTriggerVFX(K::Flying);  // no icon entry: nothing
  _stage.Frames(10);
  EXPECT_FALSE(hit) << "gone once played out";
}

TEST_F(StatusFixture, GainedAndLostKeywordsStartAndStopTheirEffectsAndMarkers) {
  Update({K::Flying, K::Trample});
  EXPECT_EQ(_status->CurrentKeywords(), (std::vector<K>{K::Flying, K::Trample}));
  ASSERT_TRUE(_status->RunningVFX(K::Flying));
  ASSERT_TRUE(_status->RunningVFX(K::Trample));
  const auto flyingLoop = _status->RunningVFX(K::Flying);
  EXPECT_TRUE(_status->_pawnFlyingIcon->activeSelf());
  EXPECT_TRUE(Shown(_status->_leftTrampleIcon) && Shown(_status->_rightTrampleIcon));
  EXPECT_FALSE(Shown(_status->_pawnStatusIcon)) << "icon-less keywords leave the icon alone";

  // The same list again gives neither gained nor lost keywords, so the walk has nothing to do.
  Update({K::Flying, K::Trample});
  EXPECT_EQ(_status->RunningVFX(K::Flying), flyingLoop) << "a held keyword's loop is not made again";

  Update({K::Trample});
  EXPECT_FALSE(_status->RunningVFX(K::Flying));
  EXPECT_FALSE(flyingLoop) << "the lost keyword's loop is destroyed";
  EXPECT_FALSE(_status->_pawnFlyingIcon->activeSelf());

  // The update shows markers for trample but none for deathtouch, so the left trample marker goes
  // dark purely through the rule for holding both.
  Update({K::Trample, K::Deathtouch});
  EXPECT_TRUE(Shown(_status->_rightTrampleIcon));
  EXPECT_FALSE(Shown(_status->_leftTrampleIcon)) << "deathtouch and trample share the sides";
  EXPECT_FALSE(Shown(_status->_rightDeathtouchIcon));
}

TEST_F(StatusFixture, TheStatusIconTakesOneKeywordOrTheSharedIcon) {
  struct Step {
    std::vector<K> keys;
    engine::Ref<engine::Material> icon;  // null: hidden
    const char* why;
  };
  const auto multi = _status->Preferences->MultiStatusIconMaterial;
  // The steps build on each other and must stay in this order. Their contender counts are 1, 1, 2,
  // 2, 1 and 0: Flying has no icon entry and does not count, and the icon changes only as the
  // count moves between none, one and several.
  const std::vector<Step> steps = {
      {{K::Deathtouch}, Icon(K::Deathtouch), "one icon keyword"},
      {{K::Armor}, Icon(K::Deathtouch), "replaced in one update: the old icon stays"},
      {{K::Armor, K::Deathtouch}, multi, "two compete: the shared icon"},
      {{K::Armor, K::Assail}, multi, "two others: still shared"},
      {{K::Armor, K::Flying}, Icon(K::Armor), "back to one"},
      {{K::Flying}, {}, "none: hidden"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    Update(step.keys);
    EXPECT_EQ(_status->StatusIconMaterial(), step.icon);
    EXPECT_EQ(Shown(_status->_pawnStatusIcon), static_cast<bool>(step.icon));
    EXPECT_EQ(_status->IsUsingMultiKeywordIcon(), step.icon == multi);
  }
}

TEST_F(StatusFixture, GainEffectsPlayOutOneAfterAnotherInKeywordOrder) {
  // Flying's gain effect lives 0.1 s; Trample (a later keyword) waits for it.
  auto gain = engine::GameObject::Create("FlyingGain");
  auto ps = gain->AddComponent<engine::ParticleSystem>();
  ps->main().duration = 0.1f;
  ps->main().loop = false;
  // With no particle lifetime on top, the duration of 0.1 s is the whole length of the effect.
  ps->main().startLifetime = 0.0f;
  gain->SetActive(false);
  _status->Preferences->PawnStatusVFX[0].OnObtainingVFX = gain;
  // Trample is listed first on purpose: Flying still has to go first, which shows that the order
  // comes from the keyword values.
  Update({K::Trample, K::Flying});
  EXPECT_FALSE(_status->RunningVFX(K::Trample)) << "trample waits for flying's gain effect";
  EXPECT_TRUE(_status->CurrentKeywords().empty()) << "the shown keywords change at the end";
  ASSERT_TRUE(_stage.RunUntil([&] { return static_cast<bool>(_status->RunningVFX(K::Trample)); }));
  EXPECT_TRUE(_status->RunningVFX(K::Flying));
  // The stored list keeps the order it was passed in, unlike the order in which the effects play.
  EXPECT_EQ(_status->CurrentKeywords(), (std::vector<K>{K::Trample, K::Flying}));

  // Without gain effects the loops start in the same update.
  _status->StartCoroutine(_status->CheckPawnStatusAndRunVFX(Keywords({}), false));
  // Both runs finish inside StartCoroutine because nothing is awaited, so the second one already
  // compares with the emptied list and gains Flying anew. No frame is stepped before the check.
  _status->StartCoroutine(_status->CheckPawnStatusAndRunVFX(Keywords({K::Flying}), false));
  EXPECT_TRUE(_status->RunningVFX(K::Flying));
}

// The special meshes follow the graph's switch only, each type its own
// markers; an unknown type changes nothing.
TEST_F(StatusFixture, TheSpecialMeshesFollowTheirSwitch) {
  using M = GameConstants::CustomMeshUIType;
  _status->TogglePawnMesh(true, M::DeathtouchIcons);
  EXPECT_TRUE(Shown(_status->_leftDeathtouchIcon) && Shown(_status->_rightDeathtouchIcon));
  EXPECT_FALSE(Shown(_status->_ezmarSwordIcon));
  _status->TogglePawnMesh(true, M::EzmarSwordIcon);
  EXPECT_TRUE(Shown(_status->_ezmarSwordIcon));
  // Asks to hide, with both kinds of marker on show, so a value wrongly treated as one of the
  // known types would be noticed.
  _status->TogglePawnMesh(false, static_cast<M>(7));
  EXPECT_TRUE(Shown(_status->_ezmarSwordIcon) && Shown(_status->_leftDeathtouchIcon));
  _status->TogglePawnMesh(false, M::DeathtouchIcons);
  EXPECT_FALSE(Shown(_status->_leftDeathtouchIcon) || Shown(_status->_rightDeathtouchIcon));
  EXPECT_TRUE(Shown(_status->_ezmarSwordIcon)) << "each type its own markers";
  _status->TogglePawnMesh(false, M::EzmarSwordIcon);
  EXPECT_FALSE(Shown(_status->_ezmarSwordIcon));
}

// A dying pawn's icons all go: the status icon, the deathtouch markers and
// the sword marker a graph switched on.
TEST_F(StatusFixture, ADyingPawnHidesItsIconAndSpecialMeshes) {
  using M = GameConstants::CustomMeshUIType;
  Update({K::Deathtouch});
  // A keyword update does not switch the deathtouch markers on, so they need their own call before
  // they can be seen to go.
  _status->TogglePawnMesh(true, M::DeathtouchIcons);
  _status->TogglePawnMesh(true, M::EzmarSwordIcon);
  ASSERT_TRUE(Shown(_status->_pawnStatusIcon));
  _status->DisableStatusIconAfterDestroy();
  for (const auto& r : {_status->_pawnStatusIcon, _status->_leftDeathtouchIcon, _status->_rightDeathtouchIcon,
                        _status->_ezmarSwordIcon}) {
    SCOPED_TRACE(r->gameObject().name());
    EXPECT_FALSE(Shown(r));
  }
}

}  // namespace
}  // namespace Corvane
