#include "features/usage_health/widgets/usage_cards.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/audit/widgets/bouncing_image.h"
#include "features/usage_health/models/business_usage_health.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/shown_units.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/plan_fact_figure.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/tagged_card_column.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

namespace kavsar::usage_health {

namespace {

const QColor kDoneGreen = QColor::fromRgba(0xFF16A34A);
const QColor kMissingRed = QColor::fromRgba(0xFFDC2626);
const QColor kDarkGrey = QColor::fromRgba(0xFF374151);

// A count the sheet draws as a fully rounded light grey pill.
QLabel* pill(QWidget* parent) {
    return cardLabel(QString(), parent, 10, QFont::DemiBold);
}

bool isSameDay(const QDateTime& a, const QDateTime& b) {
    return a.date() == b.date();
}

}  // namespace

void appCardDecoration(QFrame& card) {
    card.setProperty("usageCard", true);
    castShadow(card, 8, 4, QColor(0, 0, 0, 18));
}

double _safeRatio(double a, double b) {
    if (b == 0)
        return 0;
    const double quotient = a / b;
    if (!std::isfinite(quotient))
        return 0;
    return std::clamp(quotient, 0.0, 1.0);
}

double _safePct(double percentage) {
    if (!std::isfinite(percentage))
        return 0;
    return std::clamp(percentage, 0.0, 100.0);
}

QString hintKeyOf(double scorePercent) {
    if (scorePercent >= 80)
        return QStringLiteral("usage.hint.high");
    if (scorePercent >= 40)
        return QStringLiteral("usage.hint.middle");
    return QStringLiteral("usage.hint.low");
}

UsageDailyKpiCard::UsageDailyKpiCard(const DailyKpiDto& kpi, const NumberFormatStore& formats, const Tr& tr,
                                     QWidget* parent)
    : StagedFadeCard(parent) {
    setObjectName(QStringLiteral("usageDailyKpiCard"));
    QVBoxLayout* layout =
        taggedCardColumn(*this, tr, QStringLiteral("usage.kpi.tag"), QStringLiteral("usageCardTag"), 10);

    QLabel* heading = cardLabel(QString(), this, 14, QFont::DemiBold);
    heading->setObjectName(QStringLiteral("usageKpiHeading"));
    const QString day = kpi.date.toString(QStringLiteral("yyyy-MM-dd"));
    followLanguage(*heading, tr, [heading, day, &tr] {
        heading->setText(tr.text(QStringLiteral("usage.kpi.tag")) + QStringLiteral(" (") + day + QStringLiteral(")"));
    });
    const auto panel = [&](const QString& captionKey, double ratio, const QColor& color, double amount, bool atEnd,
                           const QString& name) {
        return planFactFigure(this, tr, {captionKey, ratio, color, formats.formatter().format(amount), atEnd},
                              {QFont::Normal, 4}, name, name + QStringLiteral("Amount"));
    };
    QWidget* plan = panel(QStringLiteral("usage.kpi.plan"), kpi.plannedSalesSum > 0 ? 1.0 : 0.0,
                          PlanFactColours::plannedSum, kpi.plannedSalesSum, false, QStringLiteral("usageKpiPlan"));
    QWidget* fact = panel(QStringLiteral("usage.kpi.fact"), _safeRatio(kpi.factSalesSum, kpi.plannedSalesSum),
                          PlanFactColours::actualSum, kpi.factSalesSum, true, QStringLiteral("usageKpiFact"));
    auto* averages = new QWidget(this);
    averages->setObjectName(QStringLiteral("usageKpiAverages"));
    auto* averageRow = flushRow(averages, 16);
    averageRow->addWidget(panel(QStringLiteral("usage.kpi.planAverage"), kpi.plannedAvgCheck > 0 ? 1.0 : 0.0,
                                PlanFactColours::plannedAverage, kpi.plannedAvgCheck, false,
                                QStringLiteral("usageKpiPlanAverage")));
    averageRow->addWidget(panel(QStringLiteral("usage.kpi.factAverage"),
                                _safeRatio(kpi.factAvgCheck, kpi.plannedAvgCheck), PlanFactColours::actualAverage,
                                kpi.factAvgCheck, true, QStringLiteral("usageKpiFactAverage")));

    layout->addWidget(heading);
    auto* sums = new QHBoxLayout();
    sums->setSpacing(16);
    sums->addWidget(plan);
    sums->addWidget(fact);
    layout->addLayout(sums);
    layout->addWidget(averages);

    auto* counts = new QHBoxLayout();
    counts->setSpacing(8);
    counts->addWidget(iconGlyph(this, QStringLiteral("format_list_numbered"), AppColors::mutedText, 18));
    counts->addWidget(cardKeyLabel(QStringLiteral("usage.kpi.count"), tr, this, 11, QFont::Normal));
    QLabel* planned = pill(this);
    planned->setObjectName(QStringLiteral("usageKpiPlannedCount"));
    QLabel* done = pill(this);
    done->setObjectName(QStringLiteral("usageKpiFactCount"));
    const QString plannedCount = QString::number(kpi.plannedSalesCount);
    const QString factCount = QString::number(kpi.factSalesCount);
    followLanguage(*planned, tr, [planned, done, plannedCount, factCount, &tr] {
        planned->setText(tr.text(QStringLiteral("usage.kpi.planPill")) + plannedCount);
        done->setText(tr.text(QStringLiteral("usage.kpi.factPill")) + factCount);
    });
    counts->addWidget(planned);
    counts->addWidget(done);
    counts->addStretch(1);
    layout->addLayout(counts);

    fadeIn({heading, plan, fact, averages});
}

void UsageDailyKpiCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, 3, height()), kCardTagGrey);
}

