#pragma once

#include <QString>
#include <ostream>

// GoogleTest prints QString (and lists of them) as text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
