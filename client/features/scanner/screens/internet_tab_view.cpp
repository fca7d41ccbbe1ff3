#include "features/scanner/screens/internet_tab_view.h"

#include "app_localizations.h"
#include "features/scanner/scanner_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

QString nonEmpty(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : QString(); }

InternetSection section(const QString& title, const char* icon) {
  return {.title = title, .icon = QString::fromLatin1(icon)};
}

}  // namespace

InternetTabView::InternetTabView(const ScannerProvider& provider, Busy busy, QString traceHost,
                                 const l10n::AppLocalizations& texts, QString languageCode)
    : m_provider(provider),
      m_busy(busy),
      m_traceHost(std::move(traceHost)),
      m_texts(texts),
      m_languageCode(std::move(languageCode)) {}

InternetHeroCard InternetTabView::hero() const {
  const auto& t = m_texts;
  const auto& info = m_provider.internetInfo();
  const QString ip = info ? nonEmpty(info->externalIp) : QString();
  const bool connected = !ip.isEmpty();
  // Online with only the address look-up failing is not "No Internet".
  const bool lookupFailed = !connected && info && info->hasInternet;
  InternetHeroCard card;
  card.connected = connected;
  card.role = connected ? QStringLiteral("accent") : QStringLiteral("grey");
  card.statusRole =
      connected ? QStringLiteral("accent") : (lookupFailed ? QStringLiteral("warning") : QStringLiteral("danger"));
  card.status = connected ? t.connected() : (lookupFailed ? t.online() : t.noInternet());
  card.title = t.internetConnection();
  card.loading = m_busy.loadingInfo;
  card.hasInfo = info.has_value();
  if (!info) {
    card.emptyText = m_busy.loadingInfo ? t.loadingInternetInfo() : t.tapRefreshToLoadInternetInfo();
    return card;
  }
  const QString isp = nonEmpty(info->isp);
  const QString missing = lookupFailed ? t.unavailable() : t.unknown();
  card.externalIpLabel = t.externalIp();
  card.externalIp = ip.isEmpty() ? missing : ip;
  card.ispLabel = t.isp();
  card.isp = isp.isEmpty() ? missing : isp;
  card.locationLabel = t.location();
  card.location = lookupFailed ? missing : location(info->city, info->country);
  return card;
}

QVariantList InternetTabView::stats() const {
  const auto& t = m_texts;
  const auto& info = m_provider.internetInfo();
  const qint64 average = info ? info->averageLatency() : 0;
  const auto& c = m_provider.connectivityResult();
  const bool dns = c && c->dnsResolution;
  const bool https = c && c->httpsConnectivity;
  auto ok = [](bool passed) { return passed ? QStringLiteral("OK") : QStringLiteral("--"); };
  return {QVariantMap{{"icon", "assets/icons/timer.svg"},
                      {"value", average > 0 ? QString::number(average) : QStringLiteral("--")},
                      {"unit", t.msUnit()},
                      {"label", t.latency()},
                      {"role", averageLatencyRole(average)}},
          QVariantMap{{"icon", "assets/icons/server_device.svg"},
                      {"value", ok(dns)},
                      {"unit", QString()},
                      {"label", "DNS"},
                      {"role", dns ? "accent" : "grey"}},
          QVariantMap{{"icon", "assets/icons/shield.svg"},
                      {"value", ok(https)},
                      {"unit", QString()},
                      {"label", "HTTPS"},
                      {"role", https ? "accent" : "grey"}}};
}

InternetSection InternetTabView::speedSection() const {
  return section(m_texts.speedTest(), "assets/icons/lightning.svg");
}

InternetSection InternetTabView::connectivitySection() const {
  return section(m_texts.connectivityTests(), "assets/icons/lan.svg");
}

InternetSection InternetTabView::diagnosticsSection() const {
  return section(m_texts.networkDiagnostics(), "assets/icons/route.svg");
}

InternetSection InternetTabView::quickSection() const {
  return section(m_texts.quickActions(), "assets/icons/bolt.svg");
}

InternetSpeedCard InternetTabView::speed() const {
  const auto& t = m_texts;
  const bool testing = m_busy.testingSpeed;
  InternetSpeedCard card;
  card.button.text = testing ? t.testingSpeed() : t.startSpeedTest();
  card.button.busy = testing;
  const auto& result = m_provider.speedTestResult();
  card.showResults = result.has_value() && !testing;
  const auto& failure = m_provider.speedTestFailure();
  if (failure && !testing) card.failure = t.speedTestFailedBecause(*failure);
  if (!card.showResults) return card;
  auto gauge = [&](double mbps, const char* icon, const QString& label) {
    return InternetReadout{.icon = QString::fromLatin1(icon),
                           .value = ui::RtlHelper::formatDouble(m_languageCode, mbps, 1),
                           .unit = t.mbps(),
                           .label = label,
                           .role = QStringLiteral("accent")};
  };
  card.download = gauge(result->downloadSpeed, "assets/icons/download.svg", t.download());
  card.upload = gauge(result->uploadSpeed, "assets/icons/upload.svg", t.upload());
  card.ping = {.icon = QStringLiteral("assets/icons/timer.svg"),
               .value = QString::number(result->ping),
               .unit = t.msUnit(),
               .label = t.ping(),
               .role = pingRole(result->ping)};
  return card;
}

