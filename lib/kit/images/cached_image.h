#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kavsar {

class ImageSource;

// A stored attachment shown by its id in a box of the given size, filling it (scaled to
// cover, cut at the edges) with rounded corners. No id: the placeholder picture, no request.
// While loading: a ring with the downloaded share; a failed load: the error glyph.
class CachedImage : public QWidget {
    Q_OBJECT

public:
    enum class State { placeholder, loading, shown, failed };

    CachedImage(ImageSource& source, const QString& attachmentId, qreal cornerRadius = 8, qreal height = 150,
                qreal width = 120, QWidget* parent = nullptr);

    State state() const { return m_state; }
    // The downloaded share in percent: received / total × 100, 0 while the total is unknown.
    int progressPercent() const { return m_percent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void display(const QImage& image, State state);

    QString m_id;
    qreal m_radius;
    State m_state = State::placeholder;
    int m_percent = 0;
    QImage m_image;
};

}  // namespace kavsar
