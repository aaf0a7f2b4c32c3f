#pragma once
// What the rules sheet needs of each of its pages as the owner of one rules section: reset,
// read, write and the page's request handler, all usable without any window.
#include "ByteStream.h"
#include "DataRequest.h"
#include "VersionRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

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
    // The page's request handler: non-zero when it answered.
    virtual int OnQuerySiblings(UINT code, CDataRequest* request) = 0;

    // The section as it stands, and putting it back exactly (a load that fails gives back the
    // rules it replaced). By default the section's bytes, read again in the current layout.
    using Saved = std::shared_ptr<const void>;
    virtual Saved SaveSection()
    {
        CByteStream out;
        WriteSection(out);
        return std::make_shared<const std::vector<std::uint8_t>>(out.Data());
    }
    virtual void RestoreSection(const Saved& saved)
    {
        CByteStream in(*std::static_pointer_cast<const std::vector<std::uint8_t>>(saved));
        ReadSection(in, CVersionRecord());
    }
};
