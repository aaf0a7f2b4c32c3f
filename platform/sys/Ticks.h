#pragma once
// Millisecond tick counts: 32 bits from an arbitrary start, wrapping.
#include "WinTypes.h"

#include <functional>

DWORD GetTickCount();
DWORD timeGetTime();

namespace sys
{
// Replaces the clock behind both tick functions; nullptr restores it.
void SetTickSource(std::function<DWORD()> source);
} // namespace sys
