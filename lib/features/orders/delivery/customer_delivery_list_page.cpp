#include "features/orders/delivery/customer_delivery_list_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/delivery_repository.h"
#include "core/translation/tr.h"
#include "features/orders/delivery/customer_delivery_bloc.h"
#include "features/orders/delivery/product_suggestion_dialog.h"
#include "kit/images/image_source.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace kavsar::orders {

namespace {

constexpr int kTabCount = 3;
const char* const kTabKeys[kTabCount] = {"tabRecommendations", "tabPartiallySold", "tabFullySold"};

enum Page { Loading = 0, NoBranches = 1, Content = 2 };

}  // namespace

CustomerDeliveryListPage::CustomerDeliveryListPage(int tab, ApiClient& client, DeliveryRepository& deliveries,
                                                   const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_repository(deliveries),
      m_photos(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_bloc(new CustomerDeliveryBloc(m_repository, this)),
      m_stack(new QStackedWidget(this)),
      m_tabs(new QTabBar(this)),
      m_branchChoice(new QComboBox(this)),
      m_list(new QVBoxLayout) {
    setObjectName(QStringLiteral("customerDeliveryListPage"));
    auto* column = flushColumn(this);
    column->addWidget(m_stack);

    m_stack->addWidget(progressRing(m_stack, QStringLiteral("deliveryBranchesLoading")));
    auto* noBranches = new QLabel(m_stack);
    noBranches->setObjectName(QStringLiteral("deliveryNoBranches"));
    noBranches->setAlignment(Qt::AlignCenter);
    bindText(*noBranches, m_tr, QStringLiteral("noBranches"));
    m_stack->addWidget(noBranches);

    auto* content = new QWidget(m_stack);
    auto* contentColumn = insetColumn(content, 16, 12, 10);
    m_tabs->setObjectName(QStringLiteral("deliveryTabs"));
    m_tabs->setParent(content);
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(true);
    for (int at = 0; at < kTabCount; ++at)
        m_tabs->addTab(QString());
    contentColumn->addWidget(m_tabs);
    auto* branchRow = new QHBoxLayout;
    auto* branchLabel =
        translatedLabel(m_tr, QStringLiteral("selectBranch"), content, QStringLiteral("deliveryBranchLabel"));
    branchRow->addWidget(branchLabel);
    m_branchChoice->setObjectName(QStringLiteral("deliveryBranchChoice"));
    m_branchChoice->setParent(content);
    m_branchChoice->setMinimumWidth(240);
    branchRow->addWidget(m_branchChoice);
    branchRow->addStretch(1);
    contentColumn->addLayout(branchRow);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    contentColumn->addWidget(scrolledList(content, *m_list, QStringLiteral("deliveryCustomerScroll")), 1);
    m_stack->addWidget(content);
    m_stack->setCurrentIndex(Loading);

    m_tabs->setCurrentIndex(tab >= 0 && tab < kTabCount ? tab : 0);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { renderList(); });
    connect(m_branchChoice, &QComboBox::activated, this, &CustomerDeliveryListPage::chooseBranch);
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] { renderList(); });
    followLanguage(*this, m_tr, [this] { applyTexts(); });
    loadBranches();
}

CustomerDeliveryListPage::~CustomerDeliveryListPage() = default;

ProductSuggestionDialog* CustomerDeliveryListPage::openDialog() const {
    return m_dialog;
}

int CustomerDeliveryListPage::currentTab() const {
    return m_tabs->currentIndex();
}

void CustomerDeliveryListPage::setCurrentTab(int tab) {
    m_tabs->setCurrentIndex(tab >= 0 && tab < kTabCount ? tab : 0);
}

QString CustomerDeliveryListPage::lastTradeText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QCoro::Task<void> CustomerDeliveryListPage::loadBranches() {
    QPointer<CustomerDeliveryListPage> self(this);
    QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
    QList<BranchModel> branches = co_await reading;
    if (!self)
        co_return;
    m_branches = std::move(branches);
    if (m_branches.isEmpty()) {
        m_stack->setCurrentIndex(NoBranches);
        co_return;
    }
    m_branchChoice->clear();
    for (const BranchModel& branch : std::as_const(m_branches))
        m_branchChoice->addItem(branch.name, branch.id);
    if (!m_selectedBranchId)
        m_selectedBranchId = m_branches.first().id;
    m_branchChoice->setCurrentIndex(std::max(0, m_branchChoice->findData(*m_selectedBranchId)));
    m_stack->setCurrentIndex(Content);
    m_bloc->add(LoadCustomerDeliveryList{*m_selectedBranchId});
}

