#include "features/customers/detail/view/customer_detail_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/config/deployment_config.h"
#include "features/customers/common/circle_picture.h"
#include "features/customers/detail/calendar/customer_all_trades_calendar.h"
#include "features/customers/detail/view/customer_profile_cards.h"
#include "features/customers/detail/view/customer_sale_cards.h"
#include "core/orders/product_suggestion_bloc.h"
#include "kit/images/image_source.h"

#include "core/repositories/customer_repository.h"
#include "core/translation/tr.h"
#include "features/customers/add_customer/view/add_customer_dialog.h"
#include "features/customers/list/widgets/customer_card.h"
#include "features/customers/repayment/customer_repayment_dialog.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/date_extensions.h"
#include "core/formats/number_format.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/retire_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerDetail, "kavsar.customer.detail")

QToolButton* roundButton(const QString& objectName, const QString& text, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

QString signedSum(const AppNumberFormatter& money, double amount) {
    const QString sum = money.format(amount);
    return amount < 0 && !sum.startsWith(u'-') ? QStringLiteral("-") + sum : sum;
}

QWidget* paymentRow(const CustomerPreventedInfoModel& entry, const AppNumberFormatter& money, Tr& tr,
                    QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("paymentEventRow"));
    auto* layout = new QHBoxLayout(row);
    QString title;
    const std::optional<PreventedDto>& repaid = entry.customerDebtRepaymentDto;
    const std::optional<PreventedDto> shown = repaid ? repaid : entry.totalPaidSumDto;
    if (repaid) {
        title = tr.text(repaid->description.contains(QStringLiteral("grandTotal")) ? QStringLiteral("product_given")
                                                                                   : QStringLiteral("debt_repaid"));
    } else if (entry.debtSum == 0) {
        title = tr.text(QStringLiteral("sold_on_credit"));
    } else {
        title = tr.text(entry.backingProductDto ? QStringLiteral("trade_made") : QStringLiteral("fully_paid"));
    }
    auto* text = new QVBoxLayout;
    text->addWidget(plainLabel(title, row));
    if (shown) {
        text->addWidget(plainLabel(
            TimestampToFormattedDate::toFormattedDate(shown->createAt) + QStringLiteral(" | ") + shown->payMethodName,
            row));
    }
    layout->addLayout(text, 1);
    if (shown)
        layout->addWidget(plainLabel(money.format(shown->paidSum), row));
    return row;
}

}  // namespace

CustomerDetailPage::CustomerDetailPage(CustomerServices services, QString customerId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_customerId(std::move(customerId)),
      m_images(std::make_unique<ImageSource>([&client = m_services.client](QString path, ImageProgress) {
          return client.downloadFile(std::move(path));
      })) {
    setObjectName(QStringLiteral("customerDetailPage"));
    Tr& tr = m_services.tr;
    m_bloc = new customers::detail::CustomerDetailBloc(m_services.customers, this);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr.text(QStringLiteral("customer_info")), this);
    title->setObjectName(QStringLiteral("customerDetailTitle"));
    layout->addWidget(title);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("customerDetailTabs"));
    m_tabs->addTab(tr.text(QStringLiteral("label_customer")));
    m_tabs->addTab(tr.text(QStringLiteral("label_trade")));
    m_tabs->addTab(tr.text(QStringLiteral("label_balance")));
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabBar::currentChanged, this, &CustomerDetailPage::render);
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &CustomerDetailPage::render);
    connect(&m_services.formats, &NumberFormatStore::changed, this, &CustomerDetailPage::render);
    m_bloc->add(customers::detail::DataLoaded{m_customerId});
    render();
}

CustomerDetailPage::~CustomerDetailPage() {
    m_bloc->close();
}

QString CustomerDetailPage::actionCustomerId() const {
    const QString loaded = m_bloc->state().customerInfoModel.customerDto.id;
    return loaded.isEmpty() ? m_customerId : loaded;
}

void CustomerDetailPage::render() {
    // A control of the old content may be the one whose signal led here.
    if (m_content) {
        retireWidget(m_content);
    }
    switch (m_tabs->currentIndex()) {
    case 1:
        m_content = buildTrades();
        break;
    case 2:
        m_content = buildBalance();
        break;
    default:
        m_content = buildHeaderCard();
        break;
    }
    m_body->addWidget(m_content);
}

