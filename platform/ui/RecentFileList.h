#pragma once
// The recent-file list: newest first, at most a given number of entries, kept in the user
// profile (section "Recent File List", entries "File1".."FileN").
#include <string>
#include <vector>

class CRecentFileList
{
public:
    explicit CRecentFileList(size_t maxSize, std::string section = "Recent File List",
                             std::string entryFormat = "File");
    // Moves the file to the top (an entry naming the same file is replaced), as the path of
    // this system that the editor's path maps to.
    void Add(const std::string& windowsOrNativePath);
    void Remove(size_t index);
    size_t GetSize() const { return m_files.size(); }
    size_t GetMaxSize() const { return m_maxSize; }
    const std::string& operator[](size_t index) const { return m_files[index]; }
    // The menu text of entry index: "&1 name" (the file name only).
    std::string GetMenuText(size_t index) const;
    void ReadList();
    void WriteList() const;

private:
    size_t m_maxSize;
    std::string m_section;
    std::string m_entry;
    std::vector<std::string> m_files;
};
