#include "internal/tunnel/send_queue.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "internal/tunnel/https_tunnel.h"

namespace brelmvpn::tunnel {

namespace asio = boost::asio;
using boost::system::error_code;

SendQueue::SendQueue(asio::io_context& io, std::size_t capacity, std::string closedText)
    : m_channel(io, capacity), m_closedText(std::move(closedText)) {}

core::Result<void> SendQueue::trySend(Packet packet) {
  if (m_channel.try_send(error_code{}, std::move(packet))) return {};
  if (!m_channel.is_open()) return core::Error(m_closedText);
  return core::Error(HttpsTunnel::kSendBufferFull);
}

asio::awaitable<core::Result<void>> SendQueue::send(Packet packet) {
  const error_code none;
  auto [ec] = co_await m_channel.async_send(none, std::move(packet), asio::as_tuple(asio::use_awaitable));
  if (ec) co_return core::Error(m_closedText);
  co_return core::Result<void>{};
}

asio::awaitable<std::optional<SendQueue::Packet>> SendQueue::next() {
  auto [ec, packet] = co_await m_channel.async_receive(asio::as_tuple(asio::use_awaitable));
  if (ec) co_return std::nullopt;
  co_return std::move(packet);
}

std::optional<SendQueue::Packet> SendQueue::tryNext() {
  std::optional<Packet> taken;
  m_channel.try_receive([&taken](error_code ec, Packet packet) {
    if (!ec) taken = std::move(packet);
  });
  return taken;
}

bool SendQueue::isFull(const core::Error& refusal) { return refusal.message() == HttpsTunnel::kSendBufferFull; }

}  // namespace brelmvpn::tunnel
