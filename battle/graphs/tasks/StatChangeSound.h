#pragma once

#include <string_view>

namespace Corvane {

class CatalogueTaskAccess;

// Plays the buff or debuff sound of a stat change read from two int fields
// (an empty name: no change of that stat; healthIsLoss: the health field
// counts a loss). False when a field could not be read (the task failed).
bool PlayStatChangeSound(CatalogueTaskAccess& task, std::string_view powerField, std::string_view healthField,
                         bool healthIsLoss);

}  // namespace Corvane
