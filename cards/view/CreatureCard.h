#pragma once

#include <boost/describe/class.hpp>

#include "cards/view/CardDetail.h"

namespace Corvane {

class VisualComponents;

// The face of a creature: power and health with their colour states. The
// first colouring compares health with its maximum (a damaged creature is
// Expensive); every later change compares it with its base maximum.
class CreatureCard : public CardDetail {
 public:
  engine::Ref<engine::MeshText> PowerTextMesh, HealthTextMesh;

  const char* ClassName() const override { return "CreatureCard"; }
  engine::Routine Initialize(std::shared_ptr<NetCard> card, engine::Ref<engine::GameObject> proxyTemplate,
                             std::string variant) override;
  void SetVisible(bool visible) override;

  int32_t Power() const { return _power; }
  void SetPower(int32_t v);
  int32_t Health() const { return _health; }
  void SetHealth(int32_t v);
  void SetStatsForTransformation(int32_t power, int32_t health);

 private:
  engine::MeshRenderer* Symbol(bool health) const;
  void Colour(bool health, int32_t current, int32_t base, bool isHealth, int32_t max);
  engine::Ref<Corvane::VisualComponents> _visualComponents;
  int32_t _power = 0, _basePower = 0, _health = 0, _baseMaxHealth = 0, _maxHealth = 0;

 public:
  BOOST_DESCRIBE_CLASS(CreatureCard, (CardDetail), (PowerTextMesh, HealthTextMesh), (), ())
};

}  // namespace Corvane
