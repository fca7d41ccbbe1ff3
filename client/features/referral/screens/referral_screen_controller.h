#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/referral/screens/earnings_potential.h"
#include "features/referral/screens/referral_page_context.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class ReferralProvider;

// Every decision of the referral screen over the root view's one ReferralProvider: which tab
// is shown (standalone: all three in a pager; embedded: one, set by `initialTab`), the first
// loads each shown tab starts, the header's buttons, the share, copy and payout actions, the
// commission history's paging and the guide. The view lays the maps out.
class ReferralScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ReferralFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY changed)
  Q_PROPERTY(int initialTab READ initialTab WRITE setInitialTab NOTIFY changed)
  // Embedded: the one tab, 0 for any value outside 0..2. Standalone: the pager's page.
  Q_PROPERTY(int shownTab READ shownTab NOTIFY changed)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(bool showHistoryButton READ showHistoryButton NOTIFY changed)
  Q_PROPERTY(QString leadingIcon READ leadingIcon NOTIFY changed)
  Q_PROPERTY(int levelCount READ levelCount NOTIFY changed)
  Q_PROPERTY(QVariantMap overview READ overview NOTIFY changed)
  Q_PROPERTY(QVariantMap network READ network NOTIFY changed)
  Q_PROPERTY(QVariantMap leaderboard READ leaderboard NOTIFY changed)
  Q_PROPERTY(QVariantMap history READ history NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY changed)
  Q_PROPERTY(QVariantMap payoutSheet READ payoutSheet NOTIFY changed)

 public:
  struct Actions {
    // Whether the navigator can go back, read when the header is drawn.
    std::function<bool()> canGoBack;
    std::function<void()> back;
    // The main shell's home page.
    std::function<void()> home;
  };

  ReferralScreenController(ReferralProvider& provider, Actions actions, QObject* parent = nullptr);
  ~ReferralScreenController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool embedded() const { return m_embedded; }
  void setEmbedded(bool embedded);
  int initialTab() const { return m_initialTab; }
  void setInitialTab(int tab);

  int shownTab() const;
  QVariantList tabs() const;
  bool showHistoryButton() const { return !m_embedded && m_currentTab == 1; }
  QString leadingIcon() const;
  // The configuration's levels, else the code's region rule, else 3.
  int levelCount() const;
  QVariantMap overview() const;
  QVariantMap network() const;
  QVariantMap leaderboard() const;
  QVariantMap history() const;
  QVariantList guideSections() const;
  QVariantMap payoutSheet() const;

  static QString tabIcon(int index);

  // After the screen's first frame: the base loads, not awaited.
  Q_INVOKABLE void screenShown();
  // Pull to refresh: the six base parts again.
  Q_INVOKABLE void refresh();
  QCoro::Task<void> refreshed();
  Q_INVOKABLE void selectTab(int index);
  // The pager passed the middle towards a page.
  Q_INVOKABLE void pageShown(int index);
  Q_INVOKABLE void leadingTapped();

  Q_INVOKABLE void copyCode();
  Q_INVOKABLE void copyLink();
  Q_INVOKABLE void share();
  // The network page's invite action.
  Q_INVOKABLE void goShare();

  Q_INVOKABLE void openPayoutSheet();
  Q_INVOKABLE void submitPayout(const QString& typed);
  QCoro::Task<void> payout(QString typed);

  Q_INVOKABLE void openHistory();
  // The list's progress row was drawn: the next page.
  Q_INVOKABLE void historyEndReached();

  // Which slider (0 to 2) moved, and where to.
  Q_INVOKABLE void setSlider(int slider, double position);
  const EarningsPotential& calculator() const { return m_calculator; }

 signals:
  void changed();
  void tabRequested(int index);
  // Embedded network page: the host shows its invite page.
  void goToInviteRequested();
  void historySheetRequested();
  void payoutSheetRequested();
  void payoutSheetClosed();
  void snackbarRequested(const QString& message, const QString& type, int durationMs);

 private:
  ReferralPageContext context() const;
  void providerChanged();
  // The first loads of the tabs that are drawn; each runs once in the provider's life.
  void startTabLoads();

  ReferralProvider& m_provider;
  Actions m_actions;
  ScreenLanguage m_language;
  bool m_embedded = false;
  int m_initialTab = 0;
  int m_currentTab = 0;
  bool m_shown = false;
  EarningsPotential m_calculator;
  QString m_payoutError;
  Lifetime m_lifetime;
};

}  // namespace brelmx
