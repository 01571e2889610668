#include "features/orders/cars/widgets/car_stats_grid_widget.h"

#include "core/translation/tr.h"
#include "features/orders/cars/models/car_fields.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frame_kinds.h"

#include <QBasicTimer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <boost/json/object.hpp>


namespace kavsar::orders {

namespace {

constexpr qsizetype kStatsTitleFits = 16;
constexpr int kStatsRunStepMs = 40;

// A long title runs sideways, round and round, while it is shown and does not fit its tile;
// while it fits it stands still, whole, so it is never seen cut in two.
class StatsRunningTitle : public QWidget {
public:
    StatsRunningTitle(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {
        setObjectName(QStringLiteral("carStatTitle"));
        setAccessibleName(m_text);
        setFixedHeight(fontMetrics().height() + 2);
        setMinimumWidth(40);
    }
    QString text() const { return m_text; }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(kStatsRunStepMs, this); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != m_timer.timerId())
            return;
        if (fits()) {
            if (m_offset != 0) {
                m_offset = 0;
                update();
            }
            return;
        }
        m_offset = (m_offset + 1) % loopWidth();
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (fits()) {
            painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, m_text);
            return;
        }
        const int loop = loopWidth();
        for (int x = -m_offset; x < width(); x += loop)
            painter.drawText(QRect(x, 0, loop, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }

private:
    bool fits() const { return fontMetrics().horizontalAdvance(m_text) <= width(); }
    // One pass: the text and a gap, wider than the title, so one copy runs at a time.
    int loopWidth() const { return fontMetrics().horizontalAdvance(m_text) + 24; }

    QString m_text;
    QBasicTimer m_timer;
    int m_offset = 0;
};

QString statsCount(const boost::json::object& object, std::string_view key) {
    return carField(object, key).value_or(QStringLiteral("0"));
}

}  // namespace

QString CarStatsGridWidget::formatDouble(const boost::json::value* value) {
    if (!value || value->is_null())
        return QStringLiteral("0.0");
    if (value->is_double())
        return QString::number(value->as_double(), 'f', 1);
    if (value->is_int64() || value->is_uint64())
        return value->is_int64() ? QString::number(value->as_int64()) : QString::number(value->as_uint64());
    // Not a number: shown as the server wrote it.
    return carField(boost::json::object{{"value", *value}}, "value").value_or(QStringLiteral("0.0"));
}

CarStatsGridWidget::CarStatsGridWidget(const boost::json::object& carDetails, const boost::json::object& answer,
                                       const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("carStatsGrid"));
    const boost::json::object& statuses = carObject(answer, "waitingStatusCounts");
    struct Tile {
        const char* key;
        const char* icon;
        QString value;
    };
    const Tile tiles[] = {
        {"carStatKm", "speed", formatDouble(carDetails.if_contains("allKm"))},
        {"carStatExpenses", "payments", formatDouble(carDetails.if_contains("allInvoice"))},
        {"carStatAllTrips", "route", statsCount(answer, "totalRoadCount")},
        {"carStatTodayTrips", "today", statsCount(answer, "dailyRoadCount")},
        {"statusDelivered", "check_circle", statsCount(statuses, "Yetkazildi")},
        {"statusDelivering", "local_shipping", statsCount(statuses, "Yetkazilmoqda")},
        {"statusRejected", "cancel", statsCount(statuses, "Rad etildi")},
        {"statusUndelivered", "report", statsCount(statuses, "Yetkazilmagan")},
        {"statusPartiallyDelivered", "incomplete_circle", statsCount(statuses, "Qisman yetkazildi")},
    };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int place = 0;
    for (const Tile& tile : tiles) {
        QFrame* frame = panelFrame(this, QStringLiteral("carStat_") + QString::fromLatin1(tile.key));
        auto* column = new QVBoxLayout(frame);
        const QString title = tr.text(QString::fromLatin1(tile.key));
        if (title.size() > kStatsTitleFits) {
            column->addWidget(new StatsRunningTitle(title, frame));
        } else {
            QLabel* label = plainLabel(title, frame, QStringLiteral("carStatTitle"));
            label->setAccessibleName(title);
            column->addWidget(label);
        }
        auto* icon = new QLabel(frame);
        AppStyle::setIcon(*icon, QString::fromLatin1(tile.icon), AppColors::blue, 24);
        column->addWidget(icon);
        QLabel* value = plainLabel(tile.value, frame, QStringLiteral("carStatValue"));
        column->addWidget(value);
        grid->addWidget(frame, place / 3, place % 3);
        ++place;
    }
}

}  // namespace kavsar::orders
