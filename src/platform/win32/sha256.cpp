#include "platform/sha256.h"

#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <vector>

namespace vantor::platform {

struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  std::vector<UCHAR> object;
  bool ok = false;

  ~State() {
    if (hash != nullptr) BCryptDestroyHash(hash);
    if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (!BCRYPT_SUCCESS(
          BCryptOpenAlgorithmProvider(&s.algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    s.algorithm = nullptr;
    return;
  }
  DWORD object_size = 0;
  ULONG written = 0;
  if (!BCRYPT_SUCCESS(BCryptGetProperty(s.algorithm, BCRYPT_OBJECT_LENGTH,
                                        reinterpret_cast<PUCHAR>(&object_size), sizeof(object_size),
                                        &written, 0))) {
    return;
  }
  s.object.resize(object_size);
  if (!BCRYPT_SUCCESS(
          BCryptCreateHash(s.algorithm, &s.hash, s.object.data(), object_size, nullptr, 0, 0))) {
    s.hash = nullptr;
    return;
  }
  s.ok = true;
}

Sha256::~Sha256() = default;

bool Sha256::Ok() const {
  return state_->ok;
}

bool Sha256::Update(const void* data, size_t size) {
  if (!state_->ok) return false;
  // BCryptHashData takes a 32-bit length; feed large pieces in slices.
  const auto* bytes = static_cast<const UCHAR*>(data);
  while (size > 0) {
    const ULONG piece = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
    if (!BCRYPT_SUCCESS(BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes), piece, 0))) {
      state_->ok = false;
      return false;
    }
    bytes += piece;
    size -= piece;
  }
  return true;
}

bool Sha256::Final(Digest& digest) {
  if (!state_->ok) return false;
  state_->ok = false;  // a hash is ended once
  return BCRYPT_SUCCESS(
      BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
}

}  // namespace vantor::platform
