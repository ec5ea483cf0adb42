// Collects one form answer and unwraps its envelope.
#pragma once

#include <cstdint>
#include <string>

#include "core/managed_object.h"
#include "net/raw_string_stream.h"

namespace vantor {

class TXNetDataFiler : public TXObject {
 public:
  uint8_t Status = 0;  // 0 invalid, 1 payload, 2 no payload, 3 refused
  uint8_t Format = 0;  // 0..3
  std::string Payload;

  // Where the transfer writes the answer body.
  TNxRawStringStream& Stream() { return stream_; }

  // Reads the collected body: sets Status, Format and Payload, records the
  // envelope's error code (none for status 1, -1 for 2, 1003 for 3, 44
  // otherwise) and empties the stream. True for status 1 and 2.
  bool ParseEnvelope();

 private:
  TNxRawStringStream stream_;
};

}  // namespace vantor
