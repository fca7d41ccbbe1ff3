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
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/language_provider.h"
#include "qml_view_harness.h"
#include "qttest_batch.h"
#include "route_walk.h"
#include "signed_in_app.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmvpn::devtest::DevserverProcess;

namespace {

// Three screens kept as pictures of the walk, to look at.
const QStringList kScreenshots{QStringLiteral("/referrals"), QStringLiteral("/support/community"),
                               QStringLiteral("/support/help-center")};

}  // namespace

class HostileTextsWalkTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<testing::HttpsTracker> m_tracker;
  std::unique_ptr<DevserverProcess> m_server;
  std::unique_ptr<App> m_app;
  std::string m_access;
  // Every place the walk of one language caught.
  QStringList m_caught;

  QQuickItem* root() { return m_app->window()->contentItem(); }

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

  std::string fetch(const std::string& path) {
    const auto reply = m_server->request("GET", path, {}, {{"Authorization", "Bearer " + m_access}});
    return reply.status == 200 ? reply.body : std::string();
  }

  void walk(const char* language) {
    m_app->shell()->language()->setAppLanguage(QString::fromLatin1(language));
    QTest::qWait(500);
    m_caught.clear();
    int walked = 0;
    testing::RouteWalk route(*m_app, [this](const std::string& path) { return fetch(path); });
    for (const testing::WalkStop& stop : route.stops()) {
      const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(language), stop.name);
      qInfo("walking to %s", qPrintable(name));
      stop.open();
      settle();
      if (kScreenshots.contains(stop.name)) {
        testing::QmlViewHarness::screenshot(
            m_app->window(), QStringLiteral("hostile-texts-%1-%2").arg(QString::fromLatin1(language), testing::RouteWalk::fileName(stop.name)));
      }
      checkStop(name);
      stop.close();
      QTest::qWait(300);
      ++walked;
    }
    for (const QString& place : m_caught) qInfo("caught: %s", qPrintable(place));
    qInfo("%s: %d stops walked, %d places caught", language, walked, int(m_caught.size()));
    QVERIFY2(m_caught.isEmpty(), qPrintable(m_caught.join(QLatin1Char('\n'))));
    QVERIFY2(route.stuck().isEmpty(), qPrintable(QStringLiteral("pages that stayed: ") + route.stuck().join(QStringLiteral(", "))));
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
