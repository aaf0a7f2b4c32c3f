#include "MessageBox.h"

#include "ModalDriver.h"
#include "StringTable.h"

namespace
{
class CSilentDriver : public IModalDriver
{
public:
    int MessageBox(const MessageBoxCall& call) override { return DefaultMessageBoxResult(call.type); }
};

CSilentDriver g_silentDriver;
IModalDriver* g_driver = &g_silentDriver;
} // namespace

IModalDriver* SetModalDriver(IModalDriver* driver)
{
    IModalDriver* old = g_driver;
    g_driver = driver ? driver : &g_silentDriver;
    return old == &g_silentDriver ? nullptr : old;
}

IModalDriver& GetModalDriver()
{
    return *g_driver;
}

CModalReporter::CModalReporter() : m_previous(vorn::SetMessageReporter(this)) {}

CModalReporter::~CModalReporter()
{
    vorn::SetMessageReporter(m_previous);
}

int CModalReporter::Report(const MessageBoxCall& call)
{
    return GetModalDriver().MessageBox(call);
}

int AfxMessageBox(unsigned stringId, unsigned type, unsigned helpId)
{
    return AfxMessageBox(stringId, vorn::LoadResString(stringId), type, helpId);
}

int AfxMessageBox(unsigned stringId, const std::string& text, unsigned type, unsigned helpId)
{
    MessageBoxCall call;
    call.text = text;
    call.type = type;
    call.stringId = stringId;
    call.helpId = helpId;
    return GetModalDriver().MessageBox(call);
}

int AfxMessageBox(const std::string& text, unsigned type, unsigned helpId)
{
    return AfxMessageBox(0, text, type, helpId);
}

int AfxMessageBoxFormat(unsigned stringId, const std::vector<std::string>& args, unsigned type)
{
    return AfxMessageBox(stringId, vorn::FormatMessageId(stringId, args), type);
}

int AfxMessageBoxPrintf(unsigned stringId, const std::vector<vorn::PrintfArg>& args, unsigned type)
{
    return AfxMessageBox(stringId, vorn::FormatPrintfId(stringId, args), type);
}
