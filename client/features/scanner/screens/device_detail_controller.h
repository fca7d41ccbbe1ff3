#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/scanner/records/discovered_device.h"
#include "features/scanner/screens/device_detail_cards.h"
#include "features/scanner/screens/device_notes_form_controller.h"
#include "features/static_ip/screens/port_forward_sheet_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class ScannerProvider;
class StaticIpProvider;

// Every decision of the page of one found device: the hero card, the quick actions, the
// information, security, ports, notes and actions cards, and ping, Wake-on-LAN, renaming and
// the notes' removal of a tag. The page keeps its own copy of the device; only a rename
// replaces it. The notes are read from the provider on every change.
// A card or list announces itself only when it differs from the one last announced, so a
// provider change that leaves this device alone neither makes the page's repeaters read their
// entries again nor, through a moved count, makes or drops their delegates.
class DeviceDetailController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ScannerFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(brelmx::DeviceDetailHero hero READ hero NOTIFY heroChanged)
  // Rows of {key, label, icon, busy}: ping, copyIp, then forward and wake where they apply.
  Q_PROPERTY(QVariantList quickActions READ quickActions NOTIFY quickActionsChanged)
  Q_PROPERTY(brelmx::DeviceDetailSections sections READ sections NOTIFY sectionsChanged)
  // Rows of {label, value, icon, canCopy, divider}.
  Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY infoRowsChanged)
  Q_PROPERTY(brelmx::DeviceDetailSecurity security READ security NOTIFY securityChanged)
  // Rows of {port, service, detail, risky}.
  Q_PROPERTY(QVariantList ports READ ports NOTIFY portsChanged)
  Q_PROPERTY(brelmx::DeviceDetailNotesCard notesCard READ notesCard NOTIFY notesCardChanged)
  // Rows of {key, title, subtitle, icon}: copyInfo, then copyMac with a hardware address.
  Q_PROPERTY(QVariantList actionTiles READ actionTiles NOTIFY actionTilesChanged)
  Q_PROPERTY(brelmx::DeviceDetailRenameDialog renameDialog READ renameDialog NOTIFY changed)
  Q_PROPERTY(brelmx::DeviceDetailNotesSheet notesSheet READ notesSheet NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY guideSectionsChanged)
  Q_PROPERTY(bool waking READ waking NOTIFY changed)
  Q_PROPERTY(QString wakingMessage READ wakingMessage NOTIFY changed)

 public:
  struct Actions {
    std::function<void()> back;
    // An info snackbar.
    std::function<void(const QString& message)> message;
    std::function<void(const QString& text)> copy;
    // A snackbar of the port-forward outcome: error when the flag is set. The info one when none.
    std::function<void(const QString& message, bool isError)> alert = nullptr;
  };

  DeviceDetailController(ScannerProvider& provider, Clock& clock, DiscoveredDevice device, Actions actions,
                         QObject* parent = nullptr);
  ~DeviceDetailController() override;

  const DiscoveredDevice& device() const { return m_device; }
  // The static-IP state that Forward creates rules through; without it there is no Forward.
  void setStaticIpProvider(StaticIpProvider* provider);
  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString title() const;
  DeviceDetailHero hero() const;
  QVariantList quickActions() const;
  DeviceDetailSections sections() const;
  QVariantList infoRows() const;
  DeviceDetailSecurity security() const;
  QVariantList ports() const;
  DeviceDetailNotesCard notesCard() const;
  QVariantList actionTiles() const;
  DeviceDetailRenameDialog renameDialog() const;
  DeviceDetailNotesSheet notesSheet() const;
  QVariantList guideSections() const;
  bool waking() const { return m_waking; }
  QString wakingMessage() const;

  Q_INVOKABLE void back();
  // Ignored while a ping runs.
  Q_INVOKABLE void ping() { pingNow(); }
  QCoro::Task<void> pingNow();
  Q_INVOKABLE void wake() { wakeNow(); }
  QCoro::Task<void> wakeNow();
  // A blank name does nothing; the name is stored trimmed once the backend confirms it.
  Q_INVOKABLE void rename(const QString& name) { renameNow(name); }
  QCoro::Task<void> renameNow(QString name);
  Q_INVOKABLE void copyIp();
  Q_INVOKABLE void copyRow(const QString& label, const QString& value);
  Q_INVOKABLE void copyDeviceInfo();
  Q_INVOKABLE void copyMac();
  Q_INVOKABLE void removeTag(const QString& tag);
  // Forward: loads the static-IP dashboard when none is in yet, then asks the page to open the
  // port-forward sheet (forwardSheetWanted).
  Q_INVOKABLE void forward() { forwardNow(); }
  QCoro::Task<void> forwardNow();
  // The controller of the port-forward sheet `sheet`, owned by the sheet: this device and the
  // active allocations; null without the static-IP state.
  Q_INVOKABLE brelmx::PortForwardSheetController* createForwardSheet(QObject* sheet);
  // The device as the port-forward sheet reads it.
  QVariantMap forwardDevice() const;
  // The form over the device's notes, owned by this page; null (with the message) when the
  // device has neither a hardware nor an IP address.
  Q_INVOKABLE brelmx::DeviceNotesFormController* notesForm();

  // "Device: …\nIP Address: …\n…", each line ended by a line feed.
  QString deviceInfoText() const;
  static bool isRiskyPort(int port);

 signals:
  // The language, the title, the waking state and the dialogs' texts; every notification.
  void changed();
  void heroChanged();
  void quickActionsChanged();
  void sectionsChanged();
  void infoRowsChanged();
  void securityChanged();
  void portsChanged();
  void notesCardChanged();
  void actionTilesChanged();
  void guideSectionsChanged();
  void forwardSheetWanted();

 private:
  // The cards and lists as last announced.
  struct Announced {
    DeviceDetailHero hero;
    QVariantList quickActions;
    DeviceDetailSections sections;
    QVariantList infoRows;
    DeviceDetailSecurity security;
    QVariantList ports;
    DeviceDetailNotesCard notesCard;
    QVariantList actionTiles;
    QVariantList guideSections;
  };

  Announced current() const;
  // Announces the cards and lists that changed, then everything else.
  void notify();
  QString mac() const { return m_device.macAddress.value_or(QString()); }
  QString number(qint64 value) const;

  ScannerProvider& m_provider;
  StaticIpProvider* m_staticIp = nullptr;
  Clock& m_clock;
  DiscoveredDevice m_device;
  Actions m_actions;
  ScreenLanguage m_language;
  Lifetime m_lifetime;
  bool m_pinging = false;
  std::optional<int> m_pingResult;
  bool m_waking = false;
  Announced m_announced;
};

}  // namespace brelmx
