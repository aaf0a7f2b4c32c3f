#pragma once
// What the map needs of its document: the request dispatcher, view updates and whether the
// scenario has players of its own.
#include "DataRequest.h"

#include <cstdint>

enum MapUpdateHint : std::intptr_t
{
    HINT_REDRAW = 0,
    HINT_BRUSHES = 1,
    HINT_MINIMAP = 2,
    HINT_PLAYERS = 3,
};

class IMapDocument : public IDataRequestTarget
{
public:
    virtual void UpdateAllViews(std::intptr_t /*hint*/) {}
    virtual bool HasCustomPlayers() const { return false; }
};
