#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>

#include "core/utils/logger.h"
#include "features/settings/records/split_tunneling_capabilities.h"
#include "features/settings/records/split_tunneling_config.h"

namespace brelmx {

class PreferencesStore;

// The split-tunnelling state the screen watches: the platform's capabilities (absent until
// the first initialize) and the stored configuration, read but never written or applied here.
class SplitTunnelingProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool known READ known NOTIFY changed)
  Q_PROPERTY(bool supported READ supported NOTIFY changed)

 public:
  static constexpr const char* kConfigKey = "split_tunneling_config";

  // Null store: PreferencesStore::instance() when it is needed.
  explicit SplitTunnelingProvider(PreferencesStore* store = nullptr, QObject* parent = nullptr);

  const std::optional<SplitTunnelingCapabilities>& capabilities() const { return m_capabilities; }
  const std::optional<SplitTunnelingConfig>& config() const { return m_config; }
  bool known() const { return m_capabilities.has_value(); }
  bool supported() const { return m_capabilities && m_capabilities->isSupported; }

  // Never fails; notifies before and after.
  QCoro::Task<void> initialize();
  Q_INVOKABLE void start() { initialize(); }

 signals:
  void changed();

 private:
  // Never fails: an unreadable stored value is logged and left in the store as it is.
  void loadConfigFromPreferences();
  PreferencesStore& store() const;

  PreferencesStore* m_store;
  std::optional<SplitTunnelingCapabilities> m_capabilities;
  std::optional<SplitTunnelingConfig> m_config;
  Logger m_log{QStringLiteral("SplitTunneling")};
};

}  // namespace brelmx
