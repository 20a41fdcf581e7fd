#pragma once
// Typed message maps. A window class lists its rows in one table in its
// .cpp, message or command id -> member handler, built from the row makers
// below: each maker takes exactly the handler signature its message needs,
// so a row with a wrong handler does not compile. Dispatch walks the rows
// top to bottom; a message without a row gets the default handling.

#include "ui/messages.h"

#include <optional>
#include <span>
#include <variant>

class CFrameWnd;

namespace ui {

// What a frame window sees of its class's map.
class MessageMap {
public:
    virtual ~MessageMap() = default;
    // The handler's answer, or nothing when the map has no row for MESSAGE.
    virtual std::optional<long> Dispatch(CFrameWnd& window, const Message& message) const = 0;
};

template <class Window> class MessageMapOf final : public MessageMap {
public:
    using Plain = void (Window::*)();
    using Mouse = void (Window::*)(unsigned flags, CPoint point);
    using Key = void (Window::*)(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
    using Point = void (Window::*)(CPoint point);
    using Drop = void (Window::*)(platform::HDROP drop);
    using MinMax = void (Window::*)(MINMAXINFO* info);
    using Answer = long (Window::*)(platform::HWND sender, std::intptr_t data);

    struct Row {
        WindowMessage message;
        res::CommandId command;
        std::variant<Plain, Mouse, Key, Point, Drop, MinMax, Answer> handler;
    };

    static constexpr Row Paint(Plain h) { return {WM_PAINT, res::CommandId::kNone, h}; }
    static constexpr Row GetMinMaxInfo(MinMax h) {
        return {WM_GETMINMAXINFO, res::CommandId::kNone, h};
    }
    static constexpr Row DisplayChange(Plain h) {
        return {WM_DISPLAYCHANGE, res::CommandId::kNone, h};
    }
    // The window became the active one, or stopped being it.
    static constexpr Row SetFocus(Plain h) { return {WM_SETFOCUS, res::CommandId::kNone, h}; }
    static constexpr Row KillFocus(Plain h) { return {WM_KILLFOCUS, res::CommandId::kNone, h}; }
    static constexpr Row KeyDown(Key h) { return {WM_KEYDOWN, res::CommandId::kNone, h}; }
    // The context menu asked for from the keyboard (Shift+F10, the Menu
    // key): the point is (-1, -1). The right mouse button comes as
    // WM_RBUTTONUP instead.
    static constexpr Row ContextMenu(Point h) { return {WM_CONTEXTMENU, res::CommandId::kNone, h}; }
    static constexpr Row LButtonDown(Mouse h) { return {WM_LBUTTONDOWN, res::CommandId::kNone, h}; }
    static constexpr Row LButtonUp(Mouse h) { return {WM_LBUTTONUP, res::CommandId::kNone, h}; }
    static constexpr Row LButtonDblClk(Mouse h) {
        return {WM_LBUTTONDBLCLK, res::CommandId::kNone, h};
    }
    static constexpr Row RButtonUp(Mouse h) { return {WM_RBUTTONUP, res::CommandId::kNone, h}; }
    static constexpr Row MButtonDown(Mouse h) { return {WM_MBUTTONDOWN, res::CommandId::kNone, h}; }
    static constexpr Row Command(res::CommandId id, Plain h) { return {WM_COMMAND, id, h}; }
    static constexpr Row DropFiles(Drop h) { return {WM_DROPFILES, res::CommandId::kNone, h}; }
    static constexpr Row DdeInitiate(Answer h) {
        return {WM_DDE_INITIATE, res::CommandId::kNone, h};
    }
    static constexpr Row DdeExecute(Answer h) { return {WM_DDE_EXECUTE, res::CommandId::kNone, h}; }

    constexpr explicit MessageMapOf(std::span<const Row> rows) : m_rows(rows) {}

    std::optional<long> Dispatch(CFrameWnd& window, const Message& message) const override {
        for (const Row& row : m_rows) {
            if (row.message == message.message && row.command == message.command)
                return Call(static_cast<Window&>(window), row, message);
        }
        return std::nullopt;
    }

private:
    static long Call(Window& target, const Row& row, const Message& m) {
        if (auto* h = std::get_if<Plain>(&row.handler)) {
            (target.**h)();
        } else if (auto* h = std::get_if<Mouse>(&row.handler)) {
            (target.**h)(m.flags, m.point);
        } else if (auto* h = std::get_if<Key>(&row.handler)) {
            (target.**h)(m.key, 1, m.flags);
        } else if (auto* h = std::get_if<Point>(&row.handler)) {
            (target.**h)(m.point);
        } else if (auto* h = std::get_if<Drop>(&row.handler)) {
            (target.**h)(m.drop);
        } else if (auto* h = std::get_if<MinMax>(&row.handler)) {
            (target.**h)(m.minMaxInfo);
        } else if (auto* h = std::get_if<Answer>(&row.handler)) {
            return (target.**h)(m.ddeSender, m.ddeData);
        }
        return 0;
    }

    std::span<const Row> m_rows;
};

} // namespace ui
