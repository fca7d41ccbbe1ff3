/*
 * Turns the provider's score and devices into one SecurityTabView value, with texts from the
 * localizations or fixed in the code. build() fills the score card when there is a score, then the
 * checks, a sheet for each check and last the recommendations. It keeps no state between calls, so
 * a change in the provider or the language shows after another build. Check keys and sheet keys
 * must stay equal, because a sheet is looked up by the key of its check.
 */
#include "features/scanner/screens/security_tab_view.h"

#include <QStringList>
#include <algorithm>

#include "app_localizations.h"
#include "features/scanner/scanner_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// True as soon as one open port is in the list; a device with no open ports gives false.
bool hasAnyPort(const DiscoveredDevice& d, std::initializer_list<qint64> ports) {
  return std::any_of(d.openPorts.begin(), d.openPorts.end(), [&](const PortInfo& p) {
    return std::find(ports.begin(), ports.end(), p.port) != ports.end();
  });
}

// The hostname is optional, so it is tested before it is read; an absent or empty one gives way to
// the IP address.
QString shownName(const DiscoveredDevice& d) { return d.hostname && !d.hostname->isEmpty() ? *d.hostname : d.ipAddress; }

// Wraps the check in a QVariant so that it fits the QVariantList handed to QML. The key, icon and
// role are read as Latin-1, so translated text belongs in the QString parameters.
QVariant check(const char* key, const char* icon, const QString& title, const QString& subtitle, const QString& status,
               const char* role) {
  return QVariant::fromValue(ScannerSecurityCheck{.key = QString::fromLatin1(key),
                                                  .icon = QString::fromLatin1(icon),
                                                  .title = title,
                                                  .subtitle = subtitle,
                                                  .status = status,
                                                  .role = QString::fromLatin1(role)});
}

}  // namespace

