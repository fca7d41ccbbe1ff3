/*
 * Puts QML engines under QmlNetworkAccessFactory and compares three views of each request: the
 * verdict the factory reports, what a local listener sees, and what QML gets back. A test makes a
 * Watched rig, creates an item from QML text in its engine, waits on the item's properties, then
 * reads the collected verdicts. Qt may use the factory from its image-loading thread, so the list
 * is guarded by a mutex. The address rule is also tested directly, without an engine.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QtTest>
#include <mutex>

#include "core/network/qml_network_access.h"
#include "devserver_tls.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::QmlNetworkAccessFactory;

// QML under the app's network rule, against real listeners: an http picture and any request
// that is no GET of an https picture go nowhere; an https picture comes through the rule's
// manager; an https answer that is no picture does not reach QML.
class QmlNetworkAccessTest : public QObject {
  Q_OBJECT

  DevserverProcess m_server{DevserverProcess::Options{true, {}, {}}};

  struct Seen {
    std::mutex mutex;
    QList<QPair<QUrl, bool>> requests;
    // Returns a copy made under the lock, so a comparison works on a snapshot that later requests
    // cannot change.
    QList<QPair<QUrl, bool>> all() {
      std::lock_guard lock(mutex);
      return requests;
    }
  };

  // An engine under the rule, which tells `seen` what QML asked for.
  struct Watched {
    // Declaration order matters: the callback writes to `seen`, and the engine uses the factory
    // without owning it. Destruction runs backwards, so the engine goes first and the list last.
    Seen seen;
    QmlNetworkAccessFactory factory{[this](const QUrl& url, bool allowed) {
      std::lock_guard lock(seen.mutex);
      seen.requests.append({url, allowed});
    }};
    QQmlEngine engine;
    // Set before any QML is loaded, so that the engine has no network manager from before the
    // rule.
    Watched() { engine.setNetworkAccessManagerFactory(&factory); }
  };

  QString httpsOrigin() const { return QStringLiteral("https://localhost:%1").arg(m_server.tlsPort()); }

  // An item made from `qml` in `engine`.
  static std::unique_ptr<QObject> make(QQmlEngine& engine, const QByteArray& qml) {
    // The component may go at return, as the created item lives on by itself. The caller owns the
    // item and declares it after the engine, so it is destroyed first. QML that does not compile
    // gives null, with the errors logged.
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/probe.qml")));
    std::unique_ptr<QObject> item(component.create());
    if (!item) qWarning() << component.errors();
    return item;
  }

 private slots:
  void initTestCase() { brelmx::testing::trustDevserverCa(m_server); }

  void httpPicturesMakeNoConnection() {
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    Watched rig;
    Seen& seen = rig.seen;
    QQmlEngine& engine = rig.engine;
    const QString address = QStringLiteral("http://127.0.0.1:%1/avatar.png").arg(listener.serverPort());
    auto image = make(engine, "import QtQuick\nImage { source: \"" + address.toUtf8() + "\" }");
    QVERIFY(image);
    QTRY_COMPARE(image->property("status").toInt(), 3);  // Image.Error
    // An error status alone does not prove that nothing was sent, so the listener is given 300 ms
    // more. The next check covers a connection taken in while the status was awaited.
    QVERIFY(!listener.waitForNewConnection(300));
    QVERIFY(!listener.hasPendingConnections());
    QCOMPARE(seen.all(), (QList<QPair<QUrl, bool>>{{QUrl(address), false}}));
  }

  void httpsPicturesComeThroughTheRulesManager() {
    Watched rig;
    Seen& seen = rig.seen;
    QQmlEngine& engine = rig.engine;
    const QString address = httpsOrigin() + QStringLiteral("/tiles/dark_all/1/0/0.png");
    auto image = make(engine, "import QtQuick\nImage { source: \"" + address.toUtf8() + "\" }");
    QVERIFY(image);
    QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), 1, 10000);  // Image.Ready
    // A width above zero shows that the picture was really decoded.
    QVERIFY(image->property("implicitWidth").toInt() > 0);
    QCOMPARE(seen.all(), (QList<QPair<QUrl, bool>>{{QUrl(address), true}}));
  }

  // Anything but a picture: a text over https is dropped before QML reads it, an http one and a
  // POST are refused unsent.
  void nothingElseRemoteReachesQml() {
    Watched rig;
    Seen& seen = rig.seen;
    QQmlEngine& engine = rig.engine;
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    const QString text = httpsOrigin() + QStringLiteral("/health");
    const QString plain = QStringLiteral("http://127.0.0.1:%1/x").arg(listener.serverPort());
    // Each finished request adds "method status length" to `done`, so a refused POST reads "POST 0
    // 0".
    auto probe = make(
        engine,
        QByteArray("import QtQuick\nItem {\n"
                   "  property var done: []\n"
                   "  function fetch(method, url) {\n"
                   "    var request = new XMLHttpRequest();\n"
                   "    request.onreadystatechange = function() {\n"
                   "      if (request.readyState === XMLHttpRequest.DONE)\n"
                   "        done = done.concat([method + ' ' + request.status + ' ' + request.responseText.length]);\n"
                   "    };\n"
                   "    request.open(method, url);\n"
                   "    request.send();\n"
                   "  }\n}\n"));
    QVERIFY(probe);
    // Untyped parameters of a QML function are QVariants, so the arguments must be passed as such
    // for the call to find the method.
    QMetaObject::invokeMethod(probe.get(), "fetch", Q_ARG(QVariant, QStringLiteral("GET")), Q_ARG(QVariant, text));
    QMetaObject::invokeMethod(probe.get(), "fetch", Q_ARG(QVariant, QStringLiteral("POST")),
                              Q_ARG(QVariant, httpsOrigin() + QStringLiteral("/tiles/dark_all/1/0/0.png")));
    // This one breaks the rule twice, by its method and by its scheme.
    QMetaObject::invokeMethod(probe.get(), "fetch", Q_ARG(QVariant, QStringLiteral("PUT")), Q_ARG(QVariant, plain));
    QTRY_COMPARE_WITH_TIMEOUT(probe->property("done").toList().size(), 3, 10000);
    // Not a character of any answer reached QML; the two refused were never sent (status 0).
    for (const QVariant& outcome : probe->property("done").toList()) {
      const QString line = outcome.toString();
      QVERIFY2(line.endsWith(QLatin1String(" 0")), qPrintable(line));
      // The GET may carry a real status, since it was sent and only its body was withheld; the
      // others must show status 0.
      if (!line.startsWith(QLatin1String("GET"))) QVERIFY2(line.endsWith(QLatin1String(" 0 0")), qPrintable(line));
    }
    QVERIFY(!listener.waitForNewConnection(200));
    const auto requests = seen.all();
    QCOMPARE(requests.size(), 3);
    // Allowed although its text never arrives: the verdict is given on the request, before the
    // kind of answer is known. Requests may finish in any order, hence contains() and not
    // positions.
    QVERIFY(requests.contains({QUrl(text), true}));
    QVERIFY(requests.contains({QUrl(plain), false}));
    // The same address is allowed as a GET in the picture test above; here the method alone turns
    // the verdict.
    QVERIFY(requests.contains({QUrl(httpsOrigin() + QStringLiteral("/tiles/dark_all/1/0/0.png")), false}));
  }

  void allowsOnlyHttpsAddressesWithAHost_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://cdn.example/a.png" << true;
    QTest::newRow("http") << "http://cdn.example/a.png" << false;
    // The scheme is right but the host is empty, so the scheme alone is not enough.
    QTest::newRow("no host") << "https:///a.png" << false;
    QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://cdn.example/a.png" << false;
  }
  void allowsOnlyHttpsAddressesWithAHost() {
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    // The rule sees just the URL here, so the request's method plays no part in these rows.
    QCOMPARE(QmlNetworkAccessFactory::allowsRemoteImage(QUrl(address)), allowed);
  }
};

// Image items need a GUI application, so this test does not use the guiless main.
BRELM_QTEST_MAIN(QmlNetworkAccessTest)

#include "qml_network_access_test.moc"

}  // namespace BRELM_TEST_FILE
