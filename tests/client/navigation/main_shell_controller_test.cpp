/*
 * Drives a MainShellController through a real NavigationProvider, with no QML loaded, and checks
 * what the bar, the pages and the inputs would show. Page moves come from the provider or from
 * selectTab, sub-page changes from taps or from the callbacks a page uses to report its own tab.
 * What the controller passes on is caught by a recording MainShellActions and by signal spies.
 * init builds a new set of objects for each test and each data row, so no page, search text or spy
 * count carries over. Most tests first call show() to reach a starting page and then act.
 */
#include <QSignalSpy>
#include <QtTest>

#include "presentation/providers/navigation_provider.h"
#include "presentation/screens/main_shell/main_shell_actions.h"
#include "presentation/screens/main_shell/main_shell_controller.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::MainShellController;
using brelmx::NavigationProvider;

namespace {

// Keeps every call in order, repeats and empty strings included, so a test can check how often the
// controller called as well as what it passed last.
struct RecordingActions : brelmx::MainShellActions {
  QStringList queries;
  QStringList messages;
  QList<bool> backgroundModes;
  void setServerSearchQuery(const QString& query) override { queries.append(query); }
  void sendAIMessage(const QString& text) override { messages.append(text); }
  void setServicesBackgroundMode(bool background) override { backgroundModes.append(background); }
};

}  // namespace

class MainShellControllerTest : public QObject {
  Q_OBJECT

  std::unique_ptr<NavigationProvider> m_navigation;
  // The controller is built over references to this object and to the provider, so both have to
  // outlive it.
  std::unique_ptr<RecordingActions> m_actions;
  std::unique_ptr<MainShellController> m_shell;
  // Read through haptics(), which empties it; a test that skips some feedback clears it directly.
  std::unique_ptr<QSignalSpy> m_haptics;

  // Cell labels in bar order, so an index into this list means the same as highlightedTab() and
  // the position given to selectTab().
  QStringList labels() {
    QStringList list;
    for (const QVariant& tab : m_shell->tabs()) list.append(tab.toMap().value("label").toString());
    return list;
  }
  // Draining read: the spy is emptied, so each call returns only the feedback since the last one.
  QStringList haptics() {
    QStringList kinds;
    for (const QList<QVariant>& call : *m_haptics) kinds.append(call.at(0).toString());
    m_haptics->clear();
    return kinds;
  }
  // Page `page`, with the mesh or wallet page on `subTab` as that page reports it.
  void show(int page, int subTab) {
    // The page is switched before its sub-page is reported. For pages other than mesh and wallet,
    // `subTab` is ignored.
    m_navigation->switchToTab(page);
    if (page == NavigationProvider::mesh) m_shell->brelmMeshTabChanged(subTab);
    // Reporting the sub-page directly, not through selectTab, can set ids that no cell leads to,
    // such as the 9 of the "wallet unknown" row.
    if (page == NavigationProvider::wallet) m_shell->walletTabChanged(subTab);
    // Feedback from the set-up is dropped, so a following haptics() sees the tested step alone.
    m_haptics->clear();
  }

 private slots:
  void init() {
    m_navigation = std::make_unique<NavigationProvider>();
    m_actions = std::make_unique<RecordingActions>();
    m_shell = std::make_unique<MainShellController>(*m_navigation, *m_actions);
    m_haptics = std::make_unique<QSignalSpy>(m_shell.get(), &MainShellController::hapticRequested);
  }
  // Users go before what they use: the spy, then the shell, then the actions and the provider it
  // refers to. Without this, the first assignment in the next init would destroy the old provider
  // while the old shell still referred to it.
  void cleanup() {
    m_haptics.reset();
    m_shell.reset();
    m_actions.reset();
    m_navigation.reset();
  }

  void pagesAreTheFiveScreens() {
    QStringList screens;
    for (const QVariant& page : m_shell->pages()) screens.append(page.toMap().value("screen").toString());
    QCOMPARE(screens, (QStringList{"HomeScreen", "BrelmMeshShellScreen", "ChatScreen", "WalletScreen", "SettingsScreen"}));
    QCOMPARE(m_shell->pages().at(0).toMap().value("source").toUrl(), QUrl("qrc:/qt/qml/BrelmX/HomeScreen.qml"));
    // Home is given no properties, whereas chat (index 2) and settings (index 4) are told they are
    // embedded.
    QCOMPARE(m_shell->pages().at(0).toMap().value("properties").toMap(), QVariantMap());
    QCOMPARE(m_shell->pages().at(2).toMap().value("source").toUrl(), QUrl("qrc:/qt/qml/BrelmX/Assistant/ChatScreen.qml"));
    QCOMPARE(m_shell->pages().at(2).toMap().value("properties").toMap(), (QVariantMap{{"embedded", true}}));
    // The settings hub is built: a page of the shell, which it has no route to pop.
    QCOMPARE(m_shell->pages().at(4).toMap().value("source").toUrl(), QUrl("qrc:/qt/qml/BrelmX/Settings/SettingsScreen.qml"));
    QCOMPARE(m_shell->pages().at(4).toMap().value("properties").toMap(), (QVariantMap{{"embedded", true}}));
  }

