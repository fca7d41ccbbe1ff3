#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/models/bridge_loading_state.h"
#include "data/models/bridge_server.h"
#include "data/models/bridge_settings.h"

namespace brelmx {

class BridgeRepository;

// The bridge feature's state: the user's settings, the bridge list and the recommended bridge,
// all from the backend; writes the user's changes back. No operation throws, except that one
// whose provider went while it waited ends with OwnerGone.
class BridgeProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)

 public:
  explicit BridgeProvider(BridgeRepository& repository, QObject* parent = nullptr);

  const BridgeSettings& settings() const { return m_settings; }
  const QList<BridgeServer>& bridgeServers() const { return m_bridgeServers; }
  const std::optional<BridgeServer>& recommendedBridge() const { return m_recommendedBridge; }
  BridgeLoadingState settingsState() const { return m_settingsState; }
  BridgeLoadingState serversState() const { return m_serversState; }
  const std::optional<QString>& errorMessage() const { return m_errorMessage; }
  bool isSaving() const { return m_isSaving; }

  std::optional<BridgeServer> selectedBridge() const;
  // The bridge a connection goes through: none when bridging is off.
  std::optional<BridgeServer> activeBridge() const;

  QCoro::Task<void> initialize();
  QCoro::Task<void> refresh();
  QCoro::Task<void> loadSettings();
  QCoro::Task<void> loadServers();
  QCoro::Task<void> loadRecommendedBridge();
  QCoro::Task<bool> selectBridge(QString bridgeId);
  QCoro::Task<bool> setAutoSelect(bool autoSelect);
  QCoro::Task<bool> setEnabled(bool enabled);

 signals:
  void changed();

 private:
  QCoro::Task<bool> writeChange(QCoro::Task<BridgeSettings> write, QString failureText);

  BridgeRepository& m_repository;
  BridgeSettings m_settings = BridgeSettings::defaults();
  QList<BridgeServer> m_bridgeServers;
  std::optional<BridgeServer> m_recommendedBridge;
  BridgeLoadingState m_settingsState = BridgeLoadingState::initial;
  BridgeLoadingState m_serversState = BridgeLoadingState::initial;
  std::optional<QString> m_errorMessage;
  bool m_isSaving = false;
  Logger m_log{QStringLiteral("BridgeProvider")};
  // Last member: ended first, before the others go.
  Lifetime m_lifetime;
};

}  // namespace brelmx
