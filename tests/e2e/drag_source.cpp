// A drag source for the drop tests: a small window titled "Drag Source"
// that starts a drag of the files named on its command line, as file URLs,
// when the left button goes down on it. It stays a few seconds after the
// release, since the target fetches the data only after the drag has ended,
// and then quits: exit 0 when the drop was taken, 1 when not.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource final : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {
        setWindowTitle("Drag Source");
        setGeometry(100, 100, 120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || m_dragged)
            return;
        m_dragged = true;
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setUrls(m_urls);
        drag->setMimeData(mime);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        const int result = action == Qt::IgnoreAction ? 1 : 0;
        QTimer::singleShot(3000, [result] { QApplication::exit(result); });
    }

private:
    QList<QUrl> m_urls;
    bool m_dragged = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i)
        urls.append(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
    DragSource source(urls);
    source.show();
    return app.exec();
}
