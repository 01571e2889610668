#include "features/market_care/support/widgets/support_picture_dialog.h"

#include "kit/images/remote/scaled_image_cache.h"
#include "kit/widgets/app_dialog.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavsar::market_care {

namespace {

const QSize kSupportLargest(2000, 2000);

class SupportPictureView : public QGraphicsView {
public:
    explicit SupportPictureView(QWidget* parent) : QGraphicsView(parent) {
        setObjectName(QStringLiteral("supportPictureView"));
        setScene(&m_scene);
        m_scene.addItem(&m_item);
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setRenderHint(QPainter::SmoothPixmapTransform);
        setFrameShape(QFrame::NoFrame);
        setMinimumSize(640, 480);
    }
    ~SupportPictureView() override { m_scene.removeItem(&m_item); }

    void setImage(const QImage& image) {
        m_item.setPixmap(QPixmap::fromImage(image));
        m_scene.setSceneRect(m_item.boundingRect());
        fit();
    }

protected:
    // Fitted to the view as it takes its size, until the user zooms.
    void resizeEvent(QResizeEvent* event) override {
        QGraphicsView::resizeEvent(event);
        if (!m_zoomed)
            fit();
    }
    void wheelEvent(QWheelEvent* event) override {
        const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        const double scaled = transform().m11() * factor;
        if (scaled > 0.05 && scaled < 20) {
            m_zoomed = true;
            scale(factor, factor);
        }
        event->accept();
    }

private:
    void fit() {
        if (!m_item.pixmap().isNull())
            fitInView(&m_item, Qt::KeepAspectRatio);
    }

    bool m_zoomed = false;
    QGraphicsScene m_scene;
    QGraphicsPixmapItem m_item;
};

}  // namespace

void showSupportPicture(QWidget* context, const QUrl& address) {
    auto* dialog = new AppDialog(QString(), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("supportPictureDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* view = new SupportPictureView(dialog);
    dialog->content()->addWidget(view);
    ScaledImageCache& cache = ScaledImageCache::shared();
    const QPointer<SupportPictureView> shown(view);
    const auto ask = [shown, address, &cache] {
        QImage image;
        if (shown && cache.remote(address, kSupportLargest, image) == ScaledImageCache::Remote::shown)
            shown->setImage(image);
    };
    QObject::connect(&cache, &ScaledImageCache::remoteLoaded, view, [ask, address](const QUrl& loaded) {
        if (loaded == address)
            ask();
    });
    ask();
    dialog->open();
}

}  // namespace kavsar::market_care
