#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/view/InspectViewDialog.h"
#include "store/items/SkuInfo.h"
#include "store/items/SkuSpecification.h"

namespace Corvane {

class BattleModeContext;
class BBVariables;
class ICardContext;
class InspectViewCardSection;
class TooltipModel;

// The inspect recipes and the section operations they are made of. Each
// section operation places its content object into the wrapper it is given
// (from AddSection), records it as the wrapper's content and runs the
// content's set-up. Recipes, top to bottom:
// - card inspect: card, collection details; the template's tooltips in the
//   secondary area; the three start together and are awaited in order;
//   (the forge item inspect: the item's display in its forge-inspect form,
//   or the card of a single-card item, then a "Choose" button when the
//   item can be chosen)
//   then the frame-swap tap is on;
// - deck-edit inspect: the same with the deck-edit actions after the
//   collection details;
// - battle card inspect: card, created-by line (when there is one), one
//   after another; the variable map's tooltips, as the owner sees them; the
//   frame-swap tap is off.
struct InspectBuilder {
  using Section = InspectViewDialog::Section;
  using Recipe = std::function<engine::Routine(engine::Ref<InspectViewDialog>)>;

  static std::shared_ptr<IInspectContext> New(Recipe routine);
  static std::shared_ptr<IInspectContext> CardInspect(std::shared_ptr<ICardContext> cardContext);
  static std::shared_ptr<IInspectContext> DeckEditInspect(std::shared_ptr<ICardContext> cardContext);
  static std::shared_ptr<IInspectContext> BattleModeCardInspect(
      std::shared_ptr<BattleModeContext> cardContext);
  static std::shared_ptr<IInspectContext> ForgeItemInspect(SkuDescriptor skuInfo,
                                                           std::function<void()> chooseAction);
  static engine::Routine ForgeItemInspect(engine::Ref<InspectViewDialog> view, SkuDescriptor skuInfo,
                                          std::function<void()> chooseAction);
  // The item's display in the context, or in the fallback context when the
  // item has no display for the first.
  static engine::Routine AddSkuSection(std::shared_ptr<Section> section, SkuDescriptor sku,
                                       SkuSpecification::SkuContext context,
                                       SkuSpecification::SkuContext fallbackContext);

  static engine::Routine CardInspect(engine::Ref<InspectViewDialog> view,
                                     std::shared_ptr<ICardContext> cardContext, bool withDeckEdit);
  static engine::Routine BattleModeCardInspect(engine::Ref<InspectViewDialog> view,
                                               std::shared_ptr<BattleModeContext> cardContext);

  static engine::Routine AddCardSection(std::shared_ptr<Section> section,
                                        std::shared_ptr<ICardContext> cardContext,
                                        std::function<void(engine::Ref<InspectViewCardSection>)> callback);
  static engine::Routine AddCollectionDetailsSection(std::shared_ptr<Section> section,
                                                     std::shared_ptr<ICardContext> cardContext);
  static engine::Routine AddDeckEditSection(std::shared_ptr<Section> section,
                                            std::shared_ptr<ICardContext> cardContext);
  static engine::Routine AddSimpleActionSection(std::shared_ptr<Section> section, std::string locKey,
                                                std::function<void()> action, bool autoDismiss);
  // The tooltips of the card's template, as its owner sees them.
  static engine::Routine AddTooltipSection(std::shared_ptr<Section> section,
                                           std::shared_ptr<ICardContext> cardContext);
  static engine::Routine AddTooltipSection(std::shared_ptr<Section> section,
                                           std::shared_ptr<BBVariables> variables, bool ownerIsLocalPlayer);
  static engine::Routine AddTooltipSection(std::shared_ptr<Section> section,
                                           std::vector<std::shared_ptr<TooltipModel>> tooltips,
                                           bool ownerIsLocalPlayer);
  static engine::Routine AddCreatedBySection(std::shared_ptr<Section> section,
                                             std::shared_ptr<BBVariables> variables);
  static engine::Routine AddTextLineSection(std::shared_ptr<Section> section, std::string content);
};

}  // namespace Corvane
