#include "brelmvless/vless_handler.h"

#include <arpa/inet.h>

#include <boost/asio/buffer.hpp>

#include <cctype>
#include <chrono>
#include <string>

#include "brelmvless/vless_read_conn.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

Result<std::array<std::uint8_t, 16>> parseUuid(std::string_view text) {
  std::string digits;
  switch (text.size()) {
    case 36: break;
    case 38: text = text.substr(1, 36); break;
    case 45:
      if (!equalsIgnoringCase(text.substr(0, 9), "urn:uuid:")) {
        return Error("invalid urn prefix: \"" + std::string(text.substr(0, 9)) + "\"");
      }
      text = text.substr(9);
      break;
    case 32: digits = std::string(text); break;
    default: return Error("invalid UUID length: " + std::to_string(text.size()));
  }
  if (digits.empty()) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
      if (hyphenPlace != (text[i] == '-')) return Error("invalid UUID format");
      if (!hyphenPlace) digits += text[i];
    }
  }
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < 16; ++i) {
    const int hi = hexValue(digits[2 * i]);
    const int lo = hexValue(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return Error("invalid UUID format");
    bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return bytes;
}

Result<std::unique_ptr<VLESSHandler>> NewVLESSHandler(const Config& config) {
  auto uuid = parseUuid(config.UUID);
  if (!uuid) return uuid.error().wrapped("invalid VLESS UUID");
  return std::make_unique<VLESSHandler>(config, uuid.value());
}

bool VLESSHandler::carriesVision(std::uint8_t command) const {
  return m_config.Flow == kVisionFlow && command == kCommandTcp && m_config.RealityEnabled &&
         !m_config.UseMimicryTunnel;
}

std::vector<std::uint8_t> VLESSHandler::buildFlowAddon() const {
  if (m_config.Flow.empty()) return {};
  std::vector<std::uint8_t> addon{0x0A, static_cast<std::uint8_t>(m_config.Flow.size())};
  addon.insert(addon.end(), m_config.Flow.begin(), m_config.Flow.end());
  return addon;
}

Result<std::vector<std::uint8_t>> VLESSHandler::BuildRequestHeader(std::string_view host, std::uint16_t port,
                                                                   std::uint8_t command) const {
  std::vector<std::uint8_t> h;
  h.reserve(64);
  h.push_back(0);
  h.insert(h.end(), m_uuid.begin(), m_uuid.end());
  const auto addon = carriesVision(command) ? buildFlowAddon() : std::vector<std::uint8_t>{};
  h.push_back(static_cast<std::uint8_t>(addon.size()));
  h.insert(h.end(), addon.begin(), addon.end());
  h.push_back(command);
  h.push_back(static_cast<std::uint8_t>(port >> 8));
  h.push_back(static_cast<std::uint8_t>(port));

  const std::string hostText(host);
  in_addr v4{};
  in6_addr v6{};
  if (::inet_pton(AF_INET, hostText.c_str(), &v4) == 1) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v4);
    h.push_back(1);
    h.insert(h.end(), b, b + 4);
  } else if (::inet_pton(AF_INET6, hostText.c_str(), &v6) == 1) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v6);
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
      h.push_back(1);
      h.insert(h.end(), b + 12, b + 16);
    } else {
      h.push_back(3);
      h.insert(h.end(), b, b + 16);
    }
  } else {
    // The length is one byte; a longer name would be cut and reach the wrong host.
    if (host.size() > 255) {
      return Error("destination name too long: " + std::to_string(host.size()) + " bytes (at most 255)");
    }
    h.push_back(2);
    h.push_back(static_cast<std::uint8_t>(host.size()));
    h.insert(h.end(), host.begin(), host.end());
  }
  return h;
}

asio::awaitable<Result<std::unique_ptr<Connection>>> VLESSHandler::SendRequest(std::unique_ptr<Connection>& connection,
                                                                               std::string_view host,
                                                                               std::uint16_t port,
                                                                               std::uint8_t command) {
  auto header = BuildRequestHeader(host, port, command);
  if (!header) co_return header.error().wrapped("failed to send VLESS request");
  const auto limit = std::chrono::seconds(m_config.ConnectTimeout > 0 ? m_config.ConnectTimeout : 0);
  auto written = co_await withTimeout(connection->writeAll(asio::buffer(header.value())), limit);
  if (!written) co_return Error("failed to send VLESS request: i/o timeout");
  if (!*written) co_return written->error().wrapped("failed to send VLESS request");
  m_initialized = true;
  co_return WrapReadConn(std::move(connection));
}

std::unique_ptr<Connection> WrapReadConn(std::unique_ptr<Connection> connection) {
  return std::make_unique<VlessReadConn>(std::move(connection));
}

}  // namespace brelmvless
