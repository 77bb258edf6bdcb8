#pragma once

#include <boost/describe/class.hpp>

#include "cards/view/CardLoader.h"
#include "cards/view/TooltipCache.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/view/InspectContextButton.h"
#include "cards/view/InspectViewDialog.h"
#include "engine/Event.h"

namespace engine {
class Button;
class UiMeshText;
}

namespace Corvane {

class CardDetail;
class CardLoader;
class ICardContext;
class TooltipCache;
class TooltipModel;

// The card of an inspect dialog, loaded into its slot; with the frame swap
// on, a tap toggles full art and framed text.
class InspectViewCardSection : public engine::Behaviour,
                               public InspectViewDialog::IInspectViewSectionContent {
 public:
  engine::Ref<engine::UiMeshText> ArtCredit;
  engine::Ref<CardLoader> Loader;

  void SetCardContext(engine::Ref<engine::Behaviour> host, std::shared_ptr<ICardContext> context);
  void ToggleArtCredit(bool on);
  void SwapCardFrame();
  void SwapFrame(bool hideDetails);
  void OnLoad(engine::Ref<CardDetail> art);
  engine::Ref<CardDetail> Detail() const { return _detail; }
  bool FullArt() const { return _fullArt; }
  void SetEnableFrameSwapClick(bool on) { _enableArtFrameSwapClick = on; }
  bool EnableFrameSwapClick() const { return _enableArtFrameSwapClick; }
  void DeactivateContent() override;

 private:
  engine::Ref<CardDetail> _detail;
  bool _fullArt = false;
  bool _enableArtFrameSwapClick = false;

 public:
  BOOST_DESCRIBE_CLASS(InspectViewCardSection, (engine::Behaviour), (ArtCredit, Loader), (), ())
};

// The collection's and the deck editor's parts of a card inspect; the
// collection screens fill them (these keep the card they were given).
class InspectViewCollectionDetailsSection : public engine::Behaviour,
                                            public InspectViewDialog::IInspectViewSectionContent {
 public:
  virtual engine::Routine SetCard(std::shared_ptr<ICardContext> cardContext);
  std::shared_ptr<ICardContext> Card;
};

class InspectViewDeckEditActionSection : public engine::Behaviour,
                                         public InspectViewDialog::IInspectViewSectionContent {
 public:
  virtual engine::Routine SetCard(std::string cardId, std::string variant);
  std::string CardId, Variant;
};

// One button whose press runs its action and, when asked, closes the dialog.
// The button is a copy of _actionPrefab under _actionContainer (this
// section's own object when none is set), made by the first AddAction and
// reused by later ones; without a template the section keeps the action
// for Click alone.
class InspectViewSimpleActionSection : public engine::Behaviour,
                                       public InspectViewDialog::IInspectViewSectionContent {
 public:
  engine::Ref<InspectContextButton> _actionPrefab;
  engine::Ref<engine::Transform> _actionContainer;
  engine::Event<> OnDismiss;
  std::string Label;
  // The button's caption is label (a key or a text); a missing action makes
  // the button "coming soon". Returns the button's UI button, absent
  // without a template.
  engine::Ref<engine::Button> AddAction(std::string label, std::function<void()> action, bool autoDismiss);
  void Click();
  engine::Ref<InspectContextButton> ActionButton() const { return _button; }
  void DeactivateContent() override;

 private:
  std::function<void()> _action;
  bool _autoDismiss = false;
  engine::Ref<InspectContextButton> _button;

 public:
  BOOST_DESCRIBE_CLASS(InspectViewSimpleActionSection, (engine::Behaviour), (_actionPrefab, _actionContainer),
                       (), ())
};

// The tooltips of the inspected card, pooled by template.
class InspectViewToolTipSection : public engine::Behaviour,
                                  public InspectViewDialog::IInspectViewSectionContent {
 public:
  engine::Ref<engine::Transform> _content;
  engine::Ref<TooltipCache> _tooltips;
  engine::Routine SetTooltips(std::vector<std::shared_ptr<TooltipModel>> tooltips, bool ownerIsLocalPlayer);
  void DeactivateContent() override;

 public:
  BOOST_DESCRIBE_CLASS(InspectViewToolTipSection, (engine::Behaviour), (_content, _tooltips), (), ())
};

// One line of text (the created-by line).
class InspectViewTextLineSection : public engine::Behaviour,
                                   public InspectViewDialog::IInspectViewSectionContent {
 public:
  engine::Ref<engine::UiMeshText> _content;
  engine::Routine Initialize(std::string value);

 public:
  BOOST_DESCRIBE_CLASS(InspectViewTextLineSection, (engine::Behaviour), (_content), (), ())
};

}  // namespace Corvane
