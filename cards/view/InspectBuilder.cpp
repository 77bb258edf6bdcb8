/*
 * Builds what an inspect dialog shows, as coroutines that fill a dialog section by section. A
 * factory binds a recipe's arguments into a context, and the recipe runs when that context's Apply
 * is awaited with the view. A recipe takes wrappers from AddSection and hands them to section
 * routines, which mostly fetch their component through Place, then feed it and wait for it. A
 * section that cannot be placed ends its own routine without an error to the caller, so the recipe
 * goes on with the next one.
 */
#include "cards/view/InspectBuilder.h"

#include "battle/protocol/BBVariables.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/BattleModeContext.h"
#include "cards/view/BlackboardReads.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"

#include "cards/view/CardFaceTexts.h"
#include "cards/view/ICardContext.h"
#include "cards/view/ICardPools.h"
#include "cards/view/InspectViewSections.h"
#include "engine/GameObject.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"
#include "rewards/RewardContext.h"
#include "store/items/SkuLoader.h"
#include "store/items/SkuMeta.h"

namespace Corvane {
namespace {

using SectionType = InspectView::SectionType;

// Adapts a recipe to the context interface. The recipe is a member, so its captured arguments live
// as long as the context does. The recipes bound in this file are plain lambdas that call a static
// coroutine taking its arguments by value, so the running routine does not refer back to the
// closure.
class InternalInspectContext final : public IInspectContext {
 public:
  explicit InternalInspectContext(InspectBuilder::Recipe routine) : _routine(std::move(routine)) {}
  engine::Routine Apply(engine::Ref<InspectViewDialog> view) override {
    // An empty recipe finishes at once; calling an empty std::function would throw.
    if (_routine) co_await _routine(view);
  }

