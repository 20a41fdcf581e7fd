#pragma once
// The Qt widget behind a CFrameWnd, private to the class library: the one
// place where Qt's events become window messages. It also keeps what
// drawing through a client device context needs: a layer that one
// synchronous repaint puts on screen over the last paint.

#include "platform/screen/screen.h"
#include "platform/window/focus_return.h"
#include "ui/accessible_button.h"
#include "ui/messages.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class CFrameWnd;

namespace ui {

class FrameWidget final : public QWidget {
public:
    explicit FrameWidget(CFrameWnd& owner);

    // Stops every message to the owner, which is being destroyed.
    void Detach() { m_owner = nullptr; }

    // The painter of the paint under way; null outside WM_PAINT.
    QPainter* PaintPainter() const { return m_paintPainter; }

    // A transparent layer of the widget's size for client-context drawing.
    QImage& ClientLayer();
    // Shows what was drawn on the client layer inside AREA at once, over what
    // the last paint left there, and empties the layer. It lasts until the
    // next paint of that area.
    void ShowClientDrawing(const QRect& area);

    void AddEraseRegion(const QRegion& region) { m_erase += region; }

    // The owner's accessible buttons as they are now; none once detached.
    std::vector<AccessibleButton> AccessibleButtons() const;
    // Tells assistive technology, while it listens, which of the owner's
    // buttons came, went, were renamed or moved since it was last told.
    void AnnounceAccessibleButtons();
    // Presses button INDEX for assistive technology once control is back in
    // the event loop, so what it opens is not run inside the request.
    void PressAccessibleButton(std::size_t index);
    // Tells assistive technology, while it listens, that the owner's button
    // marked focused has the focus.
    void AnnounceAccessibleFocus();
    bool ReturnFocus() { return m_focusReturn->ReturnFocus(); }
    // Runs CALL once control is back in the event loop, unless the owner
    // is detached by then.
    void PostCall(std::function<void()> call);
    void SetKeepAbove(bool keepAbove);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    long Send(const Message& message);
    void SendMouse(QMouseEvent* event, WindowMessage left, WindowMessage right,
                   WindowMessage middle);
    void ApplyHints();

    CFrameWnd* m_owner;
    QPainter* m_paintPainter = nullptr;
    QImage m_clientLayer;
    std::optional<QRegion> m_clientDrawingShown;
    QRegion m_erase;
    bool m_keepAbove = false;
    // Whether Qt's record of the position was checked since the last show.
    bool m_positionChecked = false;
    std::vector<AccessibleButton> m_announced;
    std::unique_ptr<platform::ScreenWatch> m_screenWatch;
    std::unique_ptr<platform::FocusReturn> m_focusReturn;
};

} // namespace ui
