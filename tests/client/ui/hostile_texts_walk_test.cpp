// The whole program over a devserver whose every human text carries markup and an <img> that
// points at an https tracker on loopback, which this process trusts: signed in, it opens every
// route of the route table, the main pages and sheets, in English and Persian. Nothing may reach
// the tracker, and no visible text may read those strings as markup.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "app.h"
#include "brand_fonts.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_store.h"
#include "devserver_process.h"
#include "host/channel_registry.h"
#include "host/service_connection.h"
#include "https_tracker.h"
#include "markup_readers.h"
#include "presentation/navigation/app_routes.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/language_provider.h"
#include "qml_view_harness.h"
#include "qttest_batch.h"
#include "signed_in_app.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmvpn::devtest::DevserverProcess;

namespace {

// Routes the walk leaves out, and why.
const QStringList kNotWalked{
    QStringLiteral("/"),                // the gate: signed in, the home page the walk starts on
    QStringLiteral("/login"),           // shows no outside text
    QStringLiteral("/qr-scanner"),      // needs a camera
    QStringLiteral("/scanner/device"),  // built from a device the LAN scan found, not from the backend
};

// Three screens kept as pictures of the walk, to look at.
const QStringList kScreenshots{QStringLiteral("/referrals"), QStringLiteral("/support/community"),
                               QStringLiteral("/support/help-center")};

}  // namespace

class HostileTextsWalkTest : public QObject {
  Q_OBJECT

  struct Stop {
    QString name;
    std::function<void()> open;
    // Back to the page the stop started from.
    std::function<void()> close;
  };

  QTemporaryDir m_dir;
  std::unique_ptr<testing::HttpsTracker> m_tracker;
  std::unique_ptr<DevserverProcess> m_server;
  std::unique_ptr<App> m_app;
  std::string m_access;
  // Every place the walk of one language caught.
  QStringList m_caught;

  AppShell& shell() { return *m_app->shell(); }
  QQuickItem* root() { return m_app->window()->contentItem(); }
  QQuickItem* find(const char* name) { return testing::findItemInTree(root(), QString::fromLatin1(name)); }

  // A stop's loads are answered and its pictures would have been asked for.
  static void settle() { QTest::qWait(1500); }

  // What the stop showed that it should not have, kept for the walk's verdict; the walk goes on
  // so that one run counts every place.
  void checkStop(const QString& name) {
    // The dressed texts start with the tracker's picture: found unescaped in a text that reads
    // markup, the text lays out a picture (and a bold run and a link) from outside.
    const QStringList found = testing::markupReaders(root(), QStringLiteral("<img src=\"") + m_tracker->origin());
    for (const QString& place : found) m_caught << name + QStringLiteral(": ") + place;
    if (m_tracker->connections() > 0) {
      m_caught << QStringLiteral("%1: the tracker was reached %2 times: %3")
                      .arg(name)
                      .arg(m_tracker->connections())
                      .arg(QString::fromUtf8(m_tracker->requests().join(", ")));
      m_tracker->reset();
    }
  }

  void pushRoute(const QString& route, const QVariant& argument = {}) { shell().navigator()->pushNamed(route, argument); }
  // Back from `route`, unless its page already left on its own (one hands over to a tab).
  void popRoute(const QString& route) {
    const QStringList routes = shell().navigator()->routes();
    if (routes.isEmpty() || routes.last() != route) return;
    shell().navigator()->pop();
    QTRY_VERIFY(shell().navigator()->routes().size() < routes.size());
  }
  QObject* mainShellController() {
    QQuickItem* main = find("mainShell");
    return main ? main->property("controller").value<QObject*>() : nullptr;
  }
  // Closes whatever sheets and dialogs lie over the window.
  void closeSheets() {
    QQuickItem* host = find("feedbackHost");
    for (QQuickItem* sheet : host ? host->childItems() : QList<QQuickItem*>{}) {
      if (sheet->metaObject()->indexOfMethod("close(QVariant)") >= 0) {
        QMetaObject::invokeMethod(sheet, "close", Q_ARG(QVariant, QVariant()));
      }
    }
    QTest::qWait(400);
  }
  // The main page that holds the wallet, shown through the bar.
  QQuickItem* showWalletPage() {
    const int pages = mainShellController()->property("tabs").toList().size();
    for (int tab = 0; tab < pages; ++tab) {
      QMetaObject::invokeMethod(mainShellController(), "selectTab", Q_ARG(int, tab));
      QTest::qWait(600);
      QQuickItem* wallet = find("walletScreen");
      if (wallet && wallet->isVisible()) return wallet;
    }
    return nullptr;
  }
  // The id of the first item an answer of the signed-in demo lists, as `data`, `data.<list>` or `<list>`.
  std::string firstId(const std::string& path, const std::string& list) {
    const auto reply = m_server->request("GET", path, {}, {{"Authorization", "Bearer " + m_access}});
    if (reply.status != 200) return {};
    const nlohmann::json body = reply.json();
    const nlohmann::json& data = body.contains("data") ? body.at("data") : body;
    const nlohmann::json items = data.is_array() ? data : data.value(list, nlohmann::json::array());
    if (!items.is_array() || items.empty()) return {};
    const nlohmann::json& id = items.at(0).at("id");
    return id.is_string() ? id.get<std::string>() : std::to_string(id.get<long long>());
  }

