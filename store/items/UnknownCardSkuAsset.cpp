/*
 * Shows a face-down card item: a localized label and a card loaded from the unknown cards bundle.
 * SetMetaData stores the record, sets the label and starts BuildCard, or leaves a flag that makes
 * OnEnable start it once the object is active. BuildCard picks the template by TemplateName, waits
 * for the load, instantiates it and lets its UnknownCard component show the rarity's effects.
 */
#include "store/items/UnknownCardSkuAsset.h"

#include <algorithm>
#include <cctype>

#include <boost/describe/enum_to_string.hpp>

#include "app/AssetLoader.h"
#include "app/Localization.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "store/items/SkuLoader.h"

ENGINE_TYPE(Corvane::UnknownCard, engine::Behaviour);
ENGINE_TYPE(Corvane::SkuAssetT<Corvane::UnknownCardMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::UnknownCardSkuAsset, Corvane::SkuAssetT<Corvane::UnknownCardMetaData>);

namespace Corvane {

namespace {

using Harrowfen::Localization::LocalizationSource;

template <class E>
std::string MemberName(E value) {
  // A value outside the described members has no name and falls back to its number as text.
  const char* name = boost::describe::enum_to_string(value, nullptr);
  return name ? name : std::to_string(static_cast<int32_t>(value));
}

std::string Lower(std::string text) {
  // tolower is undefined for negative char values, hence the unsigned char parameter.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void UnknownCard::SetRarity(GameConstants::Rarity rarity) {
  const std::size_t n = std::min(_rarityEffectsKeys.size(), _rarityEffectsValues.size());
  // Effects of the other rarities are switched off as well, so the rarity can be set again; empty
  // slots are skipped.
  for (std::size_t i = 0; i < n; ++i)
    if (_rarityEffectsValues[i]) _rarityEffectsValues[i]->SetActive(_rarityEffectsKeys[i] == rarity);
}

void UnknownCard::ToggleOnParticles(bool on) {
  for (const auto& system : _particleSystems)
    if (system) system->gameObject().SetActive(on);
}

std::string UnknownCardSkuAsset::Label(const UnknownCardMetaData& meta, bool addLineBreak) {
  const GameConstants::Rarity r = meta.GetSingleRarity();
  std::string key;
  switch (r) {
    case GameConstants::Rarity::Common:
      key = "cardGroupCommon";
      break;
    case GameConstants::Rarity::Rare:
      key = "cardGroupRare";
      break;
    case GameConstants::Rarity::Epic:
      key = "cardGroupEpic";
      break;
    case GameConstants::Rarity::Mythic:
      key = "cardGroupMythic";
      break;
    default:
      key = MemberName(r);
      break;
  }
  std::string label = LocalizationSource::GetText(key);
  // Without colours the label is the group text alone, such as the text of cardGroupEpic for an
  // epic card.
  if (meta.Colors.empty()) return label;
  if (addLineBreak || Localization::LocaleInfo() == RussianLocale) label += " \n";
  for (SharedConstants::Color color : meta.Colors)
    label += " " + LocalizationSource::GetText("forge" + MemberName(color) + "Card");
  return label;
}

// The first colour names the template, and only a record without colours goes by rarity: Epic
// gives "epic".
std::string UnknownCardSkuAsset::TemplateName(const UnknownCardMetaData& meta) {
  return Lower(meta.Colors.empty() ? MemberName(meta.GetSingleRarity()) : MemberName(meta.Colors.front()));
}

void UnknownCardSkuAsset::SetMetaData(UnknownCardMetaData meta, SkuSpecification::SkuContext context) {
  SkuAssetT<UnknownCardMetaData>::SetMetaData(std::move(meta), context);
  // meta has been moved from by now, so the label reads the stored MetaData.
  if (_text) _text->SetText(Label(MetaData, AddLineBreak));
  if (isActiveAndEnabled())
    StartCoroutine(BuildCard());
  else
    _invalidated = true;
}

void UnknownCardSkuAsset::OnEnable() {
  if (_invalidated) StartCoroutine(BuildCard());
}

engine::Routine UnknownCardSkuAsset::BuildCard() {
  // Cleared first, so enabling the object again does not build a second card for the same record.
  _invalidated = false;
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader || !loader->IsBundleLoaded(AssetLoader::MirelleAssetBundle::UnknownCards.Name)) co_return;
  auto load = loader->LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::UnknownCards,
                                                    TemplateName(MetaData));
  co_await engine::EnumPtr(load);
  engine::Ref<engine::GameObject> prefab = load->Result();
  if (!prefab) co_return;
  engine::Ref<engine::GameObject> card =
      engine::Instantiate(*prefab, _cardBackLocation ? _cardBackLocation.get() : nullptr);
  // The whole card takes the layer of its location so that it is drawn with it; without a location
  // it has no parent and its children take the layer of its root.
  SkuLoading::SetLayerRecursively(
      *card, _cardBackLocation ? _cardBackLocation->gameObject().layer() : card->layer());
  if (engine::Ref<UnknownCard> face = card->GetComponent<UnknownCard>()) {
    face->ToggleOnParticles(ActivateParticleSystem);
    face->SetRarity(MetaData.GetSingleRarity());
  }
}

}  // namespace Corvane
