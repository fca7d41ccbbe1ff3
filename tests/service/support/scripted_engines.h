#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "internal/tunnel/engine_factory.h"

namespace brelmvpn::testing {

// A gate a slow engine start waits at until the test opens it.
class Gate {
 public:
  void open() {
    std::lock_guard lock(m_mu);
    m_open = true;
    m_cv.notify_all();
  }
  void arriveAndWait() {
    std::unique_lock lock(m_mu);
    m_arrived = true;
    m_cv.notify_all();
    m_cv.wait(lock, [this] { return m_open; });
  }
  void waitArrived() {
    std::unique_lock lock(m_mu);
    m_cv.wait(lock, [this] { return m_arrived; });
  }

 private:
  std::mutex m_mu;
  std::condition_variable m_cv;
  bool m_open = false;
  bool m_arrived = false;
};

// How the next engines of one kind behave.
struct Script {
  std::optional<std::string> failStart;
  Gate* gate = nullptr;
  tunnel::TrafficCounts counts;
  std::string tunnelIP;
};

// What every scripted engine shares: its script, its stops and its loss callback.
class ScriptedCore {
 public:
  explicit ScriptedCore(Script script) : m_script(std::move(script)) {}

  core::Result<void> run() {
    if (m_script.gate) m_script.gate->arriveAndWait();
    ++starts;
    if (m_script.failStart) return core::Error(*m_script.failStart);
    return {};
  }
  void setLoss(tunnel::TunnelEngine::LossCallback callback) {
    std::lock_guard lock(m_mu);
    m_onLoss = std::move(callback);
  }
  void lose() {
    tunnel::TunnelEngine::LossCallback callback;
    {
      std::lock_guard lock(m_mu);
      callback = m_onLoss;
    }
    if (callback) callback(core::Error("peer went away"));
  }

  std::atomic<int> stops{0};
  std::atomic<int> starts{0};
  std::string lastToken;  // written under the manager's lock

 protected:
  Script m_script;

 private:
  std::mutex m_mu;
  tunnel::TunnelEngine::LossCallback m_onLoss;
};

template <class Interface>
class Scripted : public Interface, public ScriptedCore {
 public:
  using ScriptedCore::ScriptedCore;
  void Stop() override { ++stops; }
  tunnel::TrafficCounts GetStatistics() const override { return m_script.counts; }
  std::string GetTunnelIP() const override { return m_script.tunnelIP; }
  void UpdateToken(const std::string& token) override { lastToken = token; }
  void SetOnDisconnect(tunnel::TunnelEngine::LossCallback callback) override { setLoss(std::move(callback)); }
};

template <class Interface, class Config>
class ScriptedStart final : public Scripted<Interface> {
 public:
  using Scripted<Interface>::Scripted;
  core::Result<void> Start(const Config& config) override {
    this->config = config;
    return this->run();
  }
  Config config;
};

class ScriptedHttpsTunnel final : public Scripted<tunnel::HttpsTunnel> {
 public:
  using Scripted::Scripted;
  core::Result<void> Connect(const tunnel::HttpsTunnelConfig& c) override {
    config = c;
    return run();
  }
  core::Result<void> SendPacket(Packet) override { return {}; }
  core::Result<Packet> ReceivePacketCancellable(std::stop_token) override {
    return core::Error(tunnel::HttpsTunnel::kTunnelStopped);
  }
  tunnel::HttpsTunnelConfig config;
};

class ScriptedVless final : public Scripted<tunnel::BrelmVlessClient> {
 public:
  ScriptedVless(Script script, tunnel::BrelmVlessConfig c) : Scripted(std::move(script)), config(std::move(c)) {}
  core::Result<void> Start() override { return run(); }
  tunnel::BrelmVlessConfig config;
};

using ScriptedWireGuard = ScriptedStart<tunnel::WireGuardEngine, tunnel::WireGuardConfig>;
using ScriptedBrelmConnect = ScriptedStart<tunnel::BrelmConnectEngine, tunnel::BrelmConnectConfig>;
using ScriptedSSH = ScriptedStart<tunnel::SSHEngine, tunnel::SSHConfig>;

// An engine factory whose engines follow the scripts and are all kept for the test to inspect.
// An engine kind switched off answers like one missing from the build.
class ScriptedEngines {
 public:
  struct Made {
    std::vector<std::shared_ptr<ScriptedHttpsTunnel>> https;
    std::vector<std::shared_ptr<ScriptedWireGuard>> wireGuard;
    std::vector<std::shared_ptr<ScriptedBrelmConnect>> brelmConnect;
    std::vector<std::shared_ptr<ScriptedSSH>> ssh;
    std::vector<std::shared_ptr<ScriptedVless>> vless;
    // The HTTPS tunnel each WireGuard / BrelmConnect engine was given (null for none).
    std::vector<std::shared_ptr<tunnel::HttpsTunnel>> tunnelsGiven;
    std::vector<tun::NetworkDevice*> adaptersGiven;
  };

