#pragma once

#include <QString>
#include <functional>

namespace brelmx {

// A plain console line: printed in every build, unlike the levelled loggers.
void printConsoleLine(const QString& line);

// Tests read the lines through a sink; an empty one restores standard output.
void setConsoleSink(std::function<void(const QString&)> sink);

}  // namespace brelmx
