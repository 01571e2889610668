#include "features/salaries/cash_desk/cashbox_history_page.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/repolish.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/counter/bloc/cashbox_service.h"
#include "features/salaries/cash_desk/cashbox_details_dialog.h"
#include "features/salaries/pages/page_title.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/shift_report.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace kavsar::salaries {

namespace {

Q_LOGGING_CATEGORY(lcCashboxHistory, "kavsar.salaries.cashbox_history")

constexpr int kShiftPageSize = 10;
constexpr int kLoadAheadDistance = 200;

}  // namespace

std::pair<qint64, qint64> rangeInstants(const QDate& first, const QDate& last) {
    const qint64 start = first.startOfDay().toMSecsSinceEpoch();
    const qint64 end = last.startOfDay().toMSecsSinceEpoch() + qint64(86'340) * 1000;
    return {start, end};
}

CashboxHistoryPage::CashboxHistoryPage(const Tr& tr, const NumberFormatStore& formats, ApiClient& client,
                                       QString businessId, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_formats(formats),
      m_client(client),
      m_businessId(std::move(businessId)),
      m_strip(new QWidget(this)),
      m_stripRow(new QHBoxLayout(m_strip)),
      m_scroll(framelessScroll(this)),
      m_list(new QWidget),
      m_rows(new QVBoxLayout(m_list)) {
    setObjectName(QStringLiteral("cashboxHistoryPage"));
    auto* column = flushColumn(this);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("cashboxHistoryBar"));
    auto* barRow = new QHBoxLayout(bar);
    QLabel* title = translatedLabel(tr, QStringLiteral("Kassa tarixi"), bar, QStringLiteral("cashboxHistoryTitle"));
    barRow->addWidget(title);
    barRow->addStretch(1);
    QToolButton* refresh = tippedToolButton(bar, QStringLiteral("cashboxHistoryRefresh"), QStringLiteral("refresh"),
                                            AppColors::white, 20, tr, QStringLiteral("salaries.refresh"));
    barRow->addWidget(refresh);
    QToolButton* range = tippedToolButton(bar, QStringLiteral("cashboxHistoryRange"), QStringLiteral("date_range"),
                                          AppColors::white, 20, tr, QStringLiteral("salaries.choose_range"));
    barRow->addWidget(range);
    column->addWidget(bar);
    m_strip->setObjectName(QStringLiteral("cashboxHistoryStrip"));
    m_stripRow->setAlignment(Qt::AlignLeft);
    column->addWidget(m_strip);
    m_scroll->setObjectName(QStringLiteral("cashboxHistoryList"));
    m_rows->setAlignment(Qt::AlignTop);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
    connect(refresh, &QToolButton::clicked, this, [this] { loadData(true); });
    connect(range, &QToolButton::clicked, this, [this] { pickRange(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &CashboxHistoryPage::scrolled);
    followLanguage(*this, tr, [this] {
        renderStrip();
        renderList();
    });
    connect(&formats, &NumberFormatStore::changed, this, &CashboxHistoryPage::renderList);
    loadData(true);
}

void CashboxHistoryPage::setRange(std::optional<std::pair<QDate, QDate>> range) {
    m_range = std::move(range);
    renderStrip();
    loadData(true);
}

QCoro::Task<void> CashboxHistoryPage::loadData(bool isRefresh) {
    if (m_loading) {
        if (isRefresh)
            m_refreshWaiting = true;
        co_return;
    }
    const QPointer<CashboxHistoryPage> self(this);
    if (isRefresh) {
        m_page = 0;
        m_shifts.clear();
        m_hasMore = true;
    }
    m_loading = true;
    renderList();
    std::optional<qint64> start;
    std::optional<qint64> end;
    if (m_range) {
        const auto [from, to] = rangeInstants(m_range->first, m_range->second);
        start = from;
        end = to;
    }
    bool loaded = false;
    try {
        counter::CashboxService service(m_client);
        auto reading = service.getHistory(m_businessId, end, m_page, start);
        const boost::json::object object = co_await reading;
        if (!self)
            co_return;
        const boost::json::value* history = object.if_contains("history");
        const boost::json::array items = history && history->is_array() ? history->get_array() : boost::json::array();
        for (const boost::json::value& item : items)
            m_shifts.push_back(item);
        if (items.size() < std::size_t(kShiftPageSize))
            m_hasMore = false;
        ++m_page;
        loaded = true;
    } catch (const std::exception& error) {
        qCWarning(lcCashboxHistory).noquote() << "history:" << error.what();
        if (!self)
            co_return;
    }
    m_loading = false;
    renderList();
    if (m_refreshWaiting) {
        m_refreshWaiting = false;
        loadData(true);
        co_return;
    }
    // The list fills the view: while it does not scroll yet and more pages exist, ask for the next.
    if (loaded && m_hasMore) {
        QTimer::singleShot(0, this, [this] {
            if (!m_loading && m_hasMore && m_scroll->verticalScrollBar()->maximum() <= 0)
                loadData();
        });
    }
}

void CashboxHistoryPage::scrolled(int value) {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (!m_loading && m_hasMore && bar->maximum() - value <= kLoadAheadDistance)
        loadData();
}

void CashboxHistoryPage::pickRange() {
    const QPointer<CashboxHistoryPage> self(this);
    [](QPointer<CashboxHistoryPage> page) -> QCoro::Task<void> {
        const QDate today = QDate::currentDate();
        auto picking = pickDateRange(page, QDate(2020, 1, 1), QDateTime::currentDateTime().addDays(1).date(),
                                     {today, today}, QStringLiteral("dd.MM.yyyy"));
        const std::optional<std::pair<QDate, QDate>> chosen = co_await picking;
        if (page && chosen)
            page->setRange(chosen);
    }(self);
}

void CashboxHistoryPage::renderStrip() {
    deleteLayoutItems(*m_stripRow);
    if (m_range) {
        auto* chip = new QPushButton(m_range->first.toString(QStringLiteral("dd.MM")) + QStringLiteral(" - ") +
                                         m_range->second.toString(QStringLiteral("dd.MM")),
                                     m_strip);
        chip->setObjectName(QStringLiteral("cashboxHistoryRangeChip"));
        chip->setIcon(AppStyle::icon(QStringLiteral("close"), AppColors::text, 14));
        chip->setLayoutDirection(Qt::RightToLeft);
        bindToolTip(*chip, m_tr, QStringLiteral("salaries.clear_range"));
        connect(chip, &QPushButton::clicked, this, [this] { setRange(std::nullopt); });
        m_stripRow->addWidget(chip);
    }
    const struct {
        const char* key;
        const char* icon;
        const char* name;
    } chips[] = {{"salaries.employee", "person_search", "cashboxHistoryEmployeeChip"},
                 {"salaries.branch", "store", "cashboxHistoryBranchChip"}};
    for (const auto& entry : chips) {
        // The list has no employee or branch filter on the server: the chips only name the kinds.
        QLabel* chip = plainLabel(m_tr.text(QString::fromLatin1(entry.key)), m_strip, QString::fromLatin1(entry.name));
        m_stripRow->addWidget(chip);
    }
}

void CashboxHistoryPage::renderList() {
    deleteLayoutItems(*m_rows);
    for (const boost::json::value& shift : m_shifts)
        m_rows->addWidget(row(shift));
    if (m_hasMore)
        m_rows->addWidget(progressRing(m_list, QStringLiteral("cashboxHistoryMore")));
}

QWidget* CashboxHistoryPage::row(const boost::json::value& shift) {
    const QPointer<CashboxHistoryPage> self(this);
    const boost::json::object report = shift.is_object() ? shift.get_object() : boost::json::object();
    auto* card = new TapFrame(
        [self, report] {
            if (!self)
                return;
            auto* dialog = new CashboxDetailsDialog(self->m_tr, self->m_formats.formatter(), report, self->window());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        },
        m_list);
    card->setObjectName(QStringLiteral("cashboxHistoryRow"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* line = new QHBoxLayout(card);
    auto* texts = new QVBoxLayout;
    QLabel* name =
        plainLabel(textOr(member(shift, "userFirstName")) + QLatin1Char(' ') + textOr(member(shift, "userLastName")),
                   card, QStringLiteral("cashboxHistoryName"));
    texts->addWidget(name);
    texts->addWidget(plainLabel(
        m_tr.text(QStringLiteral("salaries.closed_at")) + QStringLiteral(": ") + shiftTime(member(shift, "closeDate")),
        card, QStringLiteral("cashboxHistoryClosed")));
    const QString description = textOr(member(shift, "description"));
    if (!description.isEmpty()) {
        QLabel* note = plainLabel(m_tr.text(QStringLiteral("Izoh")) + QStringLiteral(": ") + description, card,
                                  QStringLiteral("cashboxHistoryNote"));
        // Elided in the sheet's font, so the font is the note's before its width is measured.
        note->ensurePolished();
        note->setText(note->fontMetrics().elidedText(note->text(), Qt::ElideRight, 420));
        texts->addWidget(note);
    }
    line->addLayout(texts);
    line->addStretch(1);
    QLabel* balance = plainLabel(shiftMoney(m_formats.formatter(), member(shift, "closeBalance")), card,
                                 QStringLiteral("cashboxHistoryBalance"));
    line->addWidget(balance);
    return card;
}

void CashboxHistoryPage::showEvent(QShowEvent* event) {
    const bool titled = salaryPageTitledByStack(this);
    if (auto* title = findChild<QLabel*>(QStringLiteral("cashboxHistoryTitle")))
        title->setVisible(!titled);
    // Under the stack's own title the bar keeps only its two buttons: without its blue fill
    // it is no empty band, and the buttons take the page's colour.
    if (auto* bar = findChild<QFrame*>(QStringLiteral("cashboxHistoryBar")); bar && titled) {
        bar->setProperty("titled", true);
        repolish(*bar);
        bar->layout()->setContentsMargins(8, 0, 8, 0);
        const std::pair<const char*, const char*> buttons[] = {{"cashboxHistoryRefresh", "refresh"},
                                                               {"cashboxHistoryRange", "date_range"}};
        for (const auto& [name, icon] : buttons) {
            if (auto* button = bar->findChild<QToolButton*>(QLatin1String(name)))
                AppStyle::setIcon(*button, QLatin1String(icon), AppColors::primary, 20);
        }
    }
    QWidget::showEvent(event);
}

}  // namespace kavsar::salaries
