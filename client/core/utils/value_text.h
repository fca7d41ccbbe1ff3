#pragma once

#include <QString>
#include <exception>
#include <string>

namespace brelmx {

// The texts log lines and descriptions give for plain values.
inline QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A caught failure's message as the user and the log read it.
inline QString exceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A text as the JSON library holds it (UTF-8).
inline std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace brelmx
