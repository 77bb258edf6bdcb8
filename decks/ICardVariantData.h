#pragma once

#include <cstdint>
#include <string>

namespace Corvane {

// One card entry of a deck, whatever record carries it: the card id (the GUID
// text of the card's definition), the variation id (a finish such as "Foil",
// empty for the plain card) and the copies the entry stands for. The deck
// rules, the deck editor and the card views take any of them.
class ICardVariantData {
 public:
  virtual ~ICardVariantData() = default;
  virtual std::string Id() const = 0;
  virtual std::string Variant() const = 0;
  virtual int32_t Count() const = 0;

 protected:
  ICardVariantData() = default;
  ICardVariantData(const ICardVariantData&) = default;
  ICardVariantData& operator=(const ICardVariantData&) = default;
};

}  // namespace Corvane
