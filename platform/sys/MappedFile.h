#pragma once
// A read-only memory mapping of a whole file.
#include <cstddef>
#include <string>

namespace sys
{

class CMappedFile
{
public:
    CMappedFile();
    ~CMappedFile();
    CMappedFile(CMappedFile&& other) noexcept;
    CMappedFile& operator=(CMappedFile&& other) noexcept;
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    // Maps the regular file read-only; an empty file opens with Size() == 0.
    bool Open(const std::string& nativePath);
    void Close();

    bool IsOpen() const;
    const unsigned char* Data() const; // non-null while open, even when empty
    std::size_t Size() const;

private:
    void* m_pData = nullptr;
    std::size_t m_nSize = 0;
    bool m_bOpen = false;
};

} // namespace sys
