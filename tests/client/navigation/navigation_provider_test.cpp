/*
 * Checks the page index and the pending sub-page requests of NavigationProvider, and above all
 * what its listeners find when `changed` is emitted. A listener connected in init stores a
 * snapshot for each notification, so the tests can compare both the number of notifications and
 * the state at that moment. Tests move to a starting page, clear the snapshots and then make the
 * call under test.
 */
#include <QtTest>

#include "presentation/providers/navigation_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::NavigationProvider;

namespace {

// What a listener sees at each notification: the page and both requests (-1 for none).
struct Seen {
  // The field order matters, as both record() and the expected values fill the struct by position.
  int page;
  // -1 is outside the ids used here, so "no request" stays distinct from a request for sub-page 0.
  int mesh;
  int wallet;
  // Compares all three fields, so one check covers a whole snapshot.
  bool operator==(const Seen&) const = default;
};

}  // namespace


class NavigationProviderTest : public QObject {
  Q_OBJECT

  NavigationProvider* m_provider = nullptr;
  // One entry per notification, which makes its size the notification count.
  QList<Seen> m_seen;

  // Runs inside the signal, before the provider's call returns, and so catches requests that are
  // set too late or cleared too early.
  void record() {
    m_seen.append({m_provider->currentIndex(), m_provider->pendingBrelmMeshSubTab().value_or(-1),
                   m_provider->pendingWalletSubTab().value_or(-1)});
  }

 private slots:
  void init() {
    m_provider = new NavigationProvider;
    m_seen.clear();
    // Connected before any listener a test adds, so this snapshot is taken first.
    connect(m_provider, &NavigationProvider::changed, this, [this] { record(); });
  }
  // Deleting the sender also ends its connections. This is needed because the receiver, the test
  // object, lives on through all tests.
  void cleanup() { delete m_provider; }

  void startsOnHomeWithoutRequests() {
    QCOMPARE(m_provider->currentIndex(), 0);
    QVERIFY(!m_provider->pendingBrelmMeshSubTab());
    QVERIFY(!m_provider->pendingWalletSubTab());
  }

  // From page `from`, switchToTab(`to`) notifies only for another page in 0 to 4.
  void switchToTab_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("notifications");
    QTest::newRow("home to settings") << 0 << 4 << 4 << 1;
    QTest::newRow("settings to mesh") << 4 << 1 << 1 << 1;
    QTest::newRow("same page") << 2 << 2 << 2 << 0;
    // Out-of-range targets are ignored, not clamped: 5 leaves page 0 shown and does not lead to
    // page 4.
    QTest::newRow("past the last") << 0 << 5 << 0 << 0;
    QTest::newRow("before the first") << 3 << -1 << 3 << 0;
  }
  void switchToTab() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, shown);
    QFETCH(int, notifications);
    m_provider->switchToTab(from);
    // Drops the notification from reaching the starting page; a start on 0 gives none, since the
    // provider is already there.
    m_seen.clear();
    m_provider->switchToTab(to);
    QCOMPARE(m_provider->currentIndex(), shown);
    QCOMPARE(m_seen.size(), notifications);
  }

  // The requests are in place when the listeners run.
  void requestsReachTheListeners_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mesh");
    QTest::addColumn<int>("wallet");
    QTest::addColumn<int>("notifications");
    // Called by name with no argument, goToWallet asks for sub-page 0, the same as the balance row
    // below.
    QTest::newRow("wallet without argument") << 0 << "goToWallet" << 3 << -1 << 0 << 1;
    QTest::newRow("balance") << 4 << "goToWalletBalance" << 3 << -1 << 0 << 1;
    QTest::newRow("staking") << 0 << "goToWalletStaking" << 3 << -1 << 1 << 1;
    QTest::newRow("rewards from settings") << 4 << "goToRewards" << 3 << -1 << 5 << 1;
    // Already on the wallet: one notification, the page stays.
    QTest::newRow("rewards on the wallet") << 3 << "goToRewards" << 3 << -1 << 5 << 1;
    QTest::newRow("mesh from home") << 0 << "goToBrelmMesh" << 1 << 0 << -1 << 1;
    // On the mesh page the request waits for the next notification.
    QTest::newRow("mesh on the mesh") << 1 << "goToBrelmMesh" << 1 << 0 << -1 << 0;
    QTest::newRow("home from the wallet") << 3 << "goToHome" << 0 << -1 << -1 << 1;
    QTest::newRow("home on home") << 0 << "goToHome" << 0 << -1 << -1 << 0;
  }
  void requestsReachTheListeners() {
    QFETCH(int, from);
    QFETCH(QString, call);
    QFETCH(int, page);
    QFETCH(int, mesh);
    QFETCH(int, wallet);
    QFETCH(int, notifications);
    m_provider->switchToTab(from);
    m_seen.clear();
    // invokeMethod returns false for a name it cannot find, so a mistyped row fails here. Provider
    // and test share a thread, so the call is direct and the snapshots are complete when it
    // returns.
    QVERIFY(QMetaObject::invokeMethod(m_provider, call.toLatin1().constData()));
    QCOMPARE(m_seen.size(), notifications);
    // With no notifications this loop checks nothing, so the state is read again below. The "mesh
    // on the mesh" row relies on that to show its request is waiting.
    for (const Seen& seen : m_seen) QVERIFY(seen == (Seen{page, mesh, wallet}));
    QCOMPARE(m_provider->currentIndex(), page);
    QCOMPARE(m_provider->pendingBrelmMeshSubTab().value_or(-1), mesh);
    QCOMPARE(m_provider->pendingWalletSubTab().value_or(-1), wallet);
  }

  // Listeners run in the order they connected; one that clears a request does so for those
  // after it, without a notification of its own.
  void listenersRunInOrderAndClearingIsQuiet() {
    QList<int> seenBySecond;
    // Clears the request while the notification is still being delivered, between the recorder
    // from init and the listener added next.
    connect(m_provider, &NavigationProvider::changed, this, [this] { m_provider->clearPendingBrelmMeshSubTab(); });
    connect(m_provider, &NavigationProvider::changed, this,
            [&] { seenBySecond.append(m_provider->pendingBrelmMeshSubTab().value_or(-1)); });
    m_provider->goToBrelmMesh();
    // A notification sent by the clearing would call record() again and make this 2.
    QCOMPARE(m_seen.size(), 1);
    // The recorder ran before the clearing and saw the request for 0; the last listener ran after
    // it and saw none.
    QCOMPARE(m_seen[0].mesh, 0);
    QCOMPARE(seenBySecond, QList<int>{-1});
    QVERIFY(!m_provider->pendingBrelmMeshSubTab());

    m_provider->goToWallet(4);
    m_provider->clearPendingWalletSubTab();
    // The second entry comes from goToWallet(4); clearing the wallet request outside a
    // notification adds no third.
    QCOMPARE(m_seen.size(), 2);
    QVERIFY(!m_provider->pendingWalletSubTab());
  }
};

BRELM_QTEST_GUILESS_MAIN(NavigationProviderTest)

#include "navigation_provider_test.moc"

}  // namespace BRELM_TEST_FILE
