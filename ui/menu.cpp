/*
 * Fills a tree of menu entries from resource rows, lets callers look up and change them, and shows
 * the tree as a Qt menu. Loading copies the rows recursively, and calls that read or change one
 * entry reach it through Find. Check marks, texts and ids live in the entries alone, so a change
 * appears the next time TrackPopupMenu builds its temporary menu.
 */
#include "ui/menu.h"

#include "platform/text/text.h"
#include "ui/frame_wnd.h"

#include <QAction>
#include <QMenu>

namespace {

bool ByPosition(unsigned flags) {
    return (flags & MF_BYPOSITION) != 0;
}

} // namespace

// Makes the Qt menu of a CMenu for one showing.
struct MenuBuilder {
    // Recurses once per popup level, and Qt parents each submenu to TARGET, so the whole tree goes
    // when the outermost menu does. The popup is dereferenced without a test because Fill gives
    // every kPopup entry one.
    static void Build(const CMenu& menu, QMenu& target) {
        for (const CMenu::Entry& item : menu.m_items) {
            switch (item.kind) {
            case res::MenuEntryKind::kSeparator:
                target.addSeparator();
                break;
            case res::MenuEntryKind::kPopup: {
                QMenu* popup = target.addMenu(platform::ToQString(item.text));
                Build(*item.popup, *popup);
                break;
            }
            case res::MenuEntryKind::kCommand: {
                QAction* action = target.addAction(platform::ToQString(item.text));
                // TrackPopupMenu reads the id back from here; only command entries carry data.
                action->setData(static_cast<int>(item.id));
                if (item.checked) {
                    action->setCheckable(true);
                    action->setChecked(true);
                }
                break;
            }
            }
        }
    }
};

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

// The old entries go even when NAME is unknown, and with them any popup that GetSubMenu handed out
// earlier.
bool CMenu::LoadMenu(std::string_view name) {
    const auto rows = res::FindMenu(name);
    m_items.clear();
    Fill(rows);
    return !rows.empty();
}

// Appends without clearing, so LoadMenu empties the list first. Only kPopup rows get a CMenu; the
// other kinds keep a null popup.
void CMenu::Fill(std::span<const res::MenuEntry> rows) {
    for (const res::MenuEntry& row : rows) {
        Entry item{row.kind, row.id, std::string(row.text), false, nullptr};
        if (row.kind == res::MenuEntryKind::kPopup) {
            item.popup = std::make_unique<CMenu>();
            item.popup->Fill(row.popup);
        }
        m_items.push_back(std::move(item));
    }
}

// Separators count as positions: in a menu of command, separator, popup, position 2 gives the
// popup and position 1 gives null.
CMenu* CMenu::GetSubMenu(int position) {
    if (position < 0 || position >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[position].popup.get();
}

int CMenu::GetMenuItemCount() const {
    return static_cast<int>(m_items.size());
}

CMenu::Entry* CMenu::Find(unsigned item, unsigned flags) {
    return const_cast<Entry*>(std::as_const(*this).Find(item, flags));
}

// A position is looked up in this menu only. A command is searched depth first through the popups,
// and the first match wins; ids of separators and popups are passed over.
const CMenu::Entry* CMenu::Find(unsigned item, unsigned flags) const {
    if (ByPosition(flags))
        return item < m_items.size() ? &m_items[item] : nullptr;
    for (const Entry& entry : m_items) {
        if (entry.kind == res::MenuEntryKind::kCommand && static_cast<unsigned>(entry.id) == item)
            return &entry;
        if (entry.popup) {
            if (const Entry* found = entry.popup->Find(item, flags))
                return found;
        }
    }
    return nullptr;
}

// Kind and popup change together to keep the rule that only kPopup entries own a menu, so a
// replaced popup is destroyed. The check mark is left as it was.
bool CMenu::ModifyMenu(unsigned item, unsigned flags, res::CommandId newId, std::string_view text) {
    Entry* entry = Find(item, flags);
    if (!entry)
        return false;
    entry->kind = res::MenuEntryKind::kCommand;
    entry->id = newId;
    entry->text = std::string(text);
    entry->popup.reset();
    return true;
}

unsigned CMenu::CheckMenuItem(res::CommandId id, unsigned check) {
    Entry* entry = Find(static_cast<unsigned>(id), MF_BYCOMMAND);
    if (!entry)
        return kMenuItemMissing;
    const unsigned previous = entry->checked ? MF_CHECKED : MF_UNCHECKED;
    entry->checked = (check & MF_CHECKED) != 0;
    return previous;
}

// Separators and popups answer with their kind alone, whatever their check mark.
unsigned CMenu::GetMenuState(unsigned item, unsigned flags) const {
    const Entry* entry = Find(item, flags);
    if (!entry)
        return kMenuItemMissing;
    switch (entry->kind) {
    case res::MenuEntryKind::kSeparator:
        return MF_SEPARATOR;
    case res::MenuEntryKind::kPopup:
        return MF_POPUP;
    case res::MenuEntryKind::kCommand:
        break;
    }
    return entry->checked ? MF_CHECKED : MF_UNCHECKED;
}

std::string CMenu::GetMenuString(unsigned item, unsigned flags) const {
    const Entry* entry = Find(item, flags);
    return entry ? entry->text : std::string();
}

bool CMenu::TrackPopupMenu(unsigned /*flags*/, int x, int y, CFrameWnd* owner) const {
    // Qt menus take either mouse button, as TPM_RIGHTBUTTON asks.
    QMenu menu;
    MenuBuilder::Build(*this, menu);
    QAction* chosen = menu.exec(QPoint(x, y));
    // Null means the menu was dismissed. CHOSEN belongs to the local menu, so its id is read
    // before that menu goes.
    if (!chosen || !chosen->data().isValid())
        return false;
    const auto id = static_cast<res::CommandId>(chosen->data().toInt());
    if (owner)
        owner->SendMessage(ui::Message::Command(id));
    return true;
}
