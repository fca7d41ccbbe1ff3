#pragma once

#include <QVariant>

namespace brelmx {

// How the channel wrappers read the host's answers to connect and disconnect.
struct ChannelAnswers {
  // A map whose "error" is a non-empty text throws PlainException with that text.
  static bool wireGuardConnected(const QVariant& answer);
  static bool vlessConnected(const QVariant& answer);
  static bool disconnected(const QVariant& answer);
};

}  // namespace brelmx
