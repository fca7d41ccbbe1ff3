#pragma once

#include <boost/asio/experimental/concurrent_channel.hpp>
#include <boost/asio/io_context.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "brelmvless/ip_endpoint.h"

namespace brelmvless {

// One UDP source and destination pair (or one DNS pair): datagrams from the packet path wait
// in a small queue until the flow's task takes them, so a slow dial never holds the reader.
class UdpFlow {
 public:
  using Inbox = boost::asio::experimental::concurrent_channel<void(boost::system::error_code, std::vector<std::uint8_t>)>;
  static constexpr std::size_t kQueuedDatagrams = 64;

  UdpFlow(boost::asio::io_context& io, FlowKey key, bool dns) : m_key(key), m_dns(dns), m_inbox(io, kQueuedDatagrams) {
    touch();
  }

  const FlowKey& key() const { return m_key; }
  bool dns() const { return m_dns; }
  Inbox& inbox() { return m_inbox; }

  // Marks activity; the idle time-out counts from the last one.
  void touch() { m_lastActive = std::chrono::steady_clock::now().time_since_epoch().count(); }
  std::chrono::steady_clock::time_point lastActive() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_lastActive.load()));
  }

 private:
  const FlowKey m_key;
  const bool m_dns;
  Inbox m_inbox;
  std::atomic<std::chrono::steady_clock::rep> m_lastActive{0};
};

}  // namespace brelmvless
