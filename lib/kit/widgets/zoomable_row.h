#pragma once

// A row of board columns shown larger or smaller. Widgets cannot be painted scaled and still
// take the pointer where they are seen, so the row is laid out anew at the zoom instead: its
// fonts, and the widths its columns ask for, follow the factor. The cards stay real widgets
// under the pointer, and holding and dragging them works at every zoom as it does at 1.
//
// Ctrl with the wheel, and a pinch, zoom around the pointer; the wheel alone scrolls; pressing
// and dragging the empty background moves nothing. The row may be scrolled a margin beyond each
// of its edges.

#include <QPoint>
#include <QPointF>
#include <QScrollArea>

namespace kavsar {

class ZoomableRow : public QScrollArea {
    Q_OBJECT

public:
    struct Settings {
        qreal minimum = 0.6;
        qreal maximum = 1.4;
        int margin = 200;  // how far past each edge of the row it may be scrolled
    };
    // A widget of the row carrying this property (an int) is given that width times the zoom.
    static constexpr const char* kZoomWidth = "zoomWidth";

    explicit ZoomableRow(QWidget* parent = nullptr) : ZoomableRow(Settings{}, parent) {}
    explicit ZoomableRow(Settings settings, QWidget* parent = nullptr);

    // Shows `row` at the current zoom and scroll; the row shown before is handed back, for its
    // owner to delete.
    QWidget* setRow(QWidget* row);
    QWidget* row() const { return m_row; }
    qreal zoom() const { return m_zoom; }
    const Settings& settings() const { return m_settings; }
    // Brings `piece`, made after the row was shown and not yet put in it, to the zoom as the
    // row's own widgets are (a list that adds its items as it is scrolled): inside the zoomed
    // row it would take sizes that are zoomed already for its own.
    void zoomPiece(QWidget& piece) { applyZoom(piece); }
    // Zooms by `ratio` keeping the point at `anchor` (in the viewport) where it is.
    void zoomBy(qreal ratio, const QPointF& anchor);
    // A card held at `globalPos`: near the window's left or right edge the row scrolls a step
    // that way, so a card can be carried to a column out of sight.
    void scrollNearEdge(const QPoint& globalPos);

Q_SIGNALS:
    void zoomChanged(qreal zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool insideViewport(QObject* watched) const;
    void applyZoom(QWidget& root);
    // How far the row's top left is scrolled past the viewport's, margin left out.
    QPoint scrolledBy() const;
    // Sizes the row for the zoom and the view, and scrolls it by `offset`.
    void placeRow(QPoint offset);

    Settings m_settings;
    QWidget* m_stage;
    QWidget* m_row = nullptr;
    qreal m_zoom = 1.0;
    bool m_placing = false;
};

}  // namespace kavsar
