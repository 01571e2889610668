#include "features/role_dashboards/panels/widget_panel_view_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/role_dashboards/panels/widget_panel.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace kavsar::role_dashboards {

namespace {

constexpr int kViewSideBySideFrom = 700;
constexpr int kViewFiltersInOneLineFrom = 560;
constexpr qint64 kViewDefaultPeriodSeconds = 2'592'000;

QString viewPeriodText(const QDateTime& start, const QDateTime& end) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    return start.toString(format) + QStringLiteral(" — ") + end.toString(format);
}

}  // namespace

WidgetPanelViewPage::WidgetPanelViewPage(boost::json::object panel, ApiClient& client, Tr& tr, ReportCards cards,
                                         QWidget* parent, Clock now)
    : QWidget(parent),
      m_panel(std::move(panel)),
      m_client(client),
      m_tr(tr),
      m_cards(std::move(cards)),
      m_now(std::move(now)) {
    setObjectName(QStringLiteral("widgetPanelViewPage"));
    m_periodEnd = m_now();
    m_periodStart = m_periodEnd.addSecs(-kViewDefaultPeriodSeconds);

    auto* layout = flushColumn(this);
    auto* scroll = framelessScroll(this, QStringLiteral("widgetPanelViewScroll"));
    layout->addWidget(scroll);
    auto* body = new QWidget(scroll);
    auto* bodyLayout = insetColumn(body, QMargins(16, 12, 16, 16), 12);
    scroll->setWidget(body);
    // The rows follow the width the scroll area gives the body, which settles after the page's.
    body->installEventFilter(this);

    const QString name = widgetPanelText(m_panel, "name");
    auto* title = plainLabel(name, body, QStringLiteral("widgetPanelViewTitle"), LabelWrap::Words);
    scaleFont(*title, 1.3, true);
    if (name.isEmpty())
        bindText(*title, m_tr, QStringLiteral("Panel"));
    bodyLayout->addWidget(title);
    const QString description = widgetPanelText(m_panel, "description").trimmed();
    if (!description.isEmpty()) {
        auto* text = plainLabel(description, body, QStringLiteral("widgetPanelViewDescription"), LabelWrap::Words);
        text->setProperty("muted", true);
        bodyLayout->addWidget(text);
    }

    m_filterBar = new QBoxLayout(QBoxLayout::LeftToRight);
    m_filterBar->setSpacing(10);
    auto* branchColumn = new QVBoxLayout();
    branchColumn->setSpacing(2);
    auto* branchLabel = new QLabel(body);
    bindText(*branchLabel, m_tr, QStringLiteral("Ombor / filial"));
    branchColumn->addWidget(branchLabel);
    m_branchBox = new QComboBox(body);
    m_branchBox->setObjectName(QStringLiteral("widgetPanelBranch"));
    m_branchBox->setFixedWidth(250);
    connect(m_branchBox, &QComboBox::activated, this, [this](int index) {
        const QString id = m_branchBox->itemData(index).toString();
        m_branchId = index <= 0 ? std::nullopt : std::optional<QString>(id);
        renderCards();
    });
    branchColumn->addWidget(m_branchBox);
    m_filterBar->addLayout(branchColumn);
    m_periodButton = new QPushButton(body);
    m_periodButton->setObjectName(QStringLiteral("widgetPanelPeriod"));
    m_periodButton->setIcon(AppStyle::icon(QStringLiteral("calendar_month"), AppColors::primary, 18));
    connect(m_periodButton, &QPushButton::clicked, this, [this] { pickRange(); });
    m_filterBar->addWidget(m_periodButton, 0, Qt::AlignBottom | Qt::AlignLeft);
    m_filterBar->addStretch();
    bodyLayout->addLayout(m_filterBar);

    m_grid = new QVBoxLayout();
    m_grid->setSpacing(14);
    bodyLayout->addLayout(m_grid);
    bodyLayout->addStretch();

    followLanguage(*this, m_tr, [this] { renderFilters(); });
    renderCards();
    loadFilters();
}

QList<std::pair<QString, QString>> WidgetPanelViewPage::resolvedSlots() const {
    QList<std::pair<QString, QString>> resolved;
    for (const auto& [slot, value] : widgetPanelSlotEntries(m_panel)) {
        const QString kind = normalizedWidgetKind(value);
        if (m_cards.kinds.contains(kind))
            resolved.append({slot, kind});
    }
    return resolved;
}

