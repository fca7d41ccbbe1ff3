#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/support/troubleshooter/troubleshoot_engine.h"
#include "features/support/troubleshooter/troubleshoot_flow.h"
#include "features/support/troubleshooter/troubleshoot_session.h"

namespace brelmx {

class ConnectivityMonitor;
class HostResolver;

// The troubleshooter's engine: the one current session over a flow, the checks that look at
// this machine and the fixes bound to the connection engine. A check that has nothing to look
// at says "Not checked" and counts as not passed; a fix with no action says "Fix not
// available"; neither reports a success it did not see.
class TroubleshootService {
 public:
  static constexpr std::chrono::seconds kLookupTimeout{5};

  struct Parts {
    // Null: the network's kinds are unknown, so the checks that read them are not checked.
    ConnectivityMonitor* connectivity = nullptr;
    HostResolver& resolver;
    // Null: the tunnel check and the connection fixes are not available.
    TroubleshootEngine* engine = nullptr;
    QString connectivityCheckHost;
    QString dnsCheckHost;
    Clock& clock = Clock::current();
  };

  explicit TroubleshootService(Parts parts);
  ~TroubleshootService();

  const std::optional<TroubleshootSession>& session() const { return m_session; }

  static std::optional<TroubleshootFlow> getFlowForCategory(TroubleshootCategory category,
                                                            const l10n::AppLocalizations& texts);
  // Throws std::logic_error "Flow has no steps" and keeps the session for a flow without steps.
  const TroubleshootSession& startSession(const TroubleshootFlow& flow);
  std::optional<TroubleshootSession> goToStep(const QString& id);
  // Never throws.
  QCoro::Task<DiagnosticResult> runDiagnosticCheck(DiagnosticCheck check);
  QCoro::Task<OneTapFixResult> executeOneTapFix(OneTapFix fix);
  void completeSession(TroubleshootSessionStatus status);
  void endSession();

 private:
  struct Outcome {
    bool passed;
    QString message;
  };
  QCoro::Task<Outcome> check(DiagnosticCheckType type);
  QCoro::Task<Outcome> internetConnectivity();
  QCoro::Task<Outcome> dnsResolution();
  Outcome networkType() const;
  // Success, or none when the fix has no action here.
  // None when the fix has no action here.
  QCoro::Task<std::optional<FixOutcome>> fix(const OneTapFix& fix);

  Parts m_parts;
  std::optional<TroubleshootSession> m_session;
  Lifetime m_lifetime;
};

}  // namespace brelmx
