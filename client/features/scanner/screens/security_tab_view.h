#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ScannerProvider;

// What the security tab shows of the provider's score and devices: the overview, the four
// checks with their sheets and the recommendations by the local rules. The ARP-spoofing and
// rogue-access-point checks measure nothing here, so they say so instead of "Protected".
struct SecurityTabView {
  // The score card; only once there is a score.
  struct Overview {
    bool shown = false;
    QString title;
    QString score;
    QString outOf;
    QString band;
    QString icon;
    QString role;
    double fraction = 0;
  };

  Overview overview;
  QString checksTitle;
  // Rows of {key, icon, title, subtitle, status, role}; a check's key names its sheet.
  QVariantList checks;
  // By check key: {title, icon} with {rows, empty} for what was found, or {heading, body, status}.
  QVariantMap sheets;
  QString recommendationsTitle;
  // Rows of {icon, title, description, role}.
  QVariantList recommendations;

  static SecurityTabView build(const ScannerProvider& provider, const l10n::AppLocalizations& t,
                               const QString& languageCode);
};

}  // namespace brelmx