  QList<Stop> stops() {
    QList<Stop> list;
    list << Stop{QStringLiteral("home"), [] {}, [] {}};
    // The main pages, through the bar.
    const int pages = mainShellController() ? mainShellController()->property("tabs").toList().size() : 0;
    for (int tab = 0; tab < pages; ++tab) {
      list << Stop{QStringLiteral("tab %1").arg(tab),
                   [this, tab] { QMetaObject::invokeMethod(mainShellController(), "selectTab", Q_ARG(int, tab)); },
                   [this] { QMetaObject::invokeMethod(mainShellController(), "selectTab", Q_ARG(int, 0)); }};
    }
    // The fixed routes, and the generated ones with an argument of the seeded data.
    const QVariantMap arguments{
        {QStringLiteral("/support/category"), QStringLiteral("connection")},
        {QStringLiteral("/support/article"), QStringLiteral("fixing-connection-problems")},
        {QStringLiteral("/support/docs-article"), QStringLiteral("connection-keeps-failing")},
        {QStringLiteral("/support/docs-category"), QStringLiteral("troubleshoot")},
        {QStringLiteral("/support/tickets/detail"),
         QString::fromStdString(firstId("/api/v1/support/tickets", "tickets")).toInt()},
        {QStringLiteral("/support/community/post"),
         QString::fromStdString(firstId("/api/v1/community/posts", "posts"))},
        {QStringLiteral("/support/tutorial"),
         QString::fromStdString(firstId("/api/v1/community/tutorials", "tutorials"))},
        {QStringLiteral("/static-ip/allocation"),
         QString::fromStdString(firstId("/api/v1/static-ip/allocations", "allocations")).toInt()},
    };
    for (const QString& route : AppRoutes::names()) {
      if (kNotWalked.contains(route)) continue;
      const QVariant argument = arguments.value(route);
      list << Stop{route, [this, route, argument] { pushRoute(route, argument); }, [this, route] { popRoute(route); }};
    }
    // The sheets: the wallet's gift and history, the referral history, a chat with a reply.
    for (const char* sheet : {"openGift", "openHistory"}) {
      list << Stop{QStringLiteral("wallet %1").arg(QString::fromLatin1(sheet)),
                   [this, sheet] {
                     QQuickItem* wallet = showWalletPage();
                     if (wallet) QMetaObject::invokeMethod(wallet, sheet);
                   },
                   [this] {
                     closeSheets();
                     QMetaObject::invokeMethod(mainShellController(), "selectTab", Q_ARG(int, 0));
                   }};
    }
    list << Stop{QStringLiteral("referral history sheet"),
                 [this] {
                   pushRoute(QStringLiteral("/referrals"));
                   QTest::qWait(1200);
                   QQuickItem* screen = find("referralScreen");
                   if (screen) QMetaObject::invokeMethod(screen->property("controller").value<QObject*>(), "openHistory");
                 },
                 [this] {
                   closeSheets();
                   popRoute(QStringLiteral("/referrals"));
                 }};
    list << Stop{QStringLiteral("chat with a reply"),
                 [this] {
                   pushRoute(QStringLiteral("/support/chat"));
                   QTest::qWait(1200);
                   QQuickItem* screen = find("assistantChatScreen");
                   if (screen) QMetaObject::invokeMethod(screen->property("controller").value<QObject*>(), "sendStarter", Q_ARG(int, 0));
                   QTest::qWait(1500);
                 },
                 [this] { popRoute(QStringLiteral("/support/chat")); }};
    return list;
  }

  void walk(const char* language) {
    shell().language()->setAppLanguage(QString::fromLatin1(language));
    QTest::qWait(500);
    m_caught.clear();
    int walked = 0;
    for (const Stop& stop : stops()) {
      const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(language), stop.name);
      qInfo("walking to %s", qPrintable(name));
      stop.open();
      settle();
      if (kScreenshots.contains(stop.name)) {
        QString file = stop.name.mid(1);
        testing::QmlViewHarness::screenshot(
            m_app->window(), QStringLiteral("hostile-texts-%1-%2").arg(QString::fromLatin1(language), file.replace(QLatin1Char('/'), QLatin1Char('-'))));
      }
      checkStop(name);
      stop.close();
      QTest::qWait(300);
      ++walked;
    }
    for (const QString& place : m_caught) qInfo("caught: %s", qPrintable(place));
    qInfo("%s: %d stops walked, %d places caught", language, walked, int(m_caught.size()));
    QVERIFY2(m_caught.isEmpty(), qPrintable(m_caught.join(QLatin1Char('\n'))));
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    testing::isolateIn(m_dir);

    m_tracker = std::make_unique<testing::HttpsTracker>();
    QVERIFY(m_tracker->listening());
    DevserverProcess::Options options;
    options.extraArgs = {"--hostile-texts", m_tracker->origin().toStdString()};
    m_server = std::make_unique<DevserverProcess>(options);
    const auto login = m_server->request("POST", "/api/v1/auth/login",
                                         R"({"email":"demo@brelm.test","password":"demo-password"})",
                                         {{"Content-Type", "application/json"}});
    QCOMPARE(login.status, 200);
    m_access = login.json().at("data").at("access_token").get<std::string>();

    QVERIFY(testing::startSignedIn(m_app, m_server->port()));
    // The server's answers do carry the tracker's pictures: a walk over undressed text proves nothing.
    const auto servers = m_server->request("GET", "/api/v1/servers", {}, {{"Authorization", "Bearer " + m_access}});
    QVERIFY(servers.body.find(m_tracker->origin().toStdString() + "/t.png") != std::string::npos);
  }

  void cleanupTestCase() {
    m_app.reset();
    serviceLocator.releaseAll();
    ChannelRegistry::instance().clearHandlers();
    PreferencesStore::setInstance(nullptr);
  }

  void englishWalkShowsOutsideTextAsCharacters() { walk("en"); }
  void persianWalkShowsOutsideTextAsCharacters() { walk("fa"); }
};

BRELM_QTEST_MAIN(HostileTextsWalkTest)

#include "hostile_texts_walk_test.moc"

}  // namespace BRELM_TEST_FILE