  // Only the page shown is built; a page once shown stays built when the shell leaves it, and
  // the change that shows a page already says it is built.
  void pagesAreBuiltWhenFirstShown() {
    // One flag per page, in page order; home is built from the start.
    QCOMPARE(m_shell->builtPages(), (QVariantList{true, false, false, false, false}));
    QList<QVariantList> seen;
    // The flags are sampled inside the notification, because reading them after the call could not
    // show whether they were already right when the listeners ran.
    connect(m_shell.get(), &MainShellController::changed, this, [&] { seen.append(m_shell->builtPages()); });
    m_navigation->goToWallet(NavigationProvider::kWalletBalance);
    QVERIFY(!seen.isEmpty());
    // The first sample matters: a wallet flag (index 3) set only by a later notification would
    // fail here, though the end state would be the same.
    QCOMPARE(seen.first(), (QVariantList{true, false, false, true, false}));
    m_navigation->goToHome();
    QCOMPARE(m_shell->builtPages(), (QVariantList{true, false, false, true, false}));
    show(4, 0);
    QCOMPARE(m_shell->builtPages(), (QVariantList{true, false, false, true, true}));
  }

  // `subTab` is the page's own id and `highlighted` a position in the bar. They differ on the
  // wallet: rewards is id 5 at position 2, invite is id 2 at position 1.
  void barFollowsThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("subTab");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("search");
    QTest::addColumn<QString>("searchHint");
    QTest::addColumn<QString>("chatHint");

