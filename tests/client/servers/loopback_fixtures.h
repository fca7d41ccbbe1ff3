#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "../foundation/scripted_http_server.h"
#include "core/platform/connectivity_monitor.h"

namespace brelmx::testing {

// One scripted answer.
inline ScriptedHttpServer::Response answer(int status, QByteArray body) {
  ScriptedHttpServer::Response r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// A listener on 127.0.0.1 that counts the connections it has accepted.
class CountingListener : public QObject {
  Q_OBJECT

 public:
  explicit CountingListener(quint16 port = 0);
  quint16 port() const { return m_server.serverPort(); }
  int accepted() const { return m_accepted; }

 private:
  QTcpServer m_server;
  int m_accepted = 0;
};

// A listener on 127.0.0.2 whose accept queue is full, so that further connects to it hang
// until the caller gives up.
class BlackholeListener {
 public:
  explicit BlackholeListener(quint16 port);
  ~BlackholeListener();
  bool isReady() const { return m_ready; }

 private:
  int m_listenFd = -1;
  QTcpSocket m_filler;
  bool m_ready = false;
};

// A monitor whose changes the test sends.
class FakeConnectivityMonitor final : public ConnectivityMonitor {
  Q_OBJECT

 public:
  QList<ConnectivityResult> current() const override { return m_current; }
  void send(const QList<ConnectivityResult>& results) {
    m_current = results;
    emit changed(results);
  }

 private:
  QList<ConnectivityResult> m_current{ConnectivityResult::ethernet};
};

}  // namespace brelmx::testing
