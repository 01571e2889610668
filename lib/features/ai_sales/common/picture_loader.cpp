#include "features/ai_sales/common/picture_loader.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "kit/style/app_style.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <memory>

namespace kavsar::ai_sales {

namespace {

constexpr int kPlainTimeoutMs = 30000;

}  // namespace

PictureLoader::PictureLoader(ApiClient& client, QObject* parent)
    : QObject(parent), m_client(client), m_network(new QNetworkAccessManager(this)) {}

QCoro::Task<QByteArray> PictureLoader::bytes(QString address) {
    const QString base = m_client.http().baseUrl().toString();
    if (address.startsWith(base)) {
        ServerRequest request = ServerRequest::get(address.mid(base.size()), {}, Accepts::statusOnly());
        request.responseType = ResponseType::Bytes;
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_client, std::move(request));
        const std::optional<ServerAnswer> answer = co_await sending;
        QByteArray bytes = answer ? answer->response().raw : QByteArray();
        co_return bytes;
    }
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) ||
        url.host().isEmpty())
        co_return QByteArray();
    QPointer<PictureLoader> self(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(kPlainTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(m_network->get(request));
    co_await qCoro(reply.get()).waitForFinished();
    if (!self)
        co_return QByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        co_return QByteArray();
    co_return reply->readAll();
}

QCoro::Task<std::optional<QImage>> PictureLoader::picture(QString address) {
    if (const auto kept = m_kept.constFind(address); kept != m_kept.cend())
        co_return std::optional<QImage>(*kept);
    QPointer<PictureLoader> self(this);
    QByteArray data;
    try {
        QCoro::Task<QByteArray> reading = bytes(address);
        data = co_await reading;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    QImage image;
    if (data.isEmpty() || !image.loadFromData(data))
        co_return std::nullopt;
    m_kept.insert(address, image);
    co_return image;
}

RemotePicture::RemotePicture(PictureLoader& loader, const QString& address, qreal cornerRadius, QWidget* parent)
    : QWidget(parent), m_address(address), m_radius(cornerRadius) {
    setObjectName(QStringLiteral("remotePicture"));
    setMinimumSize(24, 24);
    load(loader);
}

QCoro::Task<void> RemotePicture::load(PictureLoader& loader) {
    QPointer<RemotePicture> self(this);
    QPointer<PictureLoader> source(&loader);
    QCoro::Task<std::optional<QImage>> loading = loader.picture(m_address);
    const std::optional<QImage> image = co_await loading;
    if (!self || !source)
        co_return;
    m_state = image ? State::shown : State::failed;
    if (image)
        m_image = *image;
    update();
}

void paintCovering(QPainter& painter, const QRectF& target, const QImage& image, qreal radius) {
    QPainterPath clip;
    clip.addRoundedRect(target, radius, radius);
    painter.save();
    painter.setClipPath(clip);
    const QSizeF scaled = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF drawn(target.center().x() - scaled.width() / 2, target.center().y() - scaled.height() / 2,
                       scaled.width(), scaled.height());
    painter.drawImage(drawn, image);
    painter.restore();
}

void RemotePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (m_state == State::shown) {
        paintCovering(painter, box, m_image, m_radius);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFF3F4F6));
    painter.drawRoundedRect(box, m_radius, m_radius);
    const int side = qMin(28, qMin(width(), height()) - 4);
    const QString glyph = m_state == State::failed ? QStringLiteral("broken_image") : QStringLiteral("image");
    const QPixmap icon = AppStyle::icon(glyph, QColor::fromRgba(0xFF9CA3AF), side).pixmap(side, side);
    painter.drawPixmap(QPointF(box.center().x() - side / 2.0, box.center().y() - side / 2.0), icon);
}

}  // namespace kavsar::ai_sales
