#pragma once
// CDockWnd: the dock window, the program's only top-level window. It owns
// the two popup menus, the preferences record and the item list for its
// whole life, and works through the services it is handed. All of it lives
// in dock/: start-up and shutdown in dock_wnd.cpp, the rest in one file per
// part, named beside each group of members below.

#include "config/dock_item_list.h"
#include "config/dock_prefs.h"
#include "platform/bus/dock_bus.h"
#include "platform/profile/checked_profile.h"
#include "platform/services.h"
#include "ui/frame_wnd.h"
#include "ui/menu.h"
#include "ui/modal_wait.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CDockWnd final : public CFrameWnd, public platform::DockCommands {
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
    std::int16_t CountFittingButtons() const;
    // Puts the check mark of the drop-mode commands on the current mode.
    void UpdateDropModeChecks();
    // Draws the button of item m_nCurItem pressed, on screen at once; the
    // next paint of that button draws it raised again.
    void DrawPressedButton();
    // Starts item m_nCurItem: its button drawn pressed until the start,
    // prompt and error message included, is over (dock/launch_item.cpp).
    void LaunchItem();
    // Starts ITEM with PARAMS: through its parameter prompt, proposing
    // PARAMS, when it asks for them, otherwise at once. The item's sound
    // plays first when PLAYSOUND is 1 (at the prompt's OK when it asks).
    // The item is left as it was.
    void StartItem(CDockItem& item, std::string_view params, std::int16_t playSound);
    // Reads [Preferences] and [Main Dock] again as start-up does, once no
    // dialog, message box or menu of the dock is open, then moves the dock
    // to its place and repaints it; icons are extracted only for items whose
    // icon file or index changed. Writes nothing (dock/reload.cpp). Also
    // what the session bus's Reload asks for.
    void Reload() override;

    // What other programs ask of the dock over the session bus, done as
    // the mouse does it once control is back in the event loop
    // (dock/remote_commands.cpp).
    void OpenRun(const std::string& commandLine) override;
    void Activate() override;
    bool StartItem(int number) override;
    void Quit() override;

    // Built in this order and destroyed backwards: the item list frees the
    // items, then the preferences write their section, a failure of which
    // goes to stderr (a message box would hold up the end of a session),
    // then the menus go.
    platform::Services& m_services;
    CMenu m_menuItem;
    CMenu m_menuMain;
    // The item of the button last hit by the mouse or a drop; -1 the logo.
    std::int16_t m_nCurItem = -1;
    // The item of the button with the keyboard focus, -1 the logo, shown
    // by its focus frame while the dock is the active window.
    std::int16_t m_nFocusItem = -1;
    bool m_bActive = false;
    // The profile every write of the dock goes through, keeping the writes
    // that failed until ReportFailedWrites.
    platform::CheckedProfile m_profile;
    CDockPrefs m_prefs;
    CDockItemList m_itemList;

protected:
    const ui::MessageMap& GetMessageMap() const override;
    // The buttons as assistive technology sees them: the logo as "Run",
    // each item named after its program (dock/accessible_buttons.cpp).
    std::vector<ui::AccessibleButton> GetAccessibleButtons() const override;
    // Pressing one does what its click or the item menu's first entry does.
    void OnAccessiblePress(std::size_t index) override;
    // Starts what the button of ITEM stands for, as the item menu's first
    // entry does; -1, the logo, opens Run.
    void PressButton(std::int16_t item);

private:
    using Map = ui::MessageMapOf<CDockWnd>;
    static const Map::Row kMessageRows[];
    static const Map kMessageMap;

    void CheckShell();
    // Reads [Main Dock] into m_itemList, one plain button when it holds no
    // items; each item keeps the icon of an item shown until now with the
    // same icon file and index, and only the others are extracted.
    void LoadItemList();
    void ExtractItemIcons(const std::vector<CDockItem*>& items);
    // The reread itself, with nothing modal open.
    void ReloadNow();
    // Reloads after each change of quaylet.ini that the dock's own writes
    // did not leave.
    void WatchIniFile();
    // Reads quaylet.ini again now when another program changed it since the
    // dock last read or wrote it, even while a reload waits for a menu or
    // dialog: a command that writes acts on the file as it is, never on a
    // stale list. Every such command starts with it.
    void CatchUpWithIniFile();
    // Says in one message box what the writes of the command just done
    // failed to save; nothing when all were saved. Every command that
    // writes ends with it.
    void ReportFailedWrites();

    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnPaint();
    void OnExit();
    void OnDisplayChange();
    long OnDdeMessage(platform::HWND sender, std::intptr_t data);

    // The mouse and the popup menus (dock/mouse.cpp).
    void OnLButtonDown(unsigned flags, CPoint point);
    void OnLButtonUp(unsigned flags, CPoint point);
    void OnLButtonDblClk(unsigned flags, CPoint point);
    void OnRButtonUp(unsigned flags, CPoint point);
    void OnMButtonDown(unsigned flags, CPoint point);
    void OnStartItem();
    // Sets m_nCurItem, and the focus when a button is there, from POINT;
    // false, leaving them, for a point outside the window, where only a
    // grabbed mouse's release can lie.
    bool HitButton(CPoint point);
    void ActOnLeftButton(bool doubleClick);

    // Opens the popup menu of button m_nCurItem at POINT (screen): the main
    // menu on the logo, the item menu, headed by its program, on an item.
    void TrackButtonMenu(CPoint point);

    // The keyboard (dock/keyboard.cpp): the focus moves among the buttons
    // on screen, starts one, opens its menu, or goes back where it was.
    void OnSetFocus();
    void OnKillFocus();
    void OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
    void OnContextMenu(CPoint point);
    // The focus on a button the dock still shows: items go, and the screen
    // or the button size may change, while the focus stays.
    std::int16_t FocusedItem() const;
    void SetFocusItem(std::int16_t item);
    // The square of ITEM's button (-1 the logo) in the client area, where
    // its focus frame runs, and the frame's repaint (dock/rendering.cpp,
    // dock/keyboard.cpp).
    CRect ButtonRect(int item) const;
    CRect FocusFrameOf(std::int16_t item) const;
    void InvalidateFocusFrame(std::int16_t item);

    // The dock commands (dock/commands.cpp).
    void OnPreferences();
    void OnRun();
    void OpenRunDialog(const std::string& commandLine);
    void OnDropModeReplace();
    void OnDropModeParams();
    void OnHelpContents();
    void OnHelpSearch();
    void OnHelpHowTo();
    void OnAbout();
    void OnEditItem();
    void OnInsertItem();
    void OnAppendItem();
    void OnDeleteItem();
    void OnItemHelp();
    void SetDropMode(std::int16_t mode);
    // A new empty item at INDEX (-1 the end), refused with a message when
    // the dock has no room for it.
    void AddItem(int index);

    // Dropped files (dock/drop_files.cpp): a file on the logo button is
    // started; on an item it replaces the program or joins the parameters.
    void OnDropFiles(platform::HDROP drop);
    void ReplaceItemByDrop(platform::HDROP drop);
    void StartItemWithDrop(platform::HDROP drop);

    // Gone before the items, so no reload comes while they go.
    ui::ModalWait m_reloadWait;
    std::unique_ptr<platform::FileWatch> m_iniWatch;
};
