#include "host/platform_error.h"

namespace brelmx {

PlatformError::PlatformError(QString code, QString message)
    : std::runtime_error(message.toStdString()), m_code(std::move(code)), m_message(std::move(message)) {}

}  // namespace brelmx
