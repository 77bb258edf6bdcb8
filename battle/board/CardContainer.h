#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/view/ICardPools.h"
#include "common/CardEnums.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Corvane {

class CardBehaviour;
class CardDetail;

// Keeps idle card views in last-in-first-out stacks, one per blank
// template (a face-down back, a face per card type and a legendary face per
// type but lands), hands them out and takes them back; and loads a card's own
// template by GUID.
//
// Rules:
// - A view remembers the pool it came from for good and goes back to it; a
//   view from no pool is destroyed on its way back.
// - A plain NonPool keeps nothing: every request makes a new view and every
//   view given back is destroyed. Until the container starts, the default
//   pool is one.
// - A view whose recycling throws is destroyed at once, with a warning.
// Main thread only; the routines run on the container.
class CardContainer : public engine::Behaviour, public ICardPools {
 public:
  enum class Stack : int32_t {
    CardBack,
    Artifact,
    Creature,
    Sorcery,
    Trick,
    Land,
    Skill,
    LegendaryCreature,
    LegendaryArtifact,
    LegendarySorcery,
    LegendaryTrick,
    LegendarySkill,
    Count
  };

  class NonPool {
   public:
    NonPool(CardContainer& root, engine::Ref<engine::Transform> poolTransform);
    virtual ~NonPool() = default;
    engine::Ref<CardBehaviour> CreateEmptyCard(engine::Transform* newParent);
    // Absent (with an assertion) for a type outside the table.
    engine::Ref<CardDetail> CreateVanillaCard(SharedConstants::CardType cardType, bool isLegendary,
                                              engine::Transform* newParent);
    void Recycle(const engine::Ref<CardBehaviour>& card);
    virtual std::string ToString() const;
    // Idle views in a stack; 0 for a pool without stacks.
    std::size_t Idle(Stack stack) const;

   protected:
    using Views = std::vector<engine::Ref<CardBehaviour>>;
    engine::Ref<CardBehaviour> GetOrInstantiateCard(Stack stack, const CardBehaviour* cardTemplate,
                                                    engine::Transform* newParent);
    // The stack a view goes back to, by its class and legendary flag.
    static Stack StackOf(const CardBehaviour& card);

    CardContainer& Root;
    engine::Ref<engine::Transform> PoolTransform;
    std::optional<std::array<Views, static_cast<size_t>(Stack::Count)>> _stacks;
  };

  class Pool final : public NonPool {
   public:
    Pool(CardContainer& root, engine::Ref<engine::Transform> poolTransform);
    engine::Routine FillPools();
    engine::Routine DrainPools();
    bool ArePoolsFilled() const { return _arePoolsFilled; }
    std::string ToString() const override;

   private:
    void InitializePool(Stack stack, int32_t poolSize, const CardBehaviour* cardTemplate);
    bool _arePoolsFilled = false;
  };

  // Templates and pool sizes, set on the template.
  engine::Ref<CardBehaviour> _cardBack;
  engine::Ref<CardDetail> _vanillaArtifact, _vanillaCreature, _vanillaSorcery, _vanillaTrick, _vanillaLand,
      _vanillaSkill;
  engine::Ref<CardDetail> _vanillaLegendaryCreature, _vanillaLegendaryArtifact, _vanillaLegendarySorcery,
      _vanillaLegendaryTrick, _vanillaLegendarySkill;
  int32_t _cardBackPoolSize = 0, _artifactPoolSize = 0, _creaturePoolSize = 0, _sorceryPoolSize = 0,
          _trickPoolSize = 0, _landPoolSize = 0, _skillPoolSize = 0, _legendaryCreaturePoolSize = 0,
          _legendaryArtifactPoolSize = 0, _legendarySorceryPoolSize = 0, _legendaryTrickPoolSize = 0,
          _legendarySkillPoolSize = 0;

  const std::shared_ptr<NonPool>& DefaultPool();
  const std::shared_ptr<NonPool>& CurrentPool();
  void SetCurrentPool(std::shared_ptr<NonPool> pool) { _currentPool = std::move(pool); }

  engine::Ref<CardDetail> CreateVanillaCard(SharedConstants::CardType cardType, bool isLegendary,
                                            engine::Transform* newParent) override;
  engine::Ref<CardBehaviour> CreateEmptyCard(engine::Vector3 deckSlotPos, engine::Quaternion deckSlotRot,
                                             engine::Transform* newParent);
  void Recycle(engine::Ref<CardBehaviour> card) override;
  engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) override;
  const platform::graph::Blackboard* GetCardBBFromGUID(std::string_view id) override;
  bool ValidateParent(const engine::Transform* newParent) const;
  static void ChangeParentName(engine::Transform& parent, const std::string& cardName);
  void Reinitialize();

  // The pool a view came from; none for a view of no pool.
  std::shared_ptr<NonPool> FromPool(const CardBehaviour& card) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Initialize();
  const CardBehaviour* TemplateFor(Stack stack) const;
  int32_t PoolSizeFor(Stack stack) const;
  void MarkFrom(const CardBehaviour& card, const std::shared_ptr<NonPool>& pool);

  std::shared_ptr<NonPool> _defaultPool;
  std::shared_ptr<NonPool> _currentPool;
  // By view serial number.
  std::map<int32_t, std::weak_ptr<NonPool>> _fromPool;
};

}  // namespace Corvane
