/*
 * Turns a ConnectionState into its bare word, and into the prefixed form built on that same word,
 * so the two spellings cannot drift apart.
 */
#include "presentation/providers/connection_state.h"

namespace brelmx {

QString name(ConnectionState state) {
  switch (state) {
    case ConnectionState::disconnected: return QStringLiteral("disconnected");
    case ConnectionState::connecting: return QStringLiteral("connecting");
    case ConnectionState::connected: return QStringLiteral("connected");
    case ConnectionState::disconnecting: return QStringLiteral("disconnecting");
    case ConnectionState::reconnecting: return QStringLiteral("reconnecting");
    case ConnectionState::error: return QStringLiteral("error");
  }
  // Reached only by a value outside the enumerators, such as a bad cast.
  return QStringLiteral("disconnected");
}

QString textForm(ConnectionState state) { return QStringLiteral("ConnectionState.") + name(state); }

}  // namespace brelmx
