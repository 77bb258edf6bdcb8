/*
 * Fills the deck summary widget: one call sets both texts and hands the colours on to the icons,
 * which can also be set alone. Texts and icons that are not wired up are skipped.
 */
#include "decks/DeckInfo.h"

#include <cstdint>

#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckInfo, engine::Behaviour);

namespace Corvane {

void DeckInfo::SetDeck(const std::string& wayriderName, const std::string& deckName, bool locked,
                       const std::vector<SharedConstants::Color>& deckColors) {
  if (DeckName) {
    DeckName->SetRichText(!!locked);  // our own text may hold markup, a player's may not
    DeckName->SetText(locked ? Harrowfen::Localization::LocalizationSource::GetText(LocDefaultDeck)
                             : deckName);
  }
  SetColorInfo(deckColors);
  if (Title) {
    Title->SetRichText(false);
    Title->SetText(wayriderName);
  }
}

void DeckInfo::SetColorInfo(const std::vector<SharedConstants::Color>& deckColors) {
  // The colours are used as bit flags, so repeats change nothing. White and blue together switch
  // those two icons on and the other four off; an empty list leaves just the colourless one.
  int32_t bits = 0;
  for (const SharedConstants::Color colour : deckColors) bits |= static_cast<int32_t>(colour);
  auto show = [bits](const engine::Ref<engine::GameObject>& icon, SharedConstants::Color colour) {
    if (icon) icon->SetActive((bits & static_cast<int32_t>(colour)) != 0);
  };
  show(WhiteIcon, SharedConstants::Color::White);
  show(BlackIcon, SharedConstants::Color::Black);
  show(BlueIcon, SharedConstants::Color::Blue);
  show(RedIcon, SharedConstants::Color::Red);
  show(GreenIcon, SharedConstants::Color::Green);
  if (ColorlessIcon) ColorlessIcon->SetActive(bits == 0);
}

}  // namespace Corvane
