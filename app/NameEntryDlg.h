#pragma once
// The name-entry dialog for adding and renaming rules entries.
#include "Dialog.h"

#include <string>

class CNameEntryDlg : public CDialog
{
public:
    enum
    {
        IDD = 168
    };
    explicit CNameEntryDlg(CWnd* pParent = nullptr);

    // name in code-page bytes; maxLength in bytes.
    void SetName(const std::string& name, int maxLength = 256);
    void SetPrompt(const std::string& text) { m_strPrompt = text; }   // UTF-8
    void SetCaption(const std::string& text) { m_strCaption = text; } // UTF-8
    const std::string& GetName() const { return m_strName; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::string m_strName;
    std::string m_strPrompt;
    std::string m_strCaption;
    int m_nMaxLength = 256;
};
