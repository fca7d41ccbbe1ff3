#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/services/notification_models.h"
#include "core/utils/logger.h"

namespace brelmx {

class ChannelRegistry;
class Clock;

// The desktop host's calls on the method channel "com.brelm.vpn/notifications", turned into
// NotificationEvents. A value of the wrong kind inside an argument map fails the call towards
// the host (PlatformError "invalidArgument"); the channel keeps working.
class PlatformNotificationChannel : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kChannel = "com.brelm.vpn/notifications";

  PlatformNotificationChannel(ChannelRegistry& registry, Clock& clock, QObject* parent = nullptr);
  ~PlatformNotificationChannel() override;

  // Once: serves the channel from now on. Later calls only log.
  void initialize();
  bool isInitialized() const { return m_isInitialized; }

  // Told a refreshed push token; no event goes out for it.
  std::function<void(const QString& token)> onTokenRefresh;

 signals:
  void events(const brelmx::NotificationEvent& event);

 private:
  class Handler;
  void handleMethodCall(const QString& method, const QVariant& arguments);
  void handleTokenRefresh(const QVariant& arguments);

  ChannelRegistry& m_registry;
  Clock& m_clock;
  Logger m_log{QStringLiteral("PlatformNotificationChannel")};
  bool m_isInitialized = false;
};

}  // namespace brelmx
