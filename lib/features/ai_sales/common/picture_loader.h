#pragma once

#include "core/page_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

#include <optional>

class QNetworkAccessManager;

namespace kavsar::ai_sales {

// Pictures by address for one page: an address below the server's own base goes through the
// client (with the bearer token), any other http(s) address as a plain request without it;
// anything else is refused without a request. Decoded pictures are kept while the page lives.
class PictureLoader : public QObject {
    Q_OBJECT

public:
    explicit PictureLoader(ApiClient& client, QObject* parent = nullptr);

    // The bytes at `address`; empty when the answer was not a 200 with a body. Throws on a
    // transport failure.
    QCoro::Task<QByteArray> bytes(QString address);
    // The decoded picture, or none when it cannot be had.
    QCoro::Task<std::optional<QImage>> picture(QString address);

private:
    ApiClient& m_client;
    QNetworkAccessManager* m_network;
    QHash<QString, QImage> m_kept;
};

// A picture of an address, cut to fill its box with rounded corners; a ring while it loads
// and a broken-picture glyph on light grey when it cannot be shown.
class RemotePicture : public QWidget {
    Q_OBJECT

public:
    enum class State { loading, shown, failed };

    RemotePicture(PictureLoader& loader, const QString& address, qreal cornerRadius = 8, QWidget* parent = nullptr);

    State state() const { return m_state; }
    const QString& address() const { return m_address; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load(PictureLoader& loader);

    QString m_address;
    qreal m_radius;
    State m_state = State::loading;
    QImage m_image;
};

// Draws `image` scaled to cover `target` and cut at its edges, inside rounded corners.
void paintCovering(QPainter& painter, const QRectF& target, const QImage& image, qreal radius);

}  // namespace kavsar::ai_sales
