#pragma once
// Base64url (RFC 4648 section 5) without padding: bytes that travel in an address unescaped.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string EncodeBase64Url(std::string_view bytes);
// Nothing when `text` holds a character outside the alphabet, or a length no encoding has, or
// unused bits that are not zero (so each byte string has exactly one text).
std::optional<std::string> DecodeBase64Url(std::string_view text);

}  // namespace engine
