#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Namespaces the scanner's lab test and bench build behind lab-cli (they run inside it, as root).
namespace brelmx::testing::scan_lab {

// `ip` with these arguments (no shell); false, with its output logged, when it fails.
bool ip(const QStringList& args);
// A command run inside a named namespace.
bool inNs(const QString& ns, const QStringList& command);
// `ip` whose failure is expected (removing what may not be there).
void quietIp(const QStringList& args);
// A bridge in the calling namespace with an address such as 10.251.0.1/24.
bool addBridge(const QString& bridge, const QString& cidr);
// A new namespace whose eth0 (address/24) hangs on the bridge through veth "bsh<index>".
bool addBridgedHost(const QString& bridge, const QString& ns, const QString& address, int index);
// A bound socket (listening when a stream) made inside a namespace; -1 on failure.
int socketIn(const QString& ns, int type, std::uint16_t port);

}  // namespace brelmx::testing::scan_lab
