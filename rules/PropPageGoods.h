#pragma once
// The rules page of the goods (GOOD): bonus, luxury and strategic goods with their icons in
// the resources art strip, which the map view draws from too. Pages that list luxury and
// strategic goods hear of every change of a good between bonus and the other two types.
#include "GoodRecord.h"
#include "IndexedImage.h"
#include "RulesPage.h"

#include <string>

class IRulesDocument;

class CPropPageGoods : public CRulesPage<CGoodRecord>
{
public:
    enum
    {
        IDD = 135
    };
    // "%1 是其他项目的必备资源. 改变 %1 将影响到它们. 您想继续吗?"
    static constexpr UINT IDS_GOOD_IS_REQUIRED = 388;
    static constexpr int kIconSize = 50;

    CPropPageGoods();

    // Loads the resources strip when the path the document resolves for it has changed.
    void LoadArt(IRulesDocument& document);
    CIndexedImage& ArtStrip() { return m_artStrip; }

    // Gives good index a new type. A good that others require asks before it becomes a bonus
    // good; the pages listing luxury and strategic goods are told of a change to or from
    // bonus. FALSE when the change was refused (the good keeps its type).
    BOOL ChangeType(int index, std::int32_t type);

protected:
    void LoadMembers(const CGoodRecord&) override {}
    void StoreMembers(CGoodRecord&) override {}
    void RenumberRecord(CGoodRecord& record, std::uint32_t tag, int deleted) override;
    int OnPageRequest(UINT code, CDataRequest* request) override;

private:
    CIndexedImage m_artStrip;
    std::string m_artPath;
};
