// What every reader of the XML object form takes from an element the same
// way: its character data and its hexadecimal binary data.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// All character data directly inside the element (text and CDATA sections).
std::string XmlElementText(const pugi::xml_node& element);

// Pairs of hexadecimal digits; line ends, spaces, tabs and backspaces between
// them are skipped. Any other character, or a final digit without its pair,
// makes the data unreadable (false) rather than handing over a cut copy.
bool DecodeHexData(std::string_view text, std::vector<uint8_t>& bytes);

// text in double quotes for a message, cut after 60 characters ("...").
std::string QuotedExcerpt(std::string_view text);

}  // namespace vantor
