#include "features/scanner/screens/internet_tab_view.h"

#include "app_localizations.h"
#include "features/scanner/scanner_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

QString nonEmpty(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : QString(); }

QVariantMap section(const QString& title, const char* icon) {
  return {{"title", title}, {"icon", QString::fromLatin1(icon)}};
}

QVariantMap hero(const ScannerProvider& provider, bool loading, const l10n::AppLocalizations& t) {
  const auto& info = provider.internetInfo();
  const QString ip = info ? nonEmpty(info->externalIp) : QString();
  const bool connected = !ip.isEmpty();
  // Online with only the address look-up failing is not "No Internet".
  const bool lookupFailed = !connected && info && info->hasInternet;
  QVariantMap card{{"connected", connected},
                   {"role", connected ? "accent" : "grey"},
                   {"statusRole", connected ? "accent" : (lookupFailed ? "warning" : "danger")},
                   {"status", connected ? t.connected() : (lookupFailed ? t.online() : t.noInternet())},
                   {"title", t.internetConnection()},
                   {"loading", loading},
                   {"hasInfo", info.has_value()}};
  if (!info) {
    card.insert("emptyText", loading ? t.loadingInternetInfo() : t.tapRefreshToLoadInternetInfo());
    return card;
  }
  const QString isp = nonEmpty(info->isp);
  const QString missing = lookupFailed ? t.unavailable() : t.unknown();
  card.insert("externalIpLabel", t.externalIp());
  card.insert("externalIp", ip.isEmpty() ? missing : ip);
  card.insert("ispLabel", t.isp());
  card.insert("isp", isp.isEmpty() ? missing : isp);
  card.insert("locationLabel", t.location());
  card.insert("location", lookupFailed ? missing : InternetTabView::location(info->city, info->country));
  return card;
}

QVariantList stats(const ScannerProvider& provider, const l10n::AppLocalizations& t) {
  const auto& info = provider.internetInfo();
  const qint64 average = info ? info->averageLatency() : 0;
  const auto& c = provider.connectivityResult();
  const bool dns = c && c->dnsResolution;
  const bool https = c && c->httpsConnectivity;
  auto ok = [](bool passed) { return passed ? QStringLiteral("OK") : QStringLiteral("--"); };
  return {QVariantMap{{"icon", "assets/icons/timer.svg"},
                      {"value", average > 0 ? QString::number(average) : QStringLiteral("--")},
                      {"unit", t.msUnit()},
                      {"label", t.latency()},
                      {"role", InternetTabView::averageLatencyRole(average)}},
          QVariantMap{{"icon", "assets/icons/server_device.svg"}, {"value", ok(dns)}, {"unit", QString()},
                      {"label", "DNS"}, {"role", dns ? "accent" : "grey"}},
          QVariantMap{{"icon", "assets/icons/shield.svg"}, {"value", ok(https)}, {"unit", QString()},
                      {"label", "HTTPS"}, {"role", https ? "accent" : "grey"}}};
}

QVariantMap speed(const ScannerProvider& provider, bool testing, const l10n::AppLocalizations& t, const QString& lang) {
  QVariantMap card{{"button", QVariantMap{{"text", testing ? t.testingSpeed() : t.startSpeedTest()}, {"busy", testing}}}};
  const auto& result = provider.speedTestResult();
  card.insert("showResults", result.has_value() && !testing);
  if (!result || testing) return card;
  auto gauge = [&](double mbps, const char* icon, const QString& label) {
    return QVariantMap{{"icon", QString::fromLatin1(icon)}, {"value", ui::RtlHelper::formatDouble(lang, mbps, 1)},
                       {"unit", t.mbps()}, {"label", label}, {"role", "accent"}};
  };
  card.insert("download", gauge(result->downloadSpeed, "assets/icons/download.svg", t.download()));
  card.insert("upload", gauge(result->uploadSpeed, "assets/icons/upload.svg", t.upload()));
  card.insert("ping", QVariantMap{{"icon", "assets/icons/timer.svg"}, {"value", QString::number(result->ping)},
                                  {"unit", t.msUnit()}, {"label", t.ping()}, {"role", InternetTabView::pingRole(result->ping)}});
  return card;
}

