#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace brelmx {

class Clock;
class RestApiClient;

// The backend's view of where the user is: GET "/geo/me" without the access token.
class GeoApi {
 public:
  static constexpr std::chrono::milliseconds kTimeLimit{4000};

  explicit GeoApi(RestApiClient& client, Clock& clock);

  // The country as an upper-case code; nothing for an empty answer, a failure or no answer
  // within the time limit.
  QCoro::Task<std::optional<QString>> myCountryCode();

 private:
  QCoro::Task<std::optional<QString>> fetchCountryCode();

  RestApiClient& m_client;
  Clock& m_clock;
};

}  // namespace brelmx
