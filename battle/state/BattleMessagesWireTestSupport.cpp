/*
 * Compiles the JSON writer once for each message type the construction tests write. The included
 * header declares the same instantiations extern, which keeps other units from generating them, so
 * the two lists have to match. If an entry is missing here, the tests using that type fail to
 * link; if it is missing in the header, each unit that uses the type compiles its own again.
 */
#include "battle/state/BattleMessagesTestSupport.h"

// The frames of the messages the constructions build from battle objects.
template std::string platform::json::Write<Corvane::PlaySpellRequest>(const Corvane::PlaySpellRequest&,
                                                                      const platform::json::WriteOptions&);
// The options parameter is spelled out although the tests call Write with the message alone: a
// default argument is not part of a function's signature.
template std::string platform::json::Write<Corvane::PlayCreatureRequest>(const Corvane::PlayCreatureRequest&,
                                                                         const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::PlayArtifactRequest>(const Corvane::PlayArtifactRequest&,
                                                                         const platform::json::WriteOptions&);
// These stand outside any namespace because an explicit instantiation has to appear in a namespace
// that encloses its template, and Corvane does not enclose platform::json.
template std::string platform::json::Write<Corvane::PlayWayriderAuraRequest>(
    const Corvane::PlayWayriderAuraRequest&, const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::ActivateArtifact>(const Corvane::ActivateArtifact&,
                                                                      const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::RequestPlayTrick>(const Corvane::RequestPlayTrick&,
                                                                      const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::PlayWayriderAuraRejected>(
    const Corvane::PlayWayriderAuraRejected&, const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::ArmOrDisarmTrick>(const Corvane::ArmOrDisarmTrick&,
                                                                      const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::ActivationConfirmed>(const Corvane::ActivationConfirmed&,
                                                                         const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::ActivationRejected>(const Corvane::ActivationRejected&,
                                                                        const platform::json::WriteOptions&);
// Create, Spawn and Update are overloaded by the object they take, but their messages are separate
// types, so each needs its own line.
template std::string platform::json::Write<Corvane::CreatePlayer>(const Corvane::CreatePlayer&,
                                                                  const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::CreateCard>(const Corvane::CreateCard&,
                                                                const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::CreateCards>(const Corvane::CreateCards&,
                                                                 const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::SpawnPawn>(const Corvane::SpawnPawn&,
                                                               const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::SpawnArtifact>(const Corvane::SpawnArtifact&,
                                                                   const platform::json::WriteOptions&);
template std::string platform::json::Write<Corvane::UpdateMana>(const Corvane::UpdateMana&,
                                                                const platform::json::WriteOptions&);
// A further message type needs a definition here and its extern declaration in the header; a
// second definition of the same instantiation in the program is an error.
template std::string platform::json::Write<Corvane::UpdatePawn>(const Corvane::UpdatePawn&,
                                                                const platform::json::WriteOptions&);
