#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>

#include <string>

namespace brelmx::testing::lab {

// The real brelmvpn-service on a socket of its own, its system files under a test root, as the
// client's lab and end-to-end tests run it beside the client. Stopped when the object goes.
class LabServiceProcess {
 public:
  LabServiceProcess(QString binary, const QString& dir)
      : m_binary(std::move(binary)), m_socket(dir + QStringLiteral("/sock/brelmvpn.sock")), m_root(dir + QStringLiteral("/root")) {}
  ~LabServiceProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(15000)) m_process.kill();
  }
  LabServiceProcess(const LabServiceProcess&) = delete;
  LabServiceProcess& operator=(const LabServiceProcess&) = delete;

  // Starts it with -debug and waits until its socket is there.
  bool start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRELMVPN_TEST_ROOT"), m_root);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(m_binary, {QStringLiteral("-debug"), QStringLiteral("-socket"), m_socket});
    return m_process.waitForStarted() && QTest::qWaitFor([this] { return QFileInfo::exists(m_socket); }, 10000);
  }
  const QString& socket() const { return m_socket; }
  // Everything it wrote so far.
  std::string log() {
    return m_log.append(m_process.readAll()).toStdString();
  }

 private:
  QString m_binary;
  QString m_socket;
  QString m_root;
  QProcess m_process;
  QByteArray m_log;
};

}  // namespace brelmx::testing::lab
