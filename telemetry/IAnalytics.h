/*
 * Defines the set of player moments as an interface, with a do-nothing implementation beside it. A
 * caller holds providers as IAnalytics and can report each moment to all of them without knowing
 * which ones act on it. Most moments are plain calls that finish before returning, while login,
 * scene change and installation return a routine, so a provider can spread that work over frames.
 */
#pragma once

#include <cstdint>
#include <string>

#include "common/Log.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// A telemetry provider the analytics hub fans player moments out to. Each
// provider forwards the moments it cares for and ignores the others (a
// routine operation it ignores returns a routine that ends at once). The
// external id is the player's persona id. Main thread.
class IAnalytics {
 public:
  // Virtual, so that deleting a provider through an IAnalytics pointer runs the provider's own
  // destructor.
  virtual ~IAnalytics() = default;
  virtual void LogEvent(Tolvar::Log::Level level, const std::string& message) = 0;
  virtual void LogNUECompletionEvent(const std::string& externalId) = 0;
  virtual void LogMainMenuNavEvent(const std::string& externalId) = 0;
  virtual void LogMarketplaceEntry(const std::string& externalId) = 0;
  virtual void LogLevelPromotionEvent(const std::string& externalId, int32_t newLevel) = 0;
  virtual void LogLeaguePromotionEvent(const std::string& externalId, const std::string& leagueName) = 0;
  virtual void LogErrorDialogDisplayedEvent(const std::string& externalId, const std::string& errorType,
                                            const std::string& errorBody) = 0;
  virtual void LogCraftingMatsRequestedEvent(const std::string& externalId) = 0;
  virtual void LogPostAccountCreateEvent(const std::string& externalId) = 0;
  virtual void LogBeginAuthEvent(const std::string& externalId, const std::string& authType,
                                 const std::string& platform) = 0;
  virtual void LogSupplementaryDownloadEvent(const std::string& externalId, const std::string& platform,
                                             const std::string& userAction) = 0;
  virtual void LogMatchWonEvent(const std::string& externalId) = 0;
  // The routine operations take their strings by value, unlike the plain calls. A coroutine keeps
  // its parameters in its own frame, so these copies stay valid after a suspension, when a
  // caller's temporaries would be gone.
  virtual engine::Routine LogLoginEvent(std::string externalId, std::string userName, std::string installId,
                                        bool firstLogin) = 0;
  virtual engine::Routine LogSceneTransition(std::string externalId, std::string from, std::string to) = 0;
  virtual engine::Routine LogInstallationEvent(std::string installId) = 0;
};

// Ignores every moment; providers override what they forward.
class AnalyticsBase : public IAnalytics {
 public:
  // A moment added to IAnalytics as pure virtual needs an empty override here as well; otherwise
  // providers that rely on this base for it become abstract and can no longer be created.
  void LogEvent(Tolvar::Log::Level, const std::string&) override {}
  void LogNUECompletionEvent(const std::string&) override {}
  void LogMainMenuNavEvent(const std::string&) override {}
  void LogMarketplaceEntry(const std::string&) override {}
  void LogLevelPromotionEvent(const std::string&, int32_t) override {}
  void LogLeaguePromotionEvent(const std::string&, const std::string&) override {}
  void LogErrorDialogDisplayedEvent(const std::string&, const std::string&, const std::string&) override {}
  void LogCraftingMatsRequestedEvent(const std::string&) override {}
  void LogPostAccountCreateEvent(const std::string&) override {}
  void LogBeginAuthEvent(const std::string&, const std::string&, const std::string&) override {}
  void LogSupplementaryDownloadEvent(const std::string&, const std::string&, const std::string&) override {}
  void LogMatchWonEvent(const std::string&) override {}
  // The co_return makes this body a coroutine even though it awaits nothing, so the caller gets a
  // real routine to start or await, and it completes without waiting for a frame.
  engine::Routine LogLoginEvent(std::string, std::string, std::string, bool) override { co_return; }
  engine::Routine LogSceneTransition(std::string, std::string, std::string) override { co_return; }
  engine::Routine LogInstallationEvent(std::string) override { co_return; }
};

}  // namespace Corvane
