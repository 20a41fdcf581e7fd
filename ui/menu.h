#pragma once
// CMenu: a menu built from one of res/'s tables, kept as plain data (texts,
// ids, check marks, popups) so loading it costs nothing and tests can read
// it back; TrackPopupMenu makes the real Qt menu only while it is shown and
// sends the chosen command to the owner's message map.

#include "res/menus.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CFrameWnd;

inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_BYPOSITION = 0x0400;
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_SEPARATOR = 0x0800;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned kMenuItemMissing = 0xFFFFFFFF;

inline constexpr unsigned TPM_RIGHTBUTTON = 0x0002;

class CMenu final {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Fills the menu from the resource NAME (case does not matter); false,
    // and the menu stays empty, for an unknown name.
    bool LoadMenu(std::string_view name);

    // The popup at POSITION, owned by this menu; null when there is none.
    CMenu* GetSubMenu(int position);
    int GetMenuItemCount() const;

    // By command (here or in a popup) or by position (FLAGS MF_BYPOSITION).
    // ModifyMenu turns the entry into a string entry NEWID with TEXT.
    bool ModifyMenu(unsigned item, unsigned flags, res::CommandId newId, std::string_view text);
    // Sets or removes the check mark; the previous state, or kMenuItemMissing.
    unsigned CheckMenuItem(res::CommandId id, unsigned check);
    // MF_CHECKED, MF_SEPARATOR and MF_POPUP of an entry, or kMenuItemMissing.
    unsigned GetMenuState(unsigned item, unsigned flags) const;
    // The entry's text, "&" marks included; empty for a missing entry.
    std::string GetMenuString(unsigned item, unsigned flags) const;

    // The same, by command.
    bool ModifyMenu(res::CommandId id, unsigned flags, res::CommandId newId,
                    std::string_view text) {
        return ModifyMenu(Item(id), flags & ~MF_BYPOSITION, newId, text);
    }
    unsigned GetMenuState(res::CommandId id, unsigned flags) const {
        return GetMenuState(Item(id), flags & ~MF_BYPOSITION);
    }
    std::string GetMenuString(res::CommandId id, unsigned flags) const {
        return GetMenuString(Item(id), flags & ~MF_BYPOSITION);
    }

    // Shows the menu with its top-left corner at screen point (X, Y) until an
    // entry is chosen or the menu is dismissed; the chosen command goes to
    // OWNER as WM_COMMAND. True when an entry was chosen.
    bool TrackPopupMenu(unsigned flags, int x, int y, CFrameWnd* owner) const;

private:
    static unsigned Item(res::CommandId id) { return static_cast<unsigned>(id); }

    struct Entry {
        res::MenuEntryKind kind;
        res::CommandId id;
        std::string text;
        bool checked = false;
        std::unique_ptr<CMenu> popup;
    };

    void Fill(std::span<const res::MenuEntry> rows);
    Entry* Find(unsigned item, unsigned flags);
    const Entry* Find(unsigned item, unsigned flags) const;

    friend struct MenuBuilder;
    std::vector<Entry> m_items;
};
