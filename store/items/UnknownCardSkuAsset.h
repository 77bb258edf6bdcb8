#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/TextGraphic.h"
#include "store/items/SkuAsset.h"

namespace Corvane {

// A face-down card template of the bundle "unknown_cards": the effect
// object of each rarity (two lists of the same length) and its particles.
class UnknownCard : public engine::Behaviour {
 public:
  std::vector<GameConstants::Rarity> _rarityEffectsKeys;
  std::vector<engine::Ref<engine::GameObject>> _rarityEffectsValues;
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;

  // Shows exactly the effect objects of that rarity.
  void SetRarity(GameConstants::Rarity rarity);
  void ToggleOnParticles(bool on);

  BOOST_DESCRIBE_CLASS(UnknownCard, (engine::Behaviour),
                       (_rarityEffectsKeys, _rarityEffectsValues, _particleSystems), (), ())
};

// A face-down card of a rarity and colours: a label ("Epic" and the colour
// names) and the face-down template of its first colour, else of its
// rarity. A card whose asset is hidden is built when it is shown. A missing
// template leaves the label alone. Main thread only.
class UnknownCardSkuAsset : public SkuAssetT<UnknownCardMetaData> {
 public:
  static constexpr const char* RussianLocale = "ru_RU";

  engine::Ref<engine::TextGraphic> _text;
  engine::Ref<engine::Transform> _cardBackLocation;
  bool ActivateParticleSystem = false;
  bool AddLineBreak = false;

  using SkuAssetT<UnknownCardMetaData>::SetMetaData;
  void SetMetaData(UnknownCardMetaData meta, SkuSpecification::SkuContext context) override;

  // The label of the record in the current locale.
  static std::string Label(const UnknownCardMetaData& meta, bool addLineBreak);
  // The face-down template's name: the lower-case first colour, else rarity.
  static std::string TemplateName(const UnknownCardMetaData& meta);

  BOOST_DESCRIBE_CLASS(UnknownCardSkuAsset, (SkuAsset),
                       (_text, _cardBackLocation, ActivateParticleSystem, AddLineBreak), (), ())

 protected:
  void OnEnable() override;

 private:
  engine::Routine BuildCard();

  bool _invalidated = false;
};

}  // namespace Corvane
