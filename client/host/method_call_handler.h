#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

namespace brelmx {

// What serves one method channel. Arguments and answers are maps with text keys whose values
// are booleans, integers, texts, lists, nested maps or null; a failure throws PlatformError.
class MethodCallHandler {
 public:
  virtual ~MethodCallHandler() = default;
  virtual QCoro::Task<QVariant> handle(QString method, QVariant arguments) = 0;
};

}  // namespace brelmx
