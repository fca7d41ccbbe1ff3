#pragma once

#include <avahi-client/client.h>

#include <QString>

namespace brelmx {

// A connection to avahi-daemon over D-Bus on the given poll; throws std::runtime_error ("avahi: "
// and the daemon's reason) when there is none. The caller frees it with avahi_client_free.
AvahiClient* connectAvahi(const AvahiPoll* poll, AvahiClientCallback onState, void* userdata);
// The client's last error as the browse and look-up report it.
QString avahiError(AvahiClient* client);

}  // namespace brelmx
