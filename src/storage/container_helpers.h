// Small helpers shared by the files that implement TXRStream (opening,
// directory walk, writing, compaction). Internal to the storage layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "async/progress_interface.h"
#include "core/error_store.h"
#include "storage/crc32.h"
#include "storage/guarded_run.h"
#include "storage/percent_progress.h"

namespace vantor::container_detail {

inline uint32_t Crc32(const void* data, size_t count) {
  return Crc32Buffer(data, static_cast<int64_t>(count));
}

// The block helpers report percentages; the container's receiver is the
// framework's progress object.
inline TXPercentProgress Percent(IXProgress* progress) {
  if (!progress) return {};
  return [progress](int32_t percent) { progress->SetPercent(percent); };
}

// Runs one container operation: exceptions become a false result, a failure
// without a recorded code gets `code`, and with `raise` the failure is thrown.
template <class Body>
bool RunOperation(bool raise, int32_t code, Body&& body) {
  return RunGuarded(code, raise, body);
}

inline bool Fail(int32_t code, const char* text) {
  SetFirstError(code, 0, text);
  return false;
}

}  // namespace vantor::container_detail
