#include "MenuResource.h"

#include "Resources.h"

#include <cstdlib>

namespace vorn
{
namespace
{
std::string Unescape(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '\\' && i + 1 < s.size())
        {
            char n = s[++i];
            out += n == 't' ? '\t' : n == 'n' ? '\n' : n;
        }
        else
            out += s[i];
    }
    return out;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word.
std::string_view Word(std::string_view& s)
{
    s = Trim(s);
    size_t sp = s.find_first_of(" \t");
    std::string_view w = s.substr(0, sp);
    s = sp == std::string_view::npos ? std::string_view() : Trim(s.substr(sp));
    return w;
}

bool ParseId(std::string_view w, UINT& id)
{
    if (w.empty() || w.size() > 9)
        return false;
    for (char c : w)
        if (c < '0' || c > '9')
            return false;
    id = static_cast<UINT>(std::strtoul(std::string(w).c_str(), nullptr, 10));
    return true;
}
} // namespace

bool ParseMenuResources(std::string_view text, MenuResources& out, std::string* error)
{
    enum class Block
    {
        none,
        menu,
        accel,
        toolbar
    } block = Block::none;
    std::vector<std::vector<MenuItemRes>*> stack;
    int lineNo = 0;
    auto fail = [&](const char* why)
    {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    size_t pos = 0;
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        std::string_view rest = line;
        std::string_view w = Word(rest);
        UINT id = 0;
        switch (block)
        {
        case Block::none:
            if (!ParseId(Word(rest), id) || !rest.empty())
                return fail("expected a block id");
            if (w == "menu")
            {
                out.menus.push_back({id, {}});
                stack = {&out.menus.back().second};
                block = Block::menu;
            }
            else if (w == "accel")
            {
                out.accels.push_back({id, {}});
                block = Block::accel;
            }
            else if (w == "toolbar")
            {
                out.toolbars.push_back({id, {}});
                block = Block::toolbar;
            }
            else
                return fail("unknown block");
            break;
        case Block::menu:
        {
            std::vector<MenuItemRes>& items = *stack.back();
            if (w == "end")
            {
                stack.pop_back();
                if (stack.empty())
                    block = Block::none;
            }
            else if (w == "separator")
            {
                MenuItemRes sep;
                sep.separator = true;
                items.push_back(sep);
            }
            else if (w == "popup")
            {
                if (rest.empty())
                    return fail("popup without text");
                MenuItemRes p;
                p.popup = true;
                p.text = Unescape(rest);
                items.push_back(p);
                stack.push_back(&items.back().children);
            }
            else if (w == "item")
            {
                MenuItemRes it;
                if (!ParseId(Word(rest), it.id) || it.id == 0)
                    return fail("item without id");
                std::string_view r2 = rest;
                if (Word(r2) == "grayed")
                {
                    it.grayed = true;
                    rest = r2;
                }
                it.text = Unescape(rest);
                items.push_back(it);
            }
            else
                return fail("unknown menu line");
            break;
        }
        case Block::accel:
            if (w == "end")
                block = Block::none;
            else if (!ParseId(Word(rest), id) || !rest.empty() || id == 0)
                return fail("expected <key> <id>");
            else
                out.accels.back().second.push_back({std::string(w), id});
            break;
        case Block::toolbar:
            if (w == "end")
                block = Block::none;
            else if (w == "separator")
                out.toolbars.back().second.push_back({0, {}});
            else if (!ParseId(w, id) || id == 0)
                return fail("expected <id> <icon>");
            else
                out.toolbars.back().second.push_back({id, std::string(Word(rest))});
            break;
        }
    }
    if (block != Block::none)
        return fail("block not closed at the end");
    return true;
}

const MenuResources& AppMenuResources()
{
    static const MenuResources all = []
    {
        MenuResources r;
        for (const res::Entry* e = res::Entries(); e->name; ++e)
        {
            std::string_view name(e->name);
            if (name.substr(0, 6) != "menus/")
                continue;
            // A broken resource is a build fault; it leaves what parsed before the fault.
            ParseMenuResources(std::string_view(reinterpret_cast<const char*>(e->data), e->size), r, nullptr);
        }
        return r;
    }();
    return all;
}

const std::vector<MenuItemRes>* FindMenu(UINT id)
{
    for (const auto& m : AppMenuResources().menus)
        if (m.first == id)
            return &m.second;
    return nullptr;
}

const std::vector<AccelRes>* FindAccelerators(UINT id)
{
    for (const auto& a : AppMenuResources().accels)
        if (a.first == id)
            return &a.second;
    return nullptr;
}

const std::vector<ToolButtonRes>* FindToolBar(UINT id)
{
    for (const auto& t : AppMenuResources().toolbars)
        if (t.first == id)
            return &t.second;
    return nullptr;
}

namespace
{
const MenuItemRes* FindItem(const std::vector<MenuItemRes>& items, UINT id)
{
    for (const MenuItemRes& it : items)
    {
        if (!it.popup && !it.separator && it.id == id)
            return &it;
        if (const MenuItemRes* c = FindItem(it.children, id))
            return c;
    }
    return nullptr;
}
} // namespace

std::string MenuItemText(UINT menuId, UINT commandId)
{
    const std::vector<MenuItemRes>* m = FindMenu(menuId);
    const MenuItemRes* it = m ? FindItem(*m, commandId) : nullptr;
    return it ? it->text : std::string();
}
} // namespace vorn
