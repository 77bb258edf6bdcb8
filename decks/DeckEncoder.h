#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

// One card of a deck to be written: its design id (whose "_Name" key names
// it), its mana cost (not carried by the code) and its copies.
class ExportDeckEntry {
 public:
  ExportDeckEntry(std::string tolvarId, int32_t cost, int32_t count)
      : TolvarId(std::move(tolvarId)), Cost(cost), Count(count) {}
  const std::string TolvarId;  // "" when the entry has no id
  const int32_t Cost;
  const int32_t Count;
};

// What a deck code holds: the hero (none when the code names none) and every
// id line after it, the land first when the writer gave one.
struct ImportedDeck {
  std::optional<std::string> WayriderId;
  std::vector<std::string> Cards;
};

// Deck codes: text carrying one deck between players. Comment lines ("## "
// + label + value) are for people; the one code line "DV1" + Base64 of the
// gzip of the body is for programs, and only it is read. The body is the
// hero's short id (WayriderMapper), the land's design id when given, then
// each card's design id once per copy; lines end in a single line feed,
// none after the last, in the text and in the body alike.
//
// Reading is bounded: code text up to 64 KiB, body up to 64 KiB inflated, at
// most MaxCardIds id lines; past a limit the code is unreadable, like one
// that is not Base64 or not gzip. Legality is not checked here.
//
// Labels are looked up once, at construction, through the text lookup
// (the application's localization unless another is given); names are
// looked up when writing.
class DeckEncoder {
 public:
  using TextLookup = std::function<std::string(std::string_view key)>;

  static constexpr const char* CardLabelLocKey = "cardLabel";
  static constexpr const char* LandLabelLocKey = "landLabel";
  static constexpr const char* WayriderLabelLocKey = "wayriderLabel";
  static constexpr const char* PlayerLabelLocKey = "playerLabel";
  static constexpr std::string_view CodePrefix = "DV1";
  static constexpr std::string_view CommentPrefix = "##";
  static constexpr char LineSeparator = '\n';
  static constexpr std::string_view NoValue = "--";
  // Most id lines (land and cards) a readable code holds.
  static constexpr std::size_t MaxCardIds = 100;

  DeckEncoder();
  explicit DeckEncoder(TextLookup lookup);

  [[nodiscard]] std::string Export(const std::optional<std::string>& playerName,
                                   const std::optional<std::string>& wayriderId,
                                   const std::optional<std::string>& landTolvarId,
                                   const std::vector<ExportDeckEntry>& cards) const;
  // None when the text holds no code line or its payload cannot be read.
  [[nodiscard]] std::optional<ImportedDeck> Import(const std::optional<std::string_view>& importStr) const;
  [[nodiscard]] bool CanImport(std::string_view importStr) const {
    return GetEncodedDeckStr(importStr).has_value();
  }
  // The characters after "DV1" of the first line that begins with it.
  [[nodiscard]] static std::optional<std::string_view> GetEncodedDeckStr(std::string_view importStr);

  std::vector<std::string> BuildDeckComments(const std::optional<std::string>& playerName,
                                             const std::optional<std::string>& wayriderId,
                                             const std::optional<std::string>& landTolvarId,
                                             const std::vector<ExportDeckEntry>& cards) const;
  static std::string BuildDeckStr(const std::optional<std::string>& wayriderId,
                                  const std::optional<std::string>& landTolvarId,
                                  const std::vector<ExportDeckEntry>& cards);
  // Throws std::length_error for more than MaxCardIds id lines.
  static ImportedDeck ParseDeckStr(std::string_view body);
  std::string GetWayriderName(const std::optional<std::string>& wayriderId) const;
  std::string GetCardName(const std::optional<std::string>& tolvarId) const;

 private:
  TextLookup _lookup;
  std::string _cardLabel;
  std::string _landLabel;
  std::string _wayriderLabel;
  std::string _playerLabel;
};

}  // namespace Corvane
