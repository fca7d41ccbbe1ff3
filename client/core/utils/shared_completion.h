#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

namespace brelmx {

// A one-shot event that any number of coroutines can wait for; waiting after it completed
// returns at once.
class SharedCompletion : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  bool isDone() const { return m_done; }
  void complete() {
    if (m_done) return;
    m_done = true;
    emit completed();
  }
  QCoro::Task<void> wait() {
    if (m_done) co_return;
    co_await qCoro(this, &SharedCompletion::completed);
  }

 signals:
  void completed();

 private:
  bool m_done = false;
};

}  // namespace brelmx
