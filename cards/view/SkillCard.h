#pragma once

#include "cards/view/CardDetail.h"

namespace Corvane {

// The face of a skill: a class skill (or one without subtypes) that costs
// nothing hides its mana for good.
class SkillCard : public CardDetail {
 public:
  const char* ClassName() const override { return "SkillCard"; }
  engine::Routine Initialize(std::shared_ptr<NetCard> card, engine::Ref<engine::GameObject> proxyTemplate,
                             std::string variant) override;
};

// The faces that add nothing to the base face.
class SorceryCard : public CardDetail {
 public:
  const char* ClassName() const override { return "SorceryCard"; }
};

class LandCard : public CardDetail {
 public:
  const char* ClassName() const override { return "LandCard"; }
};

}  // namespace Corvane
