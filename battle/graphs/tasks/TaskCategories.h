#pragma once

namespace Corvane {

// The graph editor's categories that the task tables of several families
// share.
inline constexpr const char* kConflictCategory = "! Mirelle Actions/Conflict";
inline constexpr const char* kGameFlowCategory = "! Mirelle Actions/Game Flow";
inline constexpr const char* kGenericEditsCategory = "! Mirelle Actions/Generic Edits";
inline constexpr const char* kPlayerActionsCategory = "! Mirelle Actions/Player";

}  // namespace Corvane
