#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterMood.h"
#include "platform/graph/Task.h"

namespace Corvane {

// The tasks a hero's designer graph uses on its character (the agent is the
// character on the graph's object; without one each action fails and each
// condition is false).

// Holds once for each character event of that name the character handed the
// graph ("CharacterEvent"); an event of another name is dropped.
class CharacterEventIs : public platform::graph::ConditionTaskOf<CharacterBehaviour> {
 public:
  std::string Event;
  void OnGraphEvent(std::string_view name, const std::any& value) override;

 protected:
  bool OnCheck() override;

 private:
  bool _received = false;
};

// Holds while the character's side waits for the other side to act.
class CharacterIsAwaiting : public platform::graph::ConditionTaskOf<CharacterBehaviour> {
 protected:
  bool OnCheck() override;
};

// Sets the attention of the side's looks toward the other hero (0..1; at or
// above the forced level they hold attention), then looks at the point that
// holds attention, or nowhere.
class CharacterWatchOpponent : public platform::graph::ActionTaskOf<CharacterBehaviour> {
 public:
  float Level = 0.6f;

 protected:
  void OnExecute() override;
};

// Asks for a mood, with its transition; Force overrides a running gesture.
class CharacterSetMood : public platform::graph::ActionTaskOf<CharacterBehaviour> {
 public:
  CharacterMood Mood = CharacterMood::Neutral;
  bool Force = true;

 protected:
  void OnExecute() override;
};

// Plays a character event, by its name; fails when the character refuses it.
class CharacterPlayEvent : public platform::graph::ActionTaskOf<CharacterBehaviour> {
 public:
  std::string Event;

 protected:
  void OnExecute() override;

 private:
  CharacterBehaviour::EventRef _id;  // made once, by the name
};

BOOST_DESCRIBE_STRUCT(CharacterEventIs, (), (Event))
BOOST_DESCRIBE_STRUCT(CharacterWatchOpponent, (), (Level))
BOOST_DESCRIBE_STRUCT(CharacterSetMood, (), (Mood, Force))
BOOST_DESCRIBE_STRUCT(CharacterPlayEvent, (), (Event))

}  // namespace Corvane
