#pragma once

// Pictures of the online market shown from an address the server gave (a logo, a slide, a
// category's banner) or from a picked file: fetched only over http(s) and never with the
// bearer token, decoded once at the size they are shown and kept in one shared cache.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>

class QNetworkAccessManager;

namespace kavsar::online_market {

enum class PictureFit { cover, contain };

class MarketPictures : public QObject {
    Q_OBJECT

public:
    // The one cache of the market's screens, made on first use and kept with the application.
    static MarketPictures& shared();

    // The cache key of a source at a size.
    static QString keyOf(const QString& source, QSize size, PictureFit fit);
    // Whether an address may be fetched: http or https with a host.
    static bool fetchable(const QString& url);
    // The picture decoded from `bytes` so that it covers (or fits in) `size`, never enlarged.
    static QImage decodeAt(const QByteArray& bytes, QSize size, PictureFit fit);

    const QImage* cached(const QString& key) const { return m_images.object(key); }
    // Starts a download (or a file read) not already kept or on its way; an address that
    // may not be fetched fails at once.
    void request(const QString& source, QSize size, PictureFit fit);

Q_SIGNALS:
    void loaded(const QString& key);
    void failed(const QString& key);

private:
    explicit MarketPictures(QObject* parent);
    void finish(const QString& key, const QImage& image);

    QNetworkAccessManager* m_network;
    QCache<QString, QImage> m_images;
    QHash<QString, bool> m_loading;
};

// A picture in a box: the placeholder icon without a source, a spinner glyph while it loads,
// the broken-image icon when it cannot be had.
class MarketPicture : public QWidget {
    Q_OBJECT

public:
    enum class State { placeholder, loading, shown, failed };

    MarketPicture(QSize size, PictureFit fit, QString placeholderIcon, qreal radius = 10, QWidget* parent = nullptr);

    // An address (http(s)) or, with `file`, a local file's path; empty shows the placeholder.
    void setSource(const QString& source, bool file = false);
    const QString& source() const { return m_source; }
    State state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();

    QSize m_size;
    PictureFit m_fit;
    QString m_placeholderIcon;
    qreal m_radius;
    QString m_source;
    bool m_file = false;
    QString m_key;
    State m_state = State::placeholder;
    QImage m_image;
};

}  // namespace kavsar::online_market
