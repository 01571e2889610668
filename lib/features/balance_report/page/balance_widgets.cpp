#include "features/balance_report/page/balance_widgets.h"

#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/layout_items.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace kavsar::balance_report {

QColor balanceTint(const QColor& color, double alpha) {
    const auto mix = [alpha](int channel) { return int(255 + (channel - 255) * alpha + 0.5); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

BalancePanel::BalancePanel(QColor background, QColor border, QWidget* parent, int radius)
    : QFrame(parent), m_background(std::move(background)), m_border(std::move(border)), m_radius(radius) {}

void BalancePanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_border.isValid() ? QPen(m_border, 1) : Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    QFrame::paintEvent(event);
}

IconBadge::IconBadge(const QString& icon, const QColor& color, int diameter, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_color(color) {
    setFixedSize(diameter, diameter);
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(balanceTint(m_color, 0.14));
    painter.drawEllipse(rect());
    const int size = width() * 11 / 20;
    const QRect box((width() - size) / 2, (height() - size) / 2, size, size);
    painter.drawPixmap(box, AppStyle::icon(m_icon, m_color, size).pixmap(size, size));
}

QLabel* balanceLabel(QWidget* parent, const QString& objectName, int pixelSize, bool bold, const QColor& color) {
    return inkLabel(parent, QString(), objectName, color, bold, pixelSize, LabelWrap::None);
}

QLabel* inkLabel(QWidget* parent, const QString& text, const QString& objectName, const QColor& colour, bool bold,
                 int pixelSize, LabelWrap wrap) {
    QLabel* label = plainLabel(text, parent, objectName, wrap);
    QFont font = label->font();
    font.setBold(bold);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label->setFont(font);
    if (colour.isValid()) {
        setTextColour(*label, colour);
    }
    return label;
}

ColumnsGrid::ColumnsGrid(std::function<int(int)> columnsFor, int gap, QWidget* parent)
    : QWidget(parent), m_columnsFor(std::move(columnsFor)), m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(gap);
}

void ColumnsGrid::addTile(QWidget* tile) {
    tile->setParent(this);
    // The grid alone decides the width; the tile's own wish would make the columns unequal.
    tile->setSizePolicy(QSizePolicy::Ignored, tile->sizePolicy().verticalPolicy());
    m_tiles.append(tile);
    m_columns = 0;
    arrange(width());
}

void ColumnsGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void ColumnsGrid::arrange(int width) {
    const int columns = std::max(1, m_columnsFor(width));
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
    placeInColumns(*m_grid, m_tiles, columns);
}

TabPile::TabPile(QWidget* parent) : QWidget(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && covers(now))
            passFocusOn(now);
    });
}

bool TabPile::covers(const QWidget* widget) const {
    return m_current && isAncestorOf(widget) && !m_current->isAncestorOf(widget) && widget != m_current;
}

void TabPile::passFocusOn(QWidget* focused) {
    for (QWidget* next = focused->nextInFocusChain(); next && next != focused; next = next->nextInFocusChain()) {
        if (!covers(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    focused->clearFocus();
}

void TabPile::add(QWidget* body) {
    body->setParent(this);
    body->setAutoFillBackground(true);
    body->setGeometry(rect());
    body->show();
}

void TabPile::remove(QWidget* body) {
    if (body == m_current)
        m_current = nullptr;
    body->hide();
    body->setParent(nullptr);
}

void TabPile::setCurrent(QWidget* body) {
    if (body == m_current)
        return;
    m_current = body;
    body->raise();
    if (QWidget* focused = QApplication::focusWidget(); focused && covers(focused))
        passFocusOn(focused);
}

void TabPile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QObject* child : children()) {
        if (auto* body = qobject_cast<QWidget*>(child))
            body->setGeometry(rect());
    }
}

std::function<int(int)> columnsFrom(int wideFrom, int wide, int middleFrom, int middle) {
    return [=](int width) { return width >= wideFrom ? wide : width >= middleFrom ? middle : 1; };
}

}  // namespace kavsar::balance_report
