#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <memory>

namespace brelmvpn::tunnel {

// Runs `close` when the time runs out before the scope ends (so blocked operations fail);
// cancelled on destruction.
class IoDeadline {
 public:
  IoDeadline(boost::asio::io_context& io, std::chrono::milliseconds after, std::function<void()> close)
      : m_timer(io, after), m_fired(std::make_shared<bool>(false)) {
    m_timer.async_wait([fired = m_fired, close = std::move(close)](boost::system::error_code ec) {
      if (ec) return;
      *fired = true;
      close();
    });
  }
  ~IoDeadline() { m_timer.cancel(); }
  IoDeadline(const IoDeadline&) = delete;
  IoDeadline& operator=(const IoDeadline&) = delete;
  bool fired() const { return *m_fired; }

 private:
  boost::asio::steady_timer m_timer;
  std::shared_ptr<bool> m_fired;
};

}  // namespace brelmvpn::tunnel
