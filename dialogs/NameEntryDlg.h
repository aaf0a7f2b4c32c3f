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

    // maxLength in code-page bytes.
    void SetName(const CRecordText& name, int maxLength = 256);
    void SetPrompt(const std::string& text) { m_strPrompt = text; }   // UTF-8
    void SetCaption(const std::string& text) { m_strCaption = text; } // UTF-8
    const CRecordText& GetName() const { return m_strName; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CRecordText m_strName;
    std::string m_strPrompt;
    std::string m_strCaption;
    int m_nMaxLength = 256;
};