QWidget* CustomerDetailPage::buildHeaderCard() {
    const CustomerInfoModel& model = m_bloc->state().customerInfoModel;
    const CustomerTradeModel& customer = model.customerDto;
    auto* box = new QWidget(this);
    auto* boxLayout = paddedColumn(box, 5);
    QScrollArea* scroll = framelessScroll(box, QStringLiteral("customerHeaderScroll"));
    auto* card = new QFrame(scroll);
    card->setObjectName(QStringLiteral("customerHeaderCard"));
    auto* layout = new QVBoxLayout(card);
    auto* top = new QHBoxLayout;
    auto* avatar = new QLabel(card);
    avatar->setObjectName(QStringLiteral("customerAvatar"));
    avatar->setPixmap(circlePicture(QImage(QStringLiteral(":/customer/user_icon.png")), 56));
    top->addWidget(avatar, 0, Qt::AlignTop);
    auto* rows = new QVBoxLayout;
    top->addLayout(rows, 1);
    auto* first = new QHBoxLayout;
    QLabel* name = plainLabel(customer.name, card, QStringLiteral("detailName"));
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    first->addWidget(name, 1);
    QToolButton* edit = roundButton(QStringLiteral("detailEditButton"), QStringLiteral("✎"),
                                    m_services.tr.text(QStringLiteral("edit")), card);
    connect(edit, &QToolButton::clicked, this, [this] { editCustomer(); });
    first->addWidget(edit);
    QToolButton* link =
        roundButton(QStringLiteral("detailLinkButton"), QStringLiteral("🔗"), QStringLiteral("Buyurtma link"), card);
    connect(link, &QToolButton::clicked, this, [this] { orderLink(); });
    first->addWidget(link);
    rows->addLayout(first);
    auto* second = new QHBoxLayout;
    second->addWidget(plainLabel(m_services.tr.text(QStringLiteral("Balans: ")) + signedSum(m_services.formats.formatter(), customer.debt), card,
                                 QStringLiteral("detailBalance")));
    QToolButton* repay = roundButton(QStringLiteral("detailRepayButton"), QStringLiteral("+"),
                                     m_services.tr.text(QStringLiteral("pay_off_debt")), card);
    connect(repay, &QToolButton::clicked, this, [this] { this->repay(); });
    second->addWidget(repay);
    second->addStretch();
    rows->addLayout(second);
    layout->addLayout(top);
    const DeploymentConfig& deployment = DeploymentConfig::current();
    const ProfileSites sites{deployment.mapTilesBase, deployment.googleMapsBase, deployment.yandexMapsBase,
                             deployment.telegramWebBase};
    layout->addWidget(new UserPhoneInfo(model, m_services, sites, card));
    layout->addSpacing(10);
    layout->addWidget(new UserTradesInfo(model, m_services, sites, m_services.deviceLocation, card));
    layout->addStretch();
    scroll->setWidget(card);
    boxLayout->addWidget(scroll);
    box->setMaximumHeight(350);
    return box;
}

QWidget* CustomerDetailPage::buildTrades() {
    const customers::detail::CustomerDetailState& state = m_bloc->state();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("customerTrades"));
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* layout = paddedColumn(content, 8);
    auto* toggle = new QCheckBox(m_services.tr.text(QStringLiteral("paid_sales")), content);
    toggle->setObjectName(QStringLiteral("paidSalesToggle"));
    toggle->setChecked(state.paidToggle);
    connect(toggle, &QCheckBox::toggled, this, [this](bool on) { m_bloc->add(customers::detail::PaidToggled{on}); });
    layout->addWidget(toggle, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    const bool empty =
        state.paidToggle ? state.customerTradeInfoList.isEmpty() : state.customerPreventedInfoList.isEmpty();
    if (empty) {
        layout->addWidget(new QLabel(m_services.tr.text(QStringLiteral("No Data")), content), 0, Qt::AlignHCenter);
    } else if (state.paidToggle) {
        for (const CustomerTradeInfoModel& entry : state.customerTradeInfoList) {
            layout->addWidget(new ZigZagCardWidget(entry, m_services.formats, m_services.tr, *m_images, content));
            if (entry.paidDescription && !entry.paidDescription->isEmpty())
                layout->addWidget(new DebtProductInfoWidget(*entry.paidDescription, m_services.tr, content));
        }
    } else {
        for (const CustomerPreventedInfoModel& entry : state.customerPreventedInfoList)
            layout->addWidget(paymentRow(entry, m_services.formats.formatter(), m_services.tr, content));
    }
    layout->addStretch();
    scroll->setWidget(content);
    return scroll;
}

