#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

namespace kavsar {

// A picture filling its box (scaled to cover, cut at the edges) with rounded corners, decoded
// once at `decodeSize` (logical units) through the shared ScaledImageCache: a local file, or an
// address handed out by the server (http(s) only, fetched without credentials). A picture that
// cannot be shown draws a grey band with a broken-picture glyph, or, with `collapseOnFailure`,
// takes no height at all.
class ScaledPicture : public QWidget {
    Q_OBJECT

public:
    enum class State { loading, shown, failed };

    static ScaledPicture* local(const QString& path, QSize decodeSize, qreal radius, QWidget* parent = nullptr);
    static ScaledPicture* remote(const QUrl& address, QSize decodeSize, qreal radius, bool collapseOnFailure,
                                 QWidget* parent = nullptr);

    State state() const { return m_state; }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScaledPicture(QSize decodeSize, qreal radius, QWidget* parent);
    QSize decodeBox() const;
    void askRemote();
    void fail();

    QUrl m_address;
    QSize m_decodeSize;
    qreal m_radius;
    bool m_collapse = false;
    State m_state = State::loading;
    QImage m_image;
};

}  // namespace kavsar
