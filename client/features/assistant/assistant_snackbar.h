#pragma once

namespace brelmx {

// How long the assistant's screens show a snackbar.
inline constexpr int kAssistantSnackbarMs = 3000;

}  // namespace brelmx
