/*
 * Exercises the legal part of the settings with no window. Three tests drive a hub controller
 * whose clipboard and URL handler only record, and follow its device id, messages and routes; the
 * others check data: the sections of each legal document in English and Persian, and the licence
 * table against a fixed set of licence names and the libraries readelf finds in the built
 * programs. The sources of the device id are process-wide state, so a test sets them before it
 * builds its hub and loads it, and they are reset after each test.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "core/services/client_metadata_service.h"
#include "features/settings/legal/legal_document.h"
#include "features/settings/legal/third_party_licenses.h"
#include "features/settings/screens/legal_hub_controller.h"
#include "presentation/localization/screen_language.h"
#include "presentation/navigation/app_navigator.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ClientMetadataService;
using brelmx::LegalDocument;
using brelmx::LegalHubController;

class LegalScreensTest : public QObject {
  Q_OBJECT

  // The hub over the system's version and device id, with the clipboard and the URL handler recorded.
  struct Rig {
    // Members are initialised in declaration order: the navigator and both recorders must stand
    // above the hub, which receives the navigator and callbacks that write to the recorders.
    brelmx::AppNavigator navigator;
    QString copied;
    QList<QUrl> opened;
    LegalHubController hub{navigator, host()};

    // Runs while the hub is being initialised and only stores `this` in the callbacks. They keep
    // pointing at this very Rig, so a Rig must stay where it was built and not be copied. Whatever
    // is not replaced here remains the system's own.
    LegalHubController::Host host() {
      LegalHubController::Host system = LegalHubController::systemHost();
      system.clipboard = [this](const QString& text) { copied = text; };
      system.openUrl = [this](const QUrl& url) {
        opened.append(url);
        return true;
      };
      return system;
    }
  };

 private slots:
  // Qt Test calls this after a failed test too, so replaced sources cannot leak into the next one.
  void cleanup() { ClientMetadataService::resetForTesting(); }

  // The identifier shown and copied is the app's keyed hash of the machine id, never the id itself.
  void deviceIdIsTheAppSpecificOne() {
    QTemporaryDir dir;
    const QString machineId = QStringLiteral("0123456789abcdef0123456789abcdef");
    QFile file(dir.filePath(QStringLiteral("machine-id")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file ends in a newline but the expected hash below is taken from the bare id, so the
    // test passes only if the reader drops the line end before hashing.
    file.write(machineId.toLatin1() + "\n");
    file.close();
    ClientMetadataService::Sources sources;
    sources.machineIdPath = file.fileName();
    sources.deviceIdKey = QStringLiteral("test-key");
    ClientMetadataService::setSourcesForTesting(sources);

    Rig rig;
    LegalHubController& hub = rig.hub;
    // Before load() both texts are placeholders. The build number is still empty, which leaves
    // "(Build )" with nothing after the space.
    QCOMPARE(hub.deviceId(), QStringLiteral("Loading..."));
    QCOMPARE(hub.versionWithBuild(), QStringLiteral("Loading... (Build )"));
    QVERIFY(brelmx::testing::runToEnd(brelmx::testing::asBool(hub.load())));
    // The expectation comes from the same hash function, so this checks which id and key go into
    // it, not the hash algorithm itself.
    const QString expected = ClientMetadataService::hashDeviceId(machineId, QStringLiteral("test-key"));
    QCOMPARE(hub.deviceId(), expected);
    // Looks for the id anywhere in the text, so an id wrapped in other characters would fail as
    // well.
    QVERIFY(!hub.deviceId().contains(machineId));
    QVERIFY(hub.versionWithBuild().contains(QStringLiteral(" (Build ")));
    QStringList snackbars;
    connect(&hub, &LegalHubController::snackbar, [&snackbars](const QString& message, const QString& type, int ms) {
      snackbars << QStringLiteral("%1 %2 %3").arg(type, message).arg(ms);
    });
    // Nothing runs the event loop between this call and the checks, so the copy and its message
    // must both happen before copyDeviceId() returns.
    hub.copyDeviceId();
    QCOMPARE(rig.copied, expected);
    QCOMPARE(snackbars, QStringList{"success Device ID copied to clipboard 2000"});

    hub.openTrademarkRegister();
    // The size check returns on a mismatch, so first() below is reached only with one recorded
    // URL.
    QCOMPARE(rig.opened.size(), 1);
    QCOMPARE(rig.opened.first().path(), QStringLiteral("/ipo-tmowner/page/search"));
    QVERIFY(rig.opened.first().query().contains(QStringLiteral("domain=1")));
  }

  // An id file that cannot be opened does not fail the load: load() still runs to its end, and
  // "Unknown" takes the place of the "Loading..." placeholder.
  void noMachineIdReadsUnknown() {
    ClientMetadataService::Sources sources;
    sources.machineIdPath = QStringLiteral("/nonexistent/machine-id");
    ClientMetadataService::setSourcesForTesting(sources);
    Rig rig;
    LegalHubController& hub = rig.hub;
    QVERIFY(brelmx::testing::runToEnd(brelmx::testing::asBool(hub.load())));
    QCOMPARE(hub.deviceId(), QStringLiteral("Unknown"));
  }

  // Documents open above the hub; the support bar's help tab replaces it.
  void documentsAndTheSupportBar() {
    Rig rig;
    LegalHubController& hub = rig.hub;
    brelmx::AppNavigator& navigator = rig.navigator;
    navigator.pushNamedAndClear(QStringLiteral("/home"));
    navigator.pushNamed(QStringLiteral("/legal"));
    hub.openDocument(QStringLiteral("/licenses"));
    QCOMPARE(navigator.routes(), (QStringList{"/home", "/legal", "/licenses"}));
    navigator.pop();
    // Choosing the tab already shown must leave the stack alone. It is tried first, because the
    // help tab then takes /legal off the stack and puts /support in its place above /home.
    hub.chooseSupportTab(QStringLiteral("legal"));
    QCOMPARE(navigator.routes(), (QStringList{"/home", "/legal"}));
    hub.chooseSupportTab(QStringLiteral("help"));
    QCOMPARE(navigator.routes(), (QStringList{"/home", "/support"}));
  }

  // Every section has its body; headings follow the language while the bodies stay English.
  void documentsCarryEverySection_data() {
    // The counts are exact, so adding or removing a section means changing its row here; the last
    // title also catches a changed order at the end.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sections");
    QTest::addColumn<QString>("lastTitle");
    QTest::newRow("privacy") << "privacy" << 14 << "14. CONTACT US";
    QTest::newRow("terms") << "terms" << 17 << "CONTACT INFORMATION";
    QTest::newRow("notice") << "notice" << 13 << "CONTACT INFORMATION";
  }
  void documentsCarryEverySection() {
    QFETCH(QString, name);
    QFETCH(int, sections);
    QFETCH(QString, lastTitle);
    brelmx::ScreenLanguage english;
    brelmx::ScreenLanguage persian;
    QVERIFY(persian.set(QStringLiteral("fa")));
    const LegalDocument en = LegalDocument::named(name, english.texts());
    const LegalDocument fa = LegalDocument::named(name, persian.texts());
    // This comes before last() and at(i) because a mismatch ends the test here, before a shorter
    // English list could be indexed out of range.
    QCOMPARE(en.sections.size(), sections);
    QCOMPARE(en.sections.last().title, lastTitle);
    QCOMPARE(en.introSubtitle, QStringLiteral("Effective Date: January 1, 2026"));
    // The last section is exempt from the length and equal-body checks. For privacy with 14
    // sections, i from 0 to 12 gets them and i = 13 does not, while icon and title are checked for
    // all 14.
    for (int i = 0; i < sections; ++i) {
      const auto& section = en.sections.at(i);
      // Every body but the contact details is a full text of its own.
      if (i + 1 < sections) QVERIFY2(section.body.size() >= 300, qPrintable(section.title));
      QVERIFY(!section.icon.isEmpty());
      QVERIFY(fa.sections.at(i).title != section.title);
      // The last section's lead-in is a message; everything after it is the fixed English block.
      if (i + 1 < sections) QCOMPARE(fa.sections.at(i).body, section.body);
    }
    QVERIFY(en.sections.last().body.contains(QStringLiteral("Brelm Ltd")));
    // section() with start 1 drops the text before the first blank line and keeps the rest:
    // "Lead\n\nA\n\nB" becomes "A\n\nB". The Persian body must end in exactly that remainder.
    QVERIFY(fa.sections.last().body.endsWith(en.sections.last().body.section(QStringLiteral("\n\n"), 1)));
  }

  // The licence list names what the build links, with the versions the build found.
  void licencesNameRealVersions() {
    // Accepts groups of digits joined by single dots, such as "3" or "1.2.13". An empty version, a
    // leading "v" or a trailing dot fails.
    static const QRegularExpression version(QStringLiteral("^\\d+(\\.\\d+)*$"));
    // A closed list, compared as whole strings, so "CC0-1.0 OR Apache-2.0" is one entry. A row
    // with a new licence needs its name added here.
    static const QStringList licences{
        "LGPL-3.0-only",         "MIT",     "BSL-1.0",      "Apache-2.0",      "ISC", "LGPL-2.1-or-later",
        "CC0-1.0 OR Apache-2.0", "OFL-1.1", "BSD-3-Clause", "Unicode-DFS-2016", "Zlib",
        "GPL-3.0-or-later WITH GCC-exception-3.1"};
    QStringList names;
    for (const auto& category : brelmx::ThirdPartyLicenses::categories()) {
      // Without this an empty category would pass, since the inner loop would have nothing to
      // check.
      QVERIFY(!category.rows.isEmpty());
      for (const auto& row : category.rows) {
        names << row.name;
        QVERIFY2(version.match(row.version).hasMatch(), qPrintable(row.name + QLatin1Char(' ') + row.version));
        QVERIFY2(licences.contains(row.license), qPrintable(row.license));
      }
    }
    for (const char* linked : {"Qt", "OpenSSL", "libsodium", "libssh", "QtKeychain", "ZXing-C++", "wireguard-go"}) {
      QVERIFY2(names.contains(QLatin1String(linked)), linked);
    }
    QCOMPARE(brelmx::ThirdPartyLicenses::toVariant().first().toMap().value("heading").toString(),
             QStringLiteral("CORE FRAMEWORK"));
  }

  // Every shared library the two programs of this build link (their dynamic section's NEEDED
  // entries) belongs to a row of the list.
  void everyLibraryTheProgramsLinkIsListed() {
    QStringList prefixes;
    for (const auto& category : brelmx::ThirdPartyLicenses::categories()) {
      for (const auto& row : category.rows) prefixes << row.libraries;
    }
    // Counts the entries found in both programs together. The check at the end uses it to fail
    // when readelf's output no longer fits the pattern, as otherwise no library would be tested
    // and the loop would pass in silence.
    int needed = 0;
    for (const char* program : {BRELMX_PATH, BRELMVPN_SERVICE_PATH}) {
      QProcess readelf;
      readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QString::fromUtf8(program)});
      // waitForFinished() is false both after 20 seconds and when readelf could not be started,
      // and the exit code is read only once it has finished.
      QVERIFY2(readelf.waitForFinished(20000) && readelf.exitCode() == 0, program);
      // Captures the name between the brackets: a line with "(NEEDED) Shared library:
      // [libfoo.so.4]" yields "libfoo.so.4". The words between are not matched, so they may differ
      // by locale.
      static const QRegularExpression entry(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
      for (const QString& line : QString::fromUtf8(readelf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch()) continue;
        ++needed;
        const QString library = match.captured(1);
        // Matching by prefix keeps the table independent of the version suffix: "libfoo" covers
        // "libfoo.so.4" and "libfoo.so.5" alike.
        const bool listed = std::any_of(prefixes.begin(), prefixes.end(),
                                        [&library](const QString& prefix) { return library.startsWith(prefix); });
        QVERIFY2(listed, qPrintable(library + QStringLiteral(" (linked by ") + QString::fromUtf8(program) +
                                    QStringLiteral(") has no row in the licence list")));
      }
    }
    QVERIFY(needed > 10);
  }
};

BRELM_QTEST_GUILESS_MAIN(LegalScreensTest)

#include "legal_screens_test.moc"

}  // namespace BRELM_TEST_FILE
