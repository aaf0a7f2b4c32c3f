#pragma once
// Push buttons, check boxes, radio buttons and group boxes. A check box marked tristate in its
// layout is a manual three-state box: a click only notifies, the program sets the state.
// Radio groups: the buttons of the first button's QButtonGroup in id order, or, without one,
// the radio buttons with consecutive ids from the first.
#include "Wnd.h"

#include <vector>

class QAbstractButton;

constexpr int BN_CLICKED = 0;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

class CButton : public CWnd
{
public:
    int GetCheck() const;
    // Sends no notification.
    void SetCheck(int check);
};

namespace vorn
{
// Sets a button's check state without a notification (radio buttons may go unchecked).
void SetButtonCheck(QAbstractButton* button, int check);
// The radio group that starts with the button firstId inside dialog (empty when none).
std::vector<QAbstractButton*> RadioGroup(const CWnd* dialog, UINT firstId);
} // namespace vorn
