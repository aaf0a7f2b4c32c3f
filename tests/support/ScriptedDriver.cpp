/*
 * Answers the message boxes, modal dialogs, file dialogs and popup menus of the code under test
 * from four separate queues that a test fills beforehand. Each queue is served first in, first
 * out; the order between different kinds of prompt is not checked. A prompt that finds its queue
 * empty records a failure and gets a fallback answer, so the code under test runs on. Each driver
 * puts back the one it replaced, so nested drivers must end in reverse order of creation.
 */
#include "ScriptedDriver.h"

#include <gtest/gtest.h>

CScriptedDriver::CScriptedDriver()
{
    m_previous = SetModalDriver(this);
}

CScriptedDriver::~CScriptedDriver()
{
    SetModalDriver(m_previous);
    for (const Expectation& e : m_expected)
        ADD_FAILURE() << "expected message box was not shown: id " << e.stringId << " \"" << e.text << "\"";
    if (!m_dialogs.empty())
        ADD_FAILURE() << m_dialogs.size() << " expected modal dialog(s) were not shown";
    if (!m_files.empty())
        ADD_FAILURE() << m_files.size() << " expected file dialog(s) were not shown";
    if (!m_menus.empty())
        ADD_FAILURE() << m_menus.size() << " expected popup menu(s) were not shown";
}

CScriptedDriver& CScriptedDriver::ExpectDialog(std::function<int(CDialog&)> onModal)
{
    m_dialogs.push_back(std::move(onModal));
    return *this;
}

CScriptedDriver& CScriptedDriver::ExpectFile(const std::string& path, int filterIndex)
{
    m_files.push_back({false, path, filterIndex});
    return *this;
}

CScriptedDriver& CScriptedDriver::ExpectFileCancel()
{
    m_files.push_back({true, {}, -1});
    return *this;
}

int CScriptedDriver::DoModal(CDialog& dialog)
{
    if (m_dialogs.empty())
    {
        ADD_FAILURE() << "unexpected modal dialog";
        return IDCANCEL;
    }
    // Taken off the queue before it runs, so a callback that opens another dialog gets the next
    // entry and not itself again.
    std::function<int(CDialog&)> fn = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    return fn(dialog);
}

bool CScriptedDriver::GetFileName(FileDialogCall& call)
{
    if (m_files.empty())
    {
        ADD_FAILURE() << "unexpected file dialog \"" << call.title << "\"";
        m_fileCalls.push_back(call);
        return false;
    }
    FileAnswer a = m_files.front();
    m_files.pop_front();
    if (!a.cancel)
    {
        call.path = a.path;
        if (a.filterIndex >= 0)
            call.filterIndex = a.filterIndex;
    }
    // Recorded after the answer is filled in; a cancelled call keeps the path and filter it came
    // with.
    m_fileCalls.push_back(call);
    return !a.cancel;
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
    // Id 0 marks an expectation queued by text. An empty text is found in any string, so such an
    // entry accepts any box.
    if (e.stringId != 0)
        EXPECT_EQ(e.stringId, call.stringId) << "message box \"" << call.text << "\"";
    else
        EXPECT_NE(call.text.find(e.text), std::string::npos) << "message box \"" << call.text << "\"";
    // A mismatch still uses up the expectation and returns its answer.
    return e.answer;
}

CScriptedDriver& CScriptedDriver::ExpectMenu(std::function<unsigned(const PopupMenuCall&)> onMenu)
{
    m_menus.push_back(std::move(onMenu));
    return *this;
}

unsigned CScriptedDriver::TrackPopupMenu(const PopupMenuCall& call)
{
    if (m_menus.empty())
    {
        ADD_FAILURE() << "unexpected popup menu";
        return 0;
    }
    std::function<unsigned(const PopupMenuCall&)> fn = std::move(m_menus.front());
    m_menus.pop_front();
    return fn(call);
}
