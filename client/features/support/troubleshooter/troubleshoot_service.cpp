/*
 * Holds one troubleshooting session and runs the checks and fixes that its steps ask for.
 * startSession fills m_session; after that runDiagnosticCheck and executeOneTapFix each await a
 * private dispatcher by type, turn its outcome into a result for the caller and move the session
 * through goToStep. Both may still be suspended when the service is destroyed, so they consult a
 * Lifetime watch before touching members again. Without a session they still run and answer, but
 * no move is recorded. A std::exception thrown on the way becomes a failed result and sends the
 * session to the failure step.
 */
#include "features/support/troubleshooter/troubleshoot_service.h"

#include <stdexcept>

#include "core/network/host_resolver.h"
#include "core/platform/connectivity_monitor.h"
#include "core/utils/console.h"
#include "features/support/troubleshooter/troubleshoot_engine.h"

namespace brelmx {

namespace {

void log(const QString& line) { printConsoleLine(QStringLiteral("TroubleshootService: ") + line); }

const QString kNotChecked = QStringLiteral("Not checked");

// The text a fix's parameter must be, or none; any other kind is the fix's error.
std::optional<QString> textParam(const OneTapFix& fix, const char* key) {
  // Missing params, a missing key and a null value all come back as none; only a present value of
  // another type throws. A "server_id" holding the number 7 is therefore an error and is not
  // converted to "7".
  if (!fix.params) return std::nullopt;
  const QVariant value = fix.params->value(QLatin1String(key));
  if (!value.isValid() || value.isNull()) return std::nullopt;
  if (value.typeId() != QMetaType::QString) {
    throw std::invalid_argument(QStringLiteral("The fix's \"%1\" is not a text").arg(QLatin1String(key)).toStdString());
  }
  return value.toString();
}

}  // namespace

TroubleshootService::TroubleshootService(Parts parts) : m_parts(std::move(parts)) {}

TroubleshootService::~TroubleshootService() = default;

// Builds the whole flow list for this call and moves the first match out of it, so the caller owns
// its copy and nothing refers back to the list.
std::optional<TroubleshootFlow> TroubleshootService::getFlowForCategory(TroubleshootCategory category,
                                                                        const l10n::AppLocalizations& texts) {
  for (TroubleshootFlow& flow : localizedTroubleshootFlows(texts)) {
    if (flow.category == category) return std::move(flow);
  }
  return std::nullopt;
}

const TroubleshootSession& TroubleshootService::startSession(const TroubleshootFlow& flow) {
  const TroubleshootStep* first = flow.firstStep();
  // Thrown before m_session is assigned, which is what keeps an earlier session intact.
  if (!first) throw std::logic_error("Flow has no steps");
  // Replaces any earlier session. The entry step is already in the visited list, so progress
  // starts at one step and not at zero.
  m_session = TroubleshootSession{flow.id, first->id, {first->id}, {}, m_parts.clock.now(),
                                  TroubleshootSessionStatus::inProgress};
  log(QStringLiteral("Started session for flow ") + flow.id);
  return *m_session;
}

// The id is not compared with any flow here; callers pass ids that come from a step, check or fix.
// The returned session is a copy, so changing it does not alter the current one.
std::optional<TroubleshootSession> TroubleshootService::goToStep(const QString& id) {
  if (!m_session) return std::nullopt;
  m_session = m_session->movedTo(id);
  return m_session;
}

QCoro::Task<DiagnosticResult> TroubleshootService::runDiagnosticCheck(DiagnosticCheck check) {
  // Taken before the first suspension, while the service surely exists; after the co_await it is
  // the only way to know whether members may still be read.
  const Lifetime::Watch alive = m_lifetime.watch();
  log(QStringLiteral("Running diagnostic DiagnosticCheckType.") + name(check.type));
  try {
    // The parameter hides the method of the same name, hence this->.
    const Outcome outcome = co_await this->check(check.type);
    const DiagnosticResult result{check.type, outcome.passed, outcome.message};
    if (alive.alive() && m_session) {
      // The result is stored before the move. The session thus stands on the outcome's step as
      // soon as the check ends, ahead of any pause a caller makes before showing that step.
      m_session->diagnosticResults << result;
      goToStep(result.passed ? check.successStepId : check.failureStepId);
    }
    co_return result;
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    // The result below is built from locals and the parameter alone, so it can be returned even
    // when the service is gone. A check that threw moves the session but adds no entry to
    // diagnosticResults.
    if (alive.alive()) {
      log(QStringLiteral("Diagnostic failed: ") + text);
      if (m_session) goToStep(check.failureStepId);
    }
    co_return DiagnosticResult{check.type, false, QStringLiteral("Check failed: ") + text};
  }
}

QCoro::Task<TroubleshootService::Outcome> TroubleshootService::check(DiagnosticCheckType type) {
  switch (type) {
    case DiagnosticCheckType::internetConnectivity: {
      const Outcome outcome = co_await internetConnectivity();
      co_return outcome;
    }
    case DiagnosticCheckType::dnsResolution: {
      const Outcome outcome = co_await dnsResolution();
      co_return outcome;
    }
    case DiagnosticCheckType::networkTypeCheck:
      co_return networkType();
    case DiagnosticCheckType::tunnelEstablishment:
      // A null engine gives "Not checked", which is kept apart from an engine that reports no
      // tunnel, although both count as not passed.
      if (!m_parts.engine) co_return Outcome{false, kNotChecked};
      if (m_parts.engine->tunnelEstablished()) co_return Outcome{true, QStringLiteral("VPN tunnel established")};
      co_return Outcome{false, QStringLiteral("VPN tunnel not established")};
    case DiagnosticCheckType::serverReachability:
    case DiagnosticCheckType::dnsLeak:
    case DiagnosticCheckType::appPermissions:
    case DiagnosticCheckType::censorshipDetection:
    case DiagnosticCheckType::speedTest:
    case DiagnosticCheckType::certificateValidity:
      // Nothing here looks at these, so nothing is claimed about them.
      co_return Outcome{false, kNotChecked};
  }
  // The switch names all ten types, so this is reached only by a value outside the enum.
  co_return Outcome{false, kNotChecked};
}

QCoro::Task<TroubleshootService::Outcome> TroubleshootService::internetConnectivity() {
  // A monitor that reports no network settles the check without a lookup. With no monitor, or with
  // some network present, the lookup decides.
  if (m_parts.connectivity && m_parts.connectivity->current().contains(ConnectivityResult::none)) {
    co_return Outcome{false, QStringLiteral("No internet connection detected")};
  }
  const HostResolver::Answer answer = co_await m_parts.resolver.resolve(m_parts.connectivityCheckHost, kLookupTimeout);
  // From here on only the local answer is used, never a member, because the service may have been
  // destroyed during the lookup. The same holds for dnsResolution.
  if (answer.error) co_return Outcome{false, QStringLiteral("Cannot reach internet: ") + *answer.error};
  // Only the first address is examined: a null one there fails the check even if others follow.
  if (answer.addresses.isEmpty() || answer.addresses.first().isNull()) {
    co_return Outcome{false, QStringLiteral("Internet connection unstable")};
  }
  co_return Outcome{true, QStringLiteral("Internet connection is working")};
}

// Unlike internetConnectivity, this does not ask the monitor and accepts any non-empty address
// list without looking at the addresses.
QCoro::Task<TroubleshootService::Outcome> TroubleshootService::dnsResolution() {
  const HostResolver::Answer answer = co_await m_parts.resolver.resolve(m_parts.dnsCheckHost, kLookupTimeout);
  if (answer.error) co_return Outcome{false, QStringLiteral("DNS resolution failed: ") + *answer.error};
  if (answer.addresses.isEmpty()) co_return Outcome{false, QStringLiteral("DNS resolution failed")};
  co_return Outcome{true, QStringLiteral("DNS resolution working")};
}

TroubleshootService::Outcome TroubleshootService::networkType() const {
  if (!m_parts.connectivity) return Outcome{false, kNotChecked};
  const QList<ConnectivityResult> kinds = m_parts.connectivity->current();
  // The order decides when several kinds are present: a list of ethernet and wifi is reported as
  // WiFi. None is asked last, so it fails the check only when no kind above was found.
  if (kinds.contains(ConnectivityResult::wifi)) return {true, QStringLiteral("Connected via WiFi")};
  if (kinds.contains(ConnectivityResult::mobile)) return {true, QStringLiteral("Connected via mobile data")};
  if (kinds.contains(ConnectivityResult::ethernet)) return {true, QStringLiteral("Connected via Ethernet")};
  if (kinds.contains(ConnectivityResult::none)) return {false, QStringLiteral("No network connection")};
  return {true, QString()};
}

QCoro::Task<OneTapFixResult> TroubleshootService::executeOneTapFix(OneTapFix fix) {
  const Lifetime::Watch alive = m_lifetime.watch();
  log(QStringLiteral("Executing fix OneTapFixType.") + name(fix.type));
  try {
    // The dispatcher takes the fix by reference; that is valid across its suspensions because the
    // parameter lives in this coroutine's frame until the await ends.
    const std::optional<FixOutcome> outcome = co_await this->fix(fix);
    const bool success = outcome && outcome->success;
    // With the service gone the real success flag is still returned, but without a message and
    // without a session move.
    if (!alive.alive()) co_return OneTapFixResult{success, QString()};
    if (m_session) {
      // A success without a successStepId leaves the session where it is, while a failure always
      // has a step to go to. An unavailable fix counts as a failure here.
      const std::optional<QString> next = success ? fix.successStepId : std::optional<QString>(fix.failureStepId);
      if (next) goToStep(*next);
    }
    if (!outcome) co_return OneTapFixResult{false, QStringLiteral("Fix not available")};
    // The engine's own report wins over the general texts below, for a failure as well as for a
    // success.
    if (!outcome->report.isEmpty()) co_return OneTapFixResult{success, outcome->report};
    co_return OneTapFixResult{success, success ? QStringLiteral("Fix applied successfully")
                                               : QStringLiteral("Fix could not be applied")};
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    if (alive.alive()) {
      log(QStringLiteral("Fix failed: ") + text);
      if (m_session) goToStep(fix.failureStepId);
    }
    co_return OneTapFixResult{false, QStringLiteral("Error: ") + text};
  }
}

// An empty optional means that no action exists, which the caller words differently from an action
// that ran and failed. An exception from textParam or the engine passes through to
// executeOneTapFix.
QCoro::Task<std::optional<FixOutcome>> TroubleshootService::fix(const OneTapFix& fix) {
  TroubleshootEngine* engine = m_parts.engine;
  switch (fix.type) {
    case OneTapFixType::retryConnection: {
      if (!engine) break;
      const FixOutcome done = co_await engine->retryConnection();
      co_return done;
    }
    case OneTapFixType::switchServer: {
      // Read before the engine is looked at, so a parameter of the wrong type is reported as an
      // error even where no engine exists.
      std::optional<QString> server = textParam(fix, "server_id");
      if (!engine) break;
      const FixOutcome done = co_await engine->switchServer(std::move(server));
      co_return done;
    }
    case OneTapFixType::switchProtocol: {
      std::optional<QString> protocol = textParam(fix, "protocol");
      if (!engine) break;
      const FixOutcome done = co_await engine->switchProtocol(std::move(protocol));
      co_return done;
    }
    case OneTapFixType::resetDns:
    case OneTapFixType::clearCache:
    case OneTapFixType::resetConfig:
    case OneTapFixType::redownloadCerts:
    case OneTapFixType::toggleKillSwitch:
    case OneTapFixType::toggleSplitTunnel:
    case OneTapFixType::restartService:
    case OneTapFixType::openNetworkSettings:
      break;
  }
  // Reached by the types without an action and by the three connection fixes when the engine is
  // null.
  log(name(fix.type) + QStringLiteral(" is not available"));
  co_return std::nullopt;
}

// Only the status changes; the session stays readable until endSession or the next startSession.
void TroubleshootService::completeSession(TroubleshootSessionStatus status) {
  if (!m_session) return;
  m_session->status = status;
  log(QStringLiteral("Session completed with status ") + name(status));
}

void TroubleshootService::endSession() {
  m_session.reset();
  log(QStringLiteral("Session ended"));
}

}  // namespace brelmx
