#include "features/stock_pages/unsold/unsold_products_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/stock_pages/models/stock_values.h"
#include "features/stock_pages/unsold/unsold_widgets.h"
#include "features/stock_pages/widgets/report_page_parts.h"
#include "features/stock_pages/widgets/sliced_rows.h"
#include "kit/widgets/back_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "toolkit/json/object_lists.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::stock_pages {

namespace {

enum UnsoldArea { kUnsoldBusy, kUnsoldFailed, kUnsoldShown };

}  // namespace

UnsoldProductsPage::UnsoldProductsPage(ApiClient& client, const Tr& tr, std::function<void()> goBack, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_rows(new SlicedRows(this)) {
    setObjectName(QStringLiteral("unsoldProductsPage"));
    auto* layout = insetColumn(this, {16, 12, 16, 12}, 12);
    auto* bar = new QHBoxLayout;
    QPushButton* back = backButton(this, QStringLiteral("unsoldBack"), tr, QStringLiteral("stock_pages.back"));
    connect(back, &QPushButton::clicked, this, [goBack] {
        if (goBack)
            goBack();
    });
    bar->addWidget(back);
    bar->addWidget(reportTitle(this, tr, QStringLiteral("unsoldTitle"), QStringLiteral("Sotilmagan mahsulotlar")), 1);
    layout->addLayout(bar);

    m_branchFilter = new BranchFilter(
        *layout, tr, QStringLiteral("unsoldBranchesProgress"),
        [this](const std::optional<QString>& id) { chooseBranch(id); }, this);

    m_body = new QStackedWidget(this);
    m_errorLabel = addBusyAndFailure(*m_body, tr, QStringLiteral("unsoldBusy"), QStringLiteral("unsoldError"));
    m_column = addScrolledColumn(*m_body, QStringLiteral("unsoldContent"));
    layout->addWidget(m_body, 1);

    m_branchFilter->read(m_client.userStorage());
    load();
}

bool UnsoldProductsPage::branchesRead() const {
    return m_branchFilter->branches().has_value();
}

std::optional<QString> UnsoldProductsPage::selectedBranchId() const {
    return m_branchFilter->branchId();
}

bool UnsoldProductsPage::makingRows() const {
    return m_rows->making();
}

void UnsoldProductsPage::chooseBranch(const std::optional<QString>& branchId) {
    m_branchFilter->choose(branchId);
    load();
}

QCoro::Task<UnsoldProductsPage::Answer> UnsoldProductsPage::readAnswer(ApiClient& client,
                                                                       std::optional<QString> branchId) {
    QCoro::Task<boost::json::object> loading = getUnsoldProducts(client, std::move(branchId));
    const boost::json::object object = co_await loading;
    Answer answer;
    for (const boost::json::object& item : toolkit::json::objectsUnder(object, "items"))
        answer.items.append(UnsoldItem::fromJson(item));
    answer.profitPercent = numberAt(object, "profitPercent");
    answer.frozenPercent = numberAt(object, "frozenPercent");
    co_return answer;
}

QCoro::Task<void> UnsoldProductsPage::load() {
    m_loading = true;
    m_error.reset();
    m_body->setCurrentIndex(kUnsoldBusy);
    QCoro::Task<std::optional<LoadAnswer<Answer>>> loading =
        newestAnswer(this, m_loads, readAnswer(m_client, m_branchFilter->branchId()));
    std::optional<LoadAnswer<Answer>> read = co_await loading;
    // Only the load started last is shown.
    if (!read)
        co_return;
    if (read->failed())
        finishLoad(std::nullopt, shownReason(read->failure(), m_tr));
    else
        finishLoad(std::move(read->value()), std::nullopt);
}

void UnsoldProductsPage::finishLoad(std::optional<Answer> answer, std::optional<QString> failure) {
    m_loading = false;
    if (failure || !answer) {
        m_error = failure.value_or(QString());
        m_errorLabel->setReason(*m_error);
        m_body->setCurrentIndex(kUnsoldFailed);
        return;
    }
    m_items = std::move(answer->items);
    m_profitPercent = answer->profitPercent;
    retireLayoutItems(*m_column);
    m_column->addWidget(new LossAndProfitCard(m_tr, frozenCapital(m_items), answer->frozenPercent, m_profitPercent,
                                              m_column->parentWidget()));
    m_column->addStretch(1);
    m_body->setCurrentIndex(kUnsoldShown);
    m_rows->start(m_items.size(), [this](qsizetype index) {
        auto* card = new UnsoldProductCard(m_tr, m_items.at(index), m_profitPercent, m_column->parentWidget());
        m_column->insertWidget(m_column->count() - 1, card);
        // Shown, and so styled, in this turn's share of time, not in one after it.
        card->show();
    });
}

}  // namespace kavsar::stock_pages
