#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/channel.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace brelmvless {

// A lock for coroutines on one executor: lock() waits while another task holds it. After close()
// every waiting and later lock() gives false.
class AsyncMutex {
 public:
  explicit AsyncMutex(boost::asio::any_io_executor executor) : m_slot(std::move(executor), 1) {}

  boost::asio::awaitable<bool> lock() {
    auto [ec] = co_await m_slot.async_send(boost::system::error_code{}, boost::asio::as_tuple(boost::asio::use_awaitable));
    co_return !ec;
  }
  void unlock() { (void)m_slot.try_receive([](boost::system::error_code) {}); }
  void close() { m_slot.close(); }

 private:
  boost::asio::experimental::channel<void(boost::system::error_code)> m_slot;
};

// Holds an AsyncMutex from a successful lock() to the end of the scope.
class AsyncMutexHold {
 public:
  explicit AsyncMutexHold(AsyncMutex& mutex) : m_mutex(mutex) {}
  ~AsyncMutexHold() { m_mutex.unlock(); }
  AsyncMutexHold(const AsyncMutexHold&) = delete;
  AsyncMutexHold& operator=(const AsyncMutexHold&) = delete;

 private:
  AsyncMutex& m_mutex;
};

}  // namespace brelmvless
