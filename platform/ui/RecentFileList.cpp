#include "RecentFileList.h"

#include "Path.h"
#include "Profile.h"

#include <algorithm>

CRecentFileList::CRecentFileList(size_t maxSize, std::string section, std::string entryFormat)
    : m_maxSize(maxSize), m_section(std::move(section)), m_entry(std::move(entryFormat))
{
}

void CRecentFileList::Add(const std::string& windowsOrNativePath)
{
    // Kept as a path of this system, the form the open dialog and the command line give.
    const std::string path = sys::ResolvePath(windowsOrNativePath);
    if (path.empty() || m_maxSize == 0)
        return;
    sys::AddUserPath(path);
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > m_maxSize)
        m_files.resize(m_maxSize);
}

void CRecentFileList::Remove(size_t index)
{
    if (index < m_files.size())
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string CRecentFileList::GetMenuText(size_t index) const
{
    if (index >= m_files.size())
        return {};
    std::string name = sys::AfterLastSeparator(m_files[index]);
    std::string escaped;
    for (char c : name)
    {
        if (c == '&')
            escaped += '&';
        escaped += c;
    }
    return "&" + std::to_string(index + 1) + " " + escaped;
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (size_t i = 0; i < m_maxSize; ++i)
    {
        std::string p = sys::GetProfileString(m_section, m_entry + std::to_string(i + 1), "");
        if (!p.empty() && std::find(m_files.begin(), m_files.end(), p) == m_files.end())
        {
            sys::AddUserPath(p); // a path of this system, used as it is
            m_files.push_back(p);
        }
    }
}

void CRecentFileList::WriteList() const
{
    for (size_t i = 0; i < m_maxSize; ++i)
        sys::WriteProfileString(m_section, m_entry + std::to_string(i + 1),
                                i < m_files.size() ? m_files[i] : "");
}
