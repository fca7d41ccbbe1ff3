/*
 * Cuts JSON objects and arrays out of a byte stream by tracking bracket depth and string state,
 * without checking their grammar. Bytes enter through append(), and next() is called repeatedly
 * until it stops returning complete values. The scan position survives between calls, so bytes
 * already examined are not read again. A refusal is sticky: it drops the buffer and ignores later
 * input.
 */
#include "internal/core/json_framer.h"

namespace brelmvpn::core {
namespace {

// The white space JSON allows between values (RFC 8259), not the C set.
bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

JsonFramer::JsonFramer(std::size_t maxValueBytes) : m_max(maxValueBytes) {}

void JsonFramer::append(std::string_view bytes) {
  if (m_failed == State::needMore) m_buffer.append(bytes);
}

bool JsonFramer::midValue() const {
  for (char c : m_buffer) {
    if (!isJsonSpace(c)) return true;
  }
  return false;
}

void JsonFramer::resetScan() {
  m_scan = 0;
  m_depth = 0;
  m_inString = false;
  m_escape = false;
}

JsonFramer::Frame JsonFramer::next() {
  if (m_failed != State::needMore) return {m_failed, {}, m_failure};

  // A zero scan position means that no value has begun; leading blanks are dropped here so that
  // they don't count towards the cap.
  if (m_scan == 0) {
    std::size_t lead = 0;
    while (lead < m_buffer.size() && isJsonSpace(m_buffer[lead])) ++lead;
    m_buffer.erase(0, lead);
    if (m_buffer.empty()) return {};
    const char first = m_buffer[0];
    if (first != '{' && first != '[') {
      m_failed = State::invalid;
      m_failure = std::string("invalid character '") + first + "' looking for beginning of value";
      m_buffer.clear();
      return {m_failed, {}, m_failure};
    }
  }

  for (; m_scan < m_buffer.size(); ++m_scan) {
    const char c = m_buffer[m_scan];
    // Brackets inside a string don't nest: in {"a":"}"} only the last brace brings the depth to 0.
    if (m_inString) {
      if (m_escape) {
        m_escape = false;
      } else if (c == '\\') {
        m_escape = true;
      } else if (c == '"') {
        m_inString = false;
      }
      continue;
    }
    if (c == '"') {
      m_inString = true;
    } else if (c == '{' || c == '[') {
      ++m_depth;
    } else if (c == '}' || c == ']') {
      if (--m_depth == 0) {
        const std::size_t length = m_scan + 1;
        if (length > m_max) break;
        Frame frame{State::complete, m_buffer.substr(0, length), {}};
        m_buffer.erase(0, length);
        resetScan();
        return frame;
      }
    }
    if (m_scan + 1 > m_max) break;
  }

  // An unfinished value needs at least one more byte, so with a cap of 10 it is refused once 10
  // bytes are buffered.
  if (m_scan + 1 > m_max || m_buffer.size() > m_max) {
    m_failed = State::tooLarge;
    m_failure = "message exceeds " + std::to_string(m_max) + " bytes";
    m_buffer.clear();
    return {m_failed, {}, m_failure};
  }
  return {};
}

}  // namespace brelmvpn::core
