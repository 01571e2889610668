#include "features/standards/panel/staff_score_widget.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/standards/scores/hr_user_score_item_card.h"
#include "features/standards/service/hr_standard_api_service.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::standards {

namespace {

constexpr qint64 kPanelPeriodSeconds = 30 * 86400;

QWidget* statItem(const Tr& tr, const QString& caption, qint64 value, const QColor& colour, const QString& icon,
                  const QString& objectName, QWidget* parent) {
    auto* item = new QWidget(parent);
    item->setObjectName(objectName);
    auto* column = new QVBoxLayout(item);
    column->setAlignment(Qt::AlignCenter);
    QLabel* glyph = iconGlyph(item, icon, colour, 24);
    column->addWidget(glyph, 0, Qt::AlignCenter);
    QLabel* label = plainLabel(tr.text(caption), item, objectName + QStringLiteral("Caption"));
    label->setProperty("standardsText", "muted");
    column->addWidget(label, 0, Qt::AlignCenter);
    QLabel* figure = plainLabel(panelFigure(value), item, objectName + QStringLiteral("Value"));
    figure->setProperty("standardsFigure", true);
    column->addWidget(figure, 0, Qt::AlignCenter);
    return item;
}

}  // namespace

QString panelFigure(qint64 value) {
    return value > 0 ? QStringLiteral("+") + QString::number(value) : QString::number(value);
}

StaffScoreWidget::StaffScoreWidget(StandardsContext context, QString userId, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_userId(std::move(userId)),
      m_service(context.client),
      m_start(QDateTime::currentDateTime().addSecs(-kPanelPeriodSeconds)),
      m_end(m_start.addSecs(kPanelPeriodSeconds)),
      m_period(nullptr),
      m_body(nullptr) {
    setObjectName(QStringLiteral("StaffScoreWidget"));
    const Tr& tr = m_context.tr;
    auto* column = insetColumn(this, 0, 8);
    auto* head = new QHBoxLayout;
    QLabel* title =
        translatedLabel(tr, QStringLiteral("hr_manager.user_scores_history"), this, QStringLiteral("staffScoreTitle"));
    head->addWidget(title, 1);
    QToolButton* calendar = iconToolButton(this, QStringLiteral("staffScorePeriod"), QStringLiteral("date_range"),
                                           QColor::fromRgba(0xFF1565C0), 22, tr, QStringLiteral("Davrni tanlash"));
    connect(calendar, &QToolButton::clicked, this, [this] { selectDateRange(); });
    head->addWidget(calendar);
    column->addLayout(head);
    m_period = plainLabel(QString(), this, QStringLiteral("staffScorePeriodText"));
    column->addWidget(m_period);
    m_body = new QVBoxLayout;
    m_body->setSpacing(8);
    column->addLayout(m_body);
    followLanguage(*this, tr, [this] { render(); });
    loadStats();
}

void StaffScoreWidget::setPeriod(QDate first, QDate last) {
    m_start = first.startOfDay();
    m_end = last.startOfDay();
    loadStats();
}

QCoro::Task<void> StaffScoreWidget::loadStats() {
    m_loading = true;
    render();
    // A period chosen while an older one loads: only the newest answer is shown.
    auto loading = newestAnswer(this, m_loads, m_service.getUserStats(m_userId, m_start, m_end));
    std::optional<LoadAnswer<UserScoreStatistics>> answer = co_await loading;
    if (!answer)
        co_return;
    if (answer->failed())
        qCWarning(lcStandards).noquote() << "Stats error:" << standardsErrorText(answer->failure());
    else
        m_stats = std::move(answer->value());
    m_loading = false;
    render();
}

QCoro::Task<void> StaffScoreWidget::selectDateRange() {
    QPointer<StaffScoreWidget> self(this);
    const QDate latest = QDateTime::currentDateTime().addSecs(86400).date();
    auto picking = pickDateRange(this, QDate(2020, 1, 1), latest, {m_start.date(), m_end.date()});
    const std::optional<std::pair<QDate, QDate>> range = co_await picking;
    if (!self || !range)
        co_return;
    setPeriod(range->first, range->second);
}

void StaffScoreWidget::render() {
    const Tr& tr = m_context.tr;
    m_period->setText(m_start.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                      m_end.toString(QStringLiteral("dd.MM.yyyy")));
    retireLayoutItems(*m_body);
    if (m_loading) {
        m_body->addWidget(progressRing(this, QStringLiteral("staffScoreProgress")), 0, Qt::AlignCenter);
        return;
    }
    if (!m_stats || m_stats->history.isEmpty()) {
        QWidget* card = standardsCard(this, QStringLiteral("staffScoreEmpty"));
        auto* cardColumn = new QVBoxLayout(card);
        QLabel* none =
            plainLabel(tr.text(QStringLiteral("Ballar tarixi topilmadi")), card, QStringLiteral("staffScoreEmptyText"));
        none->setAlignment(Qt::AlignCenter);
        cardColumn->addWidget(none);
        m_body->addWidget(card);
        return;
    }
    QWidget* dashboard = standardsCard(this, QStringLiteral("staffScoreDashboard"));
    auto* figures = new QHBoxLayout(dashboard);
    figures->addWidget(statItem(tr, QStringLiteral("Plus"), m_stats->totalPlus, QColor::fromRgba(0xFF16A34A),
                                QStringLiteral("trending_up"), QStringLiteral("staffScorePlus"), dashboard));
    figures->addWidget(statItem(tr, QStringLiteral("Minus"), m_stats->totalMinus, QColor::fromRgba(0xFFDC2626),
                                QStringLiteral("trending_down"), QStringLiteral("staffScoreMinus"), dashboard));
    figures->addWidget(statItem(tr, QStringLiteral("Balance"), m_stats->balance, QColor::fromRgba(0xFF2563EB),
                                QStringLiteral("account_balance_wallet"), QStringLiteral("staffScoreBalance"),
                                dashboard));
    m_body->addWidget(dashboard);
    for (const UserStandardScoreItem& item : std::as_const(m_stats->history))
        m_body->addWidget(new HrUserScoreItemCard(item, tr, this));
}

}  // namespace kavsar::standards
