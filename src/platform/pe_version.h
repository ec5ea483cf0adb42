// A portable reader for the version resource of PE images (.exe, .dll), for
// hosts without the Windows version API: the posix backend and vantor-pack.
//
// The input is untrusted: every offset, count and size is checked against the
// data actually present, reads are bounded (a version resource is at most 64 KiB
// by its own 16-bit length field) and nothing follows a pointer twice, so a
// damaged or hostile file fails cleanly.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/file_version.h"

namespace vantor::platform {

// The fixed block of the first RT_VERSION resource (id 1 preferred, language
// neutral preferred) of a PE32 or PE32+ image held in memory.
bool ReadPeFixedFileVersion(std::span<const uint8_t> image, FixedFileVersion& out);

// The same for a file, reading only the headers and the resource parts it needs.
// `path` is UTF-8.
bool ReadPeFixedFileVersionFromFile(const std::string& path, FixedFileVersion& out);

}  // namespace vantor::platform
