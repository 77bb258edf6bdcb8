/*
 * Supplies the menu tutorial descriptor's JSON instantiation, main game mode, equality, hash and
 * printable text, coping with tags, modes or steps that are missing.
 */
#include "tutorial/MenuDescriptor.h"

#include <functional>

#include "platform/json/Json.h"
#include "tutorial/NueText.h"

PLATFORM_JSON_INSTANTIATE(Corvane::MenuDescriptor);

namespace Corvane {

SharedConstants::MatchType MenuDescriptor::PrimaryGameMode() const {
  if (!GameModes || GameModes->empty()) return SharedConstants::MatchType::Default;
  return GameModes->front();
}

bool MenuDescriptor::AreEqual(const MenuDescriptor* a, const MenuDescriptor* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  // Two separate descriptors that lack the same list are still unequal; only the identity test
  // above lets such a descriptor equal itself. NueId and Steps are not compared.
  if (!a->Tags || !b->Tags || !a->GameModes || !b->GameModes) return false;
  return *a->Tags == *b->Tags && *a->GameModes == *b->GameModes;
}

std::size_t MenuDescriptor::Hash() const {
  // Only the compared fields: descriptors that are equal must hash alike.
  std::size_t h = 0;
  const auto mix = [&h](std::size_t v) { h = h * 397 ^ v; };
  // Multiplying by 31 makes order count, as it does in the comparison. A missing list hashes like
  // an empty one, which is only a harmless collision.
  std::size_t tags = 0;
  if (Tags)
    for (const std::string& t : *Tags) tags = tags * 31 + std::hash<std::string>{}(t);
  mix(tags);
  std::size_t modes = 0;
  if (GameModes)
    for (auto m : *GameModes) modes = modes * 31 + static_cast<std::size_t>(m);
  mix(modes);
  return h;
}

std::string MenuDescriptor::ToString() const {
  std::string tags, modes, steps;
  if (Tags)
    for (std::size_t i = 0; i < Tags->size(); ++i) tags += (i ? "," : "") + (*Tags)[i];
  if (GameModes)
    for (std::size_t i = 0; i < GameModes->size(); ++i)
      modes += (i ? "," : "") + NueEnumName((*GameModes)[i]);
  if (Steps)
    for (std::size_t i = 0; i < Steps->size(); ++i) steps += (i ? "\n\t" : "") + (*Steps)[i].ToString();
  return "MENU [" + tags + "] " + NueId + " " + modes + "\n\t" + steps;
}

}  // namespace Corvane
