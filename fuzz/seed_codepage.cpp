// Writes texts in every code page, as our converter writes them, into the folder argv[1]:
// the first byte picks the code page as fuzz_codepage reads it.
#include "CodePage.h"
#include "SeedFile.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    static const int pages[] = {936, 950, 932, 949, 1252, 1251, 1250};
    const char* const texts[] = {"中文剧情 Art\\Units\\units_32.pcx", "日本語のテキスト ～", "한국어 텍스트",
                                 "Café € Мир Žluť", "\uE000\uE233\uE234\uE4C5\uE4C6\uE765 私用"};
    int n = 0;
    for (int i = 0; i < 7; ++i)
    {
        sys::SetCodePage(pages[i]);
        for (const char* text : texts)
        {
            const std::string bytes = std::string(1, static_cast<char>(i)) + sys::Utf8ToCodePage(text);
            if (!WriteSeed(dir + "/text-" + std::to_string(n++), bytes))
                return 1;
        }
        // Every lead byte with a few trail bytes, and the single bytes.
        std::string pairs(1, static_cast<char>(i));
        for (int lead = 0x80; lead <= 0xFF; ++lead)
        {
            for (int trail : {0x40, 0x7E, 0x7F, 0x80, 0xA0, 0xA1, 0xFE, 0xFF})
            {
                pairs += static_cast<char>(lead);
                pairs += static_cast<char>(trail);
            }
        }
        if (!WriteSeed(dir + "/pairs-" + std::to_string(i), pairs))
            return 1;
    }
    return 0;
}
