/*
 * Encodes byte strings and lists with length prefixes, and decodes them through a recursive
 * reader. Encoding goes from the inside out: items are encoded first, then joined under a list
 * prefix. The reader checks every length against the bytes left before using it, and gives none at
 * the first irregular form, so a partial result never gets out.
 */
#include "rlp.h"

namespace brelmx::wallet {

namespace {

constexpr int maxDepth = 32;

// shortBase is 0x80 for strings and 0xc0 for lists. Length 5 of a string gives the single byte
// 0x85; length 1024 needs the two bytes 04 00, so its prefix is 0xb9 04 00.
Bytes lengthPrefix(std::size_t length, std::uint8_t shortBase) {
    if (length < 56) return {static_cast<std::uint8_t>(shortBase + length)};
    Bytes lengthBytes;
    for (std::size_t rest = length; rest > 0; rest >>= 8) lengthBytes.insert(lengthBytes.begin(), static_cast<std::uint8_t>(rest));
    Bytes out{static_cast<std::uint8_t>(shortBase + 55 + lengthBytes.size())};
    out.insert(out.end(), lengthBytes.begin(), lengthBytes.end());
    return out;
}

class Reader {
public:
    explicit Reader(ByteView input) : m_input(input) {}

    std::optional<RlpItem> item(int depth) {
        // The depth limit bounds the recursion, which the input controls.
        if (depth > maxDepth || m_pos >= m_input.size()) return std::nullopt;
        const std::uint8_t first = m_input[m_pos++];
        if (first < 0x80) return RlpItem{Bytes{first}};
        const bool isList = first >= 0xc0;
        const std::uint8_t base = isList ? 0xc0 : 0x80;
        std::size_t length = 0;
        if (first - base < 56) {
            length = static_cast<std::size_t>(first - base);
        } else {
            const auto lengthOfLength = static_cast<std::size_t>(first - base - 55);
            // lengthOfLength is at least 1 here, so once the remaining bytes suffice, reading
            // m_input[m_pos] is in range. The size_t limit keeps the shifts below from losing high
            // bits.
            if (lengthOfLength > sizeof(std::size_t) || remaining() < lengthOfLength || m_input[m_pos] == 0) return std::nullopt;
            for (std::size_t i = 0; i < lengthOfLength; ++i) length = (length << 8) | m_input[m_pos++];
            if (length < 56) return std::nullopt;
        }
        // Comparing with what remains avoids m_pos + length, which could overflow for a huge
        // length.
        if (remaining() < length) return std::nullopt;
        if (!isList) {
            Bytes bytes(m_input.begin() + static_cast<std::ptrdiff_t>(m_pos), m_input.begin() + static_cast<std::ptrdiff_t>(m_pos + length));
            m_pos += length;
            if (length == 1 && bytes[0] < 0x80) return std::nullopt;
            return RlpItem{std::move(bytes)};
        }
        const std::size_t end = m_pos + length;
        std::vector<RlpItem> items;
        while (m_pos < end) {
            // The view ends where this list ends, so a nested item claiming more bytes than its
            // list holds is refused.
            Reader inner(m_input.subspan(0, end));
            inner.m_pos = m_pos;
            auto next = inner.item(depth + 1);
            if (!next) return std::nullopt;
            m_pos = inner.m_pos;
            items.push_back(std::move(*next));
        }
        return RlpItem{std::move(items)};
    }

    bool atEnd() const { return m_pos == m_input.size(); }

private:
    std::size_t remaining() const { return m_input.size() - m_pos; }
    ByteView m_input;
    std::size_t m_pos = 0;
};

} // namespace

Bytes rlpEncodeBytes(ByteView bytes) {
    // A byte below 0x80 is its own encoding; 0x80 and above need the prefix.
    if (bytes.size() == 1 && bytes[0] < 0x80) return {bytes[0]};
    Bytes out = lengthPrefix(bytes.size(), 0x80);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

Bytes rlpEncodeList(const std::vector<Bytes>& encodedItems) {
    std::size_t length = 0;
    for (const auto& item : encodedItems) length += item.size();
    Bytes out = lengthPrefix(length, 0xc0);
    for (const auto& item : encodedItems) out.insert(out.end(), item.begin(), item.end());
    return out;
}

std::optional<RlpItem> rlpDecode(ByteView input) {
    Reader reader(input);
    auto item = reader.item(0);
    if (!item || !reader.atEnd()) return std::nullopt;
    return item;
}

} // namespace brelmx::wallet
