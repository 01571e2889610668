#include "features/reports/widgets/report_widgets.h"

#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "kit/style/app_colors.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::reports {

RoundedPanel::RoundedPanel(QColor background, QWidget* parent, int radius)
    : QFrame(parent), m_background(std::move(background)), m_radius(radius) {}

void RoundedPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    QFrame::paintEvent(event);
}

RingGauge::RingGauge(QColor colour, int diameter, QWidget* parent) : QWidget(parent), m_colour(std::move(colour)) {
    setFixedSize(diameter, diameter);
}

void RingGauge::setFill(double share) {
    m_fill = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
    update();
}

void RingGauge::setTexts(QString centre, QString below) {
    m_centre = std::move(centre);
    m_below = std::move(below);
    update();
}

void RingGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max(4.0, width() / 12.0);
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPen track(QColor(0xE0, 0xE0, 0xE0), stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(track);
    painter.drawEllipse(ring);
    if (m_fill > 0) {
        QPen arc(m_colour, stroke, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(arc);
        painter.drawArc(ring, 90 * 16, -int(m_fill * 360 * 16));
    }
    painter.setPen(AppColors::text);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(9, width() / (m_below.isEmpty() ? 5 : 6)));
    painter.setFont(font);
    if (m_below.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter, m_centre);
        return;
    }
    const QRectF upper(0, 0, width(), height() / 2.0 + font.pixelSize() / 2.0);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, m_centre);
    font.setBold(false);
    font.setPixelSize(std::max(9, width() / 10));
    painter.setFont(font);
    painter.setPen(AppColors::mutedText);
    painter.drawText(QRectF(0, upper.bottom() + 2, width(), height() - upper.bottom()), Qt::AlignHCenter | Qt::AlignTop,
                     m_below);
}

ReportBody reportBody(QWidget* parent, const QString& stem, int spacing) {
    auto* stack = new QStackedWidget(parent);
    stack->addWidget(progressRing(stack, stem + QStringLiteral("Busy")));
    auto* scroll = new QScrollArea(stack);
    scroll->setObjectName(stem + QStringLiteral("Content"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = insetColumn(content, QMargins(16, 12, 16, 16));
    column->setSpacing(spacing);
    scroll->setWidget(content);
    stack->addWidget(scroll);
    return {stack, content, column};
}

QVBoxLayout* reportPageColumn(QWidget& page, const Tr& tr, const QString& titleName, const QString& titleKey) {
    auto* layout = flushColumn(&page, 0);
    QLabel* title = reportLabel(&page, titleName, 18, true, AppColors::primary);
    title->setContentsMargins(16, 10, 16, 10);
    bindText(*title, tr, titleKey);
    markPageTitle(*title, AppColors::text);
    layout->addWidget(title);
    return layout;
}

ReportBody reportPage(QWidget& page, const Tr& tr, const QString& titleName, const QString& titleKey,
                      const QString& stem, int spacing) {
    QVBoxLayout* layout = reportPageColumn(page, tr, titleName, titleKey);
    const ReportBody body = reportBody(&page, stem, spacing);
    layout->addWidget(body.stack, 1);
    return body;
}

RoundedPanel* reportFilterBox(QWidget* parent, const QString& icon, QWidget* field, int ends) {
    auto* box = new RoundedPanel(AppColors::white, parent, 8);
    auto* row = insetRow(box, 8, ends);
    row->addWidget(iconGlyph(box, icon, AppColors::primary, 20));
    row->addWidget(field, 1);
    return box;
}

QLabel* reportLabel(QWidget* parent, const QString& objectName, int pixelSize, bool bold, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    setPixelFont(*label, pixelSize, bold ? QFont::Bold : QFont::Normal);
    if (color.isValid()) {
        setTextColour(*label, color);
    }
    return label;
}

QLabel* reportMutedLine(QWidget* parent, const QString& text, const QString& objectName, int pixelSize) {
    QLabel* line = reportLabel(parent, objectName, pixelSize, false, AppColors::mutedText);
    line->setText(text);
    return line;
}

QLabel* reportPlaceBadge(QWidget* parent, const QString& objectName, qsizetype place, int side, int pixelSize,
                         const QColor& ground) {
    QLabel* badge = reportLabel(parent, objectName, pixelSize, true, AppColors::white);
    badge->setText(QString::number(place));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(side, side);
    fillBackground(*badge, ground);
    return badge;
}

void fillBranchChoice(QComboBox& box, const Tr& tr, const QString& allKey, const QList<BranchOption>& options,
                      const QString& chosen) {
    const QSignalBlocker quiet(&box);
    box.clear();
    if (!allKey.isEmpty())
        box.addItem(tr.text(allKey), QString());
    for (const BranchOption& option : options)
        box.addItem(option.label, option.value);
    const int index = chosen.isEmpty() ? 0 : box.findData(chosen);
    box.setCurrentIndex(index < 0 ? 0 : index);
    if (allKey.isEmpty())
        return;
    QPointer<QComboBox> guarded(&box);
    followLanguage(box, tr, [guarded, &tr, allKey] {
        if (guarded && guarded->count() > 0 && guarded->itemData(0).toString().isEmpty())
            guarded->setItemText(0, tr.text(allKey));
    });
}

void showChoice(QComboBox& box, const QString& value) {
    const int index = box.findData(value);
    if (index >= 0)
        box.setCurrentIndex(index);
}

void showBranchChoice(QComboBox& box, const QString& branchId) {
    if (branchId.isEmpty())
        box.setCurrentIndex(0);
    else
        showChoice(box, branchId);
}

}  // namespace kavsar::reports
