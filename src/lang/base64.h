// Base64 of the languages endpoint: the standard alphabet, "=" filling the last
// group, decoded in groups of four characters with no separators allowed. A line
// break or space inside the text shifts the groups, so the whole text is refused
// rather than decoded into a corrupt file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Replaces `bytes` with the decoded text. False (and `bytes` empty) when the text's
// length is not a multiple of four, a character is outside the alphabet, or "="
// stands anywhere but at the end of the last group ("xx==" one byte, "xxx=" two).
bool Base64Decode(std::string_view text, std::vector<uint8_t>& bytes);

// Standard base64 with "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);

}  // namespace vantor
