#include "features/stock_pages/unsold/unsold_products_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/stock_pages/models/stock_values.h"
#include "features/stock_pages/unsold/unsold_widgets.h"
#include "features/stock_pages/widgets/branch_selector.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::stock_pages {

namespace {

enum UnsoldArea { kUnsoldBusy, kUnsoldFailed, kUnsoldShown };

}  // namespace

UnsoldProductsPage::UnsoldProductsPage(ApiClient& client, const Tr& tr, std::function<void()> goBack, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr) {
    setObjectName(QStringLiteral("unsoldProductsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton(this);
    back->setObjectName(QStringLiteral("unsoldBack"));
    back->setFlat(true);
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), AppColors::text, 22);
    bindToolTip(*back, tr, QStringLiteral("stock_pages.back"));
    connect(back, &QPushButton::clicked, this, [goBack] {
        if (goBack)
            goBack();
    });
    bar->addWidget(back);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("unsoldTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    bindText(*title, tr, QStringLiteral("Sotilmagan mahsulotlar"));
    bar->addWidget(title, 1);
    layout->addLayout(bar);

    m_branchesProgress = new QProgressBar(this);
    m_branchesProgress->setObjectName(QStringLiteral("unsoldBranchesProgress"));
    m_branchesProgress->setRange(0, 0);
    m_branchesProgress->setFixedHeight(3);
    m_branchesProgress->setTextVisible(false);
    layout->addWidget(m_branchesProgress);
    m_branchSelector = new BranchSelector(
        tr, [this](const std::optional<QString>& id) { chooseBranch(id); }, this);
    m_branchSelector->hide();
    layout->addWidget(m_branchSelector);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("unsoldBusy")));
    m_errorLabel = new QLabel(m_body);
    m_errorLabel->setObjectName(QStringLiteral("unsoldError"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_body->addWidget(m_errorLabel);
    auto* scroll = new QScrollArea(m_body);
    scroll->setObjectName(QStringLiteral("unsoldContent"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    scroll->setWidget(content);
    m_body->addWidget(scroll);
    layout->addWidget(m_body, 1);
    followLanguage(*this, tr, [this] {
        if (m_error)
            m_errorLabel->setText(m_tr.text(QStringLiteral("stock_pages.error_prefix")) + *m_error);
    });

    readBranches();
    load();
}

void UnsoldProductsPage::readBranches() {
    readSelectorBranches(*this, m_client.userStorage(), [this](QList<BranchModel> branches) {
        m_branches = std::move(branches);
        m_branchesProgress->hide();
        m_branchSelector->setBranches(*m_branches, m_branchId);
        m_branchSelector->show();
    });
}

void UnsoldProductsPage::chooseBranch(const std::optional<QString>& branchId) {
    m_branchId = branchId;
    if (m_branches)
        m_branchSelector->setBranches(*m_branches, m_branchId);
    load();
}

void UnsoldProductsPage::load() {
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    m_body->setCurrentIndex(kUnsoldBusy);
    [](QPointer<UnsoldProductsPage> self, ApiClient& client, std::optional<QString> branchId,
       int generation) -> QCoro::Task<void> {
        std::optional<Answer> answer;
        std::exception_ptr failure;
        try {
            auto loading = getUnsoldProducts(client, branchId);
            const boost::json::object object = co_await std::move(loading);
            answer.emplace();
            const boost::json::value* list = object.if_contains("items");
            if (list && list->is_array()) {
                for (const boost::json::value& item : list->get_array()) {
                    if (item.is_object())
                        answer->items.append(UnsoldItem::fromJson(item.get_object()));
                }
            }
            answer->profitPercent = numberAt(object, "profitPercent");
            answer->frozenPercent = numberAt(object, "frozenPercent");
        } catch (...) {
            failure = std::current_exception();
        }
        // Only the load started last is shown.
        if (!self || self->m_generation != generation)
            co_return;
        std::optional<QString> reason;
        if (failure)
            reason = shownReason(failure, self->m_tr);
        self->finishLoad(std::move(answer), std::move(reason));
    }(QPointer(this), m_client, m_branchId, generation);
}

void UnsoldProductsPage::finishLoad(std::optional<Answer> answer, std::optional<QString> failure) {
    m_loading = false;
    if (failure || !answer) {
        m_error = failure.value_or(QString());
        m_errorLabel->setText(m_tr.text(QStringLiteral("stock_pages.error_prefix")) + *m_error);
        m_body->setCurrentIndex(kUnsoldFailed);
        return;
    }
    m_items = std::move(answer->items);
    m_profitPercent = answer->profitPercent;
    clearLayout(m_column);
    m_column->addWidget(new LossAndProfitCard(m_tr, frozenCapital(m_items), answer->frozenPercent, m_profitPercent,
                                              m_column->parentWidget()));
    for (const UnsoldItem& item : m_items)
        m_column->addWidget(new UnsoldProductCard(m_tr, item, m_profitPercent, m_column->parentWidget()));
    m_column->addStretch(1);
    m_body->setCurrentIndex(kUnsoldShown);
}

}  // namespace kavsar::stock_pages
