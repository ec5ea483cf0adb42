// Choosing an item of another process's tree view by its captions.
#pragma once

#include <windows.h>

#include <string>

namespace vantor::uidriver {

// Selects the item reached by the '/'-separated captions from a root item
// down (each matched as by Matches), opening each item on the way as a click
// on its button would. On failure `error` says which caption had no item.
bool SelectTreePath(HWND tree, const std::wstring& path, std::string& error);

}  // namespace vantor::uidriver
