#pragma once
// A modal driver for tests: each expected message box is answered in turn; one that was not
// expected fails the test. Installed for the lifetime of the object.
#include "MessageBox.h"
#include "ModalDriver.h"

#include <deque>
#include <string>
#include <vector>

class CScriptedDriver : public IModalDriver
{
public:
    CScriptedDriver();
    ~CScriptedDriver() override; // fails the test when expectations are left

    // The next message box must come from this string id; it is answered with answer.
    CScriptedDriver& ExpectMessage(unsigned stringId, int answer = IDOK);
    // The next message box must contain this text.
    CScriptedDriver& ExpectMessageText(const std::string& containing, int answer = IDOK);
    // Every box shown, in order.
    const std::vector<MessageBoxCall>& Shown() const { return m_shown; }
    size_t Pending() const { return m_expected.size(); }

    int MessageBox(const MessageBoxCall& call) override;

private:
    struct Expectation
    {
        unsigned stringId = 0;
        std::string text;
        int answer = IDOK;
    };
    std::deque<Expectation> m_expected;
    std::vector<MessageBoxCall> m_shown;
    IModalDriver* m_previous = nullptr;
};
