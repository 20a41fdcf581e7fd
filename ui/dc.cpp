#include "ui/dc.h"

#include "platform/icons/icon_painting.h"
#include "platform/screen/screen.h"
#include "ui/frame_widget.h"
#include "ui/frame_wnd.h"
#include "ui/gdi_pictures.h"

#include <QPainter>

// Runs one drawing on whatever the context stands for.
struct DcDrawing {
    template <class Draw> static bool Run(CDC& dc, const QRect& area, Draw draw) {
        ui::FrameWidget* widget = dc.m_window ? dc.m_window->m_widget : nullptr;
        if (!widget)
            return false;
        switch (dc.m_kind) {
        case CDC::Kind::kPaint:
            if (QPainter* painter = widget->PaintPainter()) {
                draw(*painter);
                return true;
            }
            return false;
        case CDC::Kind::kClient: {
            {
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

bool CDC::CreateCompatibleDC(CDC* /*dc*/) {
    m_kind = Kind::kMemory;
    m_window = nullptr;
    return true;
}

bool CDC::DeleteDC() {
    m_kind = Kind::kNone;
    m_selected = nullptr;
    return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (m_kind != Kind::kMemory)
        return nullptr;
    return std::exchange(m_selected, bitmap);
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                 unsigned long rop) {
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
    return DcDrawing::Run(*this, QRect(x, y, platform::kIconSide, platform::kIconSide), [&](QPainter& painter) {
        platform::DrawIcon(painter, x, y, icons, icon);
    });
}

bool CDC::DrawIcon(int x, int y, const CResourceIcon& icon) {
    if (!icon.m_picture)
        return false;
    const QImage& image = icon.m_picture->image;
    const QRect target(x, y, platform::kIconSide, platform::kIconSide);
    return DcDrawing::Run(*this, target, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image);
    });
}

int CDC::GetDeviceCaps(int index) const {
    return m_window ? platform::GetDeviceCaps(m_window->m_screen, index) : 0;
}
