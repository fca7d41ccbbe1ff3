/*
 * Stands in for the VPN engine and the surrounding app when the home page's logic is tested, with
 * no tunnel behind it. The engine fake answers queries from fields the test fills in and writes
 * commands into one ordered list of strings; the actions fake records navigation, errors and
 * account or ad calls in the same way. Only setState announces a change, so a test sets the other
 * fields first and then calls it to make listeners look again.
 */
#pragma once

#include <QStringList>
#include <stdexcept>

#include "presentation/screens/home/home_actions.h"
#include "presentation/screens/home/home_connection.h"

namespace brelmx::testing {

// An engine whose state the test sets; it records every call and its arguments.
class FakeHomeConnection final : public HomeConnection {
  Q_OBJECT

 public:
  ConnectionState state() const override { return m_state; }
  qint64 connectEpoch() const override { return epoch; }
  // Error counts as disconnectable, so a switch tap after a failure ends in a disconnect;
  // disconnected and disconnecting do not.
  bool canDisconnect() const override {
    return m_state == ConnectionState::connected || m_state == ConnectionState::connecting ||
           m_state == ConnectionState::reconnecting || m_state == ConnectionState::error;
  }
  std::optional<BrelmXServer> currentServer() const override { return current; }
  std::optional<SmartConnectStatus> smartConnectStatus() const override { return status; }
  std::optional<QDateTime> connectedAt() const override { return since; }
  std::optional<QString> errorMessage() const override { return error; }
  brelmx::VerificationStatus verificationStatus() const override { return verification; }
  std::optional<brelmx::TrafficVerificationResult> verificationResult() const override { return verified; }

  QCoro::Task<void> connect(ConnectionProvider::ConnectRequest request) override {
    // The call, the epoch and the request are recorded before the throw, so a test can examine
    // them after a failed attempt too.
    calls << QStringLiteral("connect ") + request.server.id;
    ++epoch;
    lastConnect = request;
    // Thrown inside a coroutine, the exception is held by the task and reaches the caller at its
    // co_await.
    if (failWith) throw std::runtime_error(failWith->toStdString());
    co_return;
  }
  QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString> country,
                                 std::optional<MimicryProtocol> preferred, std::optional<QString> userId,
                                 std::optional<FragmentConfig> fragment) override {
    // Absent values are written as none and the protocol as its enum number, for example "smart 1
    // country=none preferred=none user=u-7 fragment=yes"; lastConnect stays as it was.
    calls << QStringLiteral("smart %1 country=%2 preferred=%3 user=%4 fragment=%5")
                 .arg(server.id, country.value_or(QStringLiteral("none")),
                      preferred ? QString::number(static_cast<int>(*preferred)) : QStringLiteral("none"),
                      userId.value_or(QStringLiteral("none")), fragment ? QStringLiteral("yes") : QStringLiteral("no"));
    ++epoch;
    if (failWith) throw std::runtime_error(failWith->toStdString());
    co_return;
  }
  QCoro::Task<void> disconnect() override {
    calls << QStringLiteral("disconnect");
    ++epoch;
    if (disconnectFailWith) throw std::runtime_error(disconnectFailWith->toStdString());
    co_return;
  }
  QCoro::Task<void> checkAndSyncVpnStatus() override {
    calls << QStringLiteral("sync");
    co_return;
  }
  QCoro::Task<void> reconnectWithNewSettings(ConnectionProvider::ConnectRequest settings) override {
    // Unlike connect, this leaves the epoch alone and ignores failWith.
    calls << QStringLiteral("reconnect ") + settings.server.id;
    lastConnect = settings;
    co_return;
  }

  void setState(ConnectionState state) {
    // The signal goes out even when the state is unchanged; tests use that to publish a new status
    // within the same state.
    m_state = state;
    emit changed();
  }

  QStringList calls;
  qint64 epoch = 0;
  std::optional<ConnectionProvider::ConnectRequest> lastConnect;
  std::optional<BrelmXServer> current;
  std::optional<SmartConnectStatus> status;
  std::optional<QDateTime> since;
  std::optional<QString> error;
  std::optional<QString> failWith;
  std::optional<QString> disconnectFailWith;
  brelmx::VerificationStatus verification = brelmx::VerificationStatus::pending;
  std::optional<brelmx::TrafficVerificationResult> verified;

 private:
  ConnectionState m_state = ConnectionState::disconnected;
};

// The session and the shell as the page sees them; records what the page asked for.
class RecordingHomeActions final : public HomeActions {
 public:
  std::optional<QString> authToken() const override { return token; }
  std::optional<QString> userId() const override { return QStringLiteral("u-7"); }
  void openRoute(const QString& route) override { routes << route; }
  void goToBrelmMesh() override { routes << QStringLiteral("mesh"); }
  void showError(const QString& message) override { errors << message; }
  void loadAccountState() override { partCalls << QStringLiteral("accountState"); }
  void handOverToAds() override { partCalls << QStringLiteral("handOver"); }
  void refreshAdState() override { partCalls << QStringLiteral("refresh"); }

  std::optional<QString> token = QStringLiteral("access");
  QStringList routes;
  QStringList errors;
  // One list for the three calls, so a test can check their order as well as their number.
  QStringList partCalls;
};

}  // namespace brelmx::testing
