/*
 * Runs a loopback TLS server with a certificate from a CA kept in its own temporary directory, and
 * answers what it is sent with one fixed picture. The constructor does the whole setup; after
 * that, socket signals on the event loop drive the connection counter and the request list that
 * tests read and reset.
 */
#include "https_tracker.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include "core/test_ca.h"

namespace brelmx::testing {

namespace {

QByteArray readFile(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) qFatal("the tracker cannot read %s", path.c_str());
  return file.readAll();
}

// A 1 x 1 transparent PNG.
const QByteArray& picture() {
  static const QByteArray png = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
  return png;
}

}  // namespace

HttpsTracker::HttpsTracker() {
  brelmvpn::devserver::TestCa ca(m_dir.path().toStdString(), {"127.0.0.1", "localhost"});
  ca.ensure();
  QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
  trusted.addCaCertificates(QSslCertificate::fromData(readFile(ca.caCertFile())));
  // This changes the default for the whole process and outlasts the tracker; clients that take the
  // default configuration from here on accept the CA.
  QSslConfiguration::setDefaultConfiguration(trusted);

  QSslConfiguration own = QSslConfiguration::defaultConfiguration();
  own.setPeerVerifyMode(QSslSocket::VerifyNone);
  own.setLocalCertificate(QSslCertificate(readFile(ca.serverCertFile())));
  own.setPrivateKey(QSslKey(readFile(ca.serverKeyFile()), QSsl::Ec));
  m_server.setSslConfiguration(own);
  QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, &m_server, [this](QSslSocket*) { ++m_connections; });
  QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) serve(static_cast<QSslSocket*>(socket));
  });
  // Port 0 lets the system pick a free port, which origin() reads back.
  m_server.listen(QHostAddress::LocalHost, 0);
}

QString HttpsTracker::origin() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }

void HttpsTracker::reset() {
  m_connections = 0;
  m_requests.clear();
}

void HttpsTracker::serve(QSslSocket* socket) {
  QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
    // Nothing is consumed until a whole line is there, so a request line split over packets is
    // read at a later readyRead.
    if (!socket->canReadLine()) return;
    m_requests << socket->readLine().trimmed();
    socket->readAll();
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(picture().size()) + "\r\n\r\n" + picture());
    // Closes only once the pending answer is written; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
  });
}

}  // namespace brelmx::testing
