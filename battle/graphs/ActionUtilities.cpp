#include "battle/graphs/ActionUtilities.h"

#include "app/SharedConstants.h"
#include "battle/graphs/BBVariables.h"
#include "battle/graphs/ExtensionBlackboard.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

void ActionUtilities::SetBlackboardVal(platform::graph::Blackboard& blackboard,
                                       const std::shared_ptr<BBVariables>& bbVariables) {
  if (!bbVariables) return;
  if (bbVariables->ContainsKey(SharedConstants::KeyWordsKey)) blackboard.RemoveVariable(SharedConstants::KeyWordsKey);
  for (const auto& [name, value] : bbVariables->VariablesMap) ExtensionBlackboard::SetVariableValue(blackboard, name, value);
}

void ActionUtilities::CopyBlackboardVal(platform::graph::Blackboard& copyTo, const platform::graph::Blackboard& copyFrom) {
  copyTo.RemoveVariable(SharedConstants::KeyWordsKey);
  // A copy of the list: writing may add variables to copyTo, which may be
  // copyFrom itself.
  const auto variables = copyFrom.variables();
  for (const auto& v : variables) ExtensionBlackboard::SetVariableValue(copyTo, v->name(), v->value());
}

}  // namespace Corvane
