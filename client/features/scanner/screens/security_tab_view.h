#pragma once

#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QVariantList>
#include <QVariantMap>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ScannerProvider;

// One check of the security tab; its key names its sheet.
struct ScannerSecurityCheck {
  Q_GADGET
  QML_VALUE_TYPE(scannerSecurityCheck)
  Q_PROPERTY(QString key MEMBER key CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
  Q_PROPERTY(QString status MEMBER status CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)

 public:
  QString key;
  QString icon;
  QString title;
  QString subtitle;
  QString status;
  QString role;
  bool operator==(const ScannerSecurityCheck&) const = default;
};

// One recommendation of the security tab's local rules.
struct ScannerSecurityAdvice {
  Q_GADGET
  QML_VALUE_TYPE(scannerSecurityAdvice)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)

 public:
  QString icon;
  QString title;
  QString description;
  QString role;
  bool operator==(const ScannerSecurityAdvice&) const = default;
};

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
  // ScannerSecurityCheck values.
  QVariantList checks;
  // By check key: {title, icon} with {rows, empty} for what was found, or {heading, body, status}.
  QVariantMap sheets;
  QString recommendationsTitle;
  // ScannerSecurityAdvice values.
  QVariantList recommendations;

  static SecurityTabView build(const ScannerProvider& provider, const l10n::AppLocalizations& t,
                               const QString& languageCode);
};

}  // namespace brelmx
