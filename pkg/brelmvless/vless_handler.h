#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/result.h"

namespace brelmvless {

inline constexpr std::uint8_t kCommandTcp = 1;
inline constexpr std::uint8_t kCommandUdp = 2;
inline constexpr std::string_view kVisionFlow = "xtls-rprx-vision";

// Builds and sends the VLESS request header (protocol version 0); one for all flows of a client.
class VLESSHandler {
 public:
  VLESSHandler(const Config& config, std::array<std::uint8_t, 16> uuid) : m_config(config), m_uuid(uuid) {}

  const std::array<std::uint8_t, 16>& uuid() const { return m_uuid; }
  bool initialized() const { return m_initialized.load(); }

  // The header for the destination host text, port and command. The address type follows the
  // host: IPv4 (also an IPv4-mapped IPv6 address), IPv6, else a domain name, which must fit the
  // one length byte.
  Result<std::vector<std::uint8_t>> BuildRequestHeader(std::string_view host, std::uint16_t port,
                                                       std::uint8_t command) const;
  // Whether a flow of this command goes through Vision: "xtls-rprx-vision" set, TCP, inside
  // REALITY's TLS (a Vision server refuses the flow on UDP and without TLS).
  bool carriesVision(std::uint8_t command) const;
  // The addons: empty without a flow, else 0x0A, the flow's length and the flow.
  std::vector<std::uint8_t> buildFlowAddon() const;

  // Writes the header in one write (bounded by ConnectTimeout when it is set) and gives the
  // connection wrapped so that its first read removes the response header. On failure the
  // connection stays with the caller.
  boost::asio::awaitable<Result<std::unique_ptr<Connection>>> SendRequest(std::unique_ptr<Connection>& connection,
                                                                          std::string_view host, std::uint16_t port,
                                                                          std::uint8_t command);

 private:
  const Config& m_config;
  std::array<std::uint8_t, 16> m_uuid;
  std::atomic<bool> m_initialized{false};
};

// The 16 bytes of a user id: hyphenated, in braces, with "urn:uuid:", or 32 digits.
Result<std::array<std::uint8_t, 16>> parseUuid(std::string_view text);

// Parses the user id of the record: hyphenated, in braces, with "urn:uuid:", or 32 digits.
Result<std::unique_ptr<VLESSHandler>> NewVLESSHandler(const Config& config);

// Wraps a connection whose request header went out some other way (as a transport's first message).
std::unique_ptr<Connection> WrapReadConn(std::unique_ptr<Connection> connection);

}  // namespace brelmvless
