#pragma once

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include <exception>
#include <optional>

namespace brelmvless::testing {

// Runs a coroutine to its end on `io` and gives its result; what it made on `io` (sockets,
// connections) stays usable by later runs on the same context. Tasks it left running move on
// only while a later run is under way.
template <class T>
T runCoroutineOn(boost::asio::io_context& io, boost::asio::awaitable<T> op) {
  io.restart();
  std::optional<T> result;
  std::exception_ptr failure;
  bool done = false;
  boost::asio::co_spawn(
      io, [&]() -> boost::asio::awaitable<void> { result.emplace(co_await std::move(op)); },
      [&](std::exception_ptr e) {
        failure = e;
        done = true;
      });
  while (!done && io.run_one() > 0) {
  }
  if (failure) std::rethrow_exception(failure);
  return std::move(*result);
}

// Runs a coroutine to its end on a fresh I/O context and gives its result.
template <class T>
T runCoroutine(boost::asio::awaitable<T> op) {
  boost::asio::io_context io;
  return runCoroutineOn(io, std::move(op));
}

}  // namespace brelmvless::testing
