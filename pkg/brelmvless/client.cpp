#include "brelmvless/client.h"

#include <mutex>

#include "brelmvless/log.h"

namespace brelmvless {

std::unique_ptr<Client> NewClient(const Config& config, NetstackOptions options) {
  return std::make_unique<Client>(config, options);
}

Client::Client(const Config& config, NetstackOptions options)
    : m_config(config), m_options(options), m_tunFD(config.TunFD) {}

Client::~Client() { (void)Stop(); }

std::string Client::getError() const {
  std::shared_lock lock(m_mu);
  return m_errorMsg;
}

Status Client::SetTunFD(std::int64_t fd) {
  std::unique_lock lock(m_mu);
  if (m_state != idle) return Error("client already running");
  m_tunFD = fd;
  m_config.TunFD = fd;
  return success();
}

NetstackStats Client::stats() const {
  std::shared_lock lock(m_mu);
  return m_ns ? m_ns->stats() : NetstackStats{};
}

std::string Client::getLastErr() const {
  std::shared_lock lock(m_mu);
  return m_ns ? m_ns->getLastErr() : std::string{};
}

std::string Client::getVisionReadErr() const {
  std::shared_lock lock(m_mu);
  return m_ns ? m_ns->getVisionReadErr() : std::string{};
}

std::string Client::GetFlowHistoryJSON() const {
  std::shared_lock lock(m_mu);
  return m_ns ? m_ns->GetFlowHistoryJSON() : std::string{};
}

void Client::setError(const std::string& text) {
  m_errorMsg = text;
  m_state = error;
  logLine("[brelmvless] Error: " + text);
}

Status Client::fail(const std::string& text) {
  setError(text);
  return Error(text);
}

Status Client::Start() {
  std::unique_lock lock(m_mu);
  if (m_state != idle) return Error("client already running");
  m_state = starting;
  m_startTime = std::chrono::system_clock::now();
  m_errorMsg.clear();
  try {
    logLine("[brelmvless] starting — server=" + m_config.ServerAddress + ":" + std::to_string(m_config.ServerPort) +
            " tunFD=" + std::to_string(m_tunFD));
    auto handler = NewVLESSHandler(m_config);
    if (!handler) return fail("failed to create VLESS handler: " + handler.error().message());
    m_vlessHandler = std::move(handler.value());
    m_dialer = std::make_unique<FlowDialer>(m_config, *m_vlessHandler);

    auto device = newTUNFromFD(m_tunFD, m_config.TunMTU);
    if (!device) return fail(device.error().message());
    m_tunDevice = std::move(device.value());

    auto name = m_tunDevice->interfaceName();
    auto addresses = name ? interfaceAddresses(name.value()) : Result<InterfaceAddresses>(name.error());
    if (!addresses) {
      m_tunDevice->Close();
      return fail("netstack init: " + addresses.error().message());
    }
    FlowDialer* dialer = m_dialer.get();
    auto ns = newNetstack(
        m_config.effectiveMtu(),
        [dialer](const std::string& network, const std::string& destination, std::chrono::steady_clock::duration limit) {
          return dialer->dialVLESS(network, destination, limit);
        },
        m_options);
    if (!ns) {
      m_tunDevice->Close();
      return fail("netstack init: " + ns.error().message());
    }
    m_ns = std::move(ns.value());
    if (auto armed = m_ns->runTUN(*m_tunDevice, addresses.value()); !armed) {
      m_ns.reset();
      m_tunDevice->Close();
      return fail("netstack init: " + armed.error().message());
    }
  } catch (const std::exception& e) {
    return fail(std::string("panic: ") + e.what());
  }
  m_state = armed;
  logLine("[brelmvless] connected — network stack armed, awaiting the first flow");
  return success();
}

Status Client::Stop() {
  std::unique_lock lock(m_mu);
  if (m_ns) {
    m_ns->Close();
    m_ns.reset();
  }
  if (m_tunDevice) {
    m_tunDevice->Close();
    m_tunDevice.reset();
  }
  m_dialer.reset();
  m_vlessHandler.reset();
  m_state = idle;
  logLine("[brelmvless] Client stopped");
  return success();
}

}  // namespace brelmvless