  Script https, wireGuard, brelmConnect, ssh, vless;
  bool httpsAvailable = true;

  Made made() {
    std::lock_guard lock(m_mu);
    return m_made;
  }

  tunnel::EngineFactory factory() {
    tunnel::EngineFactory f;
    f.NewHttpsTunnelHandler = [this]() -> core::Result<std::shared_ptr<tunnel::HttpsTunnel>> {
      std::lock_guard lock(m_mu);
      if (!httpsAvailable) return core::Error("no HTTPS tunnel engine in this build");
      return std::shared_ptr<tunnel::HttpsTunnel>(keep(m_made.https, std::make_shared<ScriptedHttpsTunnel>(https)));
    };
    f.NewWireGuardHandler = [this](tun::NetworkDevice* adapter, std::shared_ptr<tunnel::HttpsTunnel> tunnel)
        -> core::Result<std::shared_ptr<tunnel::WireGuardEngine>> {
      std::lock_guard lock(m_mu);
      given(adapter, std::move(tunnel));
      return std::shared_ptr<tunnel::WireGuardEngine>(
          keep(m_made.wireGuard, std::make_shared<ScriptedWireGuard>(wireGuard)));
    };
    f.NewBrelmConnectHandler = [this](tun::NetworkDevice& adapter, std::shared_ptr<tunnel::HttpsTunnel> tunnel)
        -> core::Result<std::shared_ptr<tunnel::BrelmConnectEngine>> {
      std::lock_guard lock(m_mu);
      given(&adapter, std::move(tunnel));
      return std::shared_ptr<tunnel::BrelmConnectEngine>(
          keep(m_made.brelmConnect, std::make_shared<ScriptedBrelmConnect>(brelmConnect)));
    };
    f.NewSSHHandler = [this](tun::NetworkDevice& adapter) -> core::Result<std::shared_ptr<tunnel::SSHEngine>> {
      std::lock_guard lock(m_mu);
      m_made.adaptersGiven.push_back(&adapter);
      return std::shared_ptr<tunnel::SSHEngine>(keep(m_made.ssh, std::make_shared<ScriptedSSH>(ssh)));
    };
    f.NewClient = [this](const tunnel::BrelmVlessConfig& config)
        -> core::Result<std::shared_ptr<tunnel::BrelmVlessClient>> {
      std::lock_guard lock(m_mu);
      return std::shared_ptr<tunnel::BrelmVlessClient>(keep(m_made.vless, std::make_shared<ScriptedVless>(vless, config)));
    };
    return f;
  }

 private:
  template <class T>
  static std::shared_ptr<T> keep(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> engine) {
    list.push_back(engine);
    return engine;
  }
  void given(tun::NetworkDevice* adapter, std::shared_ptr<tunnel::HttpsTunnel> tunnel) {
    m_made.adaptersGiven.push_back(adapter);
    m_made.tunnelsGiven.push_back(std::move(tunnel));
  }

  std::mutex m_mu;
  Made m_made;
};

}  // namespace brelmvpn::testing