void WidgetPanelViewPage::setPeriod(QDate first, QDate last) {
    m_periodStart = QDateTime(first, QTime(0, 0, 0));
    m_periodEnd = QDateTime(last, QTime(23, 59, 59));
    renderFilters();
    renderCards();
}

QCoro::Task<void> WidgetPanelViewPage::loadFilters() {
    QPointer<WidgetPanelViewPage> self(this);
    UserStorage& storage = m_client.userStorage();
    QCoro::Task<QList<BranchModel>> readingBranches = storage.fetchBranches();
    QCoro::Task<QString> readingBusiness = storage.fetchBusinessID();
    QList<BranchModel> branches;
    QString businessId;
    try {
        branches = co_await readingBranches;
        businessId = co_await readingBusiness;
    } catch (const std::exception& error) {
        // The cards then read the business id for themselves.
        logFailure(QStringLiteral("panel filters not read"), error);
        co_return;
    }
    if (!self)
        co_return;
    m_branches = std::move(branches);
    if (!businessId.isEmpty())
        m_businessId = businessId;
    renderFilters();
    renderCards();
}

QCoro::Task<void> WidgetPanelViewPage::pickRange() {
    QPointer<WidgetPanelViewPage> self(this);
    const QDate latest = m_now().date().addDays(1);
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
        pickDateRange(this, QDate(2020, 1, 1), latest, {m_periodStart.date(), m_periodEnd.date()});
    const std::optional<std::pair<QDate, QDate>> range = co_await picking;
    if (!self || !range)
        co_return;
    setPeriod(range->first, range->second);
}

void WidgetPanelViewPage::renderFilters() {
    m_branchBox->clear();
    m_branchBox->addItem(m_tr.text(QStringLiteral("Barcha omborlar")), QString());
    for (const BranchModel& branch : std::as_const(m_branches))
        m_branchBox->addItem(branch.name, branch.id);
    int chosen = 0;
    if (m_branchId) {
        const int found = m_branchBox->findData(*m_branchId);
        chosen = found < 0 ? 0 : found;
    }
    m_branchBox->setCurrentIndex(chosen);
    m_periodButton->setText(viewPeriodText(m_periodStart, m_periodEnd));
}

void WidgetPanelViewPage::renderCards() {
    retireLayoutItems(*m_grid);
    m_rowLayouts.clear();
    const QList<std::pair<QString, QString>> resolved = resolvedSlots();
    QWidget* host = m_grid->parentWidget();
    if (resolved.isEmpty()) {
        auto* empty = new QLabel(host);
        empty->setObjectName(QStringLiteral("widgetPanelEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setProperty("muted", true);
        bindText(*empty, m_tr, QStringLiteral("Panelga hali widget qo‘shilmagan"));
        m_grid->addWidget(empty);
        return;
    }
    for (const WidgetPanelRow& row : widgetPanelRows()) {
        QStringList kinds;
        for (const QString& slot : row.slotNames) {
            for (const auto& [name, kind] : resolved) {
                if (name == slot)
                    kinds.append(kind);
            }
        }
        if (kinds.isEmpty())
            continue;
        auto* rowHost = new QWidget(host);
        rowHost->setObjectName(QStringLiteral("widgetPanelRow"));
        auto* rowLayout = new QBoxLayout(QBoxLayout::LeftToRight, rowHost);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        for (const QString& kind : kinds) {
            const ReportCardRequest request{kind, m_branchId, m_businessId, m_periodStart, m_periodEnd};
            QWidget* card = m_cards.make(request, rowHost);
            card->setFixedHeight(row.cardHeight);
            card->setMinimumWidth(0);
            card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            rowLayout->addWidget(card, 1);
        }
        m_rowLayouts.append(rowLayout);
        m_grid->addWidget(rowHost);
    }
    arrangeRows();
}

bool WidgetPanelViewPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_grid->parentWidget())
        arrangeRows();
    return QWidget::eventFilter(watched, event);
}

void WidgetPanelViewPage::arrangeRows() {
    m_filterBar->setDirection(width() >= kViewFiltersInOneLineFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int space = m_grid->parentWidget()->width() - 32;
    for (QBoxLayout* row : std::as_const(m_rowLayouts)) {
        const bool sideBySide = space >= kViewSideBySideFrom && row->count() > 1;
        row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        row->setSpacing(sideBySide ? 14 : 10);
    }
}

}  // namespace kavsar::role_dashboards
