#include "features/scanner/screens/network_tab_view.h"

#include "app_localizations.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/scanner_formats.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

NetworkTabView NetworkTabView::build(const ScannerProvider& provider, const l10n::AppLocalizations& t,
                                     const QString& languageCode) {
  const auto number = [&languageCode](qint64 value) { return ui::RtlHelper::formatNumber(languageCode, value); };
  const auto& info = provider.networkInfo();
  const bool connected = info && info->isConnected();
  const bool wifi = info && !info->ssid.isEmpty();
  NetworkTabView tab;
  tab.connected = connected;
  tab.heroIcon =
      wifi ? QStringLiteral("assets/icons/wifi_router.svg") : QStringLiteral("assets/icons/network_device.svg");
  tab.statusWord = connected ? t.connected() : t.disconnected();
  tab.secondLine = wifi ? info->ssid : (connected ? t.ethernetConnection() : t.noNetwork());
  tab.localIp = connected ? info->localIp : QString();
  if (!connected) return tab;
  const qint64 rssi = info->rssi;
  const QString signalWord = ScannerFormats::signalWord(t, rssi);
  const double percent = ScannerFormats::signalPercent(rssi);
  if (wifi) {
    tab.signal.shown = true;
    tab.signal.caption = QStringLiteral("Signal Strength");
    tab.signal.word = signalWord;
    tab.signal.rssi = ui::RtlHelper::leftToRight(QStringLiteral("%1 dBm").arg(rssi));
    tab.signal.fraction = percent / 100;
    tab.signal.role = ScannerFormats::signalRole(percent);
  }
  tab.stats =
      QVariantList{QVariantMap{{"role", "accent"},
                               {"icon", "assets/icons/upload.svg"},
                               {"label", t.linkSpeedLabel()},
                               {"unit", "Mbps"},
                               {"value", info->linkSpeed < 1 ? QStringLiteral("--") : number(info->linkSpeed)}},
                   QVariantMap{{"role", "danger"},
                               {"icon", "assets/icons/network_device.svg"},
                               {"label", t.rssiLabel()},
                               {"unit", "dBm"},
                               {"value", rssi == 0 ? QStringLiteral("--") : ui::RtlHelper::leftToRight(number(rssi))}},
                   // The security word only as the network manager gave it; an open network's
                   // "NONE" is the one word to translate.
                   QVariantMap{{"role", "accent"},
                               {"icon", "assets/icons/shield.svg"},
                               {"label", t.securityLabel()},
                               {"unit", ""},
                               {"value", !wifi || !info->security                   ? QStringLiteral("--")
                                         : *info->security == QLatin1String("NONE") ? t.noneLabel()
                                                                                    : *info->security}}};
  const auto row = [](const QString& label, const QString& value, const char* icon, const char* role) {
    return QVariantMap{
        {"label", label}, {"value", value}, {"icon", QString::fromLatin1(icon)}, {"role", QString::fromLatin1(role)}};
  };
  QVariantList config{row(t.localIpAddress(), info->localIp, "assets/icons/computer.svg", "accent"),
                      row(t.subnetMask(), info->netmask, "assets/icons/grid.svg", "danger"),
                      row(t.gateway(), info->gateway, "assets/icons/wifi_router.svg", "accent"),
                      row(t.networkCidr(), info->networkCidr, "assets/icons/lan.svg", "warning")};
  if (!info->macAddress.isEmpty())
    config << row(t.macAddress(), info->macAddress, "assets/icons/devices.svg", "warning");
  tab.configTitle = t.networkConfiguration();
  tab.config = config;
  QVariantList wifiRows;
  if (wifi) {
    wifiRows << row(t.networkNameSsid(), info->ssid, "assets/icons/wifi_router.svg", "accent");
    if (!info->bssid.isEmpty())
      wifiRows << row(QStringLiteral("BSSID"), info->bssid, "assets/icons/network_device.svg", "danger");
    if (rssi != 0) {
      wifiRows << row(
          t.signalStrength(),
          ui::RtlHelper::leftToRight(QStringLiteral("%1 dBm").arg(rssi)) + QStringLiteral(" (%1)").arg(signalWord),
          "assets/icons/upload.svg", "accent");
    }
    if (info->linkSpeed > 0)
      wifiRows << row(t.linkSpeed(), QStringLiteral("%1 Mbps").arg(info->linkSpeed), "assets/icons/lightning.svg",
                      "warning");
    if (rssi != 0)
      wifiRows << row(t.signalRssi(), ui::RtlHelper::leftToRight(QStringLiteral("%1 dBm").arg(rssi)),
                      "assets/icons/radar.svg", "warning");
  }
  tab.wifiTitle = t.wifiDetails();
  tab.wifiRows = wifiRows;
  tab.routerTitle = t.router();
  tab.gateway = info->gateway;
  tab.routerLabel = t.routerGateway();
  tab.routerButton = t.openRouterAdminPanel();
  tab.quickTitle = t.quickActions();
  tab.quickActions = QVariantList{
      QVariantMap{
          {"action", "scan"}, {"label", t.scanNetwork()}, {"icon", "assets/icons/radar.svg"}, {"role", "accent"}},
      QVariantMap{
          {"action", "internet"}, {"label", t.internetTest()}, {"icon", "assets/icons/globe.svg"}, {"role", "accent"}},
      QVariantMap{
          {"action", "security"}, {"label", t.security()}, {"icon", "assets/icons/shield.svg"}, {"role", "warning"}}};
  return tab;
}

}  // namespace brelmx
