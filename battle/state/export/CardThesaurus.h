#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace Corvane {

// One card's names for content authoring: its design id, display name and
// card GUID, and whether bots may be granted it and whether it is a
// signature card.
struct CardThesaurus {
  std::string TolvarId;
  std::string Name;
  std::string Guid;
  bool IsGrantableToBot = false;
  bool IsSignature = false;

  // Guid, Name and TolvarId joined by a tab.
  std::string ToString() const;
};

BOOST_DESCRIBE_STRUCT(CardThesaurus, (), (TolvarId, Name, Guid, IsGrantableToBot, IsSignature))

}  // namespace Corvane
