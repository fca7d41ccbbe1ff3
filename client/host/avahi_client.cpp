/*
 * Opens avahi clients and words their errors alike, as a thrown exception when connecting fails
 * and as a string later on.
 */
#include "host/avahi_client.h"

#include <avahi-common/error.h>

#include <stdexcept>
#include <string>

namespace brelmx {

AvahiClient* connectAvahi(const AvahiPoll* poll, AvahiClientCallback onState, void* userdata) {
  int error = 0;
  // Without AVAHI_CLIENT_NO_FAIL, this fails when the daemon is not running instead of waiting for
  // it.
  AvahiClient* client = avahi_client_new(poll, static_cast<AvahiClientFlags>(0), onState, userdata, &error);
  if (!client) throw std::runtime_error(std::string("avahi: ") + avahi_strerror(error));
  return client;
}

QString avahiError(AvahiClient* client) {
  return QStringLiteral("avahi: ") + QString::fromUtf8(avahi_strerror(avahi_client_errno(client)));
}

}  // namespace brelmx
