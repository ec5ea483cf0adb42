#include "platform/sha256.h"

#include <openssl/evp.h>

namespace vantor::platform {

struct Sha256::State {
  struct Free {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> ctx{EVP_MD_CTX_new()};
  bool ok = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  state_->ok = state_->ctx && EVP_DigestInit_ex(state_->ctx.get(), EVP_sha256(), nullptr) == 1;
}

Sha256::~Sha256() = default;

bool Sha256::Ok() const {
  return state_->ok;
}

bool Sha256::Update(const void* data, size_t size) {
  if (!state_->ok) return false;
  if (size == 0) return true;
  state_->ok = EVP_DigestUpdate(state_->ctx.get(), data, size) == 1;
  return state_->ok;
}

bool Sha256::Final(Digest& digest) {
  if (!state_->ok) return false;
  unsigned int length = 0;
  state_->ok =
      EVP_DigestFinal_ex(state_->ctx.get(), digest.data(), &length) == 1 && length == digest.size();
  const bool done = state_->ok;
  state_->ok = false;  // a hash is ended once
  return done;
}

}  // namespace vantor::platform
