/*
 * Runs one owner's turn by peeking at each tag, so that a tag the owner declines is still unread
 * for the next owner.
 */
#include "SectionOwner.h"

int ReadOwnedSections(CByteStream& file, const std::function<bool(std::uint32_t tag, bool* failed)>& readOne)
{
    for (;;)
    {
        std::uint32_t t = 0;
        if (!file.PeekU32(t))
            return 1;
        bool failed = false;
        std::uint64_t before = file.Tell();
        if (!readOne(t, &failed))
            return failed ? 2 : 0;
        // A section can be taken and still fail.
        if (failed)
            return 2;
        if (file.Tell() == before) // a reader that took nothing would loop for ever
            return 0;
    }
}
