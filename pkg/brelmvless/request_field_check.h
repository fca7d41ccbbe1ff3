#pragma once

#include <string>
#include <string_view>

#include "brelmvless/result.h"

namespace brelmvless {

// What goes into a request head from the record is checked before any connection opens, so that
// no value can end a header line or add one.

// A header value or host: no CR, LF or NUL (nor any other control byte).
Status checkHeaderValue(std::string_view field, std::string_view value);
// A host name or address for the Host header and the TLS name: letters, digits, '-', '.', '_',
// ':' and brackets for IPv6, not empty.
Status checkHost(std::string_view field, std::string_view host);
// A path with an optional query: starts with '/', then only RFC 3986 path and query characters
// (unreserved, sub-delims, ':', '@', '/', '?', and well-formed percent escapes).
Status checkPath(std::string_view field, std::string_view path);
// A name from [a-z0-9_-], not empty.
Status checkToken(std::string_view field, std::string_view token);

// Every byte outside RFC 3986's unreserved set as %XX (upper case): for a query value.
std::string percentEncode(std::string_view value);

}  // namespace brelmvless
