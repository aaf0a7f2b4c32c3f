#pragma once
// The document's three calls into a view that shows its map.
class CScenarioMap;

class IMapViewHooks
{
public:
    virtual ~IMapViewHooks() = default;
    // Binds the map (once; binding the same map again does nothing).
    virtual void AttachMap(CScenarioMap* map) = 0;
    // (Re)loads the art after a new document or an opened file.
    virtual void ReloadArt() = 0;
    // 100 %, the top-left corner, fresh brush lists.
    virtual void RefreshAfterLoad() = 0;
};
