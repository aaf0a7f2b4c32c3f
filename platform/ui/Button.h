#pragma once
// Push buttons, check boxes, radio buttons and group boxes. A check box marked tristate in its
// layout is a manual three-state box: a click only notifies, the program sets the state.
// Radio groups: the buttons of the first button's QButtonGroup in the order its "radioOrder"
// property names them (control ids separated by commas; DeclareRadioGroup sets it for layouts
// built in code); a group without that order takes id order; without a group, the radio
// buttons with consecutive ids from the first.
// Group boxes: disabling one greys its frame and caption only; the controls drawn inside keep
// their own state, unless the layout gives the box the property "disablesContents".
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
// Puts the radio buttons ids of dialog into one exclusive group in this order.
void DeclareRadioGroup(CWnd* dialog, const std::vector<UINT>& ids);
// The ids of a group's "radioOrder" property (empty when it has none or it is malformed).
std::vector<UINT> RadioOrder(const QObject* group);
// Enabling of a group box by the rule above; returns TRUE when it was disabled before.
BOOL EnableGroupBox(QWidget* box, BOOL enable);
BOOL IsGroupBoxEnabled(const QWidget* box);
} // namespace vorn
