#pragma once
// The wait cursor for the lifetime of the object (nested ones stack).
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore(); // shows the wait cursor again after a message box reset it

private:
    bool m_on = false;
};
