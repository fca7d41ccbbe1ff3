#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/smart_dns/records/dns_category.h"
#include "features/smart_dns/records/dns_regional_server.h"
#include "features/smart_dns/records/dns_service.h"
#include "features/smart_dns/records/dns_service_type.h"
#include "features/smart_dns/records/dns_whitelisted_ip.h"
#include "features/smart_dns/screens/dns_screen_values.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class DnsProvider;

// Every decision of the Smart DNS screen over the one DnsProvider: the tab and search state,
// the loading view, and per tab what its cards show and what each tap does. The view lays
// the maps out; texts are in the screen's language and numbers in its digits where they
// must be.
class DnsSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SmartDnsFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
  Q_PROPERTY(bool searchExpanded READ searchExpanded NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
  Q_PROPERTY(bool showLoading READ showLoading NOTIFY changed)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(QString currentTabIcon READ currentTabIcon NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY changed)
  // Setup tab.
  Q_PROPERTY(bool protectionOn READ protectionOn NOTIFY changed)
  Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
  Q_PROPERTY(brelmx::DnsCardAddresses addresses READ addresses NOTIFY changed)
  Q_PROPERTY(QVariantList platforms READ platforms NOTIFY changed)
  Q_PROPERTY(QVariantMap statusCard READ statusCard NOTIFY changed)
  Q_PROPERTY(QVariantMap configSheet READ configSheet NOTIFY changed)
  // Whitelist tab.
  Q_PROPERTY(QString whitelistCount READ whitelistCount NOTIFY changed)
  Q_PROPERTY(QVariantList whitelistEntries READ whitelistEntries NOTIFY changed)
  // Streaming tab.
  Q_PROPERTY(QString streamingCount READ streamingCount NOTIFY changed)
  Q_PROPERTY(brelmx::DnsRegionButton regionButton READ regionButton NOTIFY changed)
  Q_PROPERTY(QVariantList regionPicker READ regionPicker NOTIFY changed)
  Q_PROPERTY(bool streamingGrouped READ streamingGrouped NOTIFY changed)
  Q_PROPERTY(QVariantList streamingSections READ streamingSections NOTIFY changed)
  // Regional tab.
  Q_PROPERTY(QString regionalCount READ regionalCount NOTIFY changed)
  Q_PROPERTY(QVariantList regionalCategories READ regionalCategories NOTIFY changed)

 public:
  struct Actions {
    // Off the screen: pops its route.
    std::function<void()> back;
    // A snackbar: success, or error when the flag is set.
    std::function<void(const QString& message, bool isError)> message;
    // Writes a plain text; the system clipboard when left empty.
    std::function<void(const QString& text)> clipboard;
  };

  DnsSettingsController(DnsProvider& provider, Actions actions, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  int selectedTab() const { return m_selectedTab; }
  bool searchExpanded() const { return m_searchExpanded; }
  QString searchText() const { return m_searchText; }
  // While a load runs and neither category list has arrived.
  bool showLoading() const;
  QVariantList tabs() const;
  QString currentTabIcon() const { return tabIcon(m_selectedTab); }
  QVariantList guideSections() const;

  bool protectionOn() const;
  QString statusLine() const;
  DnsCardAddresses addresses() const;
  QVariantList platforms() const;
  QVariantMap statusCard() const;
  QVariantMap configSheet() const { return m_configSheet; }

  QString whitelistCount() const;
  QVariantList whitelistEntries() const;

  QString streamingCount() const;
  DnsRegionButton regionButton() const;
  QVariantList regionPicker() const;
  bool streamingGrouped() const;
  QVariantList streamingSections() const;

  QString regionalCount() const;
  QVariantList regionalCategories() const;

  static QString tabIcon(int index);
  // The origin that relative logo paths are taken against (the production backend's).
  static QString logoOrigin();

  // After the first frame of each opening: loads everything, not awaited.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void back() { m_actions.back(); }
  // A tap on the tab switcher, or a tab's own link to another tab.
  Q_INVOKABLE void selectTab(int index);
  // The pager reached a page by a swipe.
  Q_INVOKABLE void pageShown(int index);
  Q_INVOKABLE void toggleSearch();
  Q_INVOKABLE void setSearchText(const QString& text);

  Q_INVOKABLE void setStreamingEnabled(const QString& serviceId, bool on);
  Q_INVOKABLE void chooseStreamingRegion(const QString& serviceId, const QString& region);
  Q_INVOKABLE void setRegionalEnabled(const QString& serviceId, bool on);
  // Opens or closes a regional category by its key; every category starts closed, and the
  // choice holds while the list is read again.
  Q_INVOKABLE void toggleCategory(const QString& key);
  Q_INVOKABLE void enableAll(bool regional) { switchAll(regional, true); }
  Q_INVOKABLE void disableAll(bool regional) { switchAll(regional, false); }
  QCoro::Task<void> switchAll(bool regional, bool enable);
  // An empty code is All Regions.
  Q_INVOKABLE void pickRegion(const QString& region);

  // 1 opens the whitelist tab, 2 the configuration sheet, 3 the streaming tab.
  Q_INVOKABLE void quickStep(int number);
  // Takes the addresses that hold now for the sheet, which keeps them while it is open.
  Q_INVOKABLE void openConfigSheet();
  Q_INVOKABLE void copyAddress(const QString& address);
  Q_INVOKABLE void copySheetAddress(const QString& label, const QString& address);
  // Both sheet addresses as two lines.
  Q_INVOKABLE void copyBoth();
  Q_INVOKABLE void toggleProtection() { toggleProtectionNow(); }
  QCoro::Task<void> toggleProtectionNow();

  // Why the manual sheet cannot send this address (trimmed), or empty when it can: the sheet
  // stays open with the text. An empty address is no error: it closes and sends nothing.
  Q_INVOKABLE QString manualAddressError(const QString& address) const;
  // The address is trimmed, an empty one sends nothing and says nothing, one that is no IPv4
  // or IPv6 address is refused before sending; an empty label is none.
  Q_INVOKABLE void addManual(const QString& address, const QString& label, const QString& deviceType) {
    addManualNow(address, label, deviceType);
  }
  QCoro::Task<void> addManualNow(QString address, QString label, QString deviceType);
  Q_INVOKABLE void addCurrent(const QString& label, const QString& deviceType) { addCurrentNow(label, deviceType); }
  QCoro::Task<void> addCurrentNow(QString label, QString deviceType);
  // By the entry's id (the "id" of whitelistEntries), never its place, which moves as the list
  // changes; null, for an entry without one, does nothing.
  Q_INVOKABLE void setEntryActive(const QVariant& id, bool active);
  Q_INVOKABLE void removeEntry(const QVariant& id) { removeEntryNow(id); }
  QCoro::Task<void> removeEntryNow(QVariant id);

 signals:
  void changed();
  // The pager is to move to the tab.
  void tabRequested(int index);
  void configSheetRequested();

 private:
  QVariantMap streamingCard(const DnsService& service) const;
  QVariantMap logoMap(const std::optional<QString>& icon, const QString& name) const;
  QString number(qint64 value) const;
  QString latencyCaption(const DnsRegionalServer& server) const;
  void writeClipboard(const QString& text);
  void say(const QString& text, bool isError = false) { m_actions.message(text, isError); }
  static std::optional<qint64> entryId(const QVariant& id);
  static QString categoryKey(const DnsRegionalCategory& category);

  DnsProvider& m_provider;
  Actions m_actions;
  ScreenLanguage m_language;
  int m_selectedTab = 0;
  bool m_searchExpanded = false;
  QString m_searchText;
  QVariantMap m_configSheet;
  QSet<QString> m_openCategories;
  // Actions still running when the screen goes finish in the provider and say nothing.
  Lifetime m_lifetime;
};

}  // namespace brelmx
