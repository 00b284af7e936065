// Crc32: the CRC-32 of IEEE 802.3 (the checksum of zip and PNG: polynomial
// 0xEDB88320 reflected, start and final value 0xFFFFFFFF), to find damage
// in files the program writes and reads back. "123456789" gives 0xCBF43926.
#ifndef SOKOTWIN_BASE_CRC32_H_
#define SOKOTWIN_BASE_CRC32_H_

#include <cstddef>
#include <cstdint>

// The checksum of size bytes at data: on x86 processors with a carry-less
// multiply, 64 bytes and more are folded sixteen bytes at a time.
uint32_t Crc32(const void* data, size_t size);

#endif  // SOKOTWIN_BASE_CRC32_H_
