#pragma once
// The About box (dialog 100): the editor's version and the file-format version.
#include "Dialog.h"

#include <string>

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    void SetEditorVersion(int major, int minor); // string 139
    void SetFileVersion(int major, int minor);   // string 130
    const std::string& GetEditorVersionText() const { return m_strEditorVersion; }
    const std::string& GetFileVersionText() const { return m_strFileVersion; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::string m_strFileVersion;
    std::string m_strEditorVersion;
};
