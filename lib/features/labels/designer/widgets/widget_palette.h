#pragma once

// The designer's palette: entries dragged onto the canvas add an element of their type
// where the dragged copy's top-left corner is dropped. The drag is our own (no nested
// event loop): the pressed entry follows the pointer with a raised copy of its icon.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QPointer>
#include <QString>

namespace kavsar::labels {

class CanvasView;
class DesignProvider;

class PaletteItem : public QFrame {
    Q_OBJECT
public:
    // `labelKey` is the entry's name as a translation key.
    PaletteItem(QString icon, const QString& labelKey, QString type, DesignProvider& provider, CanvasView& canvas,
                const Tr& tr, QWidget* parent = nullptr);

    QString type() const { return m_type; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void endDrag();

    QString m_icon;
    QString m_type;
    DesignProvider& m_provider;
    CanvasView& m_canvas;
    QPoint m_pressPoint;    // where the entry was grabbed, in its own coordinates
    bool m_pressed = false;
    QPointer<QLabel> m_copy;  // the raised copy while dragging
};

class WidgetPalette : public QFrame {
    Q_OBJECT
public:
    WidgetPalette(DesignProvider& provider, CanvasView& canvas, const Tr& tr, QWidget* parent = nullptr);
};

}  // namespace kavsar::labels
