#pragma once

#include <QByteArrayList>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace brelmx::testing {

// A picture server on loopback over https, with a certificate of a CA that this process's TLS
// clients are made to trust: what a screen would fetch for an <img> in outside text reaches it
// and completes, so a test sees every fetch (a plain http tracker would see nothing, since the
// app's QML refuses http). Counts every connection, even one whose handshake failed.
class HttpsTracker {
 public:
  HttpsTracker();

  bool listening() const { return m_server.isListening(); }
  // "https://127.0.0.1:<port>"
  QString origin() const;
  QUrl url(const QString& path) const { return QUrl(origin() + path); }
  int connections() const { return m_connections; }
  // The request lines ("GET /t.png HTTP/1.1") it was sent, in order.
  const QByteArrayList& requests() const { return m_requests; }
  void reset();

 private:
  void serve(QSslSocket* socket);

  QTemporaryDir m_dir;
  QSslServer m_server;
  int m_connections = 0;
  QByteArrayList m_requests;
};

}  // namespace brelmx::testing
