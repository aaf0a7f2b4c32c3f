#pragma once
// A combo whose items show images of an image list (the colour swatches).
#include "ComboBox.h"

#include <string>

class CImageList;

constexpr UINT CBEIF_TEXT = 0x1;
constexpr UINT CBEIF_IMAGE = 0x2;
constexpr UINT CBEIF_SELECTEDIMAGE = 0x4;
constexpr UINT CBEIF_LPARAM = 0x20;

struct COMBOBOXEXITEM
{
    UINT mask = 0;
    int iItem = -1; // -1 appends
    std::string pszText;
    int iImage = -1;
    int iSelectedImage = -1;
    LPARAM lParam = 0;
};

class CComboBoxEx : public CComboBox
{
public:
    // The list is not owned; its images are copied into the items that use them.
    CImageList* SetImageList(CImageList* list);
    int InsertItem(const COMBOBOXEXITEM& item);
    int DeleteItem(int index) { return DeleteString(index); }
};
