/*
 * Turns the state of the account, the threat statistics, the app checks and the scam guard into
 * values the dashboard binds to. Apart from the language and a readiness flag it keeps no display
 * state: the getters compute from the providers on each call, and the one changed signal makes
 * bindings read them again. Commands go the other way, to the providers, whose own changed signals
 * bring the outcome back. Unless the providers were initialised before construction, the score
 * stays in its loading state until screenShown has finished opening them.
 */
#include "features/security/screens/security_dashboard_controller.h"

#include <algorithm>

#include "app_localizations.h"
#include "core/utils/relative_time.h"
#include "features/security/screens/security_dashboard_values.h"
#include "features/security/screens/security_format.h"
#include "features/security/screens/security_stat_tile.h"
#include "features/security/security_providers.h"
#include "presentation/localization/app_message_lookup.h"
#include "presentation/providers/security_provider.h"
#include "presentation/providers/account_security_score.h"

namespace brelmx {

namespace {

// Linear search with an exact, case-sensitive match; a severity the service did not send counts as
// 0, so callers need no separate check for it.
qint64 countOf(const std::vector<std::pair<QString, qint64>>& map, const char* word) {
  for (const auto& [name, count] : map) {
    if (name == QLatin1String(word)) return count;
  }
  return 0;
}

// Critical and high in the danger colour, medium and low in magenta.
constexpr const char* kSeverities[] = {"critical", "high", "medium", "low"};
// `index` is a position in kSeverities, so reordering that array changes the colours: 0 and 1 give
// danger, 2 and 3 magenta.
QString severityTone(int index) { return index < 2 ? QStringLiteral("danger") : QStringLiteral("magenta"); }

}  // namespace

// Takes readiness from the providers, so a dashboard built after they have started does not show
// the score as loading again.
SecurityDashboardController::SecurityDashboardController(SecurityProviders& providers, SecurityProvider* account,
                                                         Clock& clock, RouteOpener openRoute, QObject* parent)
    : QObject(parent),
      m_providers(providers),
      m_account(account),
      m_clock(clock),
      m_openRoute(std::move(openRoute)),
      m_ready(providers.isInitialized()) {
  // The account is optional, hence the check. These signal-to-signal connections are what
  // refreshes the getters; a provider read by a getter but not connected here would leave stale
  // values on screen.
  if (m_account) connect(m_account, &SecurityProvider::changed, this, &SecurityDashboardController::changed);
  connect(&providers.threatIntel(), &ThreatIntelProvider::changed, this, &SecurityDashboardController::changed);
  connect(&providers.appSecurity(), &AppSecurityProvider::changed, this, &SecurityDashboardController::changed);
  connect(&providers.scamGuard(), &VozuZadurProvider::changed, this, &SecurityDashboardController::changed);
}

// Ends the lifetime first, so that a screenShown coroutine still waiting finds its watch dead and
// leaves without touching the destroyed controller.
SecurityDashboardController::~SecurityDashboardController() { m_lifetime.end(); }

void SecurityDashboardController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

void SecurityDashboardController::screenShown() {
  // The lambda captures nothing and takes the controller as a parameter, because parameters are
  // kept in the coroutine frame while captures would die with the temporary lambda at the first
  // suspension.
  [](SecurityDashboardController* self) -> QCoro::Task<void> {
    const Lifetime::Watch alive = self->m_lifetime.watch();
    SecurityProviders& providers = self->m_providers;
    // Loads the account only when it has no status yet; the load is not awaited, and scoreLoading
    // follows it through the account's own flag.
    if (self->m_account && !self->m_account->status()) self->m_account->loadSecurityStatus();
    co_await providers.openDashboard();
    // The screen may have closed during the wait, so this check must come before any further use
    // of `self`.
    if (!alive.alive()) co_return;
    self->m_ready = true;
    emit self->changed();
  }(this);
}

// Starts both statistics loads without waiting; the new figures arrive through the changed
// connections. scoreLoading reports true while either provider says it is loading.
void SecurityDashboardController::refresh() {
  m_providers.threatIntel().loadStats();
  m_providers.scamGuard().loadStats();
}

void SecurityDashboardController::retryStats() { m_providers.threatIntel().loadStats(); }

// Sets exactly one of the four optionals and leaves the others empty, which tells the named toggle
// apart from those not mentioned: "url" with false passes an empty sms, url = false, then empty qr
// and call. An unknown name returns before anything is emitted or sent.
void SecurityDashboardController::setProtection(const QString& name, bool on) {
  std::optional<bool> sms, url, qr, call;
  if (name == QLatin1String("sms")) {
    sms = on;
  } else if (name == QLatin1String("url")) {
    url = on;
  } else if (name == QLatin1String("qr")) {
    qr = on;
  } else if (name == QLatin1String("call")) {
    call = on;
  } else {
    return;
  }
  // The switch shows the stored toggle again until the service has accepted the change.
  emit changed();
  m_providers.scamGuard().updateProtectionSettings(sms, url, qr, call);
}

// The suffix check keeps this callable from QML for coming-soon texts alone, not for arbitrary
// message keys. A key with the suffix but no text in the current language lookup emits nothing.
void SecurityDashboardController::comingSoon(const QString& messageKey) {
  if (!messageKey.endsWith(QLatin1String("ComingSoon"))) return;
  const AppMessageLookup lookup(m_language.name());
  if (const auto text = lookup.message(messageKey)) emit messageShown(*text);
}

namespace {

struct Tool {
  const char* name;
  const char* route;  // empty: not in this client
  const char* comingSoonKey;
};

// The scam guard checks both messages and links.
constexpr Tool kTools[] = {
    {"qrScanner", "", "qrScannerComingSoon"},
    {"smsChecker", "/security/scam-guard", "smsCheckerComingSoon"},
    {"urlChecker", "/security/scam-guard", "urlCheckerComingSoon"},
    {"appScanner", "/security/app-scanner", "appScannerComingSoon"},
    {"pegasusCheck", "/security/pegasus-check", "pegasusCheckComingSoon"},
    {"darkWebMonitor", "/security/dark-web", "darkWebMonitorComingSoon"},
    {"digitalFootprint", "/security/footprint", "digitalFootprintComingSoon"},
    {"threatFeed", "/security/threat-feed", "threatFeedComingSoon"},
};

// The pointer refers to the static kTools table, so it stays valid after the call; null means an
// unknown name.
const Tool* toolNamed(const QString& name) {
  for (const Tool& tool : kTools) {
    if (name == QLatin1String(tool.name)) return &tool;
  }
  return nullptr;
}

}  // namespace

QString SecurityDashboardController::toolRoute(const QString& tool) {
  const Tool* found = toolNamed(tool);
  return found ? QString::fromLatin1(found->route) : QString();
}

// Falls back to the coming-soon message in three cases: the tool has no route, no opener was
// supplied, or the opener returned false. With "qrScanner" the route is empty, so the opener is
// not called.
void SecurityDashboardController::openTool(const QString& tool) {
  const Tool* found = toolNamed(tool);
  if (!found) return;
  const QString route = QString::fromLatin1(found->route);
  if (!route.isEmpty() && m_openRoute && m_openRoute(route)) return;
  comingSoon(QString::fromLatin1(found->comingSoonKey));
}

int SecurityDashboardController::securityScore(int threatCount, bool pegasusDetected) {
  return AccountSecurityScore::of(std::nullopt, threatCount, pegasusDetected);
}

// Bounds are inclusive at the top of each step: 70 is accent, 69 and 50 are pink, 49 is danger.
// The limits at 70 and 50 match statusKey, so colour and wording change together there.
QString SecurityDashboardController::toneOf(int score) {
  if (score >= 70) return QStringLiteral("accent");
  if (score < 50) return QStringLiteral("danger");
  return QStringLiteral("pink");
}

// Tested from the highest limit down, so the first match wins: 89 gives goodProtection, 90
// excellentProtection.
QString SecurityDashboardController::statusKey(int score) {
  if (score >= 90) return QStringLiteral("excellentProtection");
  if (score >= 70) return QStringLiteral("goodProtection");
  if (score >= 50) return QStringLiteral("needsAttentionProtection");
  return QStringLiteral("atRiskActionRequired");
}

// An account counts as pending only while its first status is loading; a reload with a status
// already held, or an account that is not loading, does not hold the score back.
bool SecurityDashboardController::scoreLoading() const {
  const bool accountPending = m_account && !m_account->status() && m_account->isLoading();
  return !m_ready || accountPending || m_providers.threatIntel().isLoadingStats() ||
         m_providers.scamGuard().isLoadingStats();
}

// A positive Pegasus result adds one to the app threats: two threats and a detection give 3.
int SecurityDashboardController::sampleFindings() const {
  const auto& pegasus = m_providers.appSecurity().pegasusResult();
  return m_providers.appSecurity().threatCount() + (pegasus && pegasus->isPegasusDetected ? 1 : 0);
}

int SecurityDashboardController::score() const {
  // This client's app and Pegasus checks send sample data, not this machine's: what they find is
  // no threat of the user's, so the score counts none of it. The account's protections count, as
  // on the account page.
  const std::optional<SecurityStatus> none;
  // Without an account the empty optional is passed, and the finding arguments are left at their
  // defaults in both cases.
  return AccountSecurityScore::of(m_account ? m_account->status() : none);
}

QString SecurityDashboardController::statusText() const {
  return AppMessageLookup(m_language.name()).message(statusKey(score())).value_or(QString());
}

qint64 SecurityDashboardController::scamsBlocked() const {
  const auto& stats = m_providers.scamGuard().stats();
  return stats ? stats->scamsDetected : 0;
}

QString SecurityDashboardController::sampleFindingsText() const {
  return sampleFindings() > 0 ? m_language.texts().sampleFindingsNotCounted() : QString();
}

// Loading is tested first, so a retry shows as loading even while earlier statistics are still
// held.
QString SecurityDashboardController::statsState() const {
  const ThreatIntelProvider& threats = m_providers.threatIntel();
  if (threats.isLoadingStats()) return QStringLiteral("loading");
  return threats.stats() ? QStringLiteral("loaded") : QStringLiteral("failed");
}

QVariantList SecurityDashboardController::statTiles() const {
  const auto& stats = m_providers.threatIntel().stats();
  if (!stats) return {};
  const QString code = m_language.code();
  const auto& l = m_language.texts();
  auto tile = [&](const QString& label, qint64 value, const char* icon, const char* tone) {
    return QVariant::fromValue(SecurityStatTile{label, SecurityFormat::compactCount(code, value),
                                                QString::fromLatin1(icon), QString::fromLatin1(tone)});
  };
  return {tile(l.totalIocs(), stats->totalIndicators, "fingerprint", "pink"),
          tile(l.last24Hours(), stats->last24h, "clock_circle", "accent"),
          tile(l.last7Days(), stats->last7d, "history", "pink")};
}

// Looks at whether severity entries exist, not at their counts; entries that are all zero still
// return true, while severitySegments then returns no parts.
bool SecurityDashboardController::showSeverity() const {
  const auto& stats = m_providers.threatIntel().stats();
  return stats && !stats->bySeverity.empty();
}

QVariantList SecurityDashboardController::severitySegments() const {
  const auto& stats = m_providers.threatIntel().stats();
  if (!stats) return {};
  qint64 total = 0;
  for (const auto& entry : stats->bySeverity) total += entry.second;
  if (total == 0) return {};
  // Shares are taken from the four known severities, not from `total`, so an entry with another
  // name cannot leave a gap in the bar. Counts of 1, 3, 4 and 0 give 0.125, 0.375 and 0.5, and low
  // gets no segment.
  qint64 shown = 0;
  for (const char* word : kSeverities) shown += countOf(stats->bySeverity, word);
  QVariantList segments;
  for (int i = 0; i < 4; ++i) {
    const qint64 count = countOf(stats->bySeverity, kSeverities[i]);
    // Skipping zero counts also protects the division: with non-negative counts, a positive one
    // means `shown` is positive too.
    if (count > 0) segments.append(QVariant::fromValue(SecuritySeveritySegment{severityTone(i), double(count) / double(shown)}));
  }
  return segments;
}

// Unlike the segments, this keeps all four rows once statistics exist, writing "0" for a severity
// without entries.
QVariantList SecurityDashboardController::severityLabels() const {
  const auto& stats = m_providers.threatIntel().stats();
  if (!stats) return {};
  QVariantList labels;
  for (int i = 0; i < 4; ++i) {
    labels.append(QVariant::fromValue(SecuritySeverityLabel{QString::fromLatin1(kSeverities[i]),
                                                            QString::number(countOf(stats->bySeverity, kSeverities[i])),
                                                            severityTone(i)}));
  }
  return labels;
}

QVariantList SecurityDashboardController::protections() const {
  const VozuZadurProvider& scam = m_providers.scamGuard();
  const auto& l = m_language.texts();
  auto row = [](const char* name, const QString& title, const QString& description, const char* icon, bool on) {
    return QVariant::fromValue(
        SecurityProtection{QString::fromLatin1(name), title, description, QString::fromLatin1(icon), on});
  };
  // The first argument of each row has to match a name setProtection accepts, or the switch would
  // do nothing.
  return {row("sms", l.smsProtection(), l.scansMessagesForPhishing(), "chat_round", scam.smsProtection()),
          row("url", l.urlProtection(), l.blocksMaliciousLinks(), "link", scam.urlProtection()),
          row("qr", l.qrCodeProtection(), l.scansQrCodesBeforeOpening(), "qr_code", scam.qrProtection()),
          row("call", l.callProtection(), l.identifiesSpamCallers(), "phone_rounded", scam.callProtection())};
}

// Takes the front entry of each history, so there are at most two rows, with the message before
// the link whichever is more recent. Both ages are measured from the same `now`.
QVariantList SecurityDashboardController::activity() const {
  const VozuZadurProvider& scam = m_providers.scamGuard();
  const auto& l = m_language.texts();
  const QDateTime now = m_clock.now();
  QVariantList rows;
  if (!scam.smsHistory().empty()) {
    const SMSAnalysisResult& sms = scam.smsHistory().front();
    rows.append(QVariant::fromValue(SecurityActivity{QStringLiteral("chat_round"), sms.isScam,
                                                     sms.isScam ? l.scamSmsBlocked() : l.smsChecked(),
                                                     SecurityFormat::shortened(sms.message),
                                                     relativeTime(sms.analyzedAt, now, l)}));
  }
  if (!scam.urlHistory().empty()) {
    const URLAnalysisResult& url = scam.urlHistory().front();
    rows.append(QVariant::fromValue(SecurityActivity{QStringLiteral("link"), url.isMalicious,
                                                     url.isMalicious ? l.maliciousUrlBlocked() : l.urlChecked(),
                                                     SecurityFormat::shortened(url.url),
                                                     relativeTime(url.receivedAt, now, l)}));
  }
  return rows;
}

}  // namespace brelmx
