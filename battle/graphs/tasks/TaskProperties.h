#pragma once

#include <optional>
#include <string>

namespace Corvane {

class CatalogueFields;

// Read-only properties that some described task classes have beside their
// fields, computed from the fields' current values. Each answers none when
// the task has no such field or its field is bound to a variable of another
// type.

// DrawCard and the classes that take its fields: whether the drawn cards
// go to the hand (the negation of NotGotoHand).
std::optional<bool> GotoHand(const CatalogueFields& drawCard);

// LogMessage: the message, ": ", then the ids of Data in decimal joined with
// ", " ("Ready: 3, 4"; "Ready: " without ids).
std::optional<std::string> Content(const CatalogueFields& logMessage);

}  // namespace Corvane
