#pragma once

#include <QCoroSignal>
#include <QObject>

#include "features/ads/ad_network_adapter.h"
#include "features/ads/ad_vpn_pause.h"

namespace brelmx::testing {

// An ad network whose SDK the test plays: it starts and loads as told, and a show ends when
// the test calls `end` with how it ended.
class ScriptedAdNetwork final : public QObject, public AdNetworkAdapter {
  Q_OBJECT

 public:
  explicit ScriptedAdNetwork(AdNetwork network) : m_network(network) {}

  AdNetwork network() const override { return m_network; }
  QCoro::Task<bool> start() override { co_return starts; }
  QCoro::Task<bool> load() override {
    ++loads;
    m_ready = loadsSucceed;
    co_return m_ready;
  }
  bool isReady() const override { return m_ready; }
  QCoro::Task<ShowOutcome> show() override {
    ++shows;
    showing = true;
    const ShowOutcome outcome = co_await qCoro(this, &ScriptedAdNetwork::ended);
    showing = false;
    m_ready = false;
    co_return outcome;
  }
  QString failureText() const override { return QStringLiteral("scripted failure"); }

  void end(ShowOutcome outcome) { emit ended(outcome); }

  bool starts = true;
  bool loadsSucceed = true;
  bool showing = false;
  int loads = 0;
  int shows = 0;

 signals:
  void ended(AdNetworkAdapter::ShowOutcome outcome);

 private:
  AdNetwork m_network;
  bool m_ready = false;
};

// The VPN as the watch flow sees it, recording each pause and resume.
class RecordingVpnPause final : public AdVpnPause {
 public:
  bool isConnected() const override { return connected; }
  QCoro::Task<void> pause() override {
    ++pauses;
    connected = false;
    co_return;
  }
  QCoro::Task<void> resume() override {
    ++resumes;
    connected = true;
    co_return;
  }

  bool connected = true;
  int pauses = 0;
  int resumes = 0;
};

}  // namespace brelmx::testing
