#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "presentation/localization/screen_language.h"

namespace brelmx {

class ConnectionSettingsProvider;
class FailoverService;
class PreferencesStore;
struct CMode;

// The sheet's Smart Connect row: its texts and whether Smart Connect is the chosen protocol.
struct SmartConnectRow {
  Q_GADGET
  QML_VALUE_TYPE(smartConnectRow)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString title;
  QString subtitle;
  bool selected = false;
  bool operator==(const SmartConnectRow&) const = default;
};

// The protocol sheet: the Smart Connect row, the recommended section from the hints (cached,
// then live) or the region's fixed list, one group per protocol, and the security switches.
class ProtocolSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ConnectionSheets")
  Q_PROPERTY(brelmx::SmartConnectRow smartConnect READ smartConnect NOTIFY changed)
  Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
  Q_PROPERTY(bool showSecurityOptions READ showSecurityOptions NOTIFY changed)
  Q_PROPERTY(bool fipsEnabled READ fipsEnabled NOTIFY changed)
  Q_PROPERTY(bool ipv6Enabled READ ipv6Enabled NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  using Hints = nlohmann::ordered_json;
  // Smart Connect hints for a country and platform; none when the request failed.
  using HintsSource = std::function<QCoro::Task<std::optional<Hints>>(std::optional<QString>, QString)>;

  ProtocolSheetController(ConnectionSettingsProvider& store, FailoverService& failover, PreferencesStore& prefs,
                          HintsSource hints, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  SmartConnectRow smartConnect() const;
  // title and rows (id, title, subtitle, icon, accentDark, accentLight, selected), the
  // recommended section first.
  QVariantList sections() const;
  bool showSecurityOptions() const;
  bool fipsEnabled() const;
  bool ipv6Enabled() const;
  // The preferences entry of the hints for the failover's current region.
  QString cacheKey() const;

  // The cached hints, then the live ones, once per opening; answers after closed() are dropped.
  QCoro::Task<void> open();
  Q_INVOKABLE void opened() { open(); }
  Q_INVOKABLE void closed() { m_open = false; }
  Q_INVOKABLE void chooseSmartConnect();
  Q_INVOKABLE void chooseMode(const QString& identifier);
  Q_INVOKABLE void setFips(bool enabled);
  Q_INVOKABLE void setIpv6(bool enabled);

 signals:
  void changed();

 private:
  QVariantMap row(const CMode& mode) const;
  QString recommendedTitle() const;

  ConnectionSettingsProvider& m_store;
  FailoverService& m_failover;
  PreferencesStore& m_prefs;
  HintsSource m_hintsSource;
  ScreenLanguage m_language;
  std::optional<Hints> m_hints;
  bool m_fetchStarted = false;
  bool m_open = true;
};

}  // namespace brelmx
