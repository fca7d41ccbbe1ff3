#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "presentation/localization/screen_language.h"

namespace brelmx {

class AddonProvider;
class Clock;

// Every decision of the usage screen over the one AddonProvider: the tab it opens on, the
// bandwidth card (or the unlimited one), the active add-ons and the device card.
class AddonScreenController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString bandwidthBody READ bandwidthBody NOTIFY changed)
  Q_PROPERTY(QVariantMap bandwidthCard READ bandwidthCard NOTIFY changed)
  Q_PROPERTY(QVariantList activeAddons READ activeAddons NOTIFY changed)
  Q_PROPERTY(bool devicesLoading READ devicesLoading NOTIFY changed)
  Q_PROPERTY(QVariantMap deviceCard READ deviceCard NOTIFY changed)

 public:
  AddonScreenController(AddonProvider& provider, Clock& clock, QObject* parent = nullptr);

  // The requested tab held to 0 (bandwidth) or 1 (devices).
  static int openingTab(int requested) { return requested < 1 ? 0 : 1; }
  // "error" from 90, "brand" from 75, else "success".
  static QString usageRole(double percent);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  // "loading", "unlimited" or "usage".
  QString bandwidthBody() const;
  QVariantMap bandwidthCard() const;
  // Empty on the unlimited status.
  QVariantList activeAddons() const;
  bool devicesLoading() const;
  QVariantMap deviceCard() const;

  // After the first frame: loads what is missing, not awaited.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void refresh();
  // The provider's error once, then cleared; empty when there is none.
  Q_INVOKABLE QString takeError();

 signals:
  void changed();

 private:
  QString decimal(double value, int digits) const;

  AddonProvider& m_provider;
  Clock& m_clock;
  ScreenLanguage m_language;
};

}  // namespace brelmx
