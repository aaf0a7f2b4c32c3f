#include "ScriptedDriver.h"

#include <gtest/gtest.h>

CScriptedDriver::CScriptedDriver() { m_previous = SetModalDriver(this); }

CScriptedDriver::~CScriptedDriver()
{
    SetModalDriver(m_previous);
    for (const Expectation& e : m_expected)
        ADD_FAILURE() << "expected message box was not shown: id " << e.stringId << " \"" << e.text << "\"";
}

CScriptedDriver& CScriptedDriver::ExpectMessage(unsigned stringId, int answer)
{
    m_expected.push_back({stringId, {}, answer});
    return *this;
}

CScriptedDriver& CScriptedDriver::ExpectMessageText(const std::string& containing, int answer)
{
    m_expected.push_back({0, containing, answer});
    return *this;
}

int CScriptedDriver::MessageBox(const MessageBoxCall& call)
{
    m_shown.push_back(call);
    if (m_expected.empty())
    {
        ADD_FAILURE() << "unexpected message box: id " << call.stringId << " \"" << call.text << "\"";
        return DefaultMessageBoxResult(call.type);
    }
    Expectation e = m_expected.front();
    m_expected.pop_front();
    if (e.stringId != 0)
        EXPECT_EQ(e.stringId, call.stringId) << "message box \"" << call.text << "\"";
    else
        EXPECT_NE(call.text.find(e.text), std::string::npos) << "message box \"" << call.text << "\"";
    return e.answer;
}
