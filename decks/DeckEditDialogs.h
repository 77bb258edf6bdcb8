#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckValidationResponse.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane {

// The dialog shown while the deck editor saves; its controls hide while a
// save runs and come back when it fails, so the player may try again.
class DeckEditDialog : public CanvasDialog {
 public:
  static constexpr const char* SavingKey = "deck_edit_save_deck";
  static constexpr const char* SaveFailedKey = "deck_edit_save_failed";

  std::vector<engine::Ref<engine::GameObject>> _uiObjectsToDisableWhileSaving;
  engine::Ref<engine::TextGraphic> DialogText;

  engine::Ref<DeckEditDialog> Show() const;
  void ToggleObjectsWhileSaving(bool activate);
  void SetDialogText(const std::string& text);
  // Back to the collection's deck tab, then closed.
  void LoadMainMenu();

  BOOST_DESCRIBE_CLASS(DeckEditDialog, (CanvasDialog), (_uiObjectsToDisableWhileSaving, DialogText), (), ())
};

// The reason codes an invalid deck is explained by first, most preferred first.
class InvalidDeckSettings : public engine::DataAsset {
 public:
  std::vector<std::string> PrioritizedReasons;

  BOOST_DESCRIBE_CLASS(InvalidDeckSettings, (engine::DataAsset), (PrioritizedReasons), (), ())
};

// The question asked before an invalid deck is saved: yes saves and leaves,
// no leaves without saving.
class InvalidDeckSaveDialog : public SimpleDialog {
 public:
  static constexpr const char* TextFormatKey = "deckInvalidSaveTextFormat";

  engine::Ref<engine::TextGraphic> _description;
  engine::Ref<InvalidDeckSettings> _settings;

  engine::Ref<InvalidDeckSaveDialog> Show(Action yes, Action no) const;
  void SetInvalidReasons(const DeckValidationResponse& deckValidationResponse);
  // The code explaining the verdict: the first preferred code among the
  // verdict's reasons, else the verdict's first reason ("" without any).
  // The preferred one is passed over when its text is blank.
  static std::string ReasonText(const std::vector<std::string>& prioritized,
                                const std::vector<std::string>& reasons);

  BOOST_DESCRIBE_CLASS(InvalidDeckSaveDialog, (SimpleDialog), (_description, _settings), (), ())
};

}  // namespace Corvane
