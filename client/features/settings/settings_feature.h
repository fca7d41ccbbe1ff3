#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "features/settings/screens/settings_hub_controller.h"
#include "features/settings/screens/debug_log_sheet_controller.h"
#include "features/settings/screens/legal_hub_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class KillSwitchToggle;
class ServiceKillSwitch;
class SplitTunnelingProvider;

// The settings screens' entry from QML: each screen asks it for its controller over the root
// view's shell and the registered providers, so the core knows nothing of this feature. It
// also holds the feature's root-view state (split tunnelling), made on first use.
class SettingsFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SettingsFeature)
  QML_SINGLETON

 public:
  explicit SettingsFeature(QObject* parent = nullptr);
  ~SettingsFeature() override;

  // Null when the connection settings are missing (a failed start-up).
  Q_INVOKABLE brelmx::SettingsHubController* createHub(brelmx::AppShell* shell, QObject* screen, bool embedded);
  Q_INVOKABLE brelmx::DebugLogSheetController* createDebugLogSheet(QObject* sheet);
  // The support area's form of the sheet: every entry in full, and it stays open after an action.
  Q_INVOKABLE brelmx::DebugLogSheetController* createSupportDebugLogSheet(QObject* sheet);
  Q_INVOKABLE brelmx::LegalHubController* createLegalHub(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE QObject* splitTunneling();
  // "privacy", "terms" or "notice" in the language given.
  Q_INVOKABLE QVariantMap legalDocument(const QString& name, const QString& language) const;
  Q_INVOKABLE QVariantList licenseCategories() const;

 private:
  std::unique_ptr<ServiceKillSwitch> m_serviceKillSwitch;
  std::unique_ptr<KillSwitchToggle> m_killSwitch;
  // A child: QML must not collect it.
  SplitTunnelingProvider* m_splitTunneling = nullptr;
};

}  // namespace brelmx
