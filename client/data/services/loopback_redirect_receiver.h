#pragma once

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/shared_completion.h"

class QTcpSocket;

namespace brelmx {

// The desktop form of an OAuth redirect (RFC 8252): a listener on 127.0.0.1 with a free port
// that takes the first request to its path carrying the expected `state`. Other requests are
// answered 400 or 404 and do not end the wait.
class LoopbackRedirectReceiver : public QObject {
  Q_OBJECT

 public:
  // Fails with a std::runtime_error when no loopback port can be opened.
  LoopbackRedirectReceiver(QString path, QString expectedState, QObject* parent = nullptr);

  QUrl redirectUri() const;
  // The redirect's query, or nothing when `window` passed first on `clock`.
  QCoro::Task<std::optional<QUrlQuery>> wait(Clock& clock, std::chrono::milliseconds window);

 private:
  void accept();
  void read(QTcpSocket* socket);
  void answer(QTcpSocket* socket, int status, const QByteArray& text);

  QTcpServer m_server;
  QString m_path;
  QString m_expectedState;
  QHash<QTcpSocket*, QByteArray> m_pending;
  std::optional<QUrlQuery> m_result;
  SharedCompletion m_done;
};

}  // namespace brelmx