QWidget* CustomerDetailPage::buildBalance() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("customerBalanceTab"));
    auto* layout = flushColumn(tab);
    layout->addWidget(progressRing(tab, QStringLiteral("balanceBranchesLoading")), 0, Qt::AlignVCenter);
    fillBalance(tab);
    return tab;
}

QCoro::Task<void> CustomerDetailPage::fillBalance(QPointer<QWidget> tab) {
    QList<BranchModel> branches;
    try {
        QCoro::Task<QList<BranchModel>> reading = m_services.storage.fetchBranches();
        branches = co_await reading;
    } catch (...) {
        qCWarning(lcCustomerDetail).noquote() << customerErrorText(std::current_exception());
    }
    // The tab is made anew whenever it is chosen: a tab left meanwhile is gone.
    if (!tab)
        co_return;
    delete tab->findChild<QWidget*>(QStringLiteral("balanceBranchesLoading"));
    const QString customerId = actionCustomerId();
    // The recommendations live as long as the tab that shows them.
    ProductSuggestionBloc* suggestions = nullptr;
    if (m_services.deliveries) {
        suggestions = new ProductSuggestionBloc(*m_services.deliveries, tab);
        suggestions->add(
            LoadProductSuggestions{customerId, branches.isEmpty() ? QString() : branches.first().id});
    }
    tab->layout()->addWidget(new CustomerAllTradesCalendar(m_services, customerId, suggestions, tab));
}

QCoro::Task<void> CustomerDetailPage::editCustomer() {
    QPointer<CustomerDetailPage> self(this);
    const QString id = actionCustomerId();
    auto dialog = showCustomerDialog(this, m_services, id);
    const bool saved = co_await dialog;
    if (!self || !saved)
        co_return;
    qCInfo(lcCustomerDetail) << "Mijoz ma'lumotlari muvaffaqiyatli yangilandi.";
    m_bloc->add(customers::detail::RefreshCustomer{id});
}

QCoro::Task<void> CustomerDetailPage::orderLink() {
    QPointer<CustomerDetailPage> self(this);
    const QString id = actionCustomerId();
    std::optional<AddCustomerModel> record;
    try {
        auto readCall = m_services.customers.getCustomerById(id);
        record = co_await readCall;
    } catch (...) {
        qCWarning(lcCustomerDetail).noquote() << customerErrorText(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    std::optional<QString> branchId;
    if (record->branches.isEmpty()) {
        auto shown =
            showGeneratedLinkDialog(this, m_services.tr, m_services.tr.text(QStringLiteral("Filial biriktirilmagan")));
        co_await shown;
        co_return;
    }
    if (record->branches.size() == 1) {
        branchId = record->branches.first();
    } else {
        auto choice = showBranchSelectionDialogFromStringList(this, m_services.tr, record->branches,
                                                              record->branchNames.value_or(QMap<QString, QString>()));
        branchId = co_await choice;
        if (!self || !branchId)
            co_return;
    }
    auto shown = showGeneratedLinkDialog(this, m_services.tr, generateCustomerOrderUrl(id, *branchId));
    co_await shown;
}

QCoro::Task<void> CustomerDetailPage::repay() {
    QPointer<CustomerDetailPage> self(this);
    const QString id = actionCustomerId();
    auto dialog = showCustomerRepaymentDialog(this, m_services, id, QString());
    const bool saved = co_await dialog;
    if (!self || !saved)
        co_return;
    qCInfo(lcCustomerDetail) << "To'lov muvaffaqiyatli amalga oshirildi.";
    m_bloc->add(customers::detail::RefreshCustomer{id});
}

}  // namespace kavsar::customers
