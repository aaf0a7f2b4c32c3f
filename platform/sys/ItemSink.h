#pragma once
// Where a fill request puts its items: the combo and list classes of the window layer
// implement it, and code without windows (a test, a tool) can collect the items itself.
#include <cstdint>
#include <string>

class IItemSink
{
public:
    virtual ~IItemSink() = default;
    // Adds an item with UTF-8 text and item data; returns its index, or -1 when it was not added.
    virtual int AddItem(const std::string& text, std::intptr_t data) = 0;
};
