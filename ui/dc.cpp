/*
 * Carries out the drawing calls of device contexts on the window's widget. BitBlt, the DrawIcon
 * overloads and DrawFocusRect each work out a target rectangle and hand a drawing function to
 * DcDrawing::Run, which picks the painter by the kind of context. A memory context is no drawing
 * target: it is set up with CreateCompatibleDC, given a bitmap with SelectObject and then passed
 * to BitBlt as the source. Drawings report false when there is nothing to draw on.
 */
#include "ui/dc.h"

#include "platform/icons/icon_painting.h"
#include "platform/screen/screen.h"
#include "ui/frame_widget.h"
#include "ui/frame_wnd.h"
#include "ui/gdi_pictures.h"

#include <QPainter>
#include <vector>

// Runs one drawing on whatever the context stands for.
struct DcDrawing {
    // Calls the function at most once, and not at all when it returns false. The area matters only
    // to client contexts, which use it to show what was drawn.
    template <class Draw> static bool Run(CDC& dc, const QRect& area, Draw draw) {
        ui::FrameWidget* widget = dc.m_window ? dc.m_window->m_widget : nullptr;
        if (!widget)
            return false;
        switch (dc.m_kind) {
        case CDC::Kind::kPaint:
            // This painter belongs to the widget and is not ended here, so state changed by one
            // drawing can carry over to the next unless it is restored.
            if (QPainter* painter = widget->PaintPainter()) {
                draw(*painter);
                return true;
            }
            return false;
        case CDC::Kind::kClient: {
            {
                // The inner block ends the painter before the layer is shown, so the drawing is
                // finished by then.
                QPainter painter(&widget->ClientLayer());
                draw(painter);
            }
            widget->ShowClientDrawing(area);
            return true;
        }
        case CDC::Kind::kNone:
        case CDC::Kind::kMemory:
            break;
        }
        return false;
    }
};

CDC::CDC() = default;
CDC::CDC(CFrameWnd* window, Kind kind) : m_window(window), m_kind(kind) {}
CDC::~CDC() = default;

CPaintDC::CPaintDC(CFrameWnd* window) : CDC(window, Kind::kPaint) {}
CClientDC::CClientDC(CFrameWnd* window) : CDC(window, Kind::kClient) {}

// The argument is ignored. Dropping the window means that GetDeviceCaps returns 0 from here on.
bool CDC::CreateCompatibleDC(CDC* /*dc*/) {
    m_kind = Kind::kMemory;
    m_window = nullptr;
    return true;
}

// Forgets the selected bitmap without deleting it.
bool CDC::DeleteDC() {
    m_kind = Kind::kNone;
    m_selected = nullptr;
    return true;
}

// The context only borrows the bitmap, which must outlive its selection because BitBlt reads
// through the pointer. The first selection returns null.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (m_kind != Kind::kMemory)
        return nullptr;
    return std::exchange(m_selected, bitmap);
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                 unsigned long rop) {
    // Only a memory context can have a selection, so this test also rules out window contexts as
    // the source.
    if (rop != SRCCOPY || !source || !source->m_selected || !source->m_selected->m_picture)
        return false;
    const QImage& image = source->m_selected->m_picture->image;
    const QRect target(x, y, width, height);
    return DcDrawing::Run(*this, target, [&](QPainter& painter) {
        // Scaled whole pixels: a button face stays crisp at any ratio.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image, QRect(xSource, ySource, width, height));
    });
}

bool CDC::DrawIcon(int x, int y, const platform::Icons& icons, platform::HICON icon) {
    return DcDrawing::Run(
        *this, QRect(x, y, platform::kIconSide, platform::kIconSide),
        [&](QPainter& painter) { platform::DrawIcon(painter, x, y, icons, icon); });
}

bool CDC::DrawIcon(int x, int y, const CResourceIcon& icon) {
    if (!icon.m_picture)
        return false;
    const QImage& image = icon.m_picture->image;
    const QRect target(x, y, platform::kIconSide, platform::kIconSide);
    return DcDrawing::Run(*this, target, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The whole image is fitted to the icon square, whatever its own size.
        painter.drawImage(target, image);
    });
}

// Right and bottom are exclusive. For a rectangle from (0, 0) to (4, 3) the dots are (0, 0), (2,
// 0), (0, 2), (2, 2) and (3, 1).
bool CDC::DrawFocusRect(const CRect& rect) {
    if (m_kind != Kind::kPaint || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    // The dots lie where x + y is even, as the checked pattern of the
    // classic frame puts them; logical pixels, so at any ratio they scale
    // with the button faces.
    std::vector<QRect> dots;
    const auto dot = [&dots](int x, int y) {
        if ((x + y) % 2 == 0)
            dots.emplace_back(x, y, 1, 1);
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        // In a rectangle one pixel high both edges are the same row, and inverting a dot twice
        // would erase it. The side columns have the same guard, and they leave out the corner rows
        // already covered here.
        if (rect.bottom - 1 > rect.top)
            dot(x, rect.bottom - 1);
    }
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        if (rect.right - 1 > rect.left)
            dot(rect.right - 1, y);
    }
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    return DcDrawing::Run(*this, area, [&dots](QPainter& painter) {
        painter.save();
        // XOR with white flips every colour bit, which is why a second call removes the frame. The
        // mode must not stay set on the shared painter, hence the save and restore.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const QRect& d : dots)
            painter.fillRect(d, Qt::white);
        painter.restore();
    });
}

int CDC::GetDeviceCaps(int index) const {
    return m_window ? platform::GetDeviceCaps(m_window->m_screen, index) : 0;
}
