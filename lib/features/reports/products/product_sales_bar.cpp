#include "features/reports/products/product_sales_bar.h"

#include "features/reports/widgets/report_widgets.h"
#include "kit/widgets/inset_layouts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::reports {

double barFraction(qint64 value, qint64 topValue) {
    if (topValue <= 0)
        return 0.0;
    return std::clamp(double(value) / double(topValue), 0.0, 1.0);
}

class ProductSalesBar::Track : public QWidget {
public:
    Track(qint64 value, double fraction, QWidget* parent) : QWidget(parent), m_value(value), m_fraction(fraction) {
        setObjectName(QStringLiteral("productSalesTrack"));
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xBB, 0xDE, 0xFB));
        painter.drawRoundedRect(rect(), 4, 4);
        if (m_fraction > 0) {
            painter.setBrush(QColor(0x19, 0x76, 0xD2));
            painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), 4, 4);
        }
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::number(m_value));
    }

private:
    qint64 m_value;
    double m_fraction;
};

ProductSalesBar::ProductSalesBar(qint64 value, qint64 topValue, const QString& name, QWidget* parent)
    : QWidget(parent), m_value(value), m_topValue(topValue) {
    setObjectName(QStringLiteral("productSalesBar"));
    auto* layout = insetColumn(this, 0, 4, 4);
    QLabel* title = reportLabel(this, QStringLiteral("productSalesBarName"), 13, false);
    title->setText(name);
    layout->addWidget(title);
    layout->addWidget(new Track(value, fraction(), this));
}

}  // namespace kavsar::reports
