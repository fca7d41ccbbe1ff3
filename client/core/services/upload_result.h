#pragma once

#include <QString>
#include <optional>

namespace brelmx {

enum class UploadResultMessage { uploadInProgress, noLogsToUpload, success, failed };

// What an upload of the debug log tells the log sheets.
struct UploadResult {
  bool success = false;
  QString message;
  qint64 processedCount = 0;
  UploadResultMessage messageCode = UploadResultMessage::failed;
  std::optional<QString> error;
};

}  // namespace brelmx
