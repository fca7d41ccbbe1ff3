#include "data/models/tls_fragment_mode.h"

namespace brelmx {

QString wireText(TlsFragmentMode mode) {
  switch (mode) {
    case TlsFragmentMode::light:
      return QStringLiteral("light");
    case TlsFragmentMode::moderate:
      return QStringLiteral("moderate");
    case TlsFragmentMode::aggressive:
      return QStringLiteral("aggressive");
    case TlsFragmentMode::off:
      break;
  }
  return QStringLiteral("off");
}

TlsFragmentMode tlsFragmentModeFromWord(const QString& word) {
  if (word == QLatin1String("aggressive")) return TlsFragmentMode::aggressive;
  if (word == QLatin1String("moderate")) return TlsFragmentMode::moderate;
  if (word == QLatin1String("light")) return TlsFragmentMode::light;
  return TlsFragmentMode::off;
}

QString textForm(TlsFragmentMode mode) { return QStringLiteral("TlsFragmentMode.") + wireText(mode); }

}  // namespace brelmx
