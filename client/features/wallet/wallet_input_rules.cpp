/*
 * Turns text the user typed into values the wallet can use: an address verdict, and a token amount
 * as a whole number of smallest units. The amount never passes through floating point: the digits
 * are collected as text with the position of the decimal point, the point is shifted, and only
 * then is the integer built.
 */
#include "features/wallet/wallet_input_rules.h"

#include <cctype>
#include <string>

#include "features/wallet/crypto/eth_address.h"

namespace brelmx {

WalletAddressRule::Verdict WalletAddressRule::check(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return Verdict::empty;
  switch (wallet::EthAddress::classify(trimmed.toStdString())) {
    case wallet::EthAddress::Form::SingleCase:
    case wallet::EthAddress::Form::Checksummed:
      return Verdict::valid;
    case wallet::EthAddress::Form::BadChecksum:
      return Verdict::badChecksum;
    case wallet::EthAddress::Form::Invalid:
      break;
  }
  return Verdict::invalid;
}

std::optional<wallet::Uint256> parseTokenAmount(const QString& text, unsigned decimals) {
  std::string s = text.trimmed().toStdString();
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  std::string digits;
  long long point = -1;  // digits before the decimal point
  std::size_t i = 0;
  for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      if (point >= 0) return std::nullopt;
      point = static_cast<long long>(digits.size());
    } else {
      digits += s[i];
    }
  }
  if (digits.empty()) return std::nullopt;
  if (point < 0) point = static_cast<long long>(digits.size());
  if (i < s.size()) {
    if (s[i] != 'e' && s[i] != 'E') return std::nullopt;
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // An exponent needs one to four digits, which refuses "1e" and keeps the value at 9999 or
    // less, so the sums below cannot overflow.
    if (i == s.size() || s.size() - i > 4) return std::nullopt;
    long long exponent = 0;
    for (; i < s.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
      exponent = exponent * 10 + (s[i] - '0');
    }
    // "1.5e2" has digits "15" and point 1, which the exponent moves to 3; with 18 decimals,
    // unitsEnd is 21 and 19 zeros are appended, giving 150 tokens.
    point += negative ? -exponent : exponent;
  }
  // Move the point `decimals` places right: what stays after it must be zeros.
  const long long unitsEnd = point + static_cast<long long>(decimals);
  // The point lies left of all the digits, so only a zero survives: "0e-30" is 0, "1e-30" is
  // refused.
  if (unitsEnd < 0)
    return digits.find_first_not_of('0') == std::string::npos ? std::optional(wallet::Uint256()) : std::nullopt;
  if (static_cast<long long>(digits.size()) > unitsEnd) {
    // With 2 decimals, "1.230" drops its last zero and gives 123, while "1.234" is refused rather
    // than rounded.
    if (digits.find_first_not_of('0', static_cast<std::size_t>(unitsEnd)) != std::string::npos) return std::nullopt;
    digits.resize(static_cast<std::size_t>(unitsEnd));
  } else {
    // A 256-bit number has at most 78 digits, so a non-zero amount with this many zeros added
    // cannot fit; stopping here also keeps a large exponent from growing the string.
    if (unitsEnd - static_cast<long long>(digits.size()) > 80) return std::nullopt;
    digits.append(static_cast<std::size_t>(unitsEnd) - digits.size(), '0');
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return wallet::Uint256();
  return wallet::Uint256::fromDecimal(digits.substr(first));
}

}  // namespace brelmx
