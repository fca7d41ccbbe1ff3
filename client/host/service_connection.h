#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QJsonValue>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <coroutine>
#include <memory>

namespace brelmx {

// The client end of the VPN service's socket: newline-delimited JSON messages, requests
// matched to responses by id, events passed on as a signal. It connects on the first request
// and refuses a socket not owned by root before writing a byte to it.
class ServiceConnection : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultSocketPath = "/var/run/brelmvpn/brelmvpn.sock";
  // Names another socket, as for a service started with -socket (the local demo runs one).
  static constexpr const char* kSocketPathVariable = "BRELMVPN_SOCKET";
  // A message longer than this ends the connection.
  static constexpr qsizetype kMaxMessageBytes = 1 << 20;

  explicit ServiceConnection(QString socketPath = QString::fromLatin1(kDefaultSocketPath), QObject* parent = nullptr);
  // The socket the program talks to: BRELMVPN_SOCKET when set, else the default. Whichever it
  // is, the root ownership checks still apply before anything is written.
  static QString socketPathFromEnvironment();
  ~ServiceConnection() override;

  // The response's payload (null when it has none); throws PlatformError with the service's
  // error text, or with why the socket could not be used.
  QCoro::Task<QJsonValue> request(QString method, QJsonValue payload = QJsonValue());

  const QString& socketPath() const { return m_socketPath; }

 signals:
  void eventReceived(const QString& name, const QJsonValue& payload);

 private:
  // One request's wait, shared by its coroutine and the pending list, so that neither
  // outlives what it points at.
  struct Waiter {
    bool done = false;
    QJsonValue payload;
    QString error;
    std::coroutine_handle<> handle;
  };
  class ReplyAwaiter;

  QCoro::Task<void> ensureConnected();
  void onReadyRead();
  void handleLine(const QByteArray& line);
  void failPending(const QString& error);
  // Resumes the waiter from the event loop, never from inside the code that completed it.
  static void complete(const std::shared_ptr<Waiter>& waiter, QJsonValue payload, QString error);

  QString m_socketPath;
  std::unique_ptr<QLocalSocket> m_socket;
  QByteArray m_buffer;
  QHash<QString, std::shared_ptr<Waiter>> m_pending;
};

}  // namespace brelmx
