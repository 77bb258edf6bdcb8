#pragma once

#include <boost/describe/class.hpp>

#include "cards/view/CardDetail.h"

namespace Corvane {

// The face of a skill: a class skill (or one without subtypes) that costs
// nothing hides its mana for good.
class SkillCard : public CardDetail {
 public:
  const char* ClassName() const override { return "SkillCard"; }
  engine::Routine Initialize(std::shared_ptr<NetCard> card, engine::Ref<engine::GameObject> proxyTemplate,
                             std::string variant) override;

 public:
  BOOST_DESCRIBE_CLASS(SkillCard, (CardDetail), (), (), ())
};

// The faces that add nothing to the base face.
class SorceryCard : public CardDetail {
 public:
  const char* ClassName() const override { return "SorceryCard"; }

 public:
  BOOST_DESCRIBE_CLASS(SorceryCard, (CardDetail), (), (), ())
};

class LandCard : public CardDetail {
 public:
  const char* ClassName() const override { return "LandCard"; }

 public:
  BOOST_DESCRIBE_CLASS(LandCard, (CardDetail), (), (), ())
};

}  // namespace Corvane
