#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

#include <cstddef>
#include <functional>

namespace brelmvless {

struct SpliceEnd {
  enum class Kind {
    unavailable,  // no pipe could be made: nothing was moved, copy through the process instead
    endOfStream,  // `from` ended its stream; everything before its end reached `to`
    readFailed,
    writeFailed,
  };
  Kind kind = Kind::unavailable;
  boost::system::error_code error;
};

// Moves what `from` receives on to `to` through a pipe of the kernel's, so the bytes never
// pass through this process: the bulk copy of a flow whose server side is plain TCP. Runs
// until `from` ends or either side fails; `moved` hears of every batch that reached `to`.
boost::asio::awaitable<SpliceEnd> spliceStream(boost::asio::ip::tcp::socket& from, boost::asio::ip::tcp::socket& to,
                                               const std::function<void(std::size_t)>& moved);

}  // namespace brelmvless
