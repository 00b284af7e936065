// Md5: the MD5 message digest (RFC 1321), for the digests that name a level
// outside this program (the level identity and the canonical key digest).
// Only used to name things, never for security. Our own small
// implementation: the crypto libraries that build for both the Linux and
// the Windows build need process-wide initialization, and one of them
// aborts the whole process on MD5 when the machine runs in FIPS mode.
#ifndef SOKOTWIN_BASE_MD5_H_
#define SOKOTWIN_BASE_MD5_H_

#include <cstddef>
#include <cstdint>
#include <string>

struct Md5Digest {
  uint8_t bytes[16];

  // The first byteCount bytes (at most 16) as hex digits, two per byte.
  std::string Hex(size_t byteCount = 16, bool upperCase = false) const;
};

// A running digest: Update with the message in as many pieces as wanted,
// then Finish once.
class Md5 {
 public:
  Md5();
  void Update(const void* data, size_t size);
  Md5Digest Finish();

 private:
  void Block(const uint8_t* block);

  uint32_t state_[4];
  uint64_t length_ = 0;  // message bytes so far
  uint8_t buffer_[64];   // the partial block, length_ % 64 bytes of it
};

// The digest of one message.
Md5Digest Md5Of(const void* data, size_t size);

#endif  // SOKOTWIN_BASE_MD5_H_