SecurityTabView SecurityTabView::build(const ScannerProvider& provider, const l10n::AppLocalizations& t,
                                       const QString& languageCode) {
  const auto& score = provider.securityScore();
  const auto& devices = provider.devices();
  SecurityTabView tab;
  if (score) {
    // Icon and band share the cuts 90, 70 and 50, each inclusive, and must be changed together. A
    // score of 72 gives the shield_check icon and good, 50 gives the plain shield and fair, and 49
    // gives the warning icon and poor.
    const qint64 s = score->score;
    const char* icon = s >= 90 ? "assets/icons/verified.svg"
                       : s >= 70 ? "assets/icons/shield_check.svg"
                       : s >= 50 ? "assets/icons/shield.svg"
                                 : "assets/icons/warning.svg";
    const QString band = s >= 90 ? t.excellent() : s >= 70 ? t.good() : s >= 50 ? t.fair() : t.poor();
    SecurityTabView::Overview& overview = tab.overview;
    overview.shown = true;
    overview.title = QStringLiteral("Network Security");
    // The score and the 100 after the slash go through the same formatter with the same language
    // code, so both are written alike.
    overview.score = ui::RtlHelper::formatNumber(languageCode, s);
    overview.outOf = QStringLiteral("/") + ui::RtlHelper::formatNumber(languageCode, 100);
    overview.band = band;
    overview.icon = QString::fromLatin1(icon);
    // The role has three steps, not four: 95 and 72 are both accent, 55 is warning and 49 is
    // danger.
    overview.role = s >= 70 ? QStringLiteral("accent") : s >= 50 ? QStringLiteral("warning") : QStringLiteral("danger");
    // The cast comes before the division, since integer division would turn 72 / 100 into 0
    // instead of 0.72.
    overview.fraction = static_cast<double>(s) / 100;
  }
  // This count comes from the score, and is 0 without one: the first check then reads noIssues and
  // the firmware advice is left out. The sheet rows below use each device's own
  // vulnerabilityCount.
  const qint64 vulnerable = score ? score->vulnerableDevices : 0;
  // Counts devices, not ports: a device with five open ports adds one.
  const qint64 withPorts = std::count_if(devices.begin(), devices.end(), [](const DiscoveredDevice& d) { return !d.openPorts.empty(); });
  tab.checksTitle = t.securityChecks();
  // The first two statuses are computed, the last two are fixed at notScanned in grey. The ports
  // check keeps the accent role whatever its count is.
  tab.checks = QVariantList{
      check("vulnerabilities", "assets/icons/bug.svg", t.vulnerabilityScan(), t.checkForVulnerabilities(),
            vulnerable < 1 ? t.noIssues() : t.issues(vulnerable), vulnerable < 1 ? "accent" : "warning"),
      check("ports", "assets/icons/exit.svg", t.openPorts(), t.detectOpenPorts(),
            QStringLiteral("%1 %2").arg(withPorts).arg(t.devices().toLower()), "accent"),
      check("arp", "assets/icons/warning.svg", t.arpSpoofingDetection(), t.checkForMitm(), t.notScanned(), "grey"),
      check("rogue", "assets/icons/wifi_off.svg", t.rogueAccessPoint(), t.detectRogueAp(), t.notScanned(), "grey")};

  QVariantList vulnerableRows;
  QVariantList portRows;
  // One pass fills both row lists in the provider's device order; a device with vulnerabilities
  // and open ports gets a row in each.
  for (const DiscoveredDevice& d : devices) {
    if (d.vulnerabilityCount > 0) {
      vulnerableRows << QVariantMap{{"title", shownName(d)}, {"subtitle", t.vulnerabilitiesFound(d.vulnerabilityCount)}};
    }
    if (!d.openPorts.empty()) {
      // The ports are joined into one text in their stored order, so 22 and 80 become "22, 80"
      // inside the localized sentence.
      QStringList ports;
      for (const PortInfo& p : d.openPorts) ports << QString::number(p.port);
      portRows << QVariantMap{{"title", shownName(d)}, {"subtitle", t.ports(ports.join(QStringLiteral(", ")))}};
    }
  }
  // The rows and the text for an empty list are both sent every time, so the sheet can choose by
  // whether there are rows.
  tab.sheets.insert("vulnerabilities", QVariantMap{{"title", t.vulnerabilityScan()},
                                                   {"icon", "assets/icons/bug.svg"},
                                                   {"rows", vulnerableRows},
                                                   {"empty", t.noVulnerabilitiesDetected()}});
  tab.sheets.insert("ports", QVariantMap{{"title", t.openPorts()},
                                         {"icon", "assets/icons/exit.svg"},
                                         {"rows", portRows},
                                         {"empty", t.noOpenPortsDetected()}});
  // Nothing measures these two here: the sheets explain them and say they were not checked.
  tab.sheets.insert("arp", QVariantMap{{"title", t.arpSpoofingDetection()},
                                       {"icon", "assets/icons/warning.svg"},
                                       {"heading", t.whatIsArpSpoofing()},
                                       {"body", t.arpSpoofingDescription()},
                                       {"status", t.notScanned()}});
  tab.sheets.insert(
      "rogue",
      QVariantMap{{"title", t.rogueAccessPoint()},
                  {"icon", "assets/icons/wifi_off.svg"},
                  {"heading", QStringLiteral("What is a Rogue Access Point?")},
                  {"body", QStringLiteral("A rogue access point is an unauthorized WiFi access point that has been "
                                          "installed on a network without authorization. Attackers use these to "
                                          "intercept traffic or gain network access.")},
                  {"status", t.notScanned()}});

  const auto recommendation = [](const char* icon, const QString& title, const QString& description, const char* role) {
    return QVariant::fromValue(ScannerSecurityAdvice{
        .icon = QString::fromLatin1(icon), .title = title, .description = description, .role = QString::fromLatin1(role)});
  };
  QVariantList recommendations;
  if (vulnerable > 0) {
    recommendations << recommendation("assets/icons/refresh.svg", t.updateDeviceFirmware(), t.updateDeviceFirmwareDesc(), "danger");
  }
  // One device with one of these ports open is enough, and the advice is added once however many
  // devices match. A network with only port 443 open does not get it.
  if (std::any_of(devices.begin(), devices.end(), [](const DiscoveredDevice& d) { return hasAnyPort(d, {21, 22, 23, 3389}); })) {
    recommendations << recommendation("assets/icons/lock.svg", t.closeUnusedPorts(), t.closeUnusedPortsDesc(), "warning");
  }
  // These two are added without a condition, so the list holds between two and four entries, with
  // the conditional ones in front.
  recommendations << recommendation("assets/icons/key.svg", t.useVpnProtection(), t.useVpnProtectionDesc(), "accent")
                  << recommendation("assets/icons/password.svg", t.changeDefaultPasswords(), t.changeDefaultPasswordsDesc(), "accent");
  tab.recommendationsTitle = t.recommendations();
  tab.recommendations = recommendations;
  return tab;
}

}  // namespace brelmx
