#pragma once

#include <QObject>
#include <QUrl>
#include <optional>

namespace brelmx {

// The platform's source of links that open the client: the one it was launched with and a
// stream of those that arrive while it runs. The stream ends with `finished`.
class DeepLinkReceiver : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The launch link, handed out once; nothing afterwards and when there was none.
  virtual std::optional<QUrl> takeInitialLink() = 0;

 signals:
  void linkReceived(const QUrl& link);
  void failed(const QString& error);
  void finished();
};

}  // namespace brelmx
