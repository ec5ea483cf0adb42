#pragma once

// Storage entry points report failures as a false result plus the error store;
// exceptions from the work below them must not escape unrecorded.

#include <cstdint>
#include <exception>
#include <new>

#include "core/error_store.h"

namespace vantor {

// Runs body and turns exceptions into a false result: an EXError has already
// recorded its reason; any other exception records `code` with its text.
template <class Body>
bool CatchToResult(int32_t code, Body&& body) {
  try {
    return body();
  } catch (const EXError&) {
  } catch (const std::bad_alloc&) {
    SetFirstError(code, 0, "out of memory");
  } catch (const std::exception& e) {
    SetFirstError(code, 0, e.what());
  }
  return false;
}

// A failure without a recorded reason gets `code`; with raise it is thrown.
inline bool FinishResult(bool ok, int32_t code, bool raise) {
  if (!ok) {
    SetFirstError(code, 0, "");
    if (raise) RaiseLastError();
  }
  return ok;
}

// Both of the above: the usual shape of a storage entry point.
template <class Body>
bool RunGuarded(int32_t code, bool raise, Body&& body) {
  return FinishResult(CatchToResult(code, body), code, raise);
}

}  // namespace vantor
