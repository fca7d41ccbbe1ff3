/*
 * Computes 32-byte Keccak digests with a sponge over 25 lanes of 64 bits. Input is XORed into the
 * first 17 lanes one 136-byte block at a time, and the permutation runs after each block. The
 * padded last block is always absorbed, even for empty input, and the digest is then read from the
 * first four lanes.
 */
#include "keccak256.h"

#include <cstring>

namespace brelmx::wallet {

namespace {

constexpr std::array<std::uint64_t, 24> roundConstants = {
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808aULL, 0x8000000080008000ULL,
    0x000000000000808bULL, 0x0000000080000001ULL, 0x8000000080008081ULL, 0x8000000000008009ULL,
    0x000000000000008aULL, 0x0000000000000088ULL, 0x0000000080008009ULL, 0x000000008000000aULL,
    0x000000008000808bULL, 0x800000000000008bULL, 0x8000000000008089ULL, 0x8000000000008003ULL,
    0x8000000000008002ULL, 0x8000000000000080ULL, 0x000000000000800aULL, 0x800000008000000aULL,
    0x8000000080008081ULL, 0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL};

// Rotation offsets and lane order of the combined rho and pi steps.
constexpr std::array<int, 24> rotations = {1,  3,  6,  10, 15, 21, 28, 36, 45, 55, 2,  14,
                                           27, 41, 56, 8,  25, 43, 62, 18, 39, 61, 20, 44};
// Paired by index with rotations: entry i names the lane that receives the carried value turned by
// rotations[i]. Reordering one table alone changes every digest.
constexpr std::array<int, 24> piLanes = {10, 7,  11, 17, 18, 3, 5,  16, 8,  21, 24, 4,
                                         15, 23, 19, 13, 12, 2, 20, 14, 22, 9,  6,  1};

// n must be 1 to 63, since 0 would shift by 64, which is undefined.
constexpr std::uint64_t rotl(std::uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }

void keccakF1600(std::array<std::uint64_t, 25>& a) {
    for (std::uint64_t rc : roundConstants) {
        std::array<std::uint64_t, 5> c{};
        for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
        for (int x = 0; x < 5; ++x) {
            // Adding 4 modulo 5 picks the column to the left without a negative index.
            const std::uint64_t d = c[(x + 4) % 5] ^ rotl(c[(x + 1) % 5], 1);
            for (int y = 0; y < 25; y += 5) a[y + x] ^= d;
        }
        // The 24 moves form one cycle starting from lane 1, so a single carried value allows
        // moving in place; lane 0 stays put.
        std::uint64_t carried = a[1];
        for (int i = 0; i < 24; ++i) {
            const int lane = piLanes[i];
            const std::uint64_t next = a[lane];
            a[lane] = rotl(carried, rotations[i]);
            carried = next;
        }
        for (int y = 0; y < 25; y += 5) {
            std::array<std::uint64_t, 5> row{};
            // The row is copied first because each new lane needs the old values of its next two
            // neighbours.
            for (int x = 0; x < 5; ++x) row[x] = a[y + x];
            for (int x = 0; x < 5; ++x) a[y + x] = row[x] ^ (~row[(x + 1) % 5] & row[(x + 2) % 5]);
        }
        a[0] ^= rc;
    }
}

// The 200-byte state less twice the 32-byte digest.
constexpr std::size_t rateBytes = 136;

void absorbBlock(std::array<std::uint64_t, 25>& state, const std::uint8_t* block) {
    for (std::size_t i = 0; i < rateBytes / 8; ++i) {
        std::uint64_t lane = 0;
        // Lanes are little-endian, so the highest byte goes in first, whatever the host's byte
        // order.
        for (int b = 7; b >= 0; --b) lane = (lane << 8) | block[i * 8 + static_cast<std::size_t>(b)];
        state[i] ^= lane;
    }
    keccakF1600(state);
}

} // namespace

Hash256 keccak256(ByteView data) {
    std::array<std::uint64_t, 25> state{};
    std::size_t offset = 0;
    for (; data.size() - offset >= rateBytes; offset += rateBytes) absorbBlock(state, data.data() + offset);
    std::array<std::uint8_t, rateBytes> last{};
    const std::size_t rest = data.size() - offset;
    if (rest > 0) std::memcpy(last.data(), data.data() + offset, rest);
    // rest is at most 135, so there is always room for padding. At 135 both marks fall on the same
    // byte, giving 0x81, which is why they are XORed in; input of exactly 136 bytes gets a second
    // block of padding alone.
    last[rest] ^= 0x01;
    last[rateBytes - 1] ^= 0x80;
    absorbBlock(state, last.data());
    Hash256 out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(state[i / 8] >> (8 * (i % 8)));
    return out;
}

Hash256 keccak256(std::string_view text) {
    return keccak256(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace brelmx::wallet
