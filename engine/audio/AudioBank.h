#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {

// A sound bank kept loaded while this component lives: the bank is loaded
// (asynchronously) when the component first wakes or, later, when a bank is
// named, and unloaded when the component is destroyed. Naming another bank
// unloads the previous one. Main thread only.
class AudioBank : public Behaviour {
 public:
  const std::string& bankName() const { return bankName_; }
  void SetBankName(std::string name);
  // The answer of the last load request: none yet, loaded or failed.
  enum class LoadState { Pending, Loaded, Failed };
  LoadState loadState() const { return loadState_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Load();
  void Unload();
  std::string bankName_;
  std::string requested_;  // the bank this component asked for, empty when none
  LoadState loadState_ = LoadState::Pending;
  bool awake_ = false;

  BOOST_DESCRIBE_CLASS(AudioBank, (Behaviour), (), (), (bankName_))
};

}  // namespace engine
