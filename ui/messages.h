#pragma once
// The window messages a frame window receives, with their Windows numbers,
// and one message as the class library hands it to a message map: each
// kind carries its own typed fields rather than packed parameters.

#include "platform/drop/drop.h"
#include "res/menus.h"
#include "ui/types.h"

#include <cstdint>

enum WindowMessage : std::uint16_t {
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_GETMINMAXINFO = 0x0024,
    WM_CONTEXTMENU = 0x007B,
    WM_DISPLAYCHANGE = 0x007E,
    WM_KEYDOWN = 0x0100,
    WM_COMMAND = 0x0111,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_DROPFILES = 0x0233,
    WM_DDE_INITIATE = 0x03E0,
    WM_DDE_EXECUTE = 0x03E8,
};

// Key-state flags of the mouse messages.
inline constexpr unsigned MK_LBUTTON = 0x0001;
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;
inline constexpr unsigned MK_MBUTTON = 0x0010;

// Virtual-key codes of the keys the class library passes on in WM_KEYDOWN.
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_DOWN = 0x28;

// Key flag of WM_KEYDOWN: the key was already down (the keyboard repeats it).
inline constexpr unsigned KF_REPEAT = 0x4000;

namespace ui {

struct Message {
    explicit Message(WindowMessage kind) : message(kind) {}

    WindowMessage message;
    res::CommandId command = res::CommandId::kNone; // WM_COMMAND
    unsigned flags = 0;                             // mouse and key messages
    CPoint point;                                   // mouse messages, client coordinates;
                                                    // WM_CONTEXTMENU, screen coordinates
    unsigned key = 0;                               // WM_KEYDOWN: the virtual-key code
    platform::HDROP drop = nullptr;                 // WM_DROPFILES
    MINMAXINFO* minMaxInfo = nullptr;               // WM_GETMINMAXINFO
    platform::HWND ddeSender = nullptr;             // DDE messages: the other window
    std::intptr_t ddeData = 0;                      // DDE messages: atoms or a command handle

    static Message Command(res::CommandId id) {
        Message m(WM_COMMAND);
        m.command = id;
        return m;
    }
    static Message KeyDown(unsigned key, unsigned flags) {
        Message m(WM_KEYDOWN);
        m.key = key;
        m.flags = flags;
        return m;
    }
    static Message Mouse(WindowMessage kind, unsigned flags, CPoint point) {
        Message m(kind);
        m.flags = flags;
        m.point = point;
        return m;
    }
};

} // namespace ui
