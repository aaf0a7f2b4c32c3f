/*
 * Maps a whole regular file into memory for reading and holds the mapping until Close, another
 * Open or destruction. Pointer, size and open flag change together; the flag is separate because
 * an empty file is open without any mapping. Moving hands over all three and leaves the source
 * closed, so a mapping is released once.
 */
#include "MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace sys
{

CMappedFile::CMappedFile() = default;

CMappedFile::~CMappedFile()
{
    Close();
}

CMappedFile::CMappedFile(CMappedFile&& other) noexcept
    : m_pData(std::exchange(other.m_pData, nullptr)), m_nSize(std::exchange(other.m_nSize, 0)),
      m_bOpen(std::exchange(other.m_bOpen, false))
{
}

CMappedFile& CMappedFile::operator=(CMappedFile&& other) noexcept
{
    // Without this test a self-move would unmap the very data it should keep.
    if (this != &other)
    {
        Close();
        m_pData = std::exchange(other.m_pData, nullptr);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_bOpen = std::exchange(other.m_bOpen, false);
    }
    return *this;
}

bool CMappedFile::Open(const std::string& nativePath)
{
    // The old mapping goes first: pointers from Data() end here, and a failed Open leaves the
    // object closed.
    Close();
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
    {
        ::close(fd);
        return false;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    // mmap rejects a length of 0, so an empty file keeps the null pointer.
    if (size > 0)
    {
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED)
        {
            ::close(fd);
            return false;
        }
        m_pData = p;
    }
    ::close(fd);
    // The mapping stays valid after its descriptor is closed.
    m_nSize = size;
    m_bOpen = true;
    return true;
}

void CMappedFile::Close()
{
    if (m_pData != nullptr)
        ::munmap(m_pData, m_nSize);
    m_pData = nullptr;
    m_nSize = 0;
    m_bOpen = false;
}

bool CMappedFile::IsOpen() const
{
    return m_bOpen;
}

const unsigned char* CMappedFile::Data() const
{
    // An open empty file still gives a valid (empty) range.
    static const unsigned char kEmpty = 0;
    if (m_pData == nullptr)
        return m_bOpen ? &kEmpty : nullptr;
    return static_cast<const unsigned char*>(m_pData);
}

std::size_t CMappedFile::Size() const
{
    return m_nSize;
}

} // namespace sys
