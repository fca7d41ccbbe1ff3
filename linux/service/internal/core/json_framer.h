#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brelmvpn::core {

// Splits a byte stream into JSON values written back to back (whitespace between them is
// allowed, not required). Bytes of an unfinished value stay buffered across reads, so a
// value may arrive in any number of pieces. Only objects and arrays are framed; the caller
// parses each complete value. A value longer than the cap is refused.
class JsonFramer {
 public:
  static constexpr std::size_t kDefaultMaxValueBytes = 1u << 20;

  enum class State { complete, needMore, tooLarge, invalid };
  struct Frame {
    State state = State::needMore;
    std::string text;   // the value's text when complete
    std::string error;  // why the stream is refused when tooLarge or invalid
  };

  explicit JsonFramer(std::size_t maxValueBytes = kDefaultMaxValueBytes);

  void append(std::string_view bytes);
  // The next complete value, or why there is none yet. After tooLarge or invalid the
  // stream cannot be resynchronised and the framer keeps answering the same.
  Frame next();
  // True when bytes of an unfinished value are buffered (a stream ending now is cut short).
  bool midValue() const;

 private:
  void resetScan();

  std::size_t m_max;
  std::string m_buffer;
  std::size_t m_scan = 0;
  int m_depth = 0;
  bool m_inString = false;
  bool m_escape = false;
  std::string m_failure;
  State m_failed = State::needMore;
};

}  // namespace brelmvpn::core
