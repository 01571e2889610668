#include "features/workflow/widgets/status_grid_widget.h"

#include "core/translation/tr.h"
#include "features/workflow/models/status_color.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/text_lines.h"
#include "kit/widgets/translated_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace kavsar::workflow {

namespace {

// One status: its colour's dot, its name in at most two lines, a check mark when it is the
// present status, otherwise a forward arrow.
class StatusTile : public QAbstractButton {
public:
    StatusTile(QColor color, bool present, QWidget* parent)
        : QAbstractButton(parent), m_color(color), m_present(present) {
        setCursor(present ? Qt::ArrowCursor : Qt::PointingHandCursor);
        setFocusPolicy(present ? Qt::NoFocus : Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = Qt::white;
        QColor edge = QColor::fromRgba(0xFFE5E7EB);
        if (m_present) {
            fill = m_color;
            fill.setAlphaF(0.14f * m_color.alphaF());
            edge = m_color;
        } else if (underMouse() || hasFocus()) {
            edge = m_color;
        }
        painter.setPen(QPen(edge, m_present ? 2 : 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 10, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QPointF(16, height() / 2.0), 5, 5);
        const QRectF textBox(30, 4, width() - 30 - 32, height() - 8);
        QFont font = painter.font();
        font.setBold(m_present);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(0xFF111827));
        drawTwoLines(painter, textBox, text());
        painter.setPen(m_present ? m_color : QColor::fromRgba(0xFF6B7280));
        painter.drawText(QRectF(width() - 30, 0, 22, height()), Qt::AlignCenter,
                         m_present ? QStringLiteral("✓") : QStringLiteral("›"));
    }

private:
    static void drawTwoLines(QPainter& painter, const QRectF& box, const QString& text) {
        const QFontMetricsF metrics(painter.font());
        const QStringList lines = elidedLines(text, painter.font(), box.width(), 2);
        const double height = metrics.lineSpacing() * static_cast<double>(lines.size());
        double top = box.top() + (box.height() - height) / 2;
        for (const QString& line : lines) {
            painter.drawText(QRectF(box.left(), top, box.width(), metrics.lineSpacing()),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            top += metrics.lineSpacing();
        }
    }

    QColor m_color;
    bool m_present;
};

}  // namespace

StatusGridWidget::StatusGridWidget(const Tr& tr, QList<StepStatusModel> statuses, QString presentName,
                                   ChoiceHandler onChoice, QWidget* parent)
    : QWidget(parent),
      m_statuses(std::move(statuses)),
      m_presentName(std::move(presentName)),
      m_onChoice(std::move(onChoice)) {
    setObjectName(QStringLiteral("statusGrid"));
    if (m_statuses.isEmpty()) {
        m_empty = translatedLabel(tr, QStringLiteral("status.no_available_status"), this,
                                  QStringLiteral("statusGridEmpty"), LabelWrap::Words);
    }
    for (qsizetype index = 0; index < m_statuses.size(); ++index) {
        const StepStatusModel& status = m_statuses[index];
        const bool present = status.name == m_presentName;
        auto* tile = new StatusTile(QColor::fromRgba(statusGridColor(status.color)), present, this);
        tile->setObjectName(QStringLiteral("statusTile_%1").arg(index));
        tile->setProperty("present", present);
        if (!present) {
            connect(tile, &QAbstractButton::clicked, this, [this, index] {
                if (m_onChoice)
                    m_onChoice(m_statuses[index]);
            });
        }
        m_tiles.append(tile);
    }
    // A status name with a translation shows it; one without shows as written.
    followLanguage(*this, tr, [this, &tr] {
        for (qsizetype index = 0; index < m_tiles.size(); ++index) {
            QAbstractButton* tile = m_tiles[index];
            tile->setText(tr.text(m_statuses[index].name));
            tile->setToolTip(tile->text());
        }
    });
    placeTiles();
}

int StatusGridWidget::columnsFor(int width) {
    if (width >= 900)
        return 4;
    if (width >= 600)
        return 3;
    if (width >= 360)
        return 2;
    return 1;
}

double StatusGridWidget::tileWidthFor(int width) {
    const int columns = columnsFor(width);
    return (width - (columns - 1) * kSpacing) / static_cast<double>(columns);
}

int StatusGridWidget::heightForWidth(int width) const {
    if (m_empty)
        return m_empty->heightForWidth(width);
    const qsizetype columns = columnsFor(width);
    const qsizetype rows = (m_tiles.size() + columns - 1) / columns;
    return static_cast<int>(rows * kTileHeight + std::max<qsizetype>(rows - 1, 0) * kSpacing);
}

QSize StatusGridWidget::sizeHint() const {
    return QSize(600, heightForWidth(600));
}

void StatusGridWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void StatusGridWidget::placeTiles() {
    if (m_empty) {
        m_empty->setGeometry(rect());
        return;
    }
    const int columns = columnsFor(width());
    const double tileWidth = tileWidthFor(width());
    for (qsizetype index = 0; index < m_tiles.size(); ++index) {
        const int column = static_cast<int>(index % columns);
        const int row = static_cast<int>(index / columns);
        const double left = column * (tileWidth + kSpacing);
        m_tiles[index]->setGeometry(static_cast<int>(std::lround(left)), row * (kTileHeight + kSpacing),
                                    static_cast<int>(std::lround(left + tileWidth) - std::lround(left)), kTileHeight);
    }
}

}  // namespace kavsar::workflow
