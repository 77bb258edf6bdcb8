#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/routine/Routine.h"
#include "ui/CanvasDialog.h"

namespace engine {
class TextGraphic;
}

namespace Corvane {

// A development dialog that tells which of a list of card ids (comma
// separated, not trimmed: a blank after a comma is part of the next id) the
// player owns, in the order of the player's card list.
class CutCardValidatorDialog : public CanvasDialog {
 public:
  using PlayerCards = std::optional<std::vector<std::string>>;  // TolvarIds; none: the request failed
  // Fetches the player's card list into *out; the collection's view model
  // unless a test sets it. None set: the list is unavailable.
  using CardListSource = std::function<engine::Routine(std::shared_ptr<PlayerCards> out)>;

  std::string IdsToCheck;  // inspector text: the ids, comma separated
  engine::Ref<engine::TextGraphic> Results;
  static inline CardListSource PlayerCardList;

  engine::Ref<CutCardValidatorDialog> Show() const;
  engine::Routine ValidateCards();

  // The ids of the text, split at every comma; none for an empty text.
  [[nodiscard]] static std::vector<std::string> SplitIds(const std::string& text);
  // The result text for the ids and the player's list.
  [[nodiscard]] static std::string Validate(const std::vector<std::string>& ids,
                                            const PlayerCards& playerCards);

  static constexpr const char* kNoIds =
      "Error: No ids to check. Enter a string of comma separated tolvar ids to check into the ids string "
      "field in "
      "the inspector.";
  static constexpr const char* kNoList =
      "Error retrieving card list. View model responded with faulted or empty webcall.";
  static constexpr const char* kNoMatch =
      "No id matches in player card list (player card list has no cut cards. {Note: Be sure to verify the "
      "ids to "
      "check field contains all cut cards and player owns all cards to ensure accurate results.}).";

 protected:
  void Awake() override;

 private:
  void SetResult(const std::string& text);
  BOOST_DESCRIBE_CLASS(CutCardValidatorDialog, (CanvasDialog), (IdsToCheck, Results), (), ())
};

}  // namespace Corvane
