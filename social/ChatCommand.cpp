/*
 * Builds and parses the chat texts that carry commands. ParseFrom splits a text into name, version
 * and arguments, Parse picks the command by name, and ParseShareDeckCommand decodes the payload.
 * Each stage that cannot go on returns an InvalidCommand holding what was read so far, so callers
 * get an object in either case and tell them apart by type. IsValidCommand is a cheaper test that
 * does not look past the name.
 */
#include "social/ChatCommand.h"

#include <cstdio>
#include <stdexcept>

#include "common/EncodingUtils.h"
#include "decks/DeckEncoder.h"

namespace Corvane::Scripts::Util {

namespace {

// Returns at least one part, and neighbouring blanks yield empty parts: "a", two blanks and "b"
// give "a", "" and "b". The argument count checked later relies on this.
std::vector<std::string> SplitOnBlanks(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

}  // namespace

const std::vector<std::string>& ChatCommand::AllCommands() {
  static const std::vector<std::string> all{std::string(ShareDeckV1Command::Name)};
  return all;
}

bool ChatCommand::IsCommandString(const std::optional<std::string_view>& text) {
  return text && text->starts_with(CommandPrefix);
}

bool ChatCommand::IsValidCommand(const std::optional<std::string_view>& text) {
  if (!IsCommandString(text)) return false;
  const std::size_t blank = text->find(' ');
  if (blank == std::string_view::npos) return false;
  // The prefix check puts "!" at index 0, so the blank is at 1 or later and the length cannot
  // wrap. In "!share-deck x" the blank is at 11, giving ten characters from index 1: "share-deck".
  const std::string_view name = text->substr(1, blank - 1);
  for (const auto& command : AllCommands()) {
    if (command == name) return true;
  }
  return false;
}

std::string ChatCommand::BuildCommandForVersion(std::string_view command, std::string_view version) {
  std::string text(CommandPrefix);
  text += command;
  text += " ";
  text += VersionParam;
  text += "=";
  text += version;
  return text;
}

std::string ChatCommand::BuildFor(const ChatSharedDeck& deck) {
  // Base64 has no blanks, so the payload stays a single argument when the text is split again.
  return BuildCommandForVersion(ShareDeckV1Command::Name, ShareDeckV1Command::Version) + " " +
         EncodingUtils::SerializeZipAndEncode(deck);
}

std::unique_ptr<ChatCommandEntity> ChatCommand::ParseFrom(const std::optional<std::string_view>& text) {
  using E = InvalidCommand::ErrorType;
  if (!IsCommandString(text)) return std::make_unique<InvalidCommand>("", "", E::InvalidFormat);
  std::vector<std::string> parts = SplitOnBlanks(*text);
  if (parts.size() < 2) return std::make_unique<InvalidCommand>("", "", E::InvalidFormat);
  std::string name = parts[0].substr(1);
  const std::string& versionPart = parts[1];
  if (!versionPart.starts_with(VersionParam))
    return std::make_unique<InvalidCommand>(name, std::nullopt, E::MissingVersion);
  // "-v" alone has no version to read.
  if (versionPart.size() < 3) return std::make_unique<InvalidCommand>(name, std::nullopt, E::MissingVersion);
  // Skips "-v=", so "-v=1" gives "1". A bare "-v=" passes the length check and gives an empty
  // version, not a missing one.
  std::string version = versionPart.substr(3);
  // The size check above guarantees two parts, so begin() + 2 is at most end().
  std::vector<std::string> args(std::make_move_iterator(parts.begin() + 2),
                                std::make_move_iterator(parts.end()));
  return Parse(name, version, args);
}

std::unique_ptr<ChatCommandEntity> ChatCommand::Parse(const std::string& command,
                                                      const std::optional<std::string>& version,
                                                      const std::vector<std::string>& args) {
  // The version does not affect the choice; it is passed along to be reported in errors.
  if (command == ShareDeckV1Command::Name) return ParseShareDeckCommand(version, args);
  return std::make_unique<InvalidCommand>(command, version, InvalidCommand::ErrorType::UnknownCommand);
}

std::unique_ptr<ChatCommandEntity> ChatCommand::ParseShareDeckCommand(
    const std::optional<std::string>& version, const std::vector<std::string>& args) {
  const std::string name(ShareDeckV1Command::Name);
  // Exactly one is required, so a trailing blank after the payload also ends here, as it adds an
  // empty second argument.
  if (args.size() != 1) {
    return std::make_unique<InvalidCommand>(name, version, InvalidCommand::ErrorType::MissingPayload);
  }
  try {
    auto deck = EncodingUtils::DecodeUnzipAndDeserialize<ChatSharedDeck>(args[0]);
    if (deck.Cards.size() > DeckEncoder::MaxCardIds || deck.CardVariations.size() > DeckEncoder::MaxCardIds) {
      // Caught just below, so a deck over the limit takes the same path as one that fails to
      // decode.
      throw std::length_error("the deck holds more than 100 cards");
    }
    // The result reports the command's own version, whatever the text named.
    return std::make_unique<ShareDeckV1Command>(std::move(deck));
  } catch (const std::exception& e) {
    std::printf("Error parsing chat command payload: %s\n", e.what());
    std::fflush(stdout);
  }
  return std::make_unique<InvalidCommand>(name, version, InvalidCommand::ErrorType::InvalidPayload);
}

}  // namespace Corvane::Scripts::Util
