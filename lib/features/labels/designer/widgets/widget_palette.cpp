#include "features/labels/designer/widgets/widget_palette.h"

#include "features/labels/designer/provider/design_provider.h"
#include "features/labels/designer/widgets/canvas_area.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kavsar::labels {

namespace {

QLabel* paletteIcon(const QString& glyph, int size, QWidget* parent) {
    QLabel* icon = plainLabel(QString(), parent);
    icon->setText(glyph);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(size, size);
    QFont font = icon->font();
    font.setPixelSize(size * 2 / 3);
    icon->setFont(font);
    return icon;
}

QLabel* paletteHeading(const Tr& tr, const QString& key, QWidget* parent) {
    QLabel* heading = translatedLabel(tr, key, parent, QStringLiteral("paletteHeading"));
    makeBold(*heading);
    return heading;
}

}  // namespace

PaletteItem::PaletteItem(QString icon, const QString& labelKey, QString type, DesignProvider& provider,
                         CanvasView& canvas, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_icon(std::move(icon)), m_type(std::move(type)), m_provider(provider), m_canvas(canvas) {
    setObjectName(QStringLiteral("paletteItem_") + m_type);
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::OpenHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(paletteIcon(m_icon, 24, this));
    QLabel* label = translatedLabel(tr, labelKey, this, QString());
    row->addWidget(label, 1);
}

void PaletteItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressPoint = event->position().toPoint();
}

void PaletteItem::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_copy) {
        if ((event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        QWidget* top = window();
        m_copy = paletteIcon(m_icon, 40, top);
        m_copy->setObjectName(QStringLiteral("paletteDragCopy"));
        m_copy->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* raised = new QGraphicsDropShadowEffect(m_copy);
        raised->setBlurRadius(10);
        m_copy->setGraphicsEffect(raised);
        m_copy->show();
        m_copy->raise();
        auto* faded = new QGraphicsOpacityEffect(this);
        faded->setOpacity(0.5);
        setGraphicsEffect(faded);
    }
    // The copy keeps the point at which the entry was grabbed under the pointer.
    m_copy->move(m_copy->parentWidget()->mapFromGlobal(global - m_pressPoint));
    m_canvas.setDropHighlight(m_canvas.rect().contains(m_canvas.mapFromGlobal(global)));
}

void PaletteItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    const bool dragging = !m_copy.isNull();
    endDrag();
    if (!dragging || !m_canvas.rect().contains(m_canvas.mapFromGlobal(global)))
        return;
    m_provider.addWidget(m_type, QPointF(m_canvas.mapFromGlobal(global - m_pressPoint)));
}

void PaletteItem::endDrag() {
    m_pressed = false;
    if (m_copy)
        m_copy->deleteLater();
    m_copy = nullptr;
    setGraphicsEffect(nullptr);
    m_canvas.setDropHighlight(false);
}

WidgetPalette::WidgetPalette(DesignProvider& provider, CanvasView& canvas, const Tr& tr, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("widgetPalette"));
    setFixedWidth(200);
    auto* column = new QVBoxLayout(this);
    QLabel* title = paletteHeading(tr, QStringLiteral("Widgets"), this);
    column->addWidget(title);
    struct Entry {
        const char* icon;
        const char* label;
        const char* type;
    };
    const Entry texts[] = {{"T", "Oddiy matn", "text"},
                           {"📦", "Maxsulot nomi", "text_product_name"},
                           {"🏷", "Maxsulot narxi", "text_price"},
                           {"💲", "Ulgurji narxi", "text_wholesale_price"},
                           {"🏪", "Biznes nomi", "text_business_name"}};
    const Entry shapes[] = {{"▦", "Barcode", "barcode"},
                            {"―", "Yotiq chiziq", "line"},
                            {"│", "Tik chiziq", "vertical_line"},
                            {"▢", "Ramka", "rectangle"}};
    column->addWidget(paletteHeading(tr, QStringLiteral("MATNLAR"), this));
    for (const Entry& entry : texts)
        column->addWidget(new PaletteItem(QString::fromUtf8(entry.icon), QString::fromUtf8(entry.label),
                                          QString::fromLatin1(entry.type), provider, canvas, tr, this));
    column->addWidget(paletteHeading(tr, QStringLiteral("KODLAR VA SHAKLLAR"), this));
    for (const Entry& entry : shapes)
        column->addWidget(new PaletteItem(QString::fromUtf8(entry.icon), QString::fromUtf8(entry.label),
                                          QString::fromLatin1(entry.type), provider, canvas, tr, this));
    column->addStretch();
}

}  // namespace kavsar::labels
