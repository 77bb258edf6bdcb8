#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CardEnums.h"

namespace Corvane {

// The texts of a card face, composed from the localized table: the type
// line, the created-by line and the dim markup of a darkened description.
// Every text a face shows passes ForDisplay, so content can neither break
// the text renderer nor flood it. Main thread only (the localized table).
struct CardFaceTexts {
  using CardType = SharedConstants::CardType;
  using SubType = SharedConstants::SubType;

  static constexpr std::string_view LocalizerName = "_Name";
  static constexpr std::string_view LocalizerDesc = "_Desc";
  static constexpr std::string_view LocalizerArtist = "_Artist";
  static constexpr std::string_view LocCardCreatedBy = "cardCreatedBy";
  static constexpr std::string_view DefaultCreatedBy = "cardCreatedByUnknown";
  static constexpr std::string_view DimClosingTag = "</color>";
  // The longest text a face shows, in characters; longer texts are cut.
  static constexpr std::size_t MaxTextLength = 10000;

  // An id or text from content or the server as a log line may quote it:
  // at most 64 bytes ("..." when cut), bytes outside UTF-8 as \xNN.
  static std::string ForLog(std::string_view text);
  // The text as a face may show it: ill-formed UTF-8 replaced by U+FFFD and
  // at most MaxTextLength characters. Either repair logs one error naming
  // the card and the field.
  static std::string ForDisplay(std::string_view text, std::string_view cardId, std::string_view field);

  // The localized word of a type ("creature") and of a subtype key
  // ("creature" followed by "SeaMonster").
  static std::string TypeKey(CardType type);
  static std::string SubTypeKey(CardType type, SubType subType);
  // The type line: the type word (empty for a creature or an ability
  // implementation card), then, when the card carries a subtype list
  // (subTypes not null), each subtype's word after a blank.
  static std::string TypeLine(CardType type, bool abilityImplementation,
                              const std::vector<SubType>* subTypes);

  // A creator key shows a line unless it is empty or "Deck".
  static bool ShouldDisplayCreatedBy(std::string_view createdBy);
  // The created-by line of a creator key; none when no line is shown.
  static std::optional<std::string> GetCreatedByContent(std::string_view textKey);

  static std::string DimOpeningTag(std::string_view hexDimColor);
  // The description wrapped in the dim tags.
  static std::string Dim(std::string_view description, std::string_view hexDimColor);
  // Every opening dim tag removed and the closing tag cut when the text ends
  // with it; none when the description holds no opening tag.
  static std::optional<std::string> Undim(std::string_view description, std::string_view hexDimColor);
};

}  // namespace Corvane
