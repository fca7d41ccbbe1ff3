#pragma once

#include <QString>

namespace brelmx {

// Strengths of ClientHello fragmentation, weakest first; each is stored and sent as its name.
enum class TlsFragmentMode { off, light, moderate, aggressive };

QString wireText(TlsFragmentMode mode);
// "aggressive", "moderate" and "light" give those modes; every other text gives off.
TlsFragmentMode tlsFragmentModeFromWord(const QString& word);
QString textForm(TlsFragmentMode mode);

}  // namespace brelmx
