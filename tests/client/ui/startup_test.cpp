#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

// The real program under a fresh HOME: it must reach its first screen whatever state the
// preferences are in.
class StartupTest : public QObject {
  Q_OBJECT

 private:
  static QString prefsPath(const QTemporaryDir& home) {
    return home.filePath(QStringLiteral(".local/share/Brelm/BrelmX/shared_preferences.json"));
  }

  struct Run {
    int exitCode = -1;
    QString output;
    QString screenshot;
  };

  static Run start(const QTemporaryDir& home) {
    Run run;
    run.screenshot = home.filePath(QStringLiteral("first-screen.png"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
      env.remove(QString::fromLatin1(name));
    }
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(BRELMX_PATH),
                  {QStringLiteral("--screenshot"), run.screenshot, QStringLiteral("--quit-after-screenshot")});
    if (!program.waitForFinished(45000)) program.kill();
    program.waitForFinished(5000);
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.output = QString::fromUtf8(program.readAll());
    return run;
  }

  // A frame of the window's background alone is one colour; a screen has text and controls.
  static bool showsMoreThanTheBackground(const QString& path) {
    const QImage image(path);
    if (image.isNull()) return false;
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) {
        if (image.pixel(x, y) != background) return true;
      }
    }
    return false;
  }

 private slots:
  void aCorruptPreferencesFileIsRepairedAndTheFirstScreenShown() {
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(QFileInfo(prefsPath(home)).path()));
    QFile corrupt(prefsPath(home));
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("{\"vpn_protocol\": \"wireguard\"");  // cut off mid-object
    corrupt.close();

    const Run run = start(home);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(QFileInfo::exists(run.screenshot), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Removed corrupt prefs file")), qPrintable(run.output));
    // The repaired start goes on as a first start: every step runs, the sign-in page shows, and
    // what the start writes is a whole preferences file again.
    QVERIFY2(run.output.contains(QStringLiteral("Start-up steps done")), qPrintable(run.output));
    QVERIFY2(!run.output.contains(QStringLiteral("Prefs still unreadable")), qPrintable(run.output));
    QVERIFY2(showsMoreThanTheBackground(run.screenshot), qPrintable(run.output));
    if (QFileInfo::exists(prefsPath(home))) {
      QFile repaired(prefsPath(home));
      QVERIFY(repaired.open(QIODevice::ReadOnly));
      QJsonParseError error{};
      const QJsonDocument document = QJsonDocument::fromJson(repaired.readAll(), &error);
      QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), qPrintable(error.errorString()));
    }
    QVERIFY2(run.output.contains(QStringLiteral("║ Environment: ")), qPrintable(run.output));
  }

  void aMissingPreferencesFileNeedsNoRepair() {
    QTemporaryDir home;
    const Run run = start(home);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(QFileInfo::exists(run.screenshot), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Start-up steps done")), qPrintable(run.output));
    // Taken once the sign-in gate shows its page, not at the empty first frame.
    QVERIFY2(showsMoreThanTheBackground(run.screenshot), qPrintable(run.output));
    for (const QString& repairLine : {QStringLiteral("unreadable"), QStringLiteral("corrupt prefs file")}) {
      QVERIFY2(!run.output.contains(repairLine), qPrintable(run.output));
    }
  }

  void failingStepsDoNotStopTheFirstScreen() {
    // A directory where the preferences file belongs: opening, deleting and reopening fail,
    // and every later step that reads preferences fails with them.
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(prefsPath(home)));

    const Run run = start(home);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(QFileInfo::exists(run.screenshot), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Prefs still unreadable after repair")), qPrintable(run.output));
  }
};

BRELM_QTEST_GUILESS_MAIN(StartupTest)

#include "startup_test.moc"

}  // namespace BRELM_TEST_FILE
