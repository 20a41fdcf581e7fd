#pragma once
// CDockWnd: the dock window, the program's only top-level window. It owns
// the two popup menus, the preferences record and the item list for its
// whole life, and works through the services it is handed. Its start-up
// and shutdown live in app/, its placement and drawing in dock/.

#include "config/dock_item_list.h"
#include "config/dock_prefs.h"
#include "platform/services.h"
#include "ui/frame_wnd.h"
#include "ui/menu.h"

#include <cstdint>

class CDockWnd final : public CFrameWnd {
public:
    // Reads the preferences and items, decides the shell role (starting
    // its programs), makes the window at its edge, hidden, and warns when
    // more items exist than fit on the screen.
    explicit CDockWnd(platform::Services& services);
    // Reached only through DestroyWindow: frees the items, writes
    // [Preferences] once more, then the menus go.
    ~CDockWnd() override;

    // Moves and sizes the window to its edge and offset, applies
    // keep-in-front and invalidates every button.
    void PositionDock();
    // The index of the last item whose button fits wholly on the screen.
    std::int16_t CountFittingButtons();
    // Puts the check mark of the drop-mode commands on the current mode.
    void UpdateDropModeChecks();
    // Draws the button of item m_nCurItem pressed, on screen at once; the
    // next paint of that button draws it raised again.
    void DrawPressedButton();

    // Built in this order and destroyed backwards: the item list frees the
    // items, then the preferences write their section, then the menus go.
    platform::Services& m_services;
    CMenu m_menuItem;
    CMenu m_menuMain;
    // The item of the button last hit by the mouse or a drop; -1 the logo.
    std::int16_t m_nCurItem = -1;
    CDockPrefs m_prefs;
    CDockItemList m_itemList;

protected:
    const ui::MessageMap& GetMessageMap() const override;

private:
    using Map = ui::MessageMapOf<CDockWnd>;
    static const Map::Row kMessageRows[];
    static const Map kMessageMap;

    void CheckShell();
    void ExtractItemIcons();

    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnPaint();
    void OnExit();
    void OnDisplayChange();
    long OnDdeMessage(platform::HWND sender, std::intptr_t data);

    // Dropped files (dock/drop_files.cpp): a file on the logo button is
    // started; on an item it replaces the program or joins the parameters.
    void OnDropFiles(platform::HDROP drop);
    void ReplaceItemByDrop(platform::HDROP drop);
    void StartItemWithDrop(platform::HDROP drop);
};
