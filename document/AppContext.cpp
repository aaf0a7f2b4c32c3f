/*
 * Builds the single context on the first call and returns that same object afterwards.
 */
#include "AppContext.h"

CAppContext& AppContext()
{
    static CAppContext context;
    return context;
}
