// One line of a driver script as its words.
#pragma once

#include <string>
#include <vector>

namespace vantor::uidriver {

// Words split at blanks and tabs; "double quotes" keep blanks together and may
// stand in the middle of a word (a"b c"d is one word); "" is an empty word.
// A line starting with '#' has no words.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace vantor::uidriver
