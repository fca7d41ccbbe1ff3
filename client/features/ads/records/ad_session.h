#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// The backend's session of one ad: POST /ad/session, and "session" of POST /ad/verify.
struct AdSession {
  qint64 id = 0;
  QString status;
  QString token;

  // Every key the backend must send is checked, also those not kept ("expires_at" among them).
  static AdSession fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
