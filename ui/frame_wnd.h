#pragma once
// CFrameWnd: a top-level window of the class library. It owns its Qt
// widget privately, turns the widget's events into window messages and
// hands them to the message map of the derived class; what a map leaves out
// gets the default handling (a close request destroys the window).
// Destroying the window deletes the object (PostNcDestroy), as frames do.

#include "platform/screen/screen.h"
#include "platform/window_handle.h"
#include "ui/accessible_button.h"
#include "ui/message_map.h"
#include "ui/types.h"

#include <functional>
#include <string_view>
#include <vector>

namespace ui {
class FrameWidget;
}

// Window styles: a popup has no caption, border or system menu.
inline constexpr unsigned long WS_POPUP = 0x80000000UL;
// Extended style: the window is in the band above ordinary windows.
inline constexpr unsigned long WS_EX_TOPMOST = 0x00000008UL;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;

// SetWindowPos: where the window goes in the stacking order. kTop is the top
// of its band; kTopmost and kNotTopmost enter and leave the band that stays
// above ordinary windows.
enum class ZOrder { kTop, kTopmost, kNotTopmost };
inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;
inline constexpr unsigned SWP_NOZORDER = 0x0004;

struct DcDrawing;

class CFrameWnd {
public:
    // The window is measured against SCREEN and told when it changes.
    explicit CFrameWnd(platform::Screen& screen);
    virtual ~CFrameWnd();
    CFrameWnd(const CFrameWnd&) = delete;
    CFrameWnd& operator=(const CFrameWnd&) = delete;

    // Makes the window, hidden, with CAPTION and STYLE at RECT (screen
    // pixels). Only WS_POPUP windows are made: undecorated, on every
    // desktop, out of the task bar and pager.
    bool Create(std::string_view caption, unsigned long style, const CRect& rect);
    // Hides the window, deletes it and then this object. The application's
    // main window ends the message loop as it goes.
    bool DestroyWindow();

    // The handle services use to place their own windows above this one;
    // null before Create and after DestroyWindow.
    platform::HWND GetSafeHwnd() const;

    bool ShowWindow(int showCmd);
    // Paints at once what is invalid.
    void UpdateWindow();
    bool IsWindowVisible() const;
    // WS_EX_TOPMOST while SetWindowPos keeps the window in the top band.
    unsigned long GetExStyle() const { return m_keepAbove ? WS_EX_TOPMOST : 0; }
    bool SetWindowPos(ZOrder insertAfter, int x, int y, int cx, int cy, unsigned flags);
    // Null RECT: the whole client area. ERASE fills the area with the window
    // colour before the next paint. A whole window redrawn may show other
    // parts: assistive technology is told what changed among them.
    void InvalidateRect(const CRect* rect, bool erase = true);
    bool EnableWindow(bool enable);
    // Brings the window to the top and gives it the keyboard focus, as a
    // pick in the task bar does.
    void SetForegroundWindow();
    void ClientToScreen(CPoint& point) const;
    // The client area in client coordinates: left and top 0.
    void GetClientRect(CRect& rect) const;

    // Tells assistive technology that the accessible button marked focused
    // has the keyboard focus now.
    void AnnounceAccessibleFocus();
    // Gives the keyboard focus back to the window of another program that
    // was active last; false when none is known.
    bool ReturnFocus();

    // Dispatches MESSAGE through the map, or handles it by default.
    long SendMessage(const ui::Message& message);
    // Runs CALL once control is back in the event loop, so a dialog it
    // opens does not run inside the caller; never after the window is
    // destroyed.
    void PostCall(std::function<void()> call);

protected:
    // The map of the most derived class; the base has no rows.
    virtual const ui::MessageMap& GetMessageMap() const;
    // The parts of the window that assistive technology sees as push
    // buttons, in order; the base has none.
    virtual std::vector<ui::AccessibleButton> GetAccessibleButtons() const { return {}; }
    // Assistive technology pressed button INDEX of GetAccessibleButtons.
    virtual void OnAccessiblePress(std::size_t /*index*/) {}
    // Runs after the window is gone; deletes this object.
    virtual void PostNcDestroy();

private:
    friend class ui::FrameWidget;
    friend struct DcDrawing;
    friend class CDC;

    long DefWindowProc(const ui::Message& message);
    void ApplyMinMaxInfo();

    platform::Screen& m_screen;
    ui::FrameWidget* m_widget = nullptr; // owned; deleted through Qt
    bool m_keepAbove = false;
};
