// The map tiles of the demo: drawn here rather than fetched, so the maps of `scripts/run`
// show streets and parks on 127.0.0.1 instead of an empty grey area.

#include "demo_server.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace kavsar::demo {

namespace {

constexpr int kTileSize = 256;

// Blocks of houses between streets every 64 pixels; every fifth block of the world a park.
// The pattern follows the tile's place, so neighbouring tiles join up.
QByteArray drawnTile(int column, int row) {
    QImage tile(kTileSize, kTileSize, QImage::Format_RGB32);
    tile.fill(QColor(0xF2, 0xEF, 0xE9));
    QPainter painter(&tile);
    constexpr int block = 64;
    for (int x = 0; x < kTileSize; x += block) {
        for (int y = 0; y < kTileSize; y += block) {
            const qint64 worldX = qint64(column) * (kTileSize / block) + x / block;
            const qint64 worldY = qint64(row) * (kTileSize / block) + y / block;
            if ((worldX * 7 + worldY * 3) % 5 == 0)
                painter.fillRect(x + 6, y + 6, block - 12, block - 12, QColor(0xCD, 0xEB, 0xC0));
        }
    }
    painter.setPen(QPen(QColor(0xD6, 0xD3, 0xCC), 8));
    for (int at = 0; at <= kTileSize; at += block) {
        painter.drawLine(at, 0, at, kTileSize);
        painter.drawLine(0, at, kTileSize, at);
    }
    painter.setPen(QPen(Qt::white, 5));
    for (int at = 0; at <= kTileSize; at += block) {
        painter.drawLine(at, 0, at, kTileSize);
        painter.drawLine(0, at, kTileSize, at);
    }
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

}  // namespace

void DemoServer::installMapTileRoutes() {
    m_http.route("GET", testing::Match::Prefix, QStringLiteral("/tiles/"), [](const testing::RecordedRequest& request) {
        static const QRegularExpression place(QStringLiteral("^/tiles/(\\d{1,2})/(\\d{1,9})/(\\d{1,9})\\.png$"));
        const QRegularExpressionMatch found = place.match(request.path);
        if (!found.hasMatch())
            return testing::FakeResponse::empty(404);
        const int zoom = found.captured(1).toInt();
        const qint64 column = found.captured(2).toLongLong();
        const qint64 row = found.captured(3).toLongLong();
        const qint64 count = qint64(1) << std::min(zoom, 19);
        if (zoom > 19 || column >= count || row >= count)
            return testing::FakeResponse::empty(404);
        return testing::FakeResponse::text(200, drawnTile(int(column), int(row)), "image/png");
    });
}

}  // namespace kavsar::demo
