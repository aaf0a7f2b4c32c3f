#pragma once
// What the rules sheet needs of each of its pages as the owner of one rules section: reset,
// read, write and the page's request handler, all usable without any window.
#include "ByteStream.h"
#include "DataRequest.h"
#include "VersionRecord.h"

#include <cstdint>

class IRulesSection
{
public:
    virtual ~IRulesSection() = default;
    virtual std::uint32_t SectionTag() const = 0;
    // Empties the table (or builds the page's default entries); FALSE when it failed.
    virtual BOOL ResetSection() = 0;
    // Resets, then reads the section at the stream's position (its tag included).
    virtual void ReadSection(CByteStream& file, const CVersionRecord& version) = 0;
    virtual void WriteSection(CByteStream& file) = 0;
    // TRUE when the last read found the section unreadable, so that the load must end there.
    virtual BOOL LastReadFailed() const { return FALSE; }
    // The page's request handler: non-zero when it answered.
    virtual int OnQuerySiblings(UINT code, CDataRequest* request) = 0;
};
