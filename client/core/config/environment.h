/*
 * Names the three environments a build of the client can target.
 */
#pragma once

namespace brelmx {

enum class Environment { development, staging, production };

}  // namespace brelmx
