#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "battle/board/VezovavaraBannerRefs.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/ICardPools.h"
#include "common/CardEnums.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/routine/Routine.h"
#include "platform/graph/Blackboard.h"

namespace Corvane::Test {

// The banner as a board part finds it, without the application's registry.
class FixedBanner final : public DynamicRef<VezovavaraBannerRefs> {
 public:
  explicit FixedBanner(engine::Ref<VezovavaraBannerRefs> b) : _b(std::move(b)) {}
  bool HasValue() override { return static_cast<bool>(_b); }
  engine::Ref<VezovavaraBannerRefs> Value() override { return _b; }

 private:
  engine::Ref<VezovavaraBannerRefs> _b;
};

// Card pools of a test, current while they live; they make no views.
class TestCardPools : public ICardPools {
 public:
  TestCardPools() { SetCurrent(this); }
  ~TestCardPools() override { SetCurrent(nullptr); }
  TestCardPools(const TestCardPools&) = delete;
  TestCardPools& operator=(const TestCardPools&) = delete;
  engine::Ref<CardDetail> CreateVanillaCard(SharedConstants::CardType, bool, engine::Transform*) override {
    return {};
  }
  void Recycle(engine::Ref<CardBehaviour>) override {}
  const platform::graph::Blackboard* GetCardBBFromGUID(std::string_view) override { return nullptr; }
};

// Card pools holding one card template, "ember-whelp": a blackboard (mana
// cost 3, power 2, health 5) and an in-hand portrait. Current while it lives.
class OneCardPools final : public TestCardPools {
 public:
  OneCardPools() {
    card = engine::GameObject::Create("ember-whelp");
    auto bb = card->AddComponent<platform::graph::Blackboard>();
    bb->AddVariable("ManaCost", int32_t{3});
    bb->AddVariable("Power", int32_t{2});
    bb->AddVariable("Health", int32_t{5});
    portrait = engine::Material::Create(engine::Shader::Create("Portrait", {}));
    auto sets = std::make_shared<CardMaterialSets>();
    sets->BaseSet = std::make_shared<MaterialSet>();
    sets->BaseSet->InHand = portrait;
    materials = sets;
  }
  engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) override {
    if (id == "ember-whelp") {
      result->Template = card;
      result->Materials = materials;
    }
    result->Done = true;
    co_return;
  }

  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::Material> portrait;
  std::shared_ptr<const CardMaterialSets> materials;
};

}  // namespace Corvane::Test
