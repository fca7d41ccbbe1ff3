#pragma once

#include <functional>
#include <string_view>

namespace brelmvless {

// Where the library's log lines go: standard error unless the process sets its own logger.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);
void logLine(std::string_view line);

}  // namespace brelmvless
