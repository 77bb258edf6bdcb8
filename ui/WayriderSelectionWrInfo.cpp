/*
 * Fills two panels that show a name and a set of colour icons, one for a hero and one for a deck.
 * Colours travel as an int32_t bit mask: the hero's is read from its variable board, the deck's is
 * combined from its record by ColorBits. Each panel tests the mask once per icon and passes the
 * answer to ShowWhen. The static hero lookups only return values, so a caller passes their results
 * to Set.
 */
#include "ui/WayriderSelectionWrInfo.h"

#include "app/Localization.h"
#include "app/WayriderContainer.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Wayrider.h"
#include "decks/DeckResponse.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "ui/WayriderSelectionRules.h"

ENGINE_TYPE(Corvane::WayriderSelectionWrInfo, engine::Behaviour);
ENGINE_TYPE(Corvane::WayriderSelectionDeckInfo, engine::Behaviour);

namespace Corvane {

namespace {

using Color = SharedConstants::Color;
using WayriderSelectionRules::HasColor;

// Accepts game objects and components alike, switching a component through the object it sits on.
// The if constexpr is needed because the branch not taken is never instantiated, so T has to
// support only its own call. An unassigned icon is skipped.
template <class T>
void ShowWhen(const engine::Ref<T>& icon, bool on) {
  if (!icon) return;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    icon->SetActive(on);
  else
    icon->gameObject().SetActive(on);
}

}  // namespace

int32_t WayriderSelectionWrInfo::HeroColorBits(const std::string& wrId) {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  // A hero whose bundle is not open (an opponent's hero this client does not
  // hold) has no known colours.
  engine::Ref<Wayrider> hero = heroes ? heroes->OpenWayrider(wrId) : engine::Ref<Wayrider>();
  // Each lookup passes null on to the next, so a missing container, hero, board or variable all
  // end at the warning below.
  engine::Ref<platform::graph::Blackboard> board =
      hero ? hero->gameObject().GetComponent<platform::graph::Blackboard>() : nullptr;
  std::shared_ptr<platform::graph::Variable> color = board ? board->GetVariable("Color") : nullptr;
  if (color) {
    // The variable may hold the enum or a plain integer, and any other type falls through to the
    // warning. A stored 0 is returned without one.
    if (const auto* c = color->As<SharedConstants::Color>()) return static_cast<int32_t>(*c);
    if (const auto* n = color->As<int32_t>()) return *n;
  }
  Tolvar::Log::Warn("WayriderSelection", "The colours of hero '" + wrId + "' are not known; none are shown");
  return 0;
}

std::string WayriderSelectionWrInfo::HeroName(const std::string& wrId) {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  engine::Ref<WayriderInfo> info = heroes ? heroes->OpenWayriderInfo(wrId) : engine::Ref<WayriderInfo>();
  return info ? Localization::GetLocalizedString(info->NameKey) : std::string();
}

// Every icon is written on each call, on or off, so nothing remains from the hero shown before.
void WayriderSelectionWrInfo::Set(const std::string& wrName, int32_t colors) {
  if (_wayriderName) _wayriderName->SetText(wrName);
  ShowWhen(_whiteIcon, HasColor(colors, Color::White));
  ShowWhen(_blueIcon, HasColor(colors, Color::Blue));
  ShowWhen(_blackIcon, HasColor(colors, Color::Black));
  ShowWhen(_redIcon, HasColor(colors, Color::Red));
  ShowWhen(_greenIcon, HasColor(colors, Color::Green));
}

void WayriderSelectionDeckInfo::SetDeck(const DeckResponse& deck) {
  const int32_t colors = WayriderSelectionRules::ColorBits(deck.DeckColors);
  std::string name = deck.Name;
  // A locked deck's stored name is discarded. If the hero's info is not found, heroName stays
  // empty and the result is the default text followed by a space.
  if (deck.Locked) {
    std::string heroName;
    if (engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>())
      if (engine::Ref<WayriderInfo> info = heroes->TryGetWayriderInfo(deck.WayriderId))
        heroName = Localization::GetLocalizedString(info->NameKey);
    name = Localization::GetLocalizedString("defaultDeck") + " " + heroName;
  }
  // The false has no effect, as the overload leaves that parameter unnamed.
  SetDeck(name, false, colors);
}

void WayriderSelectionDeckInfo::SetDeck(const std::string& deckName, bool, int32_t deckColor) {
  gameObject().SetActive(true);
  if (DeckName) DeckName->SetText(deckName);
  ShowWhen(WhiteIcon, HasColor(deckColor, Color::White));
  ShowWhen(BlackIcon, HasColor(deckColor, Color::Black));
  ShowWhen(BlueIcon, HasColor(deckColor, Color::Blue));
  ShowWhen(RedIcon, HasColor(deckColor, Color::Red));
  ShowWhen(GreenIcon, HasColor(deckColor, Color::Green));
  // Compares the whole mask, so 0 is the only value that shows this icon.
  ShowWhen(ColorlessIcon, deckColor == 0);
}

}  // namespace Corvane
