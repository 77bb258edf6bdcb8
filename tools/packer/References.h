#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packer {

// Checks that every name one content file gives for another resolves, in a
// content folder laid out as the repository's content/ (paths below are
// relative to it; a part that is absent is simply not checked):
//   cards/, cardfaces/              card files (*.card.json): "Rarity" names a
//                                   rarity, "SetID" a set of the card-set
//                                   settings, each of "Graphs" a *.graph.json
//                                   of the card's folder
//   Preferences/CardSetSettings.json  the card sets ("SetSettings"[].Set)
//   Preferences/CardRarityPreferences.json  a rarity icon for every card's
//                                   set and rarity (both "Base" when absent)
//   downloadable/wayrider_info/     hero records ("WayriderId"); a hero's
//                                   bundle downloadable/wr<id>/ holds its six
//                                   templates
//   downloadable/cards/             card templates, by card id
//   bundles/*/, downloadable/*/     every {"$asset": name} of a JSON file names
//                                   an asset of its bundle or of a bundle it
//                                   depends on (".bundle.json")
//   battles/*.jsonl                 match files: the card of every object's
//                                   "Definition" and "CardID", but a player's
//                                   definition and "WayriderID", "WRId" and
//                                   "RemoteWRId", which name heroes
//   gateway/*.json                  the gateway's data: offers', lockers',
//                                   quests', forge and events' items (cards,
//                                   heroes, rarities), leagues named by the
//                                   chest track, the decks' heroes, lands and
//                                   cards (gateway/decks.json: the starter
//                                   player's), the crafting recipes' cards
// A card id is the "ID" of a card file, its file name up to the first '.',
// or the name of a card template.
//
// Returns one line per broken reference, in file order:
//   <file>[:<line>]: "<field>" names no <kind> '<id>'
// where a field deep in a document is written as its path ("sections/1/...").
// A file that does not read as JSON is one line too. Empty when all resolve.
std::vector<std::string> CheckReferences(const std::filesystem::path& content);

}  // namespace packer