void CustomerDeliveryListPage::chooseBranch(int index) {
    if (index < 0 || index >= m_branches.size())
        return;
    m_selectedBranchId = m_branches.at(index).id;
    reloadList();
}

void CustomerDeliveryListPage::reloadList() {
    if (m_selectedBranchId)
        m_bloc->add(LoadCustomerDeliveryList{*m_selectedBranchId});
}

void CustomerDeliveryListPage::applyTexts() {
    for (int at = 0; at < kTabCount; ++at)
        m_tabs->setTabText(at, m_tr.text(QString::fromLatin1(kTabKeys[at])));
    renderList();
}

void CustomerDeliveryListPage::renderList() {
    retireLayoutItems(*m_list);
    m_shown.clear();
    QWidget* holder = m_list->parentWidget();
    const CustomerDeliveryState& state = m_bloc->state();
    if (std::holds_alternative<CustomerDeliveryLoading>(state)) {
        m_list->addWidget(progressRing(holder, QStringLiteral("deliveryCustomersLoading")));
    } else if (const auto* loaded = std::get_if<CustomerDeliveryLoaded>(&state)) {
        m_shown = CustomerDeliveryBloc::customersOfTab(loaded->customers, currentTab());
        if (m_shown.isEmpty()) {
            m_list->addWidget(
                plainLabel(m_tr.text(QStringLiteral("noData")), holder, QStringLiteral("deliveryNoData")));
        }
        for (int row = 0; row < m_shown.size(); ++row)
            m_list->addWidget(customerCard(m_shown.at(row), row));
    } else if (const auto* failed = std::get_if<CustomerDeliveryError>(&state)) {
        m_list->addWidget(loadFailureView(
            m_tr, failed->failure, [this] { reloadList(); }, holder));
    }
    m_list->addStretch(1);
}

QWidget* CustomerDeliveryListPage::customerCard(const CustomerDeliveryDto& customer, int row) {
    // A frame, not a button: a button takes its height from the style sheet, not its content.
    auto* card = new QFrame(m_list->parentWidget());
    card->setObjectName(QStringLiteral("deliveryCustomerCard"));
    card->setCursor(Qt::PointingHandCursor);
    card->setProperty("row", row);
    card->installEventFilter(this);
    auto* line = insetRow(card, 14, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(customer.customerName, card, QStringLiteral("deliveryCustomerName")));
    texts->addWidget(plainLabel(
        m_tr.text(QStringLiteral("lastPurchase")) + QStringLiteral(": ") + lastTradeText(customer.lastTradeDate), card,
        QStringLiteral("deliveryCustomerLastTrade")));
    line->addLayout(texts, 1);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(0);
    QLabel* quantity = plainLabel(QString::number(customer.totalRecommendedQuantity, 'f', 1), card,
                                  QStringLiteral("deliveryCustomerQuantity"));
    quantity->setAlignment(Qt::AlignRight);
    figures->addWidget(quantity);
    QLabel* unit =
        plainLabel(m_tr.text(QStringLiteral("products_count")), card, QStringLiteral("deliveryCustomerUnit"));
    unit->setAlignment(Qt::AlignRight);
    figures->addWidget(unit);
    line->addLayout(figures);
    return card;
}

bool CustomerDeliveryListPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"deliveryCustomerCard" &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openCustomer(watched->property("row").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CustomerDeliveryListPage::openCustomer(int row) {
    if (row < 0 || row >= m_shown.size() || !m_selectedBranchId)
        return;
    if (m_dialog)
        m_dialog->close();
    const CustomerDeliveryDto& customer = m_shown.at(row);
    auto* dialog = new ProductSuggestionDialog(customer.customerId.value_or(QString()), *m_selectedBranchId,
                                               m_repository, *m_photos, m_tr, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->open();
}

}  // namespace kavsar::orders
