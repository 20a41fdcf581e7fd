#pragma once
// Typed command maps of dialogs. A dialog class lists its bindings in one
// table in its .cpp, control id and notification -> member handler, like a
// frame window's message map. Rows are tried top to bottom; OK and Cancel
// without a row of their own run OnOK and OnCancel.

#include <cstdint>
#include <span>

class CModalDialog;

// Notification codes a control sends its dialog with its id.
enum Notification : std::uint16_t {
    BN_CLICKED = 0,        // a button was pressed, a check box or radio button clicked
    EN_KILLFOCUS = 0x0200, // an edit box lost the keyboard focus
    EN_CHANGE = 0x0300,    // an edit box's text changed, by typing or SetDlgItemText
};

namespace ui {

class DialogMap {
public:
    virtual ~DialogMap() = default;
    // True when a row handled control ID's notification CODE.
    virtual bool Dispatch(CModalDialog& dialog, std::uint16_t id, Notification code) const = 0;
};

template <class Dialog> class DialogMapOf final : public DialogMap {
public:
    using Handler = void (Dialog::*)();

    struct Row {
        std::uint16_t id;
        Notification code;
        Handler handler;
    };

    static constexpr Row Command(std::uint16_t id, Handler h) { return {id, BN_CLICKED, h}; }
    static constexpr Row Change(std::uint16_t id, Handler h) { return {id, EN_CHANGE, h}; }
    static constexpr Row KillFocus(std::uint16_t id, Handler h) { return {id, EN_KILLFOCUS, h}; }

    constexpr explicit DialogMapOf(std::span<const Row> rows) : m_rows(rows) {}

    bool Dispatch(CModalDialog& dialog, std::uint16_t id, Notification code) const override {
        for (const Row& row : m_rows) {
            if (row.id == id && row.code == code) {
                (static_cast<Dialog&>(dialog).*row.handler)();
                return true;
            }
        }
        return false;
    }

private:
    std::span<const Row> m_rows;
};

} // namespace ui
