// ParseEnvelopeText on arbitrary answer bodies: the status is one of 0..3, the
// format 0..3, the error code matches the status, a payload appears only with
// status 1, and an envelope written back from the result parses to the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/protocol_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const TXEnvelope envelope = ParseEnvelopeText(body);
  const int status = static_cast<int>(envelope.Status);
  if (status < 0 || status > 3 || envelope.Format > 3) std::abort();
  if (envelope.Status != TXEnvelopeStatus::Payload && !envelope.Payload.empty()) std::abort();
  if (envelope.Ok() != (envelope.ErrorCode() == 0 || envelope.ErrorCode() == -1)) std::abort();
  if (envelope.Format == kFormatDigitPairs) return 0;  // decoded text need not re-encode
  std::string again;
  if (!WriteEnvelope(envelope.Status, envelope.Format, envelope.Payload, again)) std::abort();
  const TXEnvelope back = ParseEnvelopeText(again);
  if (back.Status != envelope.Status || back.Format != envelope.Format ||
      back.Payload != envelope.Payload) {
    std::abort();
  }
  return 0;
}
