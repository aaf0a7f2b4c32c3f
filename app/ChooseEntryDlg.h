#pragma once
// The choose-entry dialog: the user picks one text of a list (brush pickers, city and leader
// names). The list comes from an array, a data request or a string-table entry; texts are
// UTF-8.
#include "DataRequest.h"
#include "Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CChooseEntryDlg : public CDialog
{
public:
    enum
    {
        IDD = 177
    };
    enum Mode
    {
        MODE_ARRAY = 0,
        MODE_QUERY = 1,
        MODE_STRINGID = 2
    };
    explicit CChooseEntryDlg(CWnd* pParent = nullptr);

    void SetList(const std::vector<std::string>& list);
    // The entries come from WMU_FILLCOMBO {tag, the combo} sent to the document with asker.
    void SetQuery(IDataRequestTarget* document, std::uint32_t tag, int asker = DRQ_ANY);
    void SetListStringId(UINT id);
    void SetExtraList(const std::vector<std::string>& list);
    void SetInitialSelection(int index) { m_nSelection = index; }
    void SetCaption(UINT id);
    void SetPrompt(UINT id);
    // The chosen text (empty when nothing was chosen).
    const std::string& GetSelection() const { return m_strResult; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::string m_strPrompt;
    int m_nSelection = -1;
    BOOL m_bSourceSet = FALSE;
    IDataRequestTarget* m_pDocument = nullptr;
    std::string m_strCaption;
    std::string m_strResult;
    std::vector<std::string> m_extra;
    std::vector<std::string> m_list;
    int m_nAsker = DRQ_ANY;
    int m_nMode = MODE_QUERY;
    std::uint32_t m_nTag = tag::NUL_;
    UINT m_nStringId = 0;
};
