#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/state/export/ContentTemplate.h"
#include "cards/view/ICardPools.h"
#include "common/CardEnums.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Corvane {

// Card pools over the content set's card files: a card's template is its
// graph host (identity, colour, rarity, finish) with its definition's
// variables on a blackboard, found by the card's design id (TolvarID) or
// its "ID"; plain faces are built for their card type with every part a
// face draws (frame, mana, power and toughness symbols, rarity, colour
// symbol, texts, glows, card back) and destroyed on their way back.
//
// Templates are made on first use (the engine must run by then), under one
// object (a child of the given holder when there is one, else a root of
// the active scene), and destroyed with the pools. Main thread only.
class ContentCardPools final : public ICardPools {
 public:
  explicit ContentCardPools(std::vector<ContentTemplate> cards,
                            engine::Ref<engine::Transform> templateHolder = {});
  ~ContentCardPools() override;
  ContentCardPools(const ContentCardPools&) = delete;
  ContentCardPools& operator=(const ContentCardPools&) = delete;

  // The card files of the folders (a folder that is missing or holds a bad
  // file is logged as an error and skipped).
  static std::vector<ContentTemplate> LoadFolders(const std::vector<std::string>& folders);
  // A card's template object as the pools give it.
  static engine::Ref<engine::GameObject> TemplateOf(const ContentTemplate& card);
  // A plain face of the card type's class, with every part; `legendary`
  // names it so.
  static engine::Ref<CardDetail> MakeFace(SharedConstants::CardType type, bool legendary);

  engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) override;
  engine::Ref<CardDetail> CreateVanillaCard(SharedConstants::CardType type, bool legendary,
                                            engine::Transform* parent) override;
  void Recycle(engine::Ref<CardBehaviour> view) override;
  const platform::graph::Blackboard* GetCardBBFromGUID(std::string_view id) override;

 private:
  engine::Ref<engine::GameObject> Find(std::string_view id);

  std::vector<ContentTemplate> _cards;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _templates;
  engine::Ref<engine::GameObject> _templateRoot;
  engine::Ref<engine::Transform> _templateHolder;
};

}  // namespace Corvane
