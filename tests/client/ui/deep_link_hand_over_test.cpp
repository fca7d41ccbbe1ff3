/*
 * Runs the program at BRELMX_PATH as child processes in a throwaway home and judges it from
 * outside: by its output, exit code, screenshot and the modes of its socket. The processes find
 * each other because prepare gives them all the same runtime directory. The cases depend on their
 * order, as the second needs the socket file that the first leaves behind.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

// Two starts of the real program: the second hands its link to the first over the user's
// private local socket and ends; the link's secrets show in neither program's output.
class DeepLinkHandOverTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_home;

  QString runtimeDir() const { return m_home.filePath(QStringLiteral("run")); }
  QString socketPath() const { return runtimeDir() + QStringLiteral("/brelmx/links"); }

  void prepare(QProcess& program) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    // Inherited values would take precedence over HOME and lead the program to the real user's
    // files.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
      env.remove(QString::fromLatin1(name));
    }
    program.setProcessEnvironment(env);
    // Standard output and errors come as one stream, so the search for secrets covers both.
    program.setProcessChannelMode(QProcess::MergedChannels);
  }

  static QString modeOf(const QString& path) {
    struct stat info {};
    // lstat looks at the path itself and follows no symbolic link. The mask drops the file type,
    // so rwx------ gives "700"; a failed call gives a word that no comparison with a mode can
    // match.
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return QStringLiteral("missing");
    return QString::number(info.st_mode & 0777, 8);
  }

 private slots:
  void initTestCase() {
    QVERIFY(QDir().mkpath(runtimeDir()));
    QVERIFY(QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  void aSecondStartHandsItsLinkToTheFirst() {
    QProcess first;
    prepare(first);
    first.start(QStringLiteral(BRELMX_PATH), {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketPath()), 30000);
    // The link may also arrive while the first is still starting; the usual case is a client at rest.
    QString firstOutput;
    // readAll empties the buffer, so each poll appends to what was read before: a message may
    // arrive in two pieces, and the secret check at the end needs the whole output.
    QTRY_VERIFY_WITH_TIMEOUT((firstOutput += QString::fromUtf8(first.readAll())).contains(QStringLiteral("Start-up steps done")),
                             30000);
    QCOMPARE(modeOf(QFileInfo(socketPath()).absolutePath()), QStringLiteral("700"));
    QVERIFY2((QFileInfo(socketPath()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup |
                                                        QFile::WriteGroup)) == 0,
             qPrintable(modeOf(socketPath())));

    QProcess second;
    prepare(second);
    second.start(QStringLiteral(BRELMX_PATH), {QStringLiteral("brelmvpn://reset-password?token=HANDOVERSECRET")});
    QVERIFY(second.waitForFinished(30000));
    const QString secondOutput = QString::fromUtf8(second.readAll());
    QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0, qPrintable(secondOutput));
    // The link is logged without its query, which holds the token.
    QVERIFY2(secondOutput.contains(QStringLiteral("Handed brelmvpn://reset-password to the running BrelmX")),
             qPrintable(secondOutput));

    // HANDOVERSECRET has 14 characters, so the length proves that the token arrived whole without
    // printing it.
    QTRY_VERIFY_WITH_TIMEOUT(
        (firstOutput += QString::fromUtf8(first.readAll())).contains(QStringLiteral("Password reset token received (14 characters)")),
        20000);
    // Killed rather than asked to quit, the program cannot remove its socket file, which the next
    // case relies on. The last read then collects what was written since the last poll.
    first.kill();
    first.waitForFinished(5000);
    firstOutput += QString::fromUtf8(first.readAll());
    QVERIFY2(!firstOutput.contains(QStringLiteral("HANDOVERSECRET")), qPrintable(firstOutput));
    QVERIFY2(!secondOutput.contains(QStringLiteral("HANDOVERSECRET")), qPrintable(secondOutput));
  }

  void aSocketLeftByAnEndedInstanceIsTakenOver() {
    // The instance of the case above was killed: its socket file is still there.
    QVERIFY(QFileInfo::exists(socketPath()));
    QProcess next;
    prepare(next);
    const QString screenshot = m_home.filePath(QStringLiteral("next.png"));
    next.start(QStringLiteral(BRELMX_PATH), {QStringLiteral("--screenshot"), screenshot,
                                             QStringLiteral("--quit-after-screenshot"),
                                             QStringLiteral("brelmvpn://magic-verify?code=STALESECRET")});
    QVERIFY(next.waitForFinished(45000));
    const QString output = QString::fromUtf8(next.readAll());
    QVERIFY2(next.exitCode() == 0 && QFileInfo::exists(screenshot), qPrintable(output));
    // A hand-over message would mean that the dead socket was taken for a running instance; this
    // start has to carry on by itself, up to the screenshot.
    QVERIFY2(!output.contains(QStringLiteral("Handed")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("STALESECRET")), qPrintable(output));
  }
};

BRELM_QTEST_GUILESS_MAIN(DeepLinkHandOverTest)

#include "deep_link_hand_over_test.moc"

}  // namespace BRELM_TEST_FILE
