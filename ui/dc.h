#pragma once
// Device contexts: a paint context for WM_PAINT, a client context that
// draws on the window at once (outside a paint; it lasts until the next
// paint of that area), and memory contexts that hold a selected bitmap as
// the source of BitBlt. Coordinates are logical pixels (MM_TEXT, the only
// mapping there is); on a high-density screen bitmaps are scaled whole.

#include "platform/icons/icons.h"
#include "ui/types.h"

class CBitmap;
class CFrameWnd;
class CResourceIcon;

inline constexpr unsigned long SRCCOPY = 0x00CC0020UL;

class CDC {
public:
    // A context that draws nowhere until CreateCompatibleDC makes it a
    // memory context.
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    bool CreateCompatibleDC(CDC* dc);
    bool DeleteDC();
    // Selects BITMAP into a memory context; the bitmap it replaces.
    CBitmap* SelectObject(CBitmap* bitmap);

    // Copies WIDTH x HEIGHT pixels of SOURCE's bitmap from (XSOURCE,
    // YSOURCE) to (X, Y). SRCCOPY is the only operation.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                unsigned long rop);
    // Draws an icon of the icon service (nothing for handles 0 and 1).
    bool DrawIcon(int x, int y, const platform::Icons& icons, platform::HICON icon);
    // Draws an icon resource of the program.
    bool DrawIcon(int x, int y, const CResourceIcon& icon);

    // The dotted frame of the keyboard focus along the inside of RECT:
    // every other pixel inverted, so drawn again it goes. Only in a paint,
    // the one context that holds the pixels it inverts.
    bool DrawFocusRect(const CRect& rect);

    // HORZRES and VERTRES of the screen the context belongs to.
    int GetDeviceCaps(int index) const;

protected:
    enum class Kind { kNone, kPaint, kClient, kMemory };
    CDC(CFrameWnd* window, Kind kind);

private:
    friend struct DcDrawing;

    CFrameWnd* m_window = nullptr;
    Kind m_kind = Kind::kNone;
    CBitmap* m_selected = nullptr;
};

// Draws during the window's WM_PAINT.
class CPaintDC final : public CDC {
public:
    explicit CPaintDC(CFrameWnd* window);
};

// Draws on the window outside a paint; each drawing shows at once.
class CClientDC final : public CDC {
public:
    explicit CClientDC(CFrameWnd* window);
};
