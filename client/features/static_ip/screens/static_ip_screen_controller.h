#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/static_ip/records/static_ip_dashboard.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class StaticIpProvider;

// Every decision of the static-IP dashboard over the one provider: which body shows, what the
// subscription, allocation and region cards say, and what each tap does.
class StaticIpScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by StaticIpFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "error" or "content".
  Q_PROPERTY(QString body READ body NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QVariantMap subscription READ subscription NOTIFY changed)
  Q_PROPERTY(bool subscribed READ subscribed NOTIFY changed)
  Q_PROPERTY(QVariantList allocations READ allocations NOTIFY changed)
  Q_PROPERTY(bool showRegionSelector READ showRegionSelector NOTIFY changed)
  Q_PROPERTY(QVariantList regions READ regions NOTIFY changed)
  Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
  // From a pull until the reload is done.
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY changed)

 public:
  struct Actions {
    std::function<void()> back;
    // Opens the allocation screen for the id.
    std::function<void(qint64 id)> openAllocation;
    // A snackbar: `kind` is "success", "error" or "info".
    std::function<void(const QString& message, const QString& kind)> message;
    std::function<void(const QString& text)> clipboard;
  };

  StaticIpScreenController(StaticIpProvider& provider, Actions actions, QObject* parent = nullptr);

  // The regional-indicator pair of an upper-case two-letter code; "🌐" for any other length.
  static QString countryFlag(const QString& code);
  // Regions with capacity where the user holds no address, released ones included, in order.
  static std::vector<RegionAvailability> offeredRegions(const StaticIpDashboard& dashboard);
  // The fixed English word and colour role of a status badge.
  static QVariantMap statusBadge(StaticIpAllocationStatus status);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString body() const;
  QString errorText() const;
  // Empty without a subscription record.
  QVariantMap subscription() const;
  bool subscribed() const;
  QVariantList allocations() const;
  bool showRegionSelector() const;
  QVariantList regions() const;
  bool isProcessing() const;
  bool refreshing() const { return m_refreshing; }
  QVariantList guideSections() const;

  // After the first frame of each opening: loads the dashboard, not awaited.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void retry() { screenShown(); }
  Q_INVOKABLE void refresh() { refreshNow(); }
  QCoro::Task<void> refreshNow();
  Q_INVOKABLE void back() { m_actions.back(); }
  Q_INVOKABLE void openAllocation(qint64 id) { m_actions.openAllocation(id); }
  Q_INVOKABLE void copyAddress(const QString& address);
  // After the user confirmed the allocation dialog.
  Q_INVOKABLE void allocate(const QString& region) { allocateNow(region); }
  QCoro::Task<void> allocateNow(QString region);

 signals:
  void changed();

 private:
  QString number(qint64 value) const;

  StaticIpProvider& m_provider;
  Actions m_actions;
  ScreenLanguage m_language;
  bool m_refreshing = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
