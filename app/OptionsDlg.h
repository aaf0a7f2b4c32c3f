#pragma once
// The Options dialog: random grassland bonus and compression of saved files. A member of the
// map view, so that its values last between showings.
#include "Dialog.h"

class COptionsDlg : public CDialog
{
public:
    enum
    {
        IDD = 183
    };
    explicit COptionsDlg(CWnd* pParent = nullptr);

    void SetRandomGrassland(int value) { m_nRandomGrassland = value; }
    void SetCompressFile(int value) { m_nCompressFile = value; }

    int m_nRandomGrassland = 1;
    int m_nCompressFile = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDefault();
};
