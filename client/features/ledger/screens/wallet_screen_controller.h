#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <memory>

#include "core/utils/lifetime.h"
#include "features/ledger/screens/ad_rewards_page_controller.h"
#include "features/ledger/screens/gift_sheet_controller.h"
#include "features/ledger/screens/staking_page_controller.h"
#include "features/ledger/screens/transaction_history_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AdProviderManager;
class AdVpnPause;
class NavigationProvider;
}

namespace brelmx::ledger {

class LedgerAdBalances;
class WalletProvider;

// The wallet screen's frame and its wallet page: the six pages with their titles, icons and
// accents, the page shown and its two-way link with the main shell, the requests for a page
// that arrive through NavigationProvider, the refresh, the guides and the service-credits card.
class WalletScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by LedgerFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool themeDark READ themeDark WRITE setThemeDark NOTIFY changed)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
  Q_PROPERTY(int pageCount READ pageCount CONSTANT)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString iconAsset READ iconAsset NOTIFY changed)
  Q_PROPERTY(QColor accent READ accent NOTIFY changed)
  // "staking" on page 1, "rewards" on page 3, else empty: no help button.
  Q_PROPERTY(QString helpGuide READ helpGuide NOTIFY changed)
  // The first loads or a refresh are running.
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
  Q_PROPERTY(QColor green READ green NOTIFY changed)
  Q_PROPERTY(QColor pink READ pink NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  Q_PROPERTY(QString creditCount READ creditCount NOTIFY changed)
  Q_PROPERTY(QString vpnTime READ vpnTime NOTIFY changed)

 public:
  static constexpr int kPageCount = 6;
  // The signed-in user's e-mail and id (0: none), which the gift sheet refuses as recipient.
  struct OwnUser {
    QString email;
    qint64 id = 0;
  };

  WalletScreenController(WalletProvider& wallet, NavigationProvider& navigation, int startPage, QObject* parent = nullptr);
  ~WalletScreenController() override;

  void setOwnUser(std::function<OwnUser()> ownUser) { m_ownUser = std::move(ownUser); }
  // Where the history sheet reads the stored wallet's transfers on the chain.
  void setChainHistory(TransactionHistoryController::ChainHistory history) { m_chainHistory = std::move(history); }
  // The connection as the ads manager pauses it for an ad; none leaves the VPN out of the
  // hand-over.
  void setAdVpnPause(std::unique_ptr<AdVpnPause> pause);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool themeDark() const { return m_themeDark; }
  void setThemeDark(bool dark);
  int selectedIndex() const { return m_selectedIndex; }
  int pageCount() const { return kPageCount; }
  QString title() const { return titleOf(m_selectedIndex); }
  QString iconAsset() const;
  QColor accent() const;
  QString helpGuide() const;
  bool refreshing() const { return m_refreshes > 0; }
  QColor green() const;
  QColor pink() const;
  QColor textColor() const;
  // The service-only credits cut to a whole number, in the language's digits.
  QString creditCount() const;
  QString vpnTime() const { return formatVpnTime(wholeCredits()); }
  qint64 wholeCredits() const;

  QString titleOf(int page) const;
  // The VPN time of `minutes` as the credits card writes it ("59 min", "1h 1m", "1d 1h").
  QString formatVpnTime(qint64 minutes) const;

  // After the screen's first frame: the loads, the hand-over to the ads manager (when there
  // is one), the navigation listener and a request made before the screen existed.
  Q_INVOKABLE void start(QObject* adsManager = nullptr);
  Q_INVOKABLE void switchToTab(int index, bool force = false);
  // The pager settled on `index` (a swipe, or a scroll passing a page).
  Q_INVOKABLE void pageSwiped(int index);
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void goHome();
  // The guide sheet's header and its four items ({icon, accent, title, description}).
  Q_INVOKABLE QVariantMap guide(const QString& kind) const;
  // The gift sheet's controller for one opening, owned by `sheet`.
  Q_INVOKABLE brelmx::ledger::GiftSheetController* createGiftSheet(QObject* sheet);
  // The staking page's controller, owned by `page`.
  Q_INVOKABLE brelmx::ledger::StakingPageController* createStakingPage(QObject* page);
  // The history sheet's controller for one opening, owned by `sheet`.
  Q_INVOKABLE brelmx::ledger::TransactionHistoryController* createHistory(QObject* sheet);
  // The ad rewards page's controller over the ads manager (none: zero figures), owned by `page`.
  Q_INVOKABLE brelmx::ledger::AdRewardsPageController* createAdRewardsPage(QObject* page, QObject* adsManager);

 signals:
  void changed();
  // The shell's page-changed callback.
  void walletTabChanged(int index);
  // Scroll the pager to `index` over 300 ms.
  void scrollRequested(int index);
  void hapticRequested(const QString& kind);
  // The embedded referral pages load the programme: after the first frame and on a refresh.
  void referralReloadRequested();

 private:
  void notify() { emit changed(); }
  void handlePendingSubTab();
  void loadEnded();

  WalletProvider& m_wallet;
  NavigationProvider& m_navigation;
  ScreenLanguage m_language;
  Lifetime m_lifetime;
  std::function<OwnUser()> m_ownUser;
  TransactionHistoryController::ChainHistory m_chainHistory;
  std::unique_ptr<AdVpnPause> m_adPause;
  std::unique_ptr<LedgerAdBalances> m_adBalances;
  QPointer<AdProviderManager> m_ads;
  bool m_themeDark = true;
  bool m_started = false;
  int m_selectedIndex = 0;
  int m_refreshes = 0;
};

}  // namespace brelmx::ledger
