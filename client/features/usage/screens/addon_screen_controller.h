#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AddonProvider;
class Clock;

// Every decision of the usage screen over the one AddonProvider: the tab it opens on, the
// bandwidth card (or the unlimited one), the active add-ons and the device card.
class AddonScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by UsageFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  // Change when a page's key figures change: the page then goes back to its top.
  Q_PROPERTY(QString bandwidthPageKey READ bandwidthPageKey NOTIFY changed)
  Q_PROPERTY(QString devicesPageKey READ devicesPageKey NOTIFY changed)
  // From a pull until all three loads are done.
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
  Q_PROPERTY(QString bandwidthBody READ bandwidthBody NOTIFY changed)
  Q_PROPERTY(QVariantMap bandwidthCard READ bandwidthCard NOTIFY changed)
  Q_PROPERTY(QVariantList activeAddons READ activeAddons NOTIFY changed)
  Q_PROPERTY(bool devicesLoading READ devicesLoading NOTIFY changed)
  Q_PROPERTY(QVariantMap deviceCard READ deviceCard NOTIFY changed)

 public:
  AddonScreenController(AddonProvider& provider, Clock& clock, std::function<void()> back = {},
                        QObject* parent = nullptr);

  // The requested tab held to 0 (bandwidth) or 1 (devices).
  static int openingTab(int requested) { return requested < 1 ? 0 : 1; }
  // "error" from 90, "brand" from 75, else "success".
  static QString usageRole(double percent);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  // The first word of the add-ons' name ("Bandwidth").
  QString title() const;
  QString bandwidthPageKey() const;
  QString devicesPageKey() const;
  bool refreshing() const { return m_refreshing; }
  // "loading", "unlimited" or "usage".
  QString bandwidthBody() const;
  QVariantMap bandwidthCard() const;
  // Empty on the unlimited status.
  QVariantList activeAddons() const;
  bool devicesLoading() const;
  QVariantMap deviceCard() const;

  // After the first frame: loads what is missing, not awaited.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void refresh() { refreshNow(); }
  QCoro::Task<void> refreshNow();
  Q_INVOKABLE void back() {
    if (m_back) m_back();
  }
  // The provider's error once, then cleared; empty when there is none.
  Q_INVOKABLE QString takeError();

 signals:
  void changed();

 private:
  QString decimal(double value, int digits) const;

  AddonProvider& m_provider;
  Clock& m_clock;
  std::function<void()> m_back;
  ScreenLanguage m_language;
  bool m_refreshing = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
