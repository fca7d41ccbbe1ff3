#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "features/mesh/screens/discovery_texts.h"
#include "features/mesh/screens/keyed_rows_model.h"
#include "features/mesh/screens/local_pairing_controller.h"
#include "features/mesh/screens/mdns_discovery_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class RestApiClient;

// The discovery page as its view reads it: the browse's state, its error, and one card per
// device found (newest first) with the status colour and the icon its model names. Every card
// opens the local pairing sheet; only a device it may pair (see LocalPairingController) is offered
// for pairing there; a pairing that ended with the device active reloads the account's nodes and
// starts the browse again.
class DiscoveryScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by MeshFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool discovering READ discovering NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  // Rows {deviceId, deviceModel, address, version ("v1.4.2" or ""), status, tone, icon, pairable}, one per
  // device, changed row by row as devices come, go and change.
  Q_PROPERTY(brelmx::KeyedRowsModel* devices READ devices CONSTANT)
  Q_PROPERTY(QString countText READ countText NOTIFY changed)
  Q_PROPERTY(brelmx::DiscoveryTexts fixedTexts READ fixedTexts CONSTANT)

 public:
  using Subnets = std::function<std::vector<LocalPairingController::Subnet>()>;
  struct Actions {
    std::function<void()> leave;
    // A device was paired and is active: the node list is stale.
    std::function<void()> paired;
    std::function<void(const QString& text)> copy;
    std::function<void(const QString& message)> message;
  };

  DiscoveryScreenController(std::shared_ptr<MdnsBrowser> browser, RestApiClient& client, Clock& clock,
                            Subnets subnets, Actions actions, QObject* parent = nullptr);
  ~DiscoveryScreenController() override;

  MdnsDiscoveryController& discovery() { return m_discovery; }

  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool discovering() const { return m_discovery.service().isDiscovering(); }
  QString errorText() const { return m_discovery.service().error().value_or(QString()); }
  KeyedRowsModel* devices() { return &m_devices; }
  QString countText() const;
  static DiscoveryTexts fixedTexts();

  // "lime", "pink" or "grey" for a status as the device sent it.
  static QString statusTone(const QString& status);
  // The device's status word in the language; a word the client does not know as sent.
  static QString statusText(const QString& status, const l10n::AppLocalizations& t);
  // The icon the model's name suggests ("gateway" before "home").
  static QString modelIcon(const QString& model);

  Q_INVOKABLE void back() { m_actions.leave(); }
  // The header's toggle, "Try Again" and the page's opening.
  Q_INVOKABLE void start();
  Q_INVOKABLE void stop();
  // The sheet's controller for the device announced as `deviceId` (the browse may have reordered
  // or replaced the list since the card was drawn), owned by this controller; null when no such
  // device is found. A device that cannot be paired from here gets the sheet that says why.
  Q_INVOKABLE brelmx::LocalPairingController* pairSheet(const QString& deviceId);
  // Ends the sheet and its polling; a pairing the backend reported done (whether the sheet said so
  // or was dismissed after it) reloads the nodes and browses again.
  Q_INVOKABLE void pairSheetClosed(bool paired);

 signals:
  void changed();

 private:
  std::vector<LocalPairingController::Subnet> localSubnets() const;
  // The rows of the devices found, in the screen's language.
  void showDevices();

  std::shared_ptr<MdnsBrowser> m_browser;
  RestApiClient& m_client;
  Clock& m_clock;
  MdnsDiscoveryController m_discovery;
  Subnets m_subnets;
  Actions m_actions;
  ScreenLanguage m_language;
  KeyedRowsModel m_devices;
  std::unique_ptr<LocalPairingController> m_sheet;
};

}  // namespace brelmx
