#pragma once
// implode / explode / crc32: the compression format of scenario files.
//
// Stream: byte 0 is the literal mode (CMP_BINARY or CMP_ASCII), byte 1 the dictionary size in
// bits (4, 5 or 6 for 1024, 2048 or 4096 bytes), then a bit stream of literals and matches,
// least significant bit first, closed by the end code.
//
// The callbacks: read fills up to *size bytes into buf and returns the count, 0 at the end of
// the input; write receives *size bytes. param is passed to both unchanged.
//
// work is the caller's buffer of IMPLODE_WORK_SIZE / EXPLODE_WORK_SIZE bytes. It is never read
// or written: both functions keep their state in memory of their own (well under 1 MB per
// call), so that they may use larger buffers than the work buffer holds.

namespace dcl
{
constexpr unsigned CMP_BINARY = 0;
constexpr unsigned CMP_ASCII = 1;

constexpr unsigned IMPLODE_WORK_SIZE = 36312;
constexpr unsigned EXPLODE_WORK_SIZE = 12596;

// Result codes.
constexpr unsigned CMP_NO_ERROR = 0;
// implode: *dsize is not 1024, 2048 or 4096; explode: byte 1 of the stream is not 4, 5 or 6.
constexpr unsigned CMP_INVALID_DICTSIZE = 1;
// implode: *type is not CMP_BINARY; explode: byte 0 of the stream is neither 0 nor 1.
constexpr unsigned CMP_INVALID_MODE = 2;
// explode: the stream ends before its end code, or a match reaches before the start of the output.
constexpr unsigned CMP_BAD_DATA = 3;
// A callback is missing or memory could not be had.
constexpr unsigned CMP_ABORT = 4;

// Compresses everything read into a stream written out. Only binary literals are written.
unsigned implode(unsigned (*read)(char* buf, unsigned* size, void* param),
                 void (*write)(char* buf, unsigned* size, void* param), char* work, void* param,
                 unsigned* type, unsigned* dsize);

// Decompresses one stream. The header is checked before anything is decoded: a stream that does not
// begin like the format fails at once, with nothing written. Bytes after the end code are ignored.
unsigned explode(unsigned (*read)(char* buf, unsigned* size, void* param),
                 void (*write)(char* buf, unsigned* size, void* param), char* work, void* param);

// CRC-32 (reflected polynomial 0xEDB88320) of *size bytes, continued from the register *old_crc.
// The register is neither inverted on entry nor on return: the caller seeds it with 0xFFFFFFFF
// and gets the running register back (its complement is the usual CRC-32 of all bytes so far).
// Only the low 32 bits of *old_crc are used (a null old_crc starts from 0xFFFFFFFF); the result
// fits in 32 bits.
unsigned long crc32(char* buffer, unsigned* size, unsigned long* old_crc);
} // namespace dcl
