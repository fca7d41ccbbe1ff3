#pragma once

namespace brelmx {

// Declaration order matters: stored words are matched in this order on loading.
enum class MimicryProtocol { none, teams, shaparak, doh, https, google, zoom, facetime, vk, yandex, wechat };

}  // namespace brelmx
