#pragma once

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "browsertls/bytes.h"
#include "browsertls/tls_stream.h"

namespace browsertls::test {

// A ClientHello as read back from the wire.
struct ParsedHello {
  uint8_t recordType = 0;
  uint16_t recordVersion = 0;
  size_t messageLength = 0;  // handshake message, header included
  uint16_t legacyVersion = 0;
  Bytes random, sessionId;
  std::vector<uint16_t> ciphers;
  std::vector<uint16_t> extensionTypes;
  std::vector<Bytes> extensionData;
  Bytes raw;  // the handshake message

  const Bytes* ext(uint16_t type) const {
    for (size_t i = 0; i < extensionTypes.size(); ++i) {
      if (extensionTypes[i] == type) return &extensionData[i];
    }
    return nullptr;
  }
};

inline bool isGreaseValue(uint16_t v) { return (v & 0x0f0f) == 0x0a0a && (v >> 8) == (v & 0xff); }

inline ParsedHello parseHello(ByteView record) {
  ParsedHello h;
  ByteReader r(record);
  h.recordType = r.u8();
  h.recordVersion = r.u16();
  ByteReader msg = r.block(2);
  ByteView raw = record.subspan(5);
  h.raw.assign(raw.begin(), raw.end());
  h.messageLength = raw.size();
  msg.u8();
  ByteReader body = msg.block(3);
  h.legacyVersion = body.u16();
  auto rnd = body.bytes(32);
  h.random.assign(rnd.begin(), rnd.end());
  auto sid = body.block(1).rest();
  h.sessionId.assign(sid.begin(), sid.end());
  ByteReader ciphers = body.block(2);
  while (!ciphers.empty()) h.ciphers.push_back(ciphers.u16());
  body.block(1);
  ByteReader exts = body.block(2);
  while (!exts.empty()) {
    h.extensionTypes.push_back(exts.u16());
    auto d = exts.block(2).rest();
    h.extensionData.emplace_back(d.begin(), d.end());
  }
  return h;
}

// Runs the client's handshake against a raw loopback listener and returns the first record.
inline Bytes captureHello(ClientConfig config,
                          const std::function<void(ClientHello&)>& beforeSend = {}) {
  namespace asio = boost::asio;
  using tcp = asio::ip::tcp;
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  Bytes record;
  auto client = std::make_shared<TlsStream<tcp::socket>>(std::move(config), io);
  if (beforeSend) beforeSend(client->engine().hello());
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        tcp::socket peer = co_await acceptor.async_accept(asio::use_awaitable);
        Bytes header(5);
        co_await asio::async_read(peer, asio::buffer(header), asio::use_awaitable);
        size_t len = (size_t{header[3]} << 8) | header[4];
        Bytes body(len);
        co_await asio::async_read(peer, asio::buffer(body), asio::use_awaitable);
        record = header;
        record.insert(record.end(), body.begin(), body.end());
        peer.close();
      },
      asio::detached);
  client->next_layer().connect(acceptor.local_endpoint());
  client->async_handshake([](boost::system::error_code) {});
  io.run();
  return record;
}

}  // namespace browsertls::test
