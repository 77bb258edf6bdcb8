#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "cards/view/ICardContext.h"

namespace Corvane {

class ICardVariantData;

// A card revealed as a reward: an owned card that also carries the influence
// it brings and shows its full art. A count given to a constructor is not
// kept: a reveal shows one card.
class RewardContext : public OwnedCardContext {
 public:
  explicit RewardContext(const ICardVariantData& card);
  RewardContext(std::string id, int32_t count, std::string variant, int32_t influence);

  // Influence points the card brings; 0 when not given.
  int32_t Influence = 0;

  // The owned card's look, then the full-art frame.
  engine::Routine Apply(engine::Ref<CardDetail> detail) override;
};

// A reward card as stored records carry it.
struct SerializableRewardContext {
  std::string Id;
  int32_t count = 0;
  std::string VariationId;
};
BOOST_DESCRIBE_STRUCT(SerializableRewardContext, (), (Id, count, VariationId))

}  // namespace Corvane