InternetConnectivityCard InternetTabView::connectivity() const {
  const auto& t = m_texts;
  const bool testing = m_busy.testingConnectivity;
  InternetConnectivityCard card;
  if (const auto& c = m_provider.connectivityResult()) {
    const std::tuple<QString, bool, qint64> checks[] = {{t.dnsResolution(), c->dnsResolution, c->dnsLatency},
                                                        {t.httpConnection(), c->httpConnectivity, c->httpLatency},
                                                        {t.httpsConnection(), c->httpsConnectivity, c->httpsLatency}};
    for (const auto& [title, passed, latency] : checks) {
      card.rows << QVariantMap{
          {"title", title},
          {"passed", passed},
          {"role", passed ? "accent" : "danger"},
          {"icon", passed ? "assets/icons/check_circle.svg" : "assets/icons/cancel.svg"},
          {"chip", passed ? QStringLiteral("OK") : t.failed()},
          {"response", passed ? t.response(ui::RtlHelper::formatNumber(m_languageCode, latency)) : QString()}};
    }
  }
  card.button.text = testing ? t.testing() : t.runConnectivityTest();
  card.button.busy = testing;
  return card;
}

InternetTraceCard InternetTabView::trace() const {
  const auto& t = m_texts;
  const bool tracing = m_busy.tracing;
  InternetTraceCard card;
  for (const TracerouteHop& hop : m_provider.tracerouteHops()) {
    const QString ip = nonEmpty(hop.ip);
    const bool timedOut = hop.timeout || ip.isEmpty();
    QVariantMap row{{"number", ui::RtlHelper::formatNumber(m_languageCode, hop.hop)},
                    {"timedOut", timedOut},
                    {"role", timedOut ? "warning" : "accent"}};
    if (timedOut) {
      row.insert("text", t.requestTimedOut());
    } else {
      const QString name = nonEmpty(hop.hostname);
      row.insert("name", name.isEmpty() ? ip : name);
      row.insert("ip", name.isEmpty() ? QString() : ip);
      row.insert("latency", ui::RtlHelper::formatNumber(m_languageCode, hop.latency) + t.msAbbrev());
      row.insert("latencyRole", hopLatencyRole(hop.latency));
    }
    card.hops << row;
  }
  card.hint = t.enterHostOrIp();
  card.button.text = tracing ? t.tracing() : t.traceRoute();
  card.button.busy = tracing;
  card.button.enabled = !tracing && !m_traceHost.isEmpty();
  return card;
}

QVariantList InternetTabView::quickActions() const {
  const auto& t = m_texts;
  return {QVariantMap{{"key", "copy"}, {"icon", "assets/icons/copy.svg"}, {"label", t.copyIp()}},
          QVariantMap{{"key", "refresh"}, {"icon", "assets/icons/refresh.svg"}, {"label", t.refresh()}},
          QVariantMap{{"key", "ipInfo"}, {"icon", "assets/icons/external.svg"}, {"label", t.ipInfo()}}};
}

QString InternetTabView::location(const std::optional<QString>& city, const std::optional<QString>& country) {
  QStringList parts;
  for (const auto& part : {city, country}) {
    if (part && !part->isEmpty()) parts << *part;
  }
  return parts.isEmpty() ? QStringLiteral("Unknown") : parts.join(QStringLiteral(", "));
}

QString InternetTabView::averageLatencyRole(qint64 ms) {
  if (ms < 1) return QStringLiteral("grey");
  if (ms < 50) return QStringLiteral("accent");
  return ms < 100 ? QStringLiteral("warning") : QStringLiteral("danger");
}

QString InternetTabView::pingRole(qint64 ms) {
  if (ms < 30) return QStringLiteral("accent");
  return ms < 100 ? QStringLiteral("warning") : QStringLiteral("danger");
}

QString InternetTabView::hopLatencyRole(qint64 ms) {
  if (ms < 50) return QStringLiteral("accent");
  return ms < 150 ? QStringLiteral("warning") : QStringLiteral("danger");
}

}  // namespace brelmx
