// KeyDigest (see key_digest.h).
#include "geometry/key_digest.h"

#include "base/md5.h"

namespace {

// Writes the value's 32 bits into out[0..3], lowest byte first, so the byte order does not depend
// on the host and -1 becomes FF FF FF FF.
void PutLittleEndian(int32_t value, uint8_t* out) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

std::string KeyDigest(const uint8_t* packed, size_t packedSize, int32_t width, int32_t height,
                      int32_t manCell) {
  uint8_t header[12];
  PutLittleEndian(width, header);
  PutLittleEndian(height, header + 4);
  PutLittleEndian(manCell, header + 8);
  Md5 md5;
  md5.Update(header, sizeof(header));
  // An empty form hashes the 12-byte header alone, and its packed pointer is never read.
  if (packedSize > 0) md5.Update(packed, packedSize);
  return md5.Finish().Hex();
}
