#include "features/stock_counts/unrevised_tab.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/stock/stock_requests.h"
#include "features/stock_counts/reviziya_model.h"
#include "features/stock_counts/reviziya_service.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::stock_counts {

namespace {

constexpr int kUnrevisedSearchPause = 600;
constexpr int kUnrevisedMoreDistance = 100;

// Whole, grouped in thousands as the current locale groups numbers (it follows the interface
// language), with no currency sign: the chosen number format is not this card's.
QString wholeGrouped(double value) {
    return QLocale().toString(qint64(std::llround(value)));
}

QLabel* statCard(const Tr& tr, const QString& title, const char* tone, const QString& name, QWidget* parent,
                 QHBoxLayout* row) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("unrevisedStatCard"));
    card->setProperty("tone", QString::fromLatin1(tone));
    auto* layout = new QVBoxLayout(card);
    QLabel* heading = translatedLabel(tr, title, card, QString());
    heading->setObjectName(QStringLiteral("unrevisedStatHeading"));
    // Nothing is known before the first answer.
    auto* value = new QLabel(QStringLiteral("—"), card);
    value->setObjectName(name);
    layout->addWidget(heading);
    layout->addWidget(value);
    row->addWidget(card, 1);
    return value;
}

}  // namespace

UnrevisedTab::UnrevisedTab(ApiClient& client, const Tr& tr, QString branchId, bool sessionHeld,
                           std::function<void(const CountLine&)> onPick, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_branchId(std::move(branchId)),
      m_sessionHeld(sessionHeld),
      m_onPick(std::move(onPick)),
      m_start(QDate::currentDate().addDays(-30)),
      m_end(QDate::currentDate()),
      m_searchTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("unrevisedTab"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_search = lineField(this, QStringLiteral("unrevisedSearch"), tr, QStringLiteral("Mahsulot izlash..."));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), AppColors::mutedText, 18), QLineEdit::LeadingPosition);
    auto* period = iconButton(this, QStringLiteral("unrevisedPeriod"), tr, QStringLiteral("Davr"),
                              QStringLiteral("date_range"), AppColors::blue, 22);
    row->addWidget(m_search, 1);
    row->addWidget(period);
    layout->addLayout(row);
    auto* cards = new QHBoxLayout;
    m_harm = statCard(tr, QStringLiteral("Kamomad"), "harm", QStringLiteral("unrevisedHarm"), this, cards);
    m_benefit = statCard(tr, QStringLiteral("Daromad"), "benefit", QStringLiteral("unrevisedBenefit"), this, cards);
    m_difference =
        statCard(tr, QStringLiteral("Farqi"), "difference", QStringLiteral("unrevisedDifference"), this, cards);
    layout->addLayout(cards);
    m_body = new QStackedWidget(this);
    m_list = new QListWidget(m_body);
    m_list->setObjectName(QStringLiteral("unrevisedList"));
    m_body->addWidget(m_list);
    layout->addWidget(m_body, 1);

    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kUnrevisedSearchPause);
    connect(m_search, &QLineEdit::textChanged, m_searchTimer, qOverload<>(&QTimer::start));
    connect(m_searchTimer, &QTimer::timeout, this, [this] { fetch(true); });
    connect(period, &QPushButton::clicked, this, [this] { pickPeriod(); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int index = m_list->row(item);
        if (index >= 0 && index < int(m_items.size()))
            m_onPick(CountLine::fromUncounted(m_items[std::size_t(index)]));
    });
    QScrollBar* bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value >= bar->maximum() - kUnrevisedMoreDistance && !m_loading && m_page < m_totalPages) {
            ++m_page;
            fetch(false);
        }
    });
    followLanguage(*this, tr, [this] { renderItems(); });
    fetch(true);
}

void UnrevisedTab::setBranch(const QString& branchId) {
    if (branchId == m_branchId)
        return;
    m_branchId = branchId;
    fetch(true);
}

void UnrevisedTab::setPeriod(const QDate& start, const QDate& end) {
    m_start = start;
    m_end = end;
    fetch(true);
}

QCoro::Task<void> UnrevisedTab::pickPeriod() {
    QPointer<UnrevisedTab> self(this);
    auto picking = pickDateRange(this, QDate(2020, 1, 1), QDate::currentDate(), std::pair(m_start, m_end),
                                 QStringLiteral("yyyy-MM-dd"));
    const std::optional<std::pair<QDate, QDate>> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    setPeriod(chosen->first, chosen->second);
}

void UnrevisedTab::fetch(bool reset) {
    if (m_branchId.isEmpty() || !m_sessionHeld)
        return;
    if (reset) {
        m_page = 1;
        m_items.clear();
        renderItems();
    }
    m_loading = true;
    QPointer<UnrevisedTab> self(this);
    [](QPointer<UnrevisedTab> self, ApiClient& client, QString branchId, QDate start, QDate end, int page,
       QString search) -> QCoro::Task<void> {
        ReviziyaService service(client);
        // Only the newest load applies its answer: an older one would show another period's or
        // branch's products.
        auto asking =
            newestAnswer(self.data(), self->m_loads, service.getUnrevisedSummary(branchId, start, end, page, search));
        std::optional<LoadAnswer<std::optional<UnrevisedSummaryModel>>> answer = co_await asking;
        if (!answer)
            co_return;
        const std::exception_ptr failure = answer->failure();
        const std::optional<UnrevisedSummaryModel> summary = failure ? std::nullopt : answer->value();
        self->m_loading = false;
        // A failed read is told in the list's place, with its retry; no figure stands for it.
        self->m_failure = replaceLoadFailure(self->m_failure, *self->m_body, self->m_tr, failure, [self] {
            if (self)
                self->fetch(true);
        });
        self->m_body->setCurrentWidget(self->m_failure ? self->m_failure : self->m_list);
        if (failure) {
            for (QLabel* figure : {self->m_harm, self->m_benefit, self->m_difference})
                figure->setText(QStringLiteral("—"));
        }
        if (summary) {
            self->m_totalPages = summary->totalPages;
            self->m_items.insert(self->m_items.end(), summary->content.begin(), summary->content.end());
            self->m_harm->setText(wholeGrouped(summary->totalHarm));
            self->m_benefit->setText(wholeGrouped(summary->totalBenefit));
            self->m_difference->setText(wholeGrouped(summary->difference));
        }
        self->renderItems();
    }(self, m_client, m_branchId, m_start, m_end.addDays(1), m_page, m_search->text());
}

void UnrevisedTab::renderItems() {
    m_list->clear();
    for (const boost::json::object& item : m_items)
        m_list->addItem(uncountedName(item) + u'\n' + m_tr.text(QStringLiteral("Ombordagi miqdor: ")) +
                        catalogue::decimalText(uncountedStock(item)));
    if (m_items.empty() && !m_loading)
        m_list->addItem(m_tr.text(QStringLiteral("Ma'lumot topilmadi")));
}

}  // namespace kavsar::stock_counts
