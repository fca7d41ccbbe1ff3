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

  // Starts it with -debug and waits until its socket is there. With BRELM_E2E_SERVICE_SOCKET
  // set, the service is one that already runs (the packaged one under its unit, in the install
  // test's container): nothing is started, and the log is the output of the command in
  // BRELM_E2E_SERVICE_LOG.
  bool start() {
    if (external()) {
      m_socket = qEnvironmentVariable("BRELM_E2E_SERVICE_SOCKET");
      m_logCommand = QProcess::splitCommand(qEnvironmentVariable("BRELM_E2E_SERVICE_LOG"));
      return QFileInfo::exists(m_socket);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRELMVPN_TEST_ROOT"), m_root);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(m_binary, {QStringLiteral("-debug"), QStringLiteral("-socket"), m_socket});
    return m_process.waitForStarted() && QTest::qWaitFor([this] { return QFileInfo::exists(m_socket); }, 10000);
  }
  const QString& socket() const { return m_socket; }
  // A service that runs already, named by BRELM_E2E_SERVICE_SOCKET.
  static bool external() { return !qEnvironmentVariableIsEmpty("BRELM_E2E_SERVICE_SOCKET"); }
  // The idle device such a service holds from its start until its first tunnel ends.
  static constexpr const char* kIdleDevice = "brelmvpn0";
  // Everything it wrote so far.
  std::string log() {
    if (!m_logCommand.isEmpty()) {
      QProcess reader;
      reader.setProcessChannelMode(QProcess::MergedChannels);
      reader.start(m_logCommand.first(), m_logCommand.mid(1));
      reader.waitForFinished(15000);
      return reader.readAll().toStdString();
    }
    return m_log.append(m_process.readAll()).toStdString();
  }

 private:
  QString m_binary;
  QString m_socket;
  QString m_root;
  QProcess m_process;
  QByteArray m_log;
  QStringList m_logCommand;
};

}  // namespace brelmx::testing::lab
