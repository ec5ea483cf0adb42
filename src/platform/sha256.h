// SHA-256 of a byte stream fed in pieces (posix: OpenSSL EVP; win32: BCrypt).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vantor::platform {

class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // False when the system could not set up the hash (every later call fails too).
  bool Ok() const;
  bool Update(const void* data, size_t size);
  // Ends the hash; false when anything failed on the way.
  bool Final(Digest& digest);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vantor::platform
