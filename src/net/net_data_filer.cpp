#include "net/net_data_filer.h"

#include "core/error_store.h"
#include "net/protocol_codec.h"

namespace vantor {

bool TXNetDataFiler::ParseEnvelope() {
  Status = 0;
  Format = 0;
  Payload.clear();
  TXEnvelope envelope;
  try {
    envelope = ParseEnvelopeText(stream_.DataString());
  } catch (const std::exception&) {
    envelope = TXEnvelope();  // out of memory while decoding: an invalid answer
  }
  stream_.Clear();
  Status = static_cast<uint8_t>(envelope.Status);
  Format = envelope.Format;
  Payload = std::move(envelope.Payload);
  ClearError();
  const int32_t code = envelope.ErrorCode();
  if (code != 0) SetError(code, 0, "envelope");
  return envelope.Ok();
}

}  // namespace vantor
