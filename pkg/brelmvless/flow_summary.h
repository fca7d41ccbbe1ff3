#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace brelmvless {

// One ended TCP flow, kept in the stack's short history.
struct FlowSummary {
  std::string Target;
  std::int64_t StartMs = 0;
  std::int64_t DurationMs = 0;
  std::int64_t BytesOut = 0;
  std::int64_t BytesIn = 0;
  std::int64_t VisionReads = 0;
  std::int64_t VisionRawIn = 0;
  std::int64_t VisionUnpad = 0;
  std::string FirstFrameHex;
  std::int32_t FirstReadByte = 0;
  std::string FirstReadErr;
  std::string CloseErr;
};

inline void to_json(nlohmann::json& j, const FlowSummary& s) {
  j = {{"target", s.Target},         {"startMs", s.StartMs},       {"durMs", s.DurationMs},
       {"bytesOut", s.BytesOut},     {"bytesIn", s.BytesIn},       {"vReads", s.VisionReads},
       {"vRaw", s.VisionRawIn},      {"vUnpad", s.VisionUnpad},    {"firstFrame", s.FirstFrameHex},
       {"firstByte", s.FirstReadByte}, {"firstErr", s.FirstReadErr}, {"closeErr", s.CloseErr}};
}

}  // namespace brelmvless