namespace {

// The card that asks for a plan: the assistant figure when asked, the text and the button.
QFrame* emptyPlanCard(const QString& buttonKey, std::function<void()> action, bool showPicture, const QString& textKey,
                      const Tr& tr, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("usageEmptyPlanCard"));
    appCardDecoration(*card);
    auto* column = paddedColumn(card, 16, 0);
    if (showPicture) {
        auto* box = new QWidget(card);
        box->setFixedHeight(140);
        auto* centred = flushRow(box);
        auto* figure = new audit::BouncingImage(QStringLiteral("assets/images/asist.json"), box);
        figure->setFixedSize(140, 140);
        centred->addWidget(figure, 0, Qt::AlignCenter);
        column->addWidget(box);
        column->addSpacing(12);
    }
    QLabel* text = cardKeyLabel(textKey, tr, card, 14, QFont::DemiBold, kDarkGrey);
    text->setObjectName(QStringLiteral("usageEmptyPlanText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(14);
    QPushButton* button = roleButton(card, QStringLiteral("usageCreatePlan"), tr, buttonKey, ButtonRole::primary);
    QFont font = button->font();
    font.setWeight(QFont::DemiBold);
    button->setFont(font);
    button->setMinimumHeight(40);
    QObject::connect(button, &QPushButton::clicked, card, [action = std::move(action)] {
        if (action)
            action();
    });
    column->addWidget(button);
    return card;
}

}  // namespace

UsageDailyKpiSection::UsageDailyKpiSection(bool hasPlan, const QList<DailyKpiDto>& kpis, const QDateTime& now,
                                           std::function<void()> createPlan, const NumberFormatStore& formats,
                                           const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("usageDailyKpiSection"));
    auto* column = flushColumn(this, 12);
    const QString button = QStringLiteral("usage.dailyKpi.planButton");
    if (!hasPlan) {
        column->addWidget(
            emptyPlanCard(button, std::move(createPlan), true, QStringLiteral("usage.dailyKpi.noPlanText"), tr, this));
        return;
    }
    QList<DailyKpiDto> today;
    for (const DailyKpiDto& kpi : kpis) {
        if (isSameDay(kpi.date, now))
            today.append(kpi);
    }
    if (today.isEmpty()) {
        column->addWidget(emptyPlanCard(button, std::move(createPlan), false,
                                        QStringLiteral("usage.dailyKpi.noTodayText"), tr, this));
        return;
    }
    column->addSpacing(8);
    for (const DailyKpiDto& kpi : today)
        column->addWidget(new UsageDailyKpiCard(kpi, formats, tr, this));
}

