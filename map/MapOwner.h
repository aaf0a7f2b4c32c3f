#pragma once
// Who owns something on the map: nobody, a barbarian tribe, a race or a player.
#include <cstdint>
#include <string>

enum OwnerType : std::int32_t
{
    OWNER_NONE = 0,
    OWNER_TRIBE = 1,
    OWNER_RACE = 2,
    OWNER_PLAYER = 3,
};

enum TerritoryCode : std::int32_t
{
    TERRITORY_NONE = 0,
    TERRITORY_BARBARIANS = 32,
    TERRITORY_RACE_BASE = 33,
};

class CMapOwner
{
public:
    CMapOwner() = default;
    CMapOwner(int type, int index) : m_nType(type), m_nIndex(index) {}
    void Set(int type, int index, const std::string& name)
    {
        m_nType = type;
        m_nIndex = index;
        m_strName = name;
    }
    void SetName(const std::string& name) { m_strName = name; }
    void SetFromResource(int type, int index, unsigned stringId);
    std::string GetName() const { return m_strName; }

    // Territory code of the owner, and back.
    int ToTerritory() const;
    static CMapOwner FromTerritory(int code);
    bool SameOwner(const CMapOwner& o) const { return m_nType == o.m_nType && m_nIndex == o.m_nIndex; }

    std::string m_strName; // UTF-8 for the UI
    int m_nType = OWNER_NONE;
    int m_nIndex = 0;
};
