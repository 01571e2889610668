#include "shell/profile/widgets/profile_avatar.h"

#include "core/api_client/api_client.h"

#include <QIcon>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcAvatar, "kavsar.profile")

}  // namespace

ProfileAvatar::ProfileAvatar(ApiClient& client, int radius, QWidget* parent)
    : QWidget(parent), m_client(client), m_radius(radius) {
    setFixedSize(2 * radius, 2 * radius);
    setCursor(Qt::PointingHandCursor);
}

void ProfileAvatar::setPhotoUrl(const QString& url) {
    if (url == m_url)
        return;
    m_url = url;
    m_photo = QImage();
    const quint64 generation = ++m_generation;
    update();
    // The bearer token goes only to the server's own address, so only its attachments load.
    const QString base = m_client.http().baseUrl().toString(QUrl::FullyEncoded);
    if (url.startsWith(QLatin1String("http")) && url.startsWith(base) && url.size() > base.size())
        load(url.mid(base.size()), generation);
}

QCoro::Task<void> ProfileAvatar::load(QString path, quint64 generation) {
    const QPointer<ProfileAvatar> self(this);
    try {
        QCoro::Task<QByteArray> download = m_client.downloadFile(path);
        const QByteArray bytes = co_await std::move(download);
        if (!self || generation != m_generation)
            co_return;
        m_photo = QImage::fromData(bytes);
        update();
    } catch (const std::exception& error) {
        qCWarning(lcAvatar).noquote() << QStringLiteral("Profil rasmini yuklab bo‘lmadi: %1").arg(error.what());
    }
}

void ProfileAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    painter.setClipPath(circle);
    painter.fillPath(circle, QColor(0xEE, 0xF2, 0xF7));
    if (m_photo.isNull()) {
        QIcon(QString::fromLatin1(kLogo)).paint(&painter, rect());
        return;
    }
    const QImage cover = m_photo.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
}

void ProfileAvatar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace kavsar
