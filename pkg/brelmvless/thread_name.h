#pragma once

#include <pthread.h>

#include <string>

namespace brelmvless {

// Names the calling thread as `ps`, `top` and `perf` show it; the kernel keeps 15 bytes.
inline void nameThisThread(const std::string& name) { pthread_setname_np(pthread_self(), name.substr(0, 15).c_str()); }

}  // namespace brelmvless
