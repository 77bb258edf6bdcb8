/*
 * Finds the rule set for a hero id. The sets are built on first use and then kept, and heroes
 * without rules of their own share a single standard or splash object. An id that is not in the
 * map gets the standard set, so a lookup always has an answer.
 */
#include "deckrules/WayriderRuleSets.h"

#include "deckrules/WayriderAurelRuleSet.h"
#include "deckrules/WayriderData.h"
#include "deckrules/WayriderDefaultSplashRuleSet.h"
#include "deckrules/WayriderLiomaRuleSet.h"
#include "deckrules/WayriderOrvaneRuleSet.h"
#include "deckrules/WayriderStandardRuleSet.h"
#include "deckrules/WayriderTamselRuleSet.h"
#include "deckrules/WayriderTarvikRuleSet.h"
#include "deckrules/WayriderValcorRuleSet.h"

namespace DeckValidator {

using MirelleCommon::Utils::WayriderData;

const WayriderRuleSets::RuleSetPtr& WayriderRuleSets::StandardRuleset()
{
    // Initialised once, even if several threads make the first call together. The pointer is
    // const, so the returned reference keeps naming the same set.
    static const RuleSetPtr set = std::make_shared<WayriderStandardRuleSet>();
    return set;
}

const WayriderRuleSets::RuleSetPtr& WayriderRuleSets::DefaultSplashRuleset()
{
    static const RuleSetPtr set = std::make_shared<WayriderDefaultSplashRuleSet>();
    return set;
}

const std::unordered_map<MirelleCommon::Guid, WayriderRuleSets::RuleSetPtr>& WayriderRuleSets::CustomRulesets()
{
    // The lambda fills the map in one go on the first call. It calls the two getters above, which
    // must never call back here, because entering a static's initialisation again from within
    // itself is undefined.
    static const std::unordered_map<MirelleCommon::Guid, RuleSetPtr> sets = [] {
        const RuleSetPtr& standard = StandardRuleset();
        const RuleSetPtr& splash = DefaultSplashRuleset();
        // Entries with the same name hold copies of one pointer, not separate rule sets. Listing a
        // hero as standard gives the same result as leaving it out.
        return std::unordered_map<MirelleCommon::Guid, RuleSetPtr>{
            {WayriderData::RukanId, standard},
            {WayriderData::DolmakId, standard},
            {WayriderData::QuorimId, standard},
            {WayriderData::PyrelleId, splash},
            {WayriderData::OrvaneId, std::make_shared<WayriderOrvaneRuleSet>()},
            {WayriderData::KeshelId, standard},
            {WayriderData::TarvikId, std::make_shared<WayriderTarvikRuleSet>()},
            {WayriderData::BroskId, standard},
            {WayriderData::HalderId, splash},
            {WayriderData::MirenId, splash},
            {WayriderData::VodrinId, standard},
            {WayriderData::SuleiId, standard},
            {WayriderData::NauviId, standard},
            {WayriderData::SedrineId, splash},
            {WayriderData::EzmarId, standard},
            {WayriderData::LiomaId, std::make_shared<WayriderLiomaRuleSet>()},
            {WayriderData::OlkarId, standard},
            {WayriderData::BelvastId, standard},
            {WayriderData::AurelId, std::make_shared<WayriderAurelRuleSet>()},
            {WayriderData::ValcorId, std::make_shared<WayriderValcorRuleSet>()},
            {WayriderData::OskanId, standard},
            {WayriderData::TamselId, std::make_shared<WayriderTamselRuleSet>()},
            {WayriderData::ZhorraId, standard},
            {WayriderData::ImbrelId, splash},
        };
    }();
    return sets;
}

const WayriderRuleSets::RuleSetPtr& WayriderRuleSets::GetRuleSetFor(const MirelleCommon::Guid& wayriderId)
{
    const auto& sets = CustomRulesets();
    auto found = sets.find(wayriderId);
    // Both branches name a pointer that outlives the call, so the result is a reference to it and
    // not to a temporary.
    return found == sets.end() ? StandardRuleset() : found->second;
}

} // namespace DeckValidator
