#pragma once

#include <span>
#include <string>

#include <boost/describe/class.hpp>

#include "common/Format.h"

namespace Harrowfen::Localization {

// A text reference as components and data assets hold it: a key looked up in
// the current source, or a literal text shown as it is.
class LocalizedString {
 public:
  LocalizedString() = default;
  explicit LocalizedString(std::string identifier, bool unlocalized = false)
      : _Identifier(std::move(identifier)), _Unlocalized(unlocalized) {}

  // The key, or the literal text when unlocalized.
  std::string _Identifier;
  // Authoring switch; not read at run time.
  bool _UseSourcePrefabId = false;
  // The identifier is shown unchanged.
  bool _Unlocalized = false;

  const std::string& Identifier() const { return _Identifier; }
  bool Unlocalized() const { return _Unlocalized; }
  // The identifier when unlocalized, else its text in the current source.
  std::string Text() const;
  // Text() with "{0}", "{1}", ... filled; a format it cannot fill stays as written.
  std::string Format(std::span<const Corvane::FormatArg> args) const;
  // Compares identifiers (ordinal); an absent other is never equal.
  bool Equals(const LocalizedString* other) const { return other && other->_Identifier == _Identifier; }
};

BOOST_DESCRIBE_STRUCT(LocalizedString, (), (_Identifier, _UseSourcePrefabId, _Unlocalized))

}  // namespace Harrowfen::Localization
