#pragma once

#include <QString>
#include <functional>

namespace brelmx {

// A plain console line: printed in every build, unlike the levelled loggers.
void printConsoleLine(const QString& line);

// Text from outside the program (a LAN announcement, a peer's name) as one console token: in
// double quotes, with quotes, backslashes and every unprintable character (line breaks, terminal
// escapes, direction overrides) written as escapes, so it can neither end the line nor restyle it.
QString quotedForConsole(const QString& outside);

// Tests read the lines through a sink; an empty one restores standard output.
void setConsoleSink(std::function<void(const QString&)> sink);

}  // namespace brelmx
