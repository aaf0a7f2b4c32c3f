#pragma once
// What the rules sheet needs of its document. The document implements it; a test gives the
// sheet a fake.
#include "DataRequest.h"

#include <string>

class IRulesDocument : public IDataRequestTarget
{
public:
    // Marks the rules modified (the document's dirty bit of the rules).
    virtual void SetRulesModified() = 0;
    // The full path of a relative art path (empty when there is none).
    virtual std::string ResolveArtPath(const std::string& relativePath) = 0;
    virtual void UpdateAllViews(int hint) = 0;
    // The undo snapshot taken before the sheet was shown: kept after a change, else dropped.
    virtual void CommitRulesSnapshot() = 0;
    virtual void DiscardRulesSnapshot() = 0;
};
