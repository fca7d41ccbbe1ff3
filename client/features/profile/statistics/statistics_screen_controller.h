#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/lifetime.h"
#include "data/models/brelm_x_server.h"
#include "data/models/mimicry_protocol.h"
#include "features/profile/statistics/ip_location_lookup.h"
#include "features/profile/statistics/statistics_formats.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class ClockTimer;

// The statistics screen: the location card (where traffic leaves the tunnel, or where the user
// really is, with the public address), the session totals, the live speeds sampled every second,
// the connection details and the security summary, in the screen's language.
class StatisticsScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ProfileFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
  Q_PROPERTY(bool connected READ connected NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QVariantMap map READ map NOTIFY changed)
  Q_PROPERTY(QVariantMap location READ location NOTIFY changed)
  Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
  Q_PROPERTY(QVariantList sessionCells READ sessionCells NOTIFY changed)
  Q_PROPERTY(QVariantList speedRows READ speedRows NOTIFY changed)
  Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY changed)
  Q_PROPERTY(QVariantMap securityHeader READ securityHeader NOTIFY changed)
  Q_PROPERTY(QVariantList securityRows READ securityRows NOTIFY changed)

 public:
  // What the screen reads of the connection, as it is now.
  struct Connection {
    bool connected = false;
    std::optional<BrelmXServer> server;
    VPNProtocol protocol = VPNProtocol::auto_;
    statistics::Transports transports;
    std::optional<MimicryProtocol> disguise;
    std::optional<FragmentConfig> fragment;
    qint64 bytesSent = 0;
    qint64 bytesReceived = 0;
    std::optional<QDateTime> connectedAt;
    std::chrono::milliseconds lastDuration{0};
    // The service's kill switch as last switched, and the device's DNS protection.
    bool killSwitch = false;
    bool deviceDnsProtection = false;
  };

  struct Actions {
    std::function<Connection()> connection;
    std::function<void()> back;
  };

  StatisticsScreenController(Clock& clock, StatisticsEndpoints endpoints, Actions actions, QObject* parent = nullptr);
  ~StatisticsScreenController() override;

  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool dark() const { return m_dark; }
  void setDark(bool dark);
  bool connected() const { return now().connected; }
  QString title() const;
  QVariantMap map() const;
  QVariantMap location() const;
  QVariantList sections() const;
  QVariantList sessionCells() const;
  QVariantList speedRows() const;
  QVariantList detailRows() const;
  QVariantMap securityHeader() const;
  QVariantList securityRows() const;

  double uploadBps() const { return m_uploadBps; }
  double downloadBps() const { return m_downloadBps; }

  // On opening: the real-address look-up, the 1 s sampling and the server's look-up.
  Q_INVOKABLE void screenShown();
  // Starts both look-ups again; the server's location is asked afresh.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void back();
  // The connection changed: a new server is looked up; leaving connected drops the "real"
  // values, which were seen through the tunnel, and asks again.
  void connectionChanged();

 signals:
  void changed();
  // Each second while shown: the connection's counters are wanted afresh, so the totals and the
  // speeds are the second's, not the last background poll's.
  void sampleWanted();

 private:
  Connection now() const;
  void tick();
  void fetchRealIp();
  void fetchVpnLocation(const QString& ip);
  void checkVpnLocation();
  QCoro::Task<void> runRealIp();
  QCoro::Task<void> runVpnLocation(QString ip);
  QString bps(double value) const;
  QString bytes(qint64 value) const;
  QString countryOf(const QString& code) const;

  Clock& m_clock;
  StatisticsEndpoints m_endpoints;
  Actions m_actions;
  ScreenLanguage m_language;
  bool m_dark = true;
  std::unique_ptr<ClockTimer> m_timer;
  Lifetime m_lifetime;

  std::optional<QString> m_realIp;
  std::optional<QString> m_realCountry;
  std::optional<QString> m_realCity;
  std::optional<double> m_realLat;
  std::optional<double> m_realLng;
  bool m_loadingRealIp = false;
  // A look-up that ended after the values were dropped stores nothing.
  int m_realGeneration = 0;
  std::optional<double> m_vpnLat;
  std::optional<double> m_vpnLng;
  std::optional<QString> m_vpnCity;
  bool m_loadingVpnLocation = false;
  std::optional<QString> m_lastVpnIp;
  bool m_wasConnected = false;

  qint64 m_lastSent = 0;
  qint64 m_lastReceived = 0;
  std::optional<qint64> m_lastSampleMs;
  double m_uploadBps = 0;
  double m_downloadBps = 0;
};

}  // namespace brelmx