    const QStringList main{"Home", "Mesh", "Lumvo", "Wallet", "Settings"};
    const QStringList mesh{"Mesh", "Overview", "My Mesh", "Networks"};
    // The wallet bar has two forms. Ids 0, 1 and 5 show this one; ids 2, 3 and 4 show the referral
    // form below. Both start with "Wallet".
    const QStringList wallet{"Wallet", "Stake", "Rewards", "Invite"};
    const QStringList referral{"Wallet", "Invite", "Network", "Leaders"};
    QTest::newRow("home") << 0 << 0 << main << 0 << "home.svg" << false << "" << "";
    QTest::newRow("settings") << 4 << 0 << main << 4 << "settings.svg" << false << "" << "";
    QTest::newRow("mesh servers") << 1 << 0 << mesh << 0 << "widget.svg" << true << "Search servers..." << "";
    // Off the server list the search button goes, but the hint stays the same for the whole mesh
    // page.
    QTest::newRow("mesh networks") << 1 << 3 << mesh << 3 << "users_group.svg" << false << "Search servers..." << "";
    // The chat bar leaves out "Mesh", so its own cell is at position 1 although the page is number
    // 2.
    QTest::newRow("chat") << 2 << 0 << QStringList{"Home", "Lumvo", "Wallet", "Settings"} << 1 << "magic_stick_3.svg"
                          << false << "" << "Ask anything...";
    QTest::newRow("wallet balance") << 3 << 0 << wallet << 0 << "wallet.svg" << false << "" << "";
    QTest::newRow("wallet staking") << 3 << 1 << wallet << 1 << "lock.svg" << false << "" << "";
    QTest::newRow("wallet rewards") << 3 << 5 << wallet << 2 << "star.svg" << false << "" << "";
    QTest::newRow("wallet invite") << 3 << 2 << referral << 1 << "gift.svg" << false << "" << "";
    QTest::newRow("wallet network") << 3 << 3 << referral << 2 << "users_group.svg" << false << "" << "";
    QTest::newRow("wallet leaders") << 3 << 4 << referral << 3 << "medal.svg" << false << "" << "";
    // A sub-page no cell stands for: nothing lit, the round button keeps to the list.
    QTest::newRow("wallet unknown") << 3 << 9 << wallet << 9 << "gift.svg" << false << "" << "";
  }
  void barFollowsThePage() {
    QFETCH(int, page);
    QFETCH(int, subTab);
    QFETCH(QStringList, labels);
    QFETCH(int, highlighted);
    QFETCH(QString, icon);
    QFETCH(bool, search);
    QFETCH(QString, searchHint);
    QFETCH(QString, chatHint);
    show(page, subTab);
    QCOMPARE(m_shell->currentIndex(), page);
    // `this->` is needed, since the fetched local `labels` hides the method of that name.
    QCOMPARE(this->labels(), labels);
    QCOMPARE(m_shell->highlightedTab(), highlighted);
    QCOMPARE(m_shell->highlightedIcon(), "assets/icons/" + icon);
    QCOMPARE(m_shell->showSearch(), search);
    QCOMPARE(m_shell->searchHint(), searchHint);
    // No separate column: an empty hint stands for a page without chat input, and only the "chat"
    // row has a hint.
    QCOMPARE(m_shell->showChatInput(), !chatHint.isEmpty());
    QCOMPARE(m_shell->chatHint(), chatHint);
  }

  // A tap from page `page` (its sub-page `subTab`) on cell `position`.
  void tapsMoveBetweenPagesOrSubPages_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("subTab");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<int>("shownSubTab");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("home to wallet") << 0 << 0 << 3 << 3 << 0 << 0 << true;
    // A tap on the cell already shown changes nothing and gives no haptic, hence `clicked` false.
    QTest::newRow("home again") << 0 << 0 << 0 << 0 << 0 << 0 << false;
    QTest::newRow("settings to mesh") << 4 << 0 << 1 << 1 << 0 << 0 << true;
    // Position 2 is "Wallet" in the four-cell chat bar, so the tap must lead to page 3, not to
    // page 2.
    QTest::newRow("chat wallet") << 2 << 0 << 2 << 3 << 0 << 0 << true;
    QTest::newRow("chat home") << 2 << 0 << 0 << 0 << 0 << 0 << true;
    QTest::newRow("chat lumvo") << 2 << 0 << 1 << 2 << 0 << 1 << false;
    QTest::newRow("mesh overview") << 1 << 0 << 1 << 1 << 1 << 1 << true;
    QTest::newRow("mesh networks") << 1 << 2 << 3 << 1 << 3 << 3 << true;
    // The wallet form's "Invite" turns the bar to its referral form.
    QTest::newRow("wallet invite") << 3 << 0 << 3 << 3 << 2 << 1 << true;
    // Position 2 of the wallet form maps to sub-page 5, not 2.
    QTest::newRow("wallet rewards") << 3 << 0 << 2 << 3 << 5 << 2 << true;
    // The first referral cell leads back to sub-page 0, and with it to the wallet form.
    QTest::newRow("referral wallet") << 3 << 2 << 0 << 3 << 0 << 0 << true;
    QTest::newRow("referral leaders") << 3 << 2 << 3 << 3 << 4 << 3 << true;
  }
  void tapsMoveBetweenPagesOrSubPages() {
    QFETCH(int, page);
    QFETCH(int, subTab);
    QFETCH(int, position);
    QFETCH(int, shownPage);
    QFETCH(int, shownSubTab);
    QFETCH(int, highlighted);
    QFETCH(bool, clicked);
    show(page, subTab);
    // Both spies are created after show(), so requests made while setting up are not counted.
    QSignalSpy meshRequests(m_shell.get(), &MainShellController::brelmMeshSubTabRequested);
    QSignalSpy walletRequests(m_shell.get(), &MainShellController::walletSubTabRequested);
    m_shell->selectTab(position);
    QCOMPARE(m_shell->currentIndex(), shownPage);
    // Only mesh (1) and wallet (3) have sub-pages; for the others 0 matches the filler in the
    // rows.
    const int sub = shownPage == 1 ? m_shell->brelmMeshSubTab() : shownPage == 3 ? m_shell->walletSubTab() : 0;
    QCOMPARE(sub, shownSubTab);
    QCOMPARE(m_shell->highlightedTab(), highlighted);
    QCOMPARE(haptics(), clicked ? QStringList{"selection"} : QStringList());
    // Sub-page taps reach the page itself.
    const bool subPageTap = clicked && page == shownPage && (page == 1 || page == 3);
    // A tap that changes the page sends no sub-page request: "home to wallet" expects 0 in total,
    // while "wallet rewards" expects one.
    QCOMPARE(meshRequests.size() + walletRequests.size(), subPageTap ? 1 : 0);
    // The argument is the sub-page id, not the tapped position: "wallet rewards" taps 2 and sends
    // 5. The count checked above guarantees there is a first entry to read.
    if (subPageTap) QCOMPARE((page == 1 ? meshRequests : walletRequests).at(0).at(0).toInt(), shownSubTab);
  }

  // The cells are announced only when they change, so the view keeps them across a highlight move.
  void cellsAreNotifiedOnlyWhenTheyChange() {
    QSignalSpy cells(m_shell.get(), &MainShellController::tabsChanged);
    // Home and settings share the same five cells, so going there and back moves only the
    // highlight.
    m_shell->selectTab(4);
    m_shell->selectTab(0);
    QCOMPARE(cells.size(), 0);
    // Position 3 opens the wallet from the main bar; below, the same position is "Invite", because
    // the cells have changed in between.
    m_shell->selectTab(3);
    QCOMPARE(cells.size(), 1);
    m_shell->selectTab(1);  // Stake: the same wallet cells
    QCOMPARE(cells.size(), 1);
    m_shell->selectTab(3);  // Invite: the referral cells
    QCOMPARE(cells.size(), 2);
    // Position 1 held "Stake" before the last tap, which shows that the cells really were
    // replaced.
    QCOMPARE(labels().at(1), QStringLiteral("Invite"));
  }

  void backGoesHomeBeforeTheRoutePops() {
    // Starts at 1 because home is the one page where a back action is not used up by the shell.
    for (int page = 1; page < NavigationProvider::kPageCount; ++page) {
      m_navigation->switchToTab(page);
      // False means the shell handled the action itself by going home, so the route must stay.
      QVERIFY(!m_shell->backRequested());
      QCOMPARE(m_shell->currentIndex(), 0);
    }
    // True means nothing is left to go back to inside the shell, and the caller may pop the route.
    QVERIFY(m_shell->backRequested());
    QCOMPARE(m_shell->currentIndex(), 0);
  }

  // Typing filters the server list at once; leaving the servers sub-page closes the search
  // and restores the whole list.
  void meshSearchFiltersAndClosesWithItsSubPage() {
    show(1, 0);
    m_shell->toggleSearch();
    QVERIFY(m_shell->searchOpen());
    m_shell->setSearchText(QStringLiteral("d"));
    m_shell->setSearchText(QStringLiteral("de"));
    // Each edit gives its own query, including the intermediate "d"; the text is not held back
    // until typing stops.
    QCOMPARE(m_actions->queries, (QStringList{"d", "de"}));
    // The round button shows the highlighted cell and closes the search.
    QCOMPARE(m_shell->highlightedIcon(), QStringLiteral("assets/icons/widget.svg"));
    m_shell->toggleSearch();
    QVERIFY(!m_shell->searchOpen());
    QCOMPARE(m_shell->searchText(), QString());
    // Closing sends an empty query, which is what brings back the full list; clearing the text
    // alone would leave the last filter in place.
    QCOMPARE(m_actions->queries.last(), QString());
    // One "medium" for opening and one for closing; typing gives no haptic.
    QCOMPARE(haptics(), (QStringList{"medium", "medium"}));

    m_shell->toggleSearch();
    m_shell->setSearchText(QStringLiteral("nl"));
    // Position 2 leaves the server list by a tap on the bar, with the search still open and text
    // in it.
    m_shell->selectTab(2);
    QVERIFY(!m_shell->searchOpen());
    QCOMPARE(m_shell->searchText(), QString());
    QCOMPARE(m_actions->queries.last(), QString());
    QVERIFY(!m_shell->showSearch());

    // A sub-page change made inside the mesh page does the same.
    m_shell->selectTab(0);
    m_shell->toggleSearch();
    m_shell->setSearchText(QStringLiteral("fr"));
    m_shell->brelmMeshTabChanged(1);
    QVERIFY(!m_shell->searchOpen());
    // The exact list also proves that each close sends a single empty query and that moving about
    // with the search closed sends none.
    QCOMPARE(m_actions->queries, (QStringList{"d", "de", "", "nl", "", "fr", ""}));
  }

  void anyPageChangeClosesTheBar() {
    show(1, 0);
    m_shell->toggleSearch();
    m_shell->setSearchText(QStringLiteral("de"));
    // The page is left through the provider rather than the bar, so the controller has to react to
    // the provider's change.
    m_navigation->goToHome();
    QVERIFY(!m_shell->searchOpen());
    QCOMPARE(m_shell->searchText(), QString());
    QCOMPARE(m_actions->queries, (QStringList{"de", ""}));
    // Text typed outside the mesh page filters nothing.
    m_shell->setSearchText(QStringLiteral("x"));
    // Still "de" and "" only: the "x" was not passed on, as home is the page shown.
    QCOMPARE(m_actions->queries.size(), 2);

    show(2, 0);
    m_shell->toggleChatInput();
    m_shell->setChatText(QStringLiteral("half a question"));
    m_navigation->switchToTab(4);
    QVERIFY(!m_shell->chatOpen());
    // The unsent draft is dropped with the page, and the test expects no trace of it in the
    // controller.
    QCOMPARE(m_shell->chatText(), QString());
  }

  void chatSendsTrimmedTextAndStaysOpen() {
    show(2, 0);
    QSignalSpy sent(m_shell.get(), &MainShellController::chatMessageSent);
    m_shell->toggleChatInput();
    QVERIFY(m_shell->chatOpen());
    m_shell->setChatText(QStringLiteral("   "));
    // Drops any feedback from opening the input, so the check below concerns the refused send
    // alone.
    m_haptics->clear();
    m_shell->sendChatMessage();
    // Blank text is refused without being cleared: no message, no signal, no haptic, and the
    // spaces stay in the field.
    QCOMPARE(m_shell->chatText(), QStringLiteral("   "));
    QVERIFY(m_actions->messages.isEmpty());
    QCOMPARE(sent.size(), 0);
    QCOMPARE(haptics(), QStringList());

    m_shell->setChatText(QStringLiteral("  Why is WireGuard slow?\n"));
    m_shell->sendChatMessage();
    // The two leading spaces and the trailing newline are gone, while the spaces between the words
    // stay.
    QCOMPARE(m_actions->messages, QStringList{"Why is WireGuard slow?"});
    QCOMPARE(m_shell->chatText(), QString());
    // Sending empties the text but leaves the input open for the next message.
    QVERIFY(m_shell->chatOpen());
    QCOMPARE(sent.size(), 1);
    QCOMPARE(haptics(), QStringList{"light"});
  }

  void rewardsFromSettingsShowsTheWalletForm() {
    show(4, 0);
    m_navigation->goToRewards();
    QCOMPARE(m_shell->currentIndex(), 3);
    // The rewards request sets id 5, which belongs to the wallet form at position 2, so the label
    // lookup below gives "Rewards".
    QCOMPARE(m_shell->walletSubTab(), 5);
    QCOMPARE(labels().at(m_shell->highlightedTab()), QStringLiteral("Rewards"));
    // The wallet page clears the request; a later request on the wallet notifies again.
    m_navigation->clearPendingWalletSubTab();
    // The page is already 3 here, so the sub-page has to follow from the request alone, without a
    // page change.
    m_navigation->goToWalletStaking();
    QCOMPARE(labels().at(m_shell->highlightedTab()), QStringLiteral("Stake"));
  }

  // The mesh request opens the server list once the page is built, whatever sub-page was last.
  void meshRequestOpensTheServerList() {
    // Leaves the mesh page on sub-page 2, so a later 0 can only come from the request.
    show(1, 2);
    m_navigation->goToHome();
    QSignalSpy meshRequests(m_shell.get(), &MainShellController::brelmMeshSubTabRequested);
    m_navigation->goToBrelmMesh();
    QCOMPARE(m_shell->currentIndex(), 1);
    // The controller has already taken the request from the provider by the time goToBrelmMesh
    // returns, so it cannot be applied a second time.
    QVERIFY(!m_navigation->pendingBrelmMeshSubTab());
    // The old sub-page is still set at this point: the move is deferred to the event loop, which
    // QTRY_COMPARE below runs until the value turns 0. A plain QCOMPARE there would fail.
    QCOMPARE(m_shell->brelmMeshSubTab(), 2);
    QTRY_COMPARE(m_shell->brelmMeshSubTab(), 0);
    // A single request reaches the page, even though the change came in two steps.
    QCOMPARE(meshRequests.size(), 1);
    QCOMPARE(meshRequests.at(0).at(0).toInt(), 0);
  }

  void backgroundModeFollowsTheWindow_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("background");
    QTest::newRow("active") << int(Qt::ApplicationActive) << false;
    // Only the active state counts as foreground; a window that has merely lost focus already puts
    // the services in background mode.
    QTest::newRow("inactive") << int(Qt::ApplicationInactive) << true;
    QTest::newRow("hidden") << int(Qt::ApplicationHidden) << true;
    QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << true;
  }
  void backgroundModeFollowsTheWindow() {
    QFETCH(int, state);
    QFETCH(bool, background);
    m_shell->applicationStateChanged(Qt::ApplicationState(state));
    // Comparing the whole list also checks that one state change makes exactly one call.
    QCOMPARE(m_actions->backgroundModes, QList<bool>{background});
  }
};

BRELM_QTEST_GUILESS_MAIN(MainShellControllerTest)

#include "main_shell_controller_test.moc"

}  // namespace BRELM_TEST_FILE