UsageScoreCard::UsageScoreCard(double percentage, int completed, int total, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_percent(_safePct(percentage)),
      m_completed(std::max(0, completed)),
      m_total(total),
      m_tr(tr),
      m_entrance(*this) {
    setObjectName(QStringLiteral("usageScoreCard"));
    setMinimumHeight(300);
    QVBoxLayout* layout =
        taggedCardColumn(*this, tr, QStringLiteral("usage.score.tag"), QStringLiteral("usageCardTag"));
    layout->addStretch(1);
    followLanguage(*this, tr, [this] { update(); });
}

QString UsageScoreCard::percentText() const {
    return QString::number(qRound(m_percent)) + QLatin1Char('%');
}

QString UsageScoreCard::countText() const {
    return QString::number(m_completed) + QStringLiteral(" / ") + QString::number(m_total);
}

void UsageScoreCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_entrance.start(m_percent, 1200, QEasingCurve::OutBack, QEasingCurve::Linear);
}

void UsageScoreCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, 0, m_entrance.edge(), height()), kCardTagGrey);
    painter.setOpacity(m_entrance.opacity());
    const QRectF area = QRectF(rect()).adjusted(24, 32, -24, -12);
    const double radius = std::max(20.0, std::min({area.width() / 2, (area.height() - 16) / 1.34, 130.0}));
    const QPointF centre(area.center().x(), area.top() + radius);
    // The gauge opens downwards: 0 at 200° (lower left), 100 at -20° (lower right).
    constexpr double startAngle = 200;
    constexpr double sweep = 220;
    auto angleOf = [&](double value) { return startAngle - sweep * std::clamp(value / 100.0, 0.0, 1.0); };
    auto pointAt = [&](double degrees, double distance) {
        const double radians = qDegreesToRadians(degrees);
        return QPointF(centre.x() + distance * std::cos(radians), centre.y() - distance * std::sin(radians));
    };
    const QRectF ring(centre.x() - radius + 4, centre.y() - radius + 4, 2 * radius - 8, 2 * radius - 8);
    auto band = [&](double from, double to, const QColor& color) {
        if (to <= from)
            return;
        painter.setPen(QPen(color, 8, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(ring, qRound(angleOf(from) * 16), qRound((angleOf(to) - angleOf(from)) * 16));
    };
    band(0, 100, QColor::fromRgba(0xFFFECACA));
    band(0, m_percent, QColor::fromRgba(0xFF86EFAC));
    QFont small = font();
    small.setPointSize(8);
    painter.setFont(small);
    painter.setPen(QPen(AppColors::mutedText, 1));
    for (int tick = 0; tick <= 100; tick += 10) {
        const double angle = angleOf(tick);
        painter.drawLine(pointAt(angle, radius - 12), pointAt(angle, radius - 18));
        const QPointF at = pointAt(angle, radius - 30);
        painter.drawText(QRectF(at.x() - 16, at.y() - 8, 32, 16), Qt::AlignCenter, QString::number(tick));
    }
    painter.setPen(QPen(AppColors::mutedText, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, pointAt(angleOf(m_entrance.needle()), 0.7 * radius));
    painter.setBrush(AppColors::mutedText);
    painter.drawEllipse(centre, 6, 6);

    // The figures under the needle's knob.
    double y = centre.y() + 0.3 * radius;
    painter.setFont(small);
    painter.setPen(AppColors::mutedText);
    painter.drawText(QRectF(centre.x() - 120, y, 240, 18), Qt::AlignCenter,
                     m_tr.text(QStringLiteral("usage.score.tag")));
    y += 18;
    QFont large = font();
    large.setPointSize(22);
    large.setWeight(QFont::ExtraBold);
    painter.setFont(large);
    painter.setPen(AppColors::text);
    painter.drawText(QRectF(centre.x() - 120, y, 240, 36), Qt::AlignCenter, percentText());
    y += 36;
    QFont medium = font();
    medium.setPointSize(11);
    painter.setFont(medium);
    painter.drawText(QRectF(centre.x() - 120, y, 240, 20), Qt::AlignCenter, countText());
}

UsageHintCard::UsageHintCard(double scorePercent, const Tr& tr, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("usageHintCard"));
    appCardDecoration(*this);
    auto* row = insetRow(this, 16, 14, 12);
    row->addWidget(iconGlyph(this, QStringLiteral("lightbulb"), QColor::fromRgba(0xFFF97316), 22), 0, Qt::AlignTop);
    QLabel* text = cardKeyLabel(hintKeyOf(scorePercent), tr, this, 11, QFont::Normal);
    text->setObjectName(QStringLiteral("usageHintText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
}

namespace {

// Green when the flag is true, red otherwise: the icon, the label and "Bor" or "Yo'q".
QFrame* statusTile(const QString& icon, const QString& labelKey, bool flag, const QString& name, const Tr& tr,
                   QWidget* parent) {
    const QColor color = flag ? kDoneGreen : kMissingRed;
    auto* tile = new QFrame(parent);
    tile->setObjectName(name);
    tile->setProperty("usageStatus", true);
    tile->setProperty("done", flag);
    auto* row = insetRow(tile, 12, 10, 10);
    row->addWidget(iconGlyph(tile, icon, color, 22));
    QLabel* label = cardKeyLabel(labelKey, tr, tile, 11, QFont::DemiBold);
    row->addWidget(label, 1);
    QLabel* answer = cardLabel(QString(), tile, 10, QFont::DemiBold, Qt::white);
    answer->setObjectName(name + QStringLiteral("Answer"));
    answer->setProperty("usageAnswer", true);
    answer->setProperty("done", flag);
    bindText(*answer, tr, flag ? QStringLiteral("usage.todayChips.yes") : QStringLiteral("usage.todayChips.no"));
    row->addWidget(answer);
    return tile;
}

}  // namespace

UsageTodayChips::UsageTodayChips(const BusinessUsageHealthDto& health, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_row(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    setObjectName(QStringLiteral("usageTodayChips"));
    appCardDecoration(*this);
    m_row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_row->setSpacing(8);
    m_row->addWidget(statusTile(QStringLiteral("point_of_sale"), QStringLiteral("usage.todayChips.sales"),
                                health.hasSalesToday, QStringLiteral("usageTodaySales"), tr, this));
    m_row->addWidget(statusTile(QStringLiteral("receipt_long"), QStringLiteral("usage.todayChips.expenses"),
                                health.hasExpensesToday, QStringLiteral("usageTodayExpenses"), tr, this));
}

bool UsageTodayChips::sideBySide() const {
    return m_row->direction() == QBoxLayout::LeftToRight;
}

void UsageTodayChips::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const bool wide = event->size().width() - 2 * kPadding >= kSideBySideWidth;
    m_row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_row->setSpacing(wide ? 12 : 8);
}

UsageBoolTile::UsageBoolTile(const QString& titleKey, const QString& descriptionKey, bool done, const QString& icon,
                             std::function<void()> fix, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_done(done) {
    setObjectName(QStringLiteral("usageBoolTile"));
    appCardDecoration(*this);
    auto* row = insetRow(this, 14, 12, 12);

    auto* badge = new QLabel(this);
    badge->setObjectName(done ? QStringLiteral("usageTileDone") : QStringLiteral("usageTileMissing"));
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    const QColor mark = done ? kDoneGreen : kMissingRed;
    badge->setPixmap(AppStyle::icon(done ? QStringLiteral("check") : QStringLiteral("close"), mark, 24).pixmap(24, 24));
    row->addWidget(badge, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* heading = new QHBoxLayout();
    heading->setSpacing(8);
    QLabel* itemIcon = iconGlyph(this, icon, AppColors::mutedText, 18);
    heading->addWidget(itemIcon);
    auto* title = new ElidedLabel(QString(), this);
    title->setObjectName(QStringLiteral("usageTileTitle"));
    setPointFont(*title, 11, QFont::DemiBold);
    followLanguage(*title, tr, [title, titleKey, &tr] { title->setFullText(tr.text(titleKey)); });
    heading->addWidget(title, 1);
    texts->addLayout(heading);
    QLabel* description = cardKeyLabel(descriptionKey, tr, this, 10, QFont::Normal, AppColors::mutedText);
    description->setObjectName(QStringLiteral("usageTileDescription"));
    description->setWordWrap(true);
    texts->addWidget(description);
    row->addLayout(texts, 1);

    if (fix) {
        m_fix = new QPushButton(this);
        m_fix->setObjectName(QStringLiteral("usageFix"));
        m_fix->setFlat(true);
        m_fix->setCursor(Qt::PointingHandCursor);
        bindText(*m_fix, tr, QStringLiteral("usage.fix"));
        connect(m_fix, &QPushButton::clicked, this, [fix = std::move(fix)] { fix(); });
        row->addWidget(m_fix, 0, Qt::AlignVCenter);
    }
}

UsageActionTips::UsageActionTips(const BusinessUsageHealthDto& health, const Tr& tr, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("usageActionTips"));
    appCardDecoration(*this);
    const std::pair<bool, const char*> steps[] = {
        {health.hasRoles, "usage.tips.roles"},           {health.hasMultipleUsers, "usage.tips.users"},
        {health.hasCategories, "usage.tips.categories"}, {health.hasProducts, "usage.tips.products"},
        {health.hasCustomers, "usage.tips.customers"},   {health.hasOutlayCategories, "usage.tips.outlayCategories"},
        {health.hasOutlays, "usage.tips.outlays"},       {health.hasPurchases, "usage.tips.purchases"},
        {health.hasPlanning, "usage.tips.planning"},     {health.hasOnlineProduct, "usage.tips.onlineProduct"},
    };
    for (const auto& [done, key] : steps) {
        if (!done)
            m_lines.append(QString::fromLatin1(key));
    }
    auto* column = insetColumn(this, 16, 14, 8);
    if (m_lines.isEmpty()) {
        QLabel* done = cardKeyLabel(QStringLiteral("usage.tips.allDone"), tr, this, 11, QFont::Normal);
        done->setObjectName(QStringLiteral("usageTipsAllDone"));
        done->setWordWrap(true);
        column->addWidget(done);
        return;
    }
    QLabel* heading = cardKeyLabel(QStringLiteral("usage.tips.title"), tr, this, 12, QFont::Bold);
    heading->setObjectName(QStringLiteral("usageTipsTitle"));
    column->addWidget(heading);
    for (const QString& key : std::as_const(m_lines)) {
        auto* line = new QHBoxLayout();
        line->setSpacing(6);
        QLabel* arrow = iconGlyph(this, QStringLiteral("arrow_right"), AppColors::primary, 20);
        line->addWidget(arrow, 0, Qt::AlignTop);
        QLabel* text = cardKeyLabel(key, tr, this, 11, QFont::Normal);
        text->setObjectName(QStringLiteral("usageTipLine"));
        text->setWordWrap(true);
        line->addWidget(text, 1);
        column->addLayout(line);
    }
}

UsageErrorView::UsageErrorView(std::function<QString()> message, std::function<void()> retry, const Tr& tr,
                               QWidget* parent)
    : QWidget(parent), m_message(cardLabel(QString(), this, 11, QFont::Normal)) {
    setObjectName(QStringLiteral("usageErrorView"));
    auto* column = paddedColumn(this, 24, 12);
    column->addStretch(1);
    column->addWidget(iconGlyph(this, QStringLiteral("error_outline"), kMissingRed, 48), 0, Qt::AlignHCenter);
    m_message->setObjectName(QStringLiteral("usageErrorMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QLabel* shown = m_message;
    followLanguage(*m_message, tr, [shown, message = std::move(message)] { shown->setText(message()); });
    column->addWidget(m_message);
    auto* button = new QPushButton(AppStyle::icon(QStringLiteral("refresh"), Qt::white, 18), QString(), this);
    button->setObjectName(QStringLiteral("usageRetry"));
    button->setProperty("role", QStringLiteral("primary"));
    bindText(*button, tr, QStringLiteral("usage.retry"));
    connect(button, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

QString UsageErrorView::message() const {
    return m_message->text();
}

}  // namespace kavsar::usage_health
