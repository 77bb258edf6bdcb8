#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/GameConstants.h"
#include "decks/ICardVariantData.h"

namespace Corvane {

// An immutable card entry handed to card views.
class CardVariantData final : public ICardVariantData {
 public:
  CardVariantData(std::string id, std::string variant, int32_t count)
      : _id(std::move(id)), _variant(std::move(variant)), _count(count) {}
  std::string Id() const override { return _id; }
  std::string Variant() const override { return _variant; }
  int32_t Count() const override { return _count; }

 private:
  std::string _id;
  std::string _variant;
  int32_t _count;
};

// One item of a card list: the card, its finish, the copies owned and how
// the card view shows it.
class CardCollectionInfo : public ICardVariantData {
 public:
  std::string CardId;
  std::string VariationId;
  bool ShowDetails = false;
  int32_t OwnedCount = 0;
  bool IsNew = false;
  GameConstants::MaterialEffectType EffectType{};
  bool CanBeCrafted = false;

  std::string Id() const override { return CardId; }
  std::string Variant() const override { return VariationId; }
  int32_t Count() const override { return OwnedCount; }
};

// One titled group of a card list: a text key or a bare cost number.
struct CardCollectionGroup {
  std::string Name;
  std::vector<std::shared_ptr<CardCollectionInfo>> Cards;  // shared: lists hold derived items
};

struct CardVariantExt {
  // Equal ids and equal variants; false without other.
  static bool VariantEquals(const ICardVariantData& me, const ICardVariantData* other) {
    return other && me.Id() == other->Id() && me.Variant() == other->Variant();
  }
};

}  // namespace Corvane
