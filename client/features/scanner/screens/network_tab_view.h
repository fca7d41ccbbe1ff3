#pragma once

#include <QString>
#include <QVariantList>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ScannerProvider;

// What the network tab shows of the provider's network information: the hero card, the signal,
// the three figures, the configuration and Wi-Fi rows, the router and the quick actions.
struct NetworkTabView {
  // The Wi-Fi signal bar; only on a Wi-Fi network.
  struct Signal {
    bool shown = false;
    QString caption;
    QString word;
    QString rssi;
    double fraction = 0;
    QString role;
  };

  bool connected = false;
  QString heroIcon;
  QString statusWord;
  QString secondLine;
  QString localIp;
  Signal signal;
  // Rows of {role, icon, label, unit, value}.
  QVariantList stats;
  QString configTitle;
  // Rows of {label, value, icon, role}, as the Wi-Fi rows.
  QVariantList config;
  QString wifiTitle;
  QVariantList wifiRows;
  QString routerTitle;
  QString gateway;
  QString routerLabel;
  QString routerButton;
  QString quickTitle;
  // Rows of {action, label, icon, role}.
  QVariantList quickActions;

  static NetworkTabView build(const ScannerProvider& provider, const l10n::AppLocalizations& t,
                              const QString& languageCode);
};

}  // namespace brelmx
