#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "presentation/screens/settings/connection_settings/sheets/protocol_sheet_controller.h"
#include "presentation/screens/settings/connection_settings/sheets/region_sheet_controller.h"
#include "presentation/screens/settings/connection_settings/sheets/stealth_sheet_controller.h"

namespace brelmx {

// Makes the controller of each sheet the connection settings screen opens; the view owns
// what it gets and drops it with the sheet.
class ConnectionSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")

 public:
  ConnectionSheets(ConnectionSettingsProvider& store, FailoverService& failover, PreferencesStore& prefs,
                   ProtocolSheetController::HintsSource hints, QObject* parent = nullptr);

  Q_INVOKABLE brelmx::ProtocolSheetController* protocolSheet() const;
  Q_INVOKABLE brelmx::StealthSheetController* stealthSheet() const;
  Q_INVOKABLE brelmx::RegionSheetController* regionSheet() const;

 private:
  ConnectionSettingsProvider& m_store;
  FailoverService& m_failover;
  PreferencesStore& m_prefs;
  ProtocolSheetController::HintsSource m_hints;
};

}  // namespace brelmx
