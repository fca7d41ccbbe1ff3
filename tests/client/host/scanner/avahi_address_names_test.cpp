// The mDNS names without a daemon to ask, and which announced names are kept.
#include <QElapsedTimer>
#include <QTest>

#include "host/avahi_address_names.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AvahiAddressNames;

class AvahiAddressNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void withoutABusTheAnswerIsEmptyAndComesLater() {
    // A bus address nobody listens on: avahi-client cannot reach a daemon.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/brelm-test-bus");
    // Made only after the variable is set, so its first attempt to connect already sees the
    // unreachable address.
    AvahiAddressNames names;
    std::optional<AvahiAddressNames::Names> answer;
    QElapsedTimer timer;
    timer.start();
    names.resolve({0x0A000001u, 0x0A000002u}, std::chrono::seconds(5), [&](AvahiAddressNames::Names n) { answer = n; });
    QVERIFY(!answer.has_value());  // never from inside the call
    // The wait is 3 s against the 5 s given to resolve, so an answer that came only with the
    // time-out would fail here.
    QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    QVERIFY(answer->empty());
    QVERIFY(timer.elapsed() < 3000);  // at once, not after the time-out
  }

  void aLookUpStillRunningIsDroppedWithItsOwner() {
    bool answered = false;
    {
      // The inner block destroys the resolver while its look-up is pending; the flag lives outside
      // it, so a late answer would still have a valid place to be recorded.
      AvahiAddressNames names;
      names.resolve({0x0A000001u}, std::chrono::seconds(5), [&](AvahiAddressNames::Names) { answered = true; });
    }
    // Turns the event loop, so that an answer already queued gets its chance to run before the
    // flag is read.
    QTest::qWait(50);
    QVERIFY(!answered);
  }

  // QTest pairs this with plainNames by the _data suffix and runs that test once for each row.
  void plainNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("host") << "lab-printer.local" << true;
    // The escaped bytes are the UTF-8 form of one non-ASCII letter, so a check that admits ASCII
    // alone would fail this row.
    QTest::newRow("letters of any script") << QString::fromUtf8("B\xc3\xbcro-PC.local") << true;
    QTest::newRow("spaces and underscores") << "Living Room_TV.local" << true;
    QTest::newRow("markup") << "<img src=http://x/a>.local" << false;
    QTest::newRow("entity") << "a&amp;b.local" << false;
    QTest::newRow("control character") << QStringLiteral("a\nb.local") << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("too long") << QString(254, QLatin1Char('a')) << false;
  }
  void plainNames() {
    QFETCH(QString, name);
    QFETCH(bool, kept);
    QCOMPARE(AvahiAddressNames::isPlainName(name), kept);
  }
};

BRELM_QTEST_GUILESS_MAIN(AvahiAddressNamesTest)

#include "avahi_address_names_test.moc"

}  // namespace BRELM_TEST_FILE
