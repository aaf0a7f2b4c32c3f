#pragma once
// A modal driver for the benchmarks: message boxes answer OK, a modal dialog or sheet runs
// onModal (its window exists meanwhile) and ends with what it returns.
#include "ModalDriver.h"

#include <functional>

class CBenchDriver : public IModalDriver
{
public:
    std::function<int(CDialog&)> onModal;
    int MessageBox(const MessageBoxCall&) override { return IDOK; }
    int DoModal(CDialog& d) override { return onModal ? onModal(d) : IDCANCEL; }
};