QVariantMap connectivity(const ScannerProvider& provider, bool testing, const l10n::AppLocalizations& t, const QString& lang) {
  QVariantList rows;
  if (const auto& c = provider.connectivityResult()) {
    const std::tuple<QString, bool, qint64> checks[] = {{t.dnsResolution(), c->dnsResolution, c->dnsLatency},
                                                        {t.httpConnection(), c->httpConnectivity, c->httpLatency},
                                                        {t.httpsConnection(), c->httpsConnectivity, c->httpsLatency}};
    for (const auto& [title, passed, latency] : checks) {
      rows << QVariantMap{{"title", title},
                          {"passed", passed},
                          {"role", passed ? "accent" : "danger"},
                          {"icon", passed ? "assets/icons/check_circle.svg" : "assets/icons/cancel.svg"},
                          {"chip", passed ? QStringLiteral("OK") : t.failed()},
                          {"response", passed ? t.response(ui::RtlHelper::formatNumber(lang, latency)) : QString()}};
    }
  }
  return {{"rows", rows}, {"button", QVariantMap{{"text", testing ? t.testing() : t.runConnectivityTest()}, {"busy", testing}}}};
}

QVariantMap trace(const ScannerProvider& provider, bool tracing, const QString& host, const l10n::AppLocalizations& t,
                  const QString& lang) {
  QVariantList hops;
  for (const TracerouteHop& hop : provider.tracerouteHops()) {
    const QString ip = nonEmpty(hop.ip);
    const bool timedOut = hop.timeout || ip.isEmpty();
    QVariantMap row{{"number", ui::RtlHelper::formatNumber(lang, hop.hop)}, {"timedOut", timedOut},
                    {"role", timedOut ? "warning" : "accent"}};
    if (timedOut) {
      row.insert("text", t.requestTimedOut());
    } else {
      const QString name = nonEmpty(hop.hostname);
      row.insert("name", name.isEmpty() ? ip : name);
      row.insert("ip", name.isEmpty() ? QString() : ip);
      row.insert("latency", ui::RtlHelper::formatNumber(lang, hop.latency) + t.msAbbrev());
      row.insert("latencyRole", InternetTabView::hopLatencyRole(hop.latency));
    }
    hops << row;
  }
  return {{"hint", t.enterHostOrIp()},
          {"button", QVariantMap{{"text", tracing ? t.tracing() : t.traceRoute()}, {"busy", tracing},
                                 {"enabled", !tracing && !host.isEmpty()}}},
          {"hops", hops}};
}

}  // namespace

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

QVariantMap InternetTabView::build(const ScannerProvider& provider, Busy busy, const QString& traceHost,
                                   const l10n::AppLocalizations& t, const QString& languageCode) {
  return {{"hero", hero(provider, busy.loadingInfo, t)},
          {"stats", stats(provider, t)},
          {"speedSection", section(t.speedTest(), "assets/icons/lightning.svg")},
          {"connectivitySection", section(t.connectivityTests(), "assets/icons/lan.svg")},
          {"diagnosticsSection", section(t.networkDiagnostics(), "assets/icons/route.svg")},
          {"quickSection", section(t.quickActions(), "assets/icons/bolt.svg")},
          {"speed", speed(provider, busy.testingSpeed, t, languageCode)},
          {"connectivity", connectivity(provider, busy.testingConnectivity, t, languageCode)},
          {"trace", trace(provider, busy.tracing, traceHost, t, languageCode)},
          {"quickActions", QVariantList{QVariantMap{{"key", "copy"}, {"icon", "assets/icons/copy.svg"}, {"label", t.copyIp()}},
                                        QVariantMap{{"key", "refresh"}, {"icon", "assets/icons/refresh.svg"}, {"label", t.refresh()}},
                                        QVariantMap{{"key", "ipInfo"}, {"icon", "assets/icons/external.svg"}, {"label", t.ipInfo()}}}}};
}

}  // namespace brelmx
