/*
 * Packs and unpacks scenario files through a library that pulls its input and pushes its output by
 * callbacks. The buffer functions point those callbacks at memory; the file functions read the
 * whole source, convert it in memory, write a work file and rename that over the target. A work
 * name left non-empty on return means a file the caller still has to delete.
 */
#include "FileCompression.h"

#include "Dcl.h"
#include "Path.h"
#include "TempFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// State of one library call, handed to both callbacks as their void pointer. inPos never passes
// inSize, and out belongs to the caller.
struct MemoryIo
{
    const std::uint8_t* in = nullptr;
    std::size_t inSize = 0;
    std::size_t inPos = 0;
    std::vector<std::uint8_t>* out = nullptr;
    std::size_t maxOut = 0;
    bool overflow = false;
    unsigned long crc = 0xFFFFFFFFul; // kept as the library's callbacks keep it; never used
};

// Hands out the next piece of input; a return of 0 tells the library that the input has ended.
// With 10000 bytes and requests of 4096 the calls give 4096, 4096, 1808 and then 0.
unsigned ReadCallback(char* buf, unsigned* size, void* param)
{
    MemoryIo& io = *static_cast<MemoryIo*>(param);
    std::size_t n = io.inSize - io.inPos;
    if (n > *size)
        n = *size;
    if (io.overflow)
        n = 0; // stop feeding once the output is too large
    if (n)
        std::memcpy(buf, io.in + io.inPos, n);
    io.inPos += n;
    unsigned u = static_cast<unsigned>(n);
    if (u)
        io.crc = dcl::crc32(buf, &u, &io.crc);
    return static_cast<unsigned>(n);
}

void WriteCallback(char* buf, unsigned* size, void* param)
{
    MemoryIo& io = *static_cast<MemoryIo*>(param);
    // This callback has no result to report failure with, so the flag does it. A block that would
    // pass maxOut is dropped whole, as are all later ones.
    if (io.overflow || io.out->size() + *size > io.maxOut)
    {
        io.overflow = true;
        return;
    }
    io.out->insert(io.out->end(), reinterpret_cast<std::uint8_t*>(buf),
                   reinterpret_cast<std::uint8_t*>(buf) + *size);
    io.crc = dcl::crc32(buf, size, &io.crc);
}

// A unique work file in folder holding data (flushed to disk with sync); its name goes to workName.
bool WriteWorkFile(const std::string& folder, const std::vector<std::uint8_t>& data, std::string& workName,
                   bool sync)
{
    std::string path;
    int fd = sys::MakeTempFile(folder, "vornedit-", path);
    if (fd < 0)
        return false;
    // Handed over before the write, so that the caller can delete the file when the write fails.
    workName = path;
    bool ok = sys::WriteAll(fd, data.data(), data.size()) && (!sync || ::fsync(fd) == 0);
    // An error from close also counts as a failed write.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}
// The first two bytes could begin an implode stream: literal mode 0 or 1, dictionary bits 4..6.
bool MayBeImploded(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return true; // the caller finds out
    // 0xFF fails both tests below, and a file shorter than two bytes is ruled out by n.
    unsigned char head[2] = {0xFF, 0xFF};
    const std::size_t n = std::fread(head, 1, 2, f);
    std::fclose(f);
    return n == 2 && head[0] <= dcl::CMP_ASCII && head[1] >= 4 && head[1] <= 6;
}
} // namespace

namespace compress
{
unsigned ImplodeBuffer(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out)
{
    out.clear();
    // A first guess at the packed size; the vector still grows past it when needed.
    out.reserve(size / 8 + 64);
    MemoryIo io;
    io.in = data;
    io.inSize = size;
    io.out = &out;
    // The largest size_t, so the overflow test never stops compression.
    io.maxOut = ~std::size_t(0);
    std::vector<char> work(dcl::IMPLODE_WORK_SIZE);
    unsigned type = dcl::CMP_BINARY;
    unsigned dsize = 4096;
    return dcl::implode(ReadCallback, WriteCallback, work.data(), &io, &type, &dsize);
}

unsigned ExplodeBuffer(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                       std::size_t maxSize)
{
    out.clear();
    MemoryIo io;
    io.in = data;
    io.inSize = size;
    io.out = &out;
    io.maxOut = maxSize;
    std::vector<char> work(dcl::EXPLODE_WORK_SIZE);
    unsigned r = dcl::explode(ReadCallback, WriteCallback, work.data(), &io);
    // The library knows nothing of the dropped output and may report success, so an overflow is
    // turned into an error here. An error of its own is kept.
    if (r == 0 && io.overflow)
        r = kOpenFailed;
    return r;
}
} // namespace compress

unsigned CompressFile(std::string& workName, const std::string& source, const std::string* target)
{
    workName.clear();
    std::vector<std::uint8_t> plain;
    if (!sys::ReadWholeFile(source, plain))
        return compress::kOpenFailed;
    std::vector<std::uint8_t> packed;
    unsigned r = compress::ImplodeBuffer(plain.data(), plain.size(), packed);
    if (r != 0)
        return r;
    const std::string& dest = target ? *target : source;
    // A target without a folder part gets its work file in the current folder. The sync puts the
    // data on disk before the rename replaces the old file.
    if (!WriteWorkFile(sys::UpToLastSeparator(dest).empty() ? "." : sys::UpToLastSeparator(dest), packed,
                       workName, true))
    {
        // Does nothing when no work file was made, as the name is then still empty.
        DeleteIfExists(workName);
        return compress::kOpenFailed;
    }
    if (!sys::ReplaceFile(workName, dest))
    {
        DeleteIfExists(workName);
        return compress::kOpenFailed;
    }
    // The work file now bears the target's name, so the caller must not find anything to delete.
    workName.clear();
    return 0;
}

std::string DecompressFile(std::string& workName, const std::string& source, const std::string* target)
{
    workName.clear();
    // A file that does not begin like the format (a plain scenario) is not read twice.
    if (!MayBeImploded(source))
        return source;
    std::vector<std::uint8_t> packed;
    if (!sys::ReadWholeFile(source, packed))
        return source;
    std::vector<std::uint8_t> plain;
    if (compress::ExplodeBuffer(packed.data(), packed.size(), plain) != 0)
        return source;
    if (!WriteWorkFile(sys::TempFolder(), plain, workName, false))
    {
        DeleteIfExists(workName);
        return source;
    }
    // workName stays set here: the caller reads that file and then removes it with DeleteIfExists.
    if (!target)
        return workName;
    if (!sys::ReplaceFile(workName, *target))
    {
        DeleteIfExists(workName);
        return source;
    }
    workName.clear();
    return *target;
}

void DeleteIfExists(std::string& name)
{
    if (!name.empty())
        ::unlink(name.c_str());
    // Emptied even if unlink fails, so a second call with the same string does nothing.
    name.clear();
}
