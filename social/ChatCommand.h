#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decks/DeckShare.h"

namespace Corvane::Scripts::Util {

// A parsed chat command.
class ChatCommandEntity {
 public:
  virtual ~ChatCommandEntity() = default;
  const std::string& Name() const { return _name; }
  // Empty for a text that had no version part.
  const std::optional<std::string>& Version() const { return _version; }

 protected:
  ChatCommandEntity(std::string name, std::optional<std::string> version)
      : _name(std::move(name)), _version(std::move(version)) {}

 private:
  std::string _name;
  std::optional<std::string> _version;
};

// A deck shared in chat.
class ShareDeckV1Command final : public ChatCommandEntity {
 public:
  static constexpr std::string_view Name = "share-deck";
  static constexpr std::string_view Version = "1";

  explicit ShareDeckV1Command(ChatSharedDeck deck)
      : ChatCommandEntity(std::string(Name), std::string(Version)), _deck(std::move(deck)) {}
  const ChatSharedDeck& Deck() const { return _deck; }

 private:
  ChatSharedDeck _deck;
};

// A text that could not be parsed, and why.
class InvalidCommand final : public ChatCommandEntity {
 public:
  enum class ErrorType : int32_t {
    InvalidFormat = 0,
    UnknownCommand = 1,
    MissingVersion = 2,
    MissingPayload = 3,
    InvalidPayload = 4
  };

  InvalidCommand(std::string name, std::optional<std::string> version, ErrorType error)
      : ChatCommandEntity(std::move(name), std::move(version)), _error(error) {}
  ErrorType Error() const { return _error; }

 private:
  ErrorType _error;
};

// Chat commands: a chat text "!<name> -v=<version> <argument>...", parts
// separated by single blanks. The one command is the deck share, version 1,
// whose argument is the shared deck as JSON, gzip and Base64.
//
// Parsing reads other players' texts: it never throws, and the deck payload
// is decoded within the deck-share limits (encoded text and inflated data at
// most 64 KiB, JSON depth 32, at most 100 card ids and variations); past a
// limit the payload is InvalidPayload.
class ChatCommand {
 public:
  static constexpr std::string_view CommandPrefix = "!";
  static constexpr std::string_view ParamPrefix = "-";
  static constexpr std::string_view VersionParam = "-v";
  static const std::vector<std::string>& AllCommands();

  static bool IsCommandString(const std::optional<std::string_view>& text);
  static bool IsValidCommand(const std::optional<std::string_view>& text);
  static std::string BuildCommandForVersion(std::string_view command, std::string_view version);
  static std::string BuildFor(const ChatSharedDeck& deck);

  static std::unique_ptr<ChatCommandEntity> ParseFrom(const std::optional<std::string_view>& text);
  static std::unique_ptr<ChatCommandEntity> Parse(const std::string& command,
                                                  const std::optional<std::string>& version,
                                                  const std::vector<std::string>& args);
  static std::unique_ptr<ChatCommandEntity> ParseShareDeckCommand(const std::optional<std::string>& version,
                                                                  const std::vector<std::string>& args);
};

}  // namespace Corvane::Scripts::Util
