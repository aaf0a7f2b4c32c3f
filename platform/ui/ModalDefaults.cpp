// Fallbacks of the modal seam for drivers that do not script dialogs or file choices.
#include "MessageBox.h"
#include "ModalDriver.h"

int IModalDriver::DoModal(CDialog&) { return IDCANCEL; }

bool IModalDriver::GetFileName(FileDialogCall&) { return false; }

unsigned IModalDriver::TrackPopupMenu(const PopupMenuCall&) { return 0; }
