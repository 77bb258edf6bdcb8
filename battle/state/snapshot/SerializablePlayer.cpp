/*
 * Copies one live player into a plain record, prints it, decides which members go into its JSON
 * and compares it with the stored record of a player. The comparison goes on after a difference,
 * so a single run reports health, mana, pawn and card-list differences together and returns false
 * if it met one. The player name in those reports comes from a cached copy of Wayrider.
 */
#include "battle/state/snapshot/SerializablePlayer.h"

#include <algorithm>

#include "battle/state/NetPlayer.h"
#include "battle/state/snapshot/SnapshotJson.h"

namespace Corvane {

namespace {

template <class T>
std::string Joined(const std::vector<T>& entries) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ", ";
    // Entries held by pointer may be null, as hidden hand cards are. They print as empty text but
    // keep their separator, so two hidden cards give ", ".
    if constexpr (requires { entries[i].get(); }) {
      out += entries[i] ? entries[i]->ToString() : std::string();
    } else {
      out += entries[i].ToString();
    }
  }
  return out;
}

}  // namespace

SerializablePlayer::SerializablePlayer(const NetPlayer& player)
    : Wayrider(player.Definition()),
      LivingID(player.LivingID()),
      Mana(player.Mana().Standard()),
      TempMana(player.Mana().Temporary()),
      MaxMana(player.Mana().Max()),
      Health(player.Health()),
      Turn(player.CurrentTurn()) {
  using Loc = SharedConstants::CardLocation;
  // Copies one zone in its order. With marksArmed set, a card counts as armed when its zone entry
  // also stands in ReservedTricks; only the hand asks for that, so deck and graveyard cards keep
  // Armed false.
  auto cards = [&](Loc zone, std::vector<std::shared_ptr<SerializableCard>>& out, bool marksArmed) {
    for (const auto& c : player.CardZones.at(zone)) {
      auto card = std::make_shared<SerializableCard>(*c);
      if (marksArmed)
        card->Armed = std::find(player.ReservedTricks.begin(), player.ReservedTricks.end(), c) !=
                      player.ReservedTricks.end();
      out.push_back(std::move(card));
    }
  };
  cards(Loc::Deck, Deck, false);
  cards(Loc::Hand, Hand, true);
  cards(Loc::Graveyard, Graveyard, false);
  for (const auto& p : player.PawnGround) Pawns.emplace_back(*p);
  for (const auto& a : player.ArtifactGround) Artifacts.emplace_back(*a);
}

std::string SerializablePlayer::Name() const { return Format("p{0} {1}", LivingID, WRName()); }

const std::string& SerializablePlayer::WRName() const {
  // Copied from Wayrider on the first call and reused after that, so Wayrider must be set before a
  // name is asked for.
  if (_wrName.empty()) _wrName = Wayrider;
  return _wrName;
}

void SerializablePlayer::EditForClientVisibility(int32_t localPlayerLivingId) {
  if (LivingID == localPlayerLivingId) return;
  // Drops this record's pointers and leaves the card objects alone; a copy of the snapshot that
  // shares them keeps its hand.
  for (auto& card : Hand) card = nullptr;
}

bool SerializablePlayer::ShouldSerialize(std::string_view m) const {
  // The blackboard is a pointer without empty(), so the member walk below couldn't judge it.
  if (m == "Blackboard") return ShouldSerializeBlackboard();
  bool written = true;
  boost::mp11::mp_for_each<boost::describe::describe_members<SerializablePlayer, boost::describe::mod_public>>(
      [&](auto d) {
        using V = std::remove_cvref_t<decltype(this->*d.pointer)>;
        // Finds the member by name and tests only types that have empty(). Strings are excluded
        // although they have it, so an empty Wayrider is still written, as are numbers and Land.
        if constexpr (requires(const V& v) { v.empty(); } && !std::is_same_v<V, std::string>)
          if (m == d.name) written = !(this->*d.pointer).empty();
      });
  return written;
}

std::string SerializablePlayer::ToString() const {
  return Format("Living ID: {0}\nWayrider: {1}\nHealth: {2}\nMana: {3}({4})/{5}\nLand: {6}\nHand: {7}\nBoard: {8}\n"
                "Artifacts: {9}\nDeck: {10}\nGraveyard: {11}",
                LivingID, Wayrider, Health, Mana, TempMana, MaxMana, Land ? Land->ToString() : std::string(),
                Joined(Hand), Joined(Pawns), Joined(Artifacts), Joined(Deck), Joined(Graveyard));
}

bool SerializablePlayer::CompareStateTo(const ICompareState& other, CompareStateContext& context) const {
  const auto& stored = Same<SerializablePlayer>(other);
  const std::string name = Name();
  bool result = context.CompareNamed(Health, stored.Health, name + ".Health");
  // The comparison comes before && result throughout, because the other order would skip it, and
  // its warning, after the first difference.
  result = context.CompareNamed(Mana, stored.Mana, name + ".Mana") && result;
  result = context.CompareNamed(MaxMana, stored.MaxMana, name + ".MaxMana") && result;
  // Returns a pointer into the given vector, or null when no pawn has the id.
  auto byId = [](const std::vector<SerializablePawn>& pawns, int32_t id) -> const SerializablePawn* {
    for (const auto& p : pawns)
      if (p.LivingID == id) return &p;
    return nullptr;
  };
  for (const auto& storedPawn : stored.Pawns) {
    const SerializablePawn* current = byId(Pawns, storedPawn.LivingID);
    if (!current) {
      context.AddWarning("Current data doesn't include stored pawn {0}", storedPawn.ToString());
      result = false;
      continue;
    }
    // A pawn reports a difference by throwing. Catching it here turns it into a warning such as
    // "Power diff 4 vs 5 on pawn bear (4/3) [LID:10]" and lets the remaining pawns be compared.
    try {
      // The stored pawn is the one called, so its value is printed first, unlike the health and
      // mana lines above, which print the current value first.
      result = storedPawn.CompareStateTo(*current, context) && result;
    } catch (const CompareStateException& e) {
      context.AddWarning("{1} on pawn {0}", storedPawn.ToString(), std::string(e.what()));
      result = false;
    }
  }
  // The loop above starts from stored pawns and can't see pawns that exist only in the current
  // record; this one reports just those.
  for (const auto& currentPawn : Pawns) {
    if (!byId(stored.Pawns, currentPawn.LivingID)) {
      context.AddWarning("Stored data doesn't include current pawn {0}", currentPawn.ToString());
      result = false;
    }
  }
  // Hand and graveyard cards pair by their text, artifacts by their own CompareStateTo.
  result = context.CompareNamedList(Hand, stored.Hand, name + ".Hand") && result;
  result = context.CompareNamedList(Graveyard, stored.Graveyard, name + ".Graveyard") && result;
  result = context.CompareNamedList(Artifacts, stored.Artifacts, name + ".Artifacts") && result;
  return result;
}

}  // namespace Corvane

namespace platform::json {

boost::json::value JsonTraits<Corvane::SerializablePlayer>::Write(const Corvane::SerializablePlayer& v,
                                                                   const WriteOptions& o) {
  return Corvane::WriteMembersOmitting(v, o, [&](std::string_view m) { return !v.ShouldSerialize(m); });
}

}  // namespace platform::json
