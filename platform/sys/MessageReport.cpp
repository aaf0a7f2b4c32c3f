/*
 * Passes messages to one process-wide reporter or, with none installed, answers with the default
 * button worked out from the type flags. The shorter overloads and the formatting helpers first
 * obtain the text, then go through the ReportMessage that fills the MessageBoxCall. The reporter
 * is not owned here, so it must stay alive until another one, or null, is installed.
 */
#include "MessageReport.h"

namespace
{
IMessageReporter* g_reporter = nullptr;
} // namespace

int DefaultMessageBoxResult(unsigned type)
{
    // Indexed by the button set, 0 to 5. A set with too few buttons answers its last one. MB_YESNO
    // | MB_DEFBUTTON2 is 0x104: kind 4, second[4], IDNO.
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    unsigned kind = type & MB_TYPEMASK;
    // The mask lets 6 to 15 through, past the end of the tables; they count as MB_OK.
    if (kind > 5)
        kind = 0;
    switch (type & MB_DEFMASK)
    {
    case MB_DEFBUTTON2:
        return second[kind];
    case MB_DEFBUTTON3:
        return third[kind];
    default:
        return first[kind];
    }
}

namespace vorn
{
IMessageReporter* SetMessageReporter(IMessageReporter* reporter)
{
    IMessageReporter* old = g_reporter;
    g_reporter = reporter;
    return old;
}

IMessageReporter* GetMessageReporter()
{
    return g_reporter;
}

int ReportMessage(unsigned stringId, const std::string& text, unsigned type, unsigned helpId)
{
    if (!g_reporter)
        return DefaultMessageBoxResult(type);
    MessageBoxCall call;
    call.text = text;
    call.type = type;
    call.stringId = stringId;
    call.helpId = helpId;
    return g_reporter->Report(call);
}

int ReportMessage(unsigned stringId, unsigned type, unsigned helpId)
{
    return ReportMessage(stringId, LoadResString(stringId), type, helpId);
}

int ReportMessage(const std::string& text, unsigned type, unsigned helpId)
{
    return ReportMessage(0, text, type, helpId);
}

int ReportMessageFormat(unsigned stringId, const std::vector<std::string>& args, unsigned type)
{
    return ReportMessage(stringId, FormatMessageId(stringId, args), type);
}

int ReportMessagePrintf(unsigned stringId, const std::vector<PrintfArg>& args, unsigned type)
{
    return ReportMessage(stringId, FormatPrintfId(stringId, args), type);
}
} // namespace vorn