 private:
  InspectBuilder::Recipe _routine;
};

// The content component of a type placed in the section; null (with the
// dialog's error) when the dialog has none.
template <class T>
engine::Ref<T> Place(InspectBuilder::Section& section, SectionType type) {
  // The wrapper itself is dereferenced by the callers before they get here, so it must not be
  // null; a missing dialog is tolerated.
  if (!section.Dialog) return {};
  engine::Ref<engine::GameObject> content = section.Dialog->GetSectionContent(type, section);
  engine::Ref<T> component = content ? content->GetComponent<T>() : engine::Ref<T>();
  // Written even when the component is null, so a wrapper does not go on naming an earlier
  // component after a placement that found nothing.
  section.Content = component.get();
  return component;
}

}  // namespace

std::shared_ptr<IInspectContext> InspectBuilder::New(Recipe routine) {
  return std::make_shared<InternalInspectContext>(std::move(routine));
}

// The lambda shares ownership of the card context, so the caller may drop its own pointer before
// the dialog opens.
std::shared_ptr<IInspectContext> InspectBuilder::CardInspect(std::shared_ptr<ICardContext> cardContext) {
  return New(
      [cardContext](engine::Ref<InspectViewDialog> view) { return CardInspect(view, cardContext, false); });
}

std::shared_ptr<IInspectContext> InspectBuilder::DeckEditInspect(std::shared_ptr<ICardContext> cardContext) {
  return New(
      [cardContext](engine::Ref<InspectViewDialog> view) { return CardInspect(view, cardContext, true); });
}

std::shared_ptr<IInspectContext> InspectBuilder::BattleModeCardInspect(
    std::shared_ptr<BattleModeContext> cardContext) {
  return New([cardContext](engine::Ref<InspectViewDialog> view) {
    return BattleModeCardInspect(view, cardContext);
  });
}

// Starts the section routines side by side, then waits for them one by one. The total wait is
// therefore that of the slowest section, not the sum: if the card needs five frames and the
// details two, the second await returns at once.
engine::Routine InspectBuilder::CardInspect(engine::Ref<InspectViewDialog> view,
                                            std::shared_ptr<ICardContext> cardContext, bool withDeckEdit) {
  if (!view) co_return;
  // The slot is on the heap because the callback that fills it belongs to a separately started
  // routine, which may outlast this one; a reference to a local could dangle.
  auto loaded = std::make_shared<engine::Ref<InspectViewCardSection>>();
  // Starting runs each up to its first wait, so the wrappers are taken in
  // this order.
  std::vector<engine::RoutineHandle> started;
  started.push_back(view->StartCoroutine(
      AddCardSection(view->AddSection(InspectViewDialog::Area::Main), cardContext,
                     [loaded](engine::Ref<InspectViewCardSection> card) { *loaded = card; })));
  started.push_back(view->StartCoroutine(
      AddCollectionDetailsSection(view->AddSection(InspectViewDialog::Area::Main), cardContext)));
  if (withDeckEdit) {
    started.push_back(view->StartCoroutine(
        AddDeckEditSection(view->AddSection(InspectViewDialog::Area::Main), cardContext)));
  }
  started.push_back(view->StartCoroutine(
      AddTooltipSection(view->AddSection(InspectViewDialog::Area::Secondary), cardContext)));
  for (const auto& handle : started) {
    // Handles that hold no routine are skipped.
    if (handle) co_await handle;
  }
  // Reached when the awaited sections are done. The slot is still null if the card section could
  // not be placed, and then there is nothing to switch.
  if (*loaded) (*loaded)->SetEnableFrameSwapClick(true);
}

// Runs its sections strictly one after another, unlike CardInspect, so a later section is not
// placed before the card has loaded.
engine::Routine InspectBuilder::BattleModeCardInspect(engine::Ref<InspectViewDialog> view,
                                                      std::shared_ptr<BattleModeContext> cardContext) {
  if (!view || !cardContext) co_return;
  // A plain local captured by reference is enough here: AddCardSection is awaited directly, so
  // this frame stays alive while the callback can run.
  engine::Ref<InspectViewCardSection> loaded;
  // Named first: g++ 12 destroys a capturing lambda made inside a co_await
  // expression twice (engine/routine/Routine.h).
  std::function<void(engine::Ref<InspectViewCardSection>)> keep =
      [&loaded](engine::Ref<InspectViewCardSection> card) { loaded = card; };
  co_await AddCardSection(view->AddSection(InspectViewDialog::Area::Main), cardContext, keep);
  if (loaded) loaded->SetEnableFrameSwapClick(false);
  co_await AddCreatedBySection(view->AddSection(InspectViewDialog::Area::Main), cardContext->BbVariables());
  // Called before the tooltips are read from the context's map, so that anything it changes there
  // is seen by them.
  cardContext->CheckAndApplyBattleModeDescription();
  co_await AddTooltipSection(view->AddSection(InspectViewDialog::Area::Secondary), cardContext->BbVariables(),
                             cardContext->OwnerIsLocalPlayer);
}

std::shared_ptr<IInspectContext> InspectBuilder::ForgeItemInspect(SkuDescriptor skuInfo,
                                                                  std::function<void()> chooseAction) {
  // The closure is not mutable, so each run passes copies of the item and the action on to the
  // routine and the context keeps its own.
  return New([skuInfo = std::move(skuInfo),
              chooseAction = std::move(chooseAction)](engine::Ref<InspectViewDialog> view) {
    return ForgeItemInspect(view, skuInfo, chooseAction);
  });
}

// Shows the item in one of two ways, then the button. A single-card item without a record, or with
// one that cannot be read, gets no item section at all; it does not fall back to the display used
// for other items.
engine::Routine InspectBuilder::ForgeItemInspect(engine::Ref<InspectViewDialog> view, SkuDescriptor skuInfo,
                                                 std::function<void()> chooseAction) {
  if (!view) co_return;
  if (skuInfo.UiAsset != "SingleCardSkuAsset") {
    co_await AddSkuSection(view->AddSection(InspectViewDialog::Area::Main), skuInfo,
                           SkuSpecification::SkuContext::ForgeInspect, SkuSpecification::SkuContext::Forge);
  } else if (!skuInfo.MetaData.is_null()) {
    // Being optional, the record can outlive the try block, which then covers the parsing alone
    // and not the card section awaited below. It stays empty when parsing throws.
    std::optional<SingleCardMetaData> card;
    try {
      card = platform::json::FromValue<SingleCardMetaData>(skuInfo.MetaData);
    } catch (const std::exception& e) {
      Tolvar::Log::Warn("Inspect", "The forge item " + CardFaceTexts::ForLog(skuInfo.Id) +
                                       " has an unreadable card record: " + CardFaceTexts::ForLog(e.what()));
    }
    if (card) {
      // Id and VariationId are all that is taken from the record.
      auto reward = std::make_shared<RewardContext>(card->Id, 1, card->VariationId, 0);
      // There is nothing to do with the card section here. It is a named variable for the same
      // reason as the callback in the battle recipe.
      std::function<void(engine::Ref<InspectViewCardSection>)> ignore =
          [](engine::Ref<InspectViewCardSection>) {};
      co_await AddCardSection(view->AddSection(InspectViewDialog::Area::Main), reward, ignore);
    }
  }
  // The view is tested again because frames may have passed in the awaits above, and the dialog
  // may have gone meanwhile.
  if (chooseAction && view) {
    co_await AddSimpleActionSection(view->AddSection(InspectViewDialog::Area::Main), "Choose",
                                    std::move(chooseAction), true);
  }
}

// Works on the bare content object rather than on a component of it, so it does not go through
// Place and checks the wrapper and dialog itself.
engine::Routine InspectBuilder::AddSkuSection(std::shared_ptr<Section> section, SkuDescriptor sku,
                                              SkuSpecification::SkuContext context,
                                              SkuSpecification::SkuContext fallbackContext) {
  if (!section || !section->Dialog) co_return;
  engine::Ref<engine::GameObject> content = section->Dialog->GetSectionContent(SectionType::Sku, *section);
  if (!content) co_return;
  std::shared_ptr<AssetLoader::Request<SkuAsset>> load;
  // An exception from starting the load is logged and ends this section alone, so the forge recipe
  // can still add its button.
  try {
    load = SkuLoader::InstantiateSkuItem(sku, engine::Ref<engine::Transform>(&content->transform()), context,
                                         fallbackContext);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("Inspect", "The item " + CardFaceTexts::ForLog(sku.Id) +
                                      " cannot be shown: " + CardFaceTexts::ForLog(e.what()));
    co_return;
  }
  // The request is held in this frame for as long as it is awaited.
  co_await engine::EnumPtr(load);
}

// Finishes when the card's view exists or the section component is gone. If the component cannot
// be placed, the callback is not called, which is how the recipes come to hold a null section.
engine::Routine InspectBuilder::AddCardSection(
    std::shared_ptr<Section> section, std::shared_ptr<ICardContext> cardContext,
    std::function<void(engine::Ref<InspectViewCardSection>)> callback) {
  engine::Ref<InspectViewCardSection> card = Place<InspectViewCardSection>(*section, SectionType::Card);
  if (!card) co_return;
  card->ToggleArtCredit(false);
  card->SetCardContext(engine::Ref<engine::Behaviour>(section->Dialog), std::move(cardContext));
  // Called before the card has loaded, so the receiver may keep the section but must not count on
  // its Detail yet.
  if (callback) callback(card);
  // A card that never loads keeps the recipe (and the spinner) waiting; the
  // dialog stays dismissable.
  while (card && !card->Detail()) co_await engine::NextFrame();
}

engine::Routine InspectBuilder::AddCollectionDetailsSection(std::shared_ptr<Section> section,
                                                            std::shared_ptr<ICardContext> cardContext) {
  auto details = Place<InspectViewCollectionDetailsSection>(*section, SectionType::CollectionDetails);
  if (details) co_await details->SetCard(std::move(cardContext));
}

engine::Routine InspectBuilder::AddDeckEditSection(std::shared_ptr<Section> section,
                                                   std::shared_ptr<ICardContext> cardContext) {
  auto deckEdit = Place<InspectViewDeckEditActionSection>(*section, SectionType::DeckEdit);
  // Both the component and the context are needed, as the id and variant are read from the context
  // here.
  if (deckEdit && cardContext) co_await deckEdit->SetCard(cardContext->CardId(), cardContext->Variant());
}

// Sets the button up without waiting for anything. The key is resolved to text once, at this
// point.
engine::Routine InspectBuilder::AddSimpleActionSection(std::shared_ptr<Section> section, std::string locKey,
                                                       std::function<void()> action, bool autoDismiss) {
  auto button = Place<InspectViewSimpleActionSection>(*section, SectionType::SimpleAction);
  if (!button) co_return;
  // Gives the button something callable even when the caller passed no action.
  if (!action) action = [] {};
  button->AddAction(Harrowfen::Localization::LocalizationSource::GetText(locKey), std::move(action),
                    autoDismiss);
  // The handler keeps its own reference to the dialog instead of the wrapper, and tests it when
  // called because the dialog may be gone by then.
  engine::Ref<InspectViewDialog> dialog = section->Dialog;
  button->OnDismiss.Add(dialog.get(), [dialog] {
    if (dialog) dialog->Dismiss();
  });
  co_return;
}

// Reads the tooltips from the card's template, so it has to wait for the pools first. Without
// pools or a context there is no tooltip section.
engine::Routine InspectBuilder::AddTooltipSection(std::shared_ptr<Section> section,
                                                  std::shared_ptr<ICardContext> cardContext) {
  ICardPools* pools = ICardPools::Current();
  if (!pools || !cardContext) co_return;
  // Shared, because the pools fill the answer at once or some frames later. The loop below waits
  // for Done even after the request routine itself has returned.
  auto request = std::make_shared<CardLoadResult>();
  co_await pools->TryGetCard(cardContext->CardId(), request);
  while (!request->Done) co_await engine::NextFrame();
  if (!request->Template) co_return;
  auto bb = request->Template->GetComponent<platform::graph::Blackboard>();
  // Any list that was read is passed on, even an empty one, so the section is then placed with no
  // tooltips. The overload for a variable map skips empty lists.
  if (auto list = BlackboardReads::Tooltips(bb.get()))
    co_await AddTooltipSection(section, std::move(*list), true);
}

engine::Routine InspectBuilder::AddTooltipSection(std::shared_ptr<Section> section,
                                                  std::shared_ptr<BBVariables> variables,
                                                  bool ownerIsLocalPlayer) {
  auto list = BlackboardReads::Tooltips(variables.get());
  if (list && !list->empty()) co_await AddTooltipSection(section, std::move(*list), ownerIsLocalPlayer);
}

engine::Routine InspectBuilder::AddTooltipSection(std::shared_ptr<Section> section,
                                                  std::vector<std::shared_ptr<TooltipModel>> tooltips,
                                                  bool ownerIsLocalPlayer) {
  auto tips = Place<InspectViewToolTipSection>(*section, SectionType::Tooltip);
  if (tips) co_await tips->SetTooltips(std::move(tooltips), ownerIsLocalPlayer);
}

// Adds a line when the map names a creator and a text can be made for it. For example, CreatedBy
// "hero-7" with the texts "Ysolde" and "Created by {0}" gives "Created by Ysolde".
engine::Routine InspectBuilder::AddCreatedBySection(std::shared_ptr<Section> section,
                                                    std::shared_ptr<BBVariables> variables) {
  std::string createdBy;
  if (!variables || !variables->TryGetValue<std::string>("CreatedBy", createdBy)) co_return;
  if (auto line = CardFaceTexts::GetCreatedByContent(createdBy); line && !line->empty()) {
    co_await AddTextLineSection(section, *line);
  }
}

engine::Routine InspectBuilder::AddTextLineSection(std::shared_ptr<Section> section, std::string content) {
  auto line = Place<InspectViewTextLineSection>(*section, SectionType::TextLine);
  if (line) co_await line->Initialize(std::move(content));
}

}  // namespace Corvane
