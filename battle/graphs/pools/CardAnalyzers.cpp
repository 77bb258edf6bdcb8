#include "battle/graphs/pools/CardAnalyzers.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "battle/graphs/BBVariables.h"

namespace Corvane {
namespace {

std::string NameOf(SharedConstants::SubType t) {
  const char* name = boost::describe::enum_to_string(t, nullptr);
  return name ? name : std::to_string(static_cast<int32_t>(t));
}

}  // namespace

std::string CardSubTypeAnalyzer::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("SubType")) return "the card has no SubType";
  const auto own = card.Blackboard->GetValue<platform::graph::ListRef<SharedConstants::SubType>>("SubType");
  if (own)
    for (SharedConstants::SubType t : *ValidCardSubTypes)
      if (std::find(own->begin(), own->end(), t) != own->end()) return {};
  return "the card has none of the subtypes " + GetDescriptor().substr(GetDescriptor().find('['));
}

std::string CardSubTypeAnalyzer::GetDescriptor() const {
  std::string names;
  for (std::size_t i = 0; i < ValidCardSubTypes->size(); ++i)
    names += (i ? " or " : "") + NameOf((*ValidCardSubTypes)[i]);
  return std::string("have subtype") + (ValidCardSubTypes->size() > 1 ? "s" : "") + " [" + names + "]";
}

std::string CardExcluder::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("ID")) return "the card has no ID";
  return card.Blackboard->GetValue<std::string>("ID") == _excluded ? "the card is " + _excluded
                                                                   : std::string();
}

}  // namespace Corvane
