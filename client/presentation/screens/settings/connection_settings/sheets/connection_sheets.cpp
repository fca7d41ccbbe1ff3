/*
 * Keeps what the sheet controllers need and builds a new controller on each call, so two openings
 * of a sheet do not share one. The store, failover and preferences are bare references and have to
 * outlive this object.
 */
#include "presentation/screens/settings/connection_settings/sheets/connection_sheets.h"

namespace brelmx {

ConnectionSheets::ConnectionSheets(ConnectionSettingsProvider& store, FailoverService& failover,
                                   PreferencesStore& prefs, ProtocolSheetController::HintsSource hints,
                                   QObject* parent)
    : QObject(parent), m_store(store), m_failover(failover), m_prefs(prefs), m_hints(std::move(hints)) {}

// Without a parent the engine owns what an invokable returns.
ProtocolSheetController* ConnectionSheets::protocolSheet() const {
  return new ProtocolSheetController(m_store, m_failover, m_prefs, m_hints);
}
// Made without a parent for the same reason as above.
StealthSheetController* ConnectionSheets::stealthSheet() const { return new StealthSheetController(m_store); }
RegionSheetController* ConnectionSheets::regionSheet() const { return new RegionSheetController(m_failover); }

}  // namespace brelmx
