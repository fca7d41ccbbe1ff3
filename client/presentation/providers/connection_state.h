#pragma once

#include <QMetaType>
#include <QString>

namespace brelmx {

// The state of the one connection. Only ConnectionProvider moves it:
//   disconnected  no tunnel (start, after a disconnect, or the tunnel found down)
//   connecting    a connect run has not been confirmed yet
//   connected     the native side confirmed the tunnel
//   disconnecting a disconnect is under way
//   reconnecting  the auto-reconnect loop waits or runs, or the native side re-establishes
//   error         the last connect run failed; the provider's error text says why
enum class ConnectionState { disconnected, connecting, connected, disconnecting, reconnecting, error };

// The value's name ("connected"); QML compares against these words.
QString name(ConnectionState state);
// "ConnectionState.connected": the form log lines use.
QString textForm(ConnectionState state);

}  // namespace brelmx

// Carried in QVariant: signal spies and data-driven tests take states by value.
Q_DECLARE_METATYPE(brelmx::ConnectionState)
