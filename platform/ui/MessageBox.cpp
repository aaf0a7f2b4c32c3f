#include "MessageBox.h"

#include "ModalDriver.h"
#include "StringTable.h"

#include <cstdio>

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

int DefaultMessageBoxResult(unsigned type)
{
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    unsigned kind = type & MB_TYPEMASK;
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

namespace vorn
{
std::string FormatMessageText(const std::string& format, const std::vector<std::string>& args)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9')
        {
            size_t n = static_cast<size_t>(format[i + 1] - '1');
            if (n < args.size())
            {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string FormatMessageId(unsigned stringId, const std::vector<std::string>& args)
{
    return FormatMessageText(LoadResString(stringId), args);
}

std::string FormatPrintf(const std::string& format, const std::vector<PrintfArg>& args)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size())
        {
            out += c;
            continue;
        }
        // %[flags][width]conv; flags and width are kept for numbers.
        size_t j = i + 1;
        while (j < format.size() &&
               (format[j] == '-' || format[j] == '0' || format[j] == ' ' || format[j] == '+'))
            ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && format[j] == 'l')
            ++j;
        if (j >= format.size())
        {
            out += c;
            continue;
        }
        char conv = format[j];
        if (conv == '%')
        {
            out += '%';
            i = j;
            continue;
        }
        std::string spec = format.substr(i, j - i);
        if (!spec.empty() && spec.back() == 'l')
            spec.pop_back();
        if (next < args.size())
        {
            const PrintfArg& a = args[next];
            char buf[64];
            if ((conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x' || conv == 'X' || conv == 'c') &&
                std::holds_alternative<long long>(a))
            {
                long long v = std::get<long long>(a);
                if (conv == 'c')
                    out += static_cast<char>(v);
                else
                {
                    std::string f = spec + "ll" + (conv == 'i' ? 'd' : conv);
                    std::snprintf(buf, sizeof buf, f.c_str(), v);
                    out += buf;
                }
                ++next;
                i = j;
                continue;
            }
            if (conv == 's' && std::holds_alternative<std::string>(a))
            {
                out += std::get<std::string>(a);
                ++next;
                i = j;
                continue;
            }
        }
        out += format.substr(i, j - i + 1);
        i = j;
    }
    return out;
}

std::string FormatPrintfId(unsigned stringId, const std::vector<PrintfArg>& args)
{
    return FormatPrintf(LoadResString(stringId), args);
}
} // namespace vorn
