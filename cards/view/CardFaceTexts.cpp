/*
 * Composes the strings of a card face and keeps no state of its own; localized words are looked up
 * in LocalizationSource on each call. ForDisplay checks and cuts a content text, and quotes the
 * card id in its log lines through ForLog. Type and subtype keys are built from enumerator names,
 * so renaming an enumerator also changes the key looked up in the table. Dim and Undim are a pair
 * and match only when given the same colour string.
 */
#include "cards/view/CardFaceTexts.h"

#include "platform/json/JsonError.h"

#include <boost/describe/enum_to_string.hpp>

#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/Utf8.h"

namespace Corvane {
namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters for bytes above 0x7F: a negative char passed to std::tolower is undefined
  // behaviour.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string CardFaceTexts::ForLog(std::string_view text) {
  bool cut = false;
  std::string out = platform::json::detail::PathName(text, cut);
  return cut ? out + "..." : out;
}

std::string CardFaceTexts::ForDisplay(std::string_view text, std::string_view cardId,
                                      std::string_view field) {
  std::u32string chars;
  bool repaired = false;
  if (engine::utf8::IsValid(text)) {
    // A text never has more characters than bytes, so a byte count within the limit settles it
    // without decoding.
    if (text.size() <= MaxTextLength) return std::string(text);
    chars = engine::utf8::Decode(text);
  } else {
    chars = engine::utf8::Decode(text);
    repaired = true;
    Tolvar::Log::Error("Cards",
                       Format("Card {0}: its {1} text is not valid UTF-8; bad bytes are shown as U+FFFD",
                              ForLog(cardId), std::string(field)));
  }
  // Counted in characters: a valid text of 12000 bytes may decode to 6000 characters and then
  // comes back whole.
  if (chars.size() > MaxTextLength) {
    chars.resize(MaxTextLength);
    // A repaired text has already logged its error, so a cut on top of it stays silent.
    if (!repaired) {
      Tolvar::Log::Error("Cards", Format("Card {0}: its {1} text is longer than {2} characters and is cut",
                                         ForLog(cardId), std::string(field), MaxTextLength));
    }
  }
  return engine::utf8::Encode(chars);
}

std::string CardFaceTexts::TypeKey(CardType type) {
  const char* name = boost::describe::enum_to_string(type, nullptr);
  return name ? Lower(name) : std::string();
}

std::string CardFaceTexts::SubTypeKey(CardType type, SubType subType) {
  const char* name = boost::describe::enum_to_string(subType, nullptr);
  // The type part is lower case and the subtype keeps its case: Creature and Elf give
  // "creatureElf". A subtype value without an enumerator leaves the bare type key.
  std::string key = TypeKey(type);
  if (name) {
    for (const char* p = name; *p; ++p) {
      if (*p != ' ') key += *p;
    }
  }
  return key;
}

std::string CardFaceTexts::TypeLine(CardType type, bool abilityImplementation,
                                    const std::vector<SubType>* subTypes) {
  std::string line;
  if (type != CardType::Creature && !abilityImplementation)
    line = Harrowfen::Localization::LocalizationSource::GetText(TypeKey(type));
  if (!subTypes) return line;
  for (SubType subType : *subTypes) {
    if (!line.empty()) line += ' ';
    line += Harrowfen::Localization::LocalizationSource::GetText(SubTypeKey(type, subType));
  }
  return line;
}

bool CardFaceTexts::ShouldDisplayCreatedBy(std::string_view createdBy) {
  return !createdBy.empty() && createdBy != "Deck";
}

std::optional<std::string> CardFaceTexts::GetCreatedByContent(std::string_view textKey) {
  if (!ShouldDisplayCreatedBy(textKey)) return std::nullopt;
  std::string name;
  // An unknown creator still gets a line, with the default name in place of its own.
  if (!Harrowfen::Localization::LocalizationSource::Source().TryGetText(textKey, name))
    name = Harrowfen::Localization::LocalizationSource::GetText(DefaultCreatedBy);
  if (name.empty()) return std::nullopt;
  return Format(Harrowfen::Localization::LocalizationSource::GetText(LocCardCreatedBy), name);
}

std::string CardFaceTexts::DimOpeningTag(std::string_view hexDimColor) {
  return "<color=" + std::string(hexDimColor) + ">";
}

std::string CardFaceTexts::Dim(std::string_view description, std::string_view hexDimColor) {
  return DimOpeningTag(hexDimColor) + std::string(description) + std::string(DimClosingTag);
}

std::optional<std::string> CardFaceTexts::Undim(std::string_view description, std::string_view hexDimColor) {
  const std::string open = DimOpeningTag(hexDimColor);
  // The empty optional tells the caller that nothing was dimmed, as opposed to a text that became
  // empty.
  if (description.find(open) == std::string_view::npos) return std::nullopt;
  std::string text(description);
  // The search resumes at the same position, because the erase has moved the following text there;
  // adjacent tags are thus all found.
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at))
    text.erase(at, open.size());
  // Only a closing tag is cut: a text that does not end with one keeps its end.
  if (text.ends_with(DimClosingTag)) text.resize(text.size() - DimClosingTag.size());
  return text;
}

}  // namespace Corvane
