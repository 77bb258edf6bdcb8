/*
 * Turns a deck into shareable text and reads it back. Export writes the lines of
 * BuildDeckComments, then CodePrefix with the packed result of BuildDeckStr. Import runs the other
 * way: GetEncodedDeckStr finds the code line, EncodingUtils unpacks it and ParseDeckStr splits the
 * body. BuildDeckStr and ParseDeckStr must agree on the line order, hero first and ids after it.
 */
#include "decks/DeckEncoder.h"

#include <exception>
#include <stdexcept>

#include "app/Localization.h"
#include "common/EncodingUtils.h"
#include "decks/WayriderMapper.h"

namespace Corvane {

namespace {

using Scripts::Util::EncodingUtils;

std::string CommentLine(std::string_view label, std::string_view value) {
  std::string line;
  line.reserve(4 + label.size() + value.size());
  line.append(DeckEncoder::CommentPrefix).append(" ").append(label).append(" ").append(value);
  return line;
}

}  // namespace

DeckEncoder::DeckEncoder()
    : DeckEncoder([](std::string_view key) { return Localization::GetLocalizedString(key); }) {}

// _lookup must stay declared before the labels in the class, because members are initialised in
// declaration order and each label calls it.
DeckEncoder::DeckEncoder(TextLookup lookup)
    : _lookup(std::move(lookup)),
      _cardLabel(_lookup(CardLabelLocKey)),
      _landLabel(_lookup(LandLabelLocKey)),
      _wayriderLabel(_lookup(WayriderLabelLocKey)),
      _playerLabel(_lookup(PlayerLabelLocKey)) {}

std::string DeckEncoder::GetWayriderName(const std::optional<std::string>& wayriderId) const {
  // The hero's name key, as the hero texts are keyed.
  return wayriderId ? _lookup("WRID" + *wayriderId) : std::string(NoValue);
}

// A missing id and an empty one both give NoValue, so no lookup is made for the bare key "_Name".
std::string DeckEncoder::GetCardName(const std::optional<std::string>& tolvarId) const {
  return tolvarId && !tolvarId->empty() ? _lookup(*tolvarId + "_Name") : std::string(NoValue);
}

std::vector<std::string> DeckEncoder::BuildDeckComments(const std::optional<std::string>& playerName,
                                                        const std::optional<std::string>& wayriderId,
                                                        const std::optional<std::string>& landTolvarId,
                                                        const std::vector<ExportDeckEntry>& cards) const {
  std::vector<std::string> lines;
  lines.reserve(3 + cards.size());
  lines.push_back(CommentLine(_playerLabel, playerName ? std::string_view(*playerName) : NoValue));
  lines.push_back(CommentLine(_wayriderLabel, GetWayriderName(wayriderId)));
  lines.push_back(CommentLine(_landLabel, GetCardName(landTolvarId)));
  for (const ExportDeckEntry& entry : cards)
    lines.push_back(
        CommentLine(_cardLabel, std::to_string(entry.Count) + ", " + GetCardName(entry.TolvarId)));
  return lines;
}

std::string DeckEncoder::BuildDeckStr(const std::optional<std::string>& wayriderId,
                                      const std::optional<std::string>& landTolvarId,
                                      const std::vector<ExportDeckEntry>& cards) {
  // The hero line is written even when there is no hero, so a land or card never takes its place:
  // no hero and one c1 give "\nc1".
  std::string body = WayriderMapper::MapToShortId(wayriderId);
  if (landTolvarId) body.append(1, LineSeparator).append(*landTolvarId);
  for (const ExportDeckEntry& entry : cards)
    for (int32_t i = 0; i < entry.Count; ++i) body.append(1, LineSeparator).append(entry.TolvarId);
  return body;
}

std::string DeckEncoder::Export(const std::optional<std::string>& playerName,
                                const std::optional<std::string>& wayriderId,
                                const std::optional<std::string>& landTolvarId,
                                const std::vector<ExportDeckEntry>& cards) const {
  std::string text;
  for (const std::string& line : BuildDeckComments(playerName, wayriderId, landTolvarId, cards))
    text.append(line).append(1, LineSeparator);
  text.append(CodePrefix).append(EncodingUtils::ZipAndEncode(BuildDeckStr(wayriderId, landTolvarId, cards)));
  return text;
}

// The returned view points into importStr, so the caller's text must outlive it.
std::optional<std::string_view> DeckEncoder::GetEncodedDeckStr(std::string_view importStr) {
  std::size_t start = 0;
  // The <= gives empty text one pass; after the last line start becomes size + 1, which ends the
  // loop.
  while (start <= importStr.size()) {
    std::size_t end = importStr.find(LineSeparator, start);
    if (end == std::string_view::npos) end = importStr.size();
    const std::string_view line = importStr.substr(start, end - start);
    if (line.starts_with(CodePrefix)) return line.substr(CodePrefix.size());
    start = end + 1;
  }
  return std::nullopt;
}

ImportedDeck DeckEncoder::ParseDeckStr(std::string_view body) {
  ImportedDeck deck;
  std::size_t end = body.find(LineSeparator);
  // Without a line feed end is npos, so the whole body is the hero line and the loop is skipped.
  deck.WayriderId = WayriderMapper::MapFromShortId(body.substr(0, end));
  while (end != std::string_view::npos) {
    // A line feed at the very end yields one empty id: for "RK\n" start is 3, the body's length,
    // and substr gives "".
    const std::size_t start = end + 1;
    end = body.find(LineSeparator, start);
    // Checked before adding, so id 100 is accepted and id 101 throws. The land counts too, since
    // it is stored in Cards like the rest.
    if (deck.Cards.size() == MaxCardIds)
      throw std::length_error("a deck code holds more than " + std::to_string(MaxCardIds) + " card ids");
    deck.Cards.emplace_back(body.substr(start, end == std::string_view::npos ? end : end - start));
  }
  return deck;
}

std::optional<ImportedDeck> DeckEncoder::Import(const std::optional<std::string_view>& importStr) const {
  if (!importStr) return std::nullopt;
  const auto payload = GetEncodedDeckStr(*importStr);
  if (!payload) return std::nullopt;
  try {
    // The length_error from ParseDeckStr reaches the same catch as a decoding exception, so
    // callers get none for either.
    return ParseDeckStr(EncodingUtils::DecodeAndUnzip(*payload));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Corvane
