#include "purchase/edit_purchase/view/edit_purchase_page.h"

#include "ai/navigation/dialogs/add_product_dialog.h"
#include "api_client/api_client.h"
#include "api_client/src/user_storage/user_storage.h"
#include "app_ui/app_colors.h"
#include "app_ui/app_style.h"
#include "app_ui/app_toast.h"
#include "app_ui/dialog_result.h"
#include "app_ui/money_formatter.h"
#include "app_ui/number_reader.h"
#include "app_ui/plain_label.h"
#include "purchase/edit_purchase/bloc/edit_purchase_bloc.h"
#include "purchase/edit_purchase/view/labeled_divider.h"
#include "purchase/edit_purchase/view/purchase_list_recognition.h"
#include "repositories/user_repository.h"
#include "services/translation/tr.h"
#include "sozlamalar/formats/number_format.h"
#include "sozlamalar/scale/scale_product_sync.h"
#include "ui_custom/choice_field.h"
#include "ui_custom/date_range_dialog.h"
#include "ui_custom/translated_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <cmath>

namespace kavsar::purchase {

namespace {

using namespace edit_purchase_event;

// A line's currency switch: filled in the primary colour while its price is in dollars, white
// with a grey border while it is in so'm.
QString purchaseDollarSwitchStyle(bool dollar) {
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; "
                          "font-weight: 600; font-size: 12pt; padding: 2px 8px; }")
        .arg(dollar ? AppColors::primary.name() : AppColors::white.name(),
             dollar ? AppColors::white.name() : AppColors::text.name(),
             dollar ? AppColors::primary.name() : AppColors::border.name());
}

const QString kInfoPicture = QStringLiteral(":/images/infomali.png");

QLabel* editorCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color:#616161;font-weight:600;margin-top:8px;"));
    return label;
}

QString supplierLabel(const SupplierModel& supplier, const Tr& tr) {
    QString debt = QString::number(supplier.debt, 'f', 1);
    if (supplier.debt != std::floor(supplier.debt))
        debt = QString::number(supplier.debt);
    return supplier.name + QStringLiteral("   |   ") + tr.text(QStringLiteral("balance")) + QStringLiteral(": ") + debt;
}

// Which of the line rows would look different: their ids, the price mode and each line's
// currency flags (a switch changes what a price field means).
QString linesShapeOf(const EditPurchaseState& state) {
    QString shape = QString::number(static_cast<int>(state.priceMode));
    const QList<PurchaseProductsDto>& lines = state.purchaseUploadModel.purchaseProductsDto;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        shape += QLatin1Char('|') + state.lineIds.value(i) + (lines[i].isBuyPriceDollar ? u'D' : u'S') +
                 (lines[i].isSalePriceDollar ? u'D' : u'S') + lines[i].productName + lines[i].barcode;
        if (lines[i].expirationDate)
            shape += u'@' + QString::number(lines[i].expirationDate->toMSecsSinceEpoch());
    }
    return shape;
}

// The expiry pill's value: the day as "yyyy-MM-dd", or "Tanlang" while none is chosen.
QString purchaseExpiryText(const std::optional<QDateTime>& date) {
    return QStringLiteral("Yaroqlilik muddati\n") +
           (date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("Tanlang"));
}

}  // namespace

EditPurchasePage::EditPurchasePage(PurchaseServices services, std::optional<QString> purchaseId,
                                   std::function<void(bool)> close, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_close(std::move(close)),
      m_bloc(
          new EditPurchaseBloc(std::move(purchaseId), services.purchases, services.users, services.preferences, this)) {
    setObjectName(QStringLiteral("editPurchasePage"));
    auto* layout = new QVBoxLayout(this);
    auto* loading = new QLabel(QStringLiteral("Yuklanmoqda..."), this);
    loading->setObjectName(QStringLiteral("editPurchaseLoading"));
    loading->setAlignment(Qt::AlignCenter);
    m_loading = loading;
    layout->addWidget(m_loading);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    m_form = new QWidget(scroll);
    auto* formLayout = new QVBoxLayout(m_form);
    formLayout->addWidget(buildHeader());
    formLayout->addWidget(buildBody());
    formLayout->addStretch();
    scroll->setWidget(m_form);
    layout->addWidget(scroll, 1);

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditPurchasePage::onState);
    // The pickers' entries, the cost and payment rows and the totals are drawn anew in the
    // language chosen; what was typed into the rows is kept.
    connect(&m_services.tr, &Tr::languageChanged, this, [this] {
        m_costsShape.clear();
        m_paymentsShape.clear();
        onState();
    });
    m_bloc->add(DataLoaded{});
    loadPermissions();
    onState();
}

EditPurchasePage::~EditPurchasePage() {
    m_bloc->close();
}

QWidget* EditPurchasePage::buildHeader() {
    const Tr& tr = m_services.tr;
    auto* header = new QWidget(m_form);
    auto* layout = new QVBoxLayout(header);
    layout->addWidget(new LabeledDivider(
        tr, QStringLiteral("purchase_form.supplier"), QStringLiteral("purchase_form.supplier_tooltip_plain"),
        QStringLiteral("purchase_form.supplier_tooltip_colored"), kInfoPicture, header));
    m_supplier = new ChoiceField<SupplierModel>(
        QString(), tr.text(QStringLiteral("dealer")), [&tr](const SupplierModel& s) { return supplierLabel(s, tr); },
        [](const SupplierModel& s) { return s.id; },
        [this](const SupplierModel& s) { m_bloc->add(SupplierChanged{s}); }, header);
    m_supplier->setObjectName(QStringLiteral("purchaseSupplier"));
    followLanguage(*m_supplier, tr,
                   [this, &tr] { m_supplier->setTexts(QString(), tr.text(QStringLiteral("dealer"))); });
    layout->addWidget(m_supplier);

    layout->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.branch_status"),
                                         QStringLiteral("purchase_form.branch_status_tooltip"), std::nullopt,
                                         kInfoPicture, header));
    auto* pickers = new QHBoxLayout;
    m_branch = new ChoiceField<BranchModel>(
        QString(), tr.text(QStringLiteral("select_branch")), [](const BranchModel& b) { return b.name; },
        [](const BranchModel& b) { return b.id; }, [this](const BranchModel& b) { m_bloc->add(BranchChanged{b}); },
        header);
    m_branch->setObjectName(QStringLiteral("purchaseBranch"));
    followLanguage(*m_branch, tr,
                   [this, &tr] { m_branch->setTexts(QString(), tr.text(QStringLiteral("select_branch"))); });
    m_goodsStatus = new ChoiceField<PaymentStatusModel>(
        QString(), tr.text(QStringLiteral("select_purchase_status")),
        [&tr](const PaymentStatusModel& s) { return tr.text(QStringLiteral("purchase_status2.") + s.status); },
        [](const PaymentStatusModel& s) { return s.id; },
        [this](const PaymentStatusModel& s) { m_bloc->add(ExchangeStatusChanged{s}); }, header);
    m_goodsStatus->setObjectName(QStringLiteral("purchaseGoodsStatus"));
    followLanguage(*m_goodsStatus, tr, [this, &tr] {
        m_goodsStatus->setTexts(QString(), tr.text(QStringLiteral("select_purchase_status")));
    });
    pickers->addWidget(m_branch, 1);
    pickers->addWidget(m_goodsStatus, 1);
    layout->addLayout(pickers);

    layout->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.note"),
                                         QStringLiteral("purchase_form.note_tooltip"), std::nullopt, kInfoPicture,
                                         header));
    m_note = new QLineEdit(header);
    m_note->setObjectName(QStringLiteral("purchaseNote"));
    bindPlaceholder(*m_note, tr, QStringLiteral("purchase_form.note_hint"));
    m_note->setClearButtonEnabled(true);
    connect(m_note, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_shown && m_shown->purchaseUploadModel.description != text)
            m_bloc->add(DescriptionChanged{text});
    });
    layout->addWidget(m_note);

    layout->addWidget(new LabeledDivider(tr, QStringLiteral("Narx kiritish rejimi"), std::nullopt, std::nullopt,
                                         std::nullopt, header));
    auto* modes = new QHBoxLayout;
    m_priceMode = new QButtonGroup(header);
    const QList<std::pair<QString, PurchasePriceMode>> segments{
        {QStringLiteral("Aralash"), PurchasePriceMode::mixed},
        {QStringLiteral("Faqat Dollar"), PurchasePriceMode::dollar},
        {QStringLiteral("Faqat So'm"), PurchasePriceMode::som}};
    for (const auto& [text, mode] : segments) {
        auto* button = new QPushButton(tr.text(text), header);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("purchasePriceMode%1").arg(static_cast<int>(mode)));
        m_priceMode->addButton(button, static_cast<int>(mode));
        modes->addWidget(button);
    }
    connect(m_priceMode, &QButtonGroup::idClicked, this,
            [this](int id) { m_bloc->add(ChangePurchasePriceMode{static_cast<PurchasePriceMode>(id)}); });
    layout->addLayout(modes);

    layout->addWidget(new LabeledDivider(
        tr, QStringLiteral("purchase_form.select_products"), QStringLiteral("purchase_form.select_products_tooltip"),
        QStringLiteral("purchase_form.select_products_tooltip_colored"), kInfoPicture, header));
    auto* recognition = new PurchaseListRecognition(
        m_services.client,
        [this]() -> std::optional<QString> {
            const std::optional<BranchModel>& branch = m_bloc->state().branch;
            return branch ? std::optional<QString>(branch->id) : std::nullopt;
        },
        [this](const ProductForTradeModel& product, double quantity) {
            // The new line is put at the top.
            m_bloc->add(AddProduct{product});
            m_bloc->add(ProductAmountChanged{0, quantity});
        },
        m_services.productCreation ? PurchaseListRecognition::CreateProduct([this](QString rawName) {
            return createRecognisedProduct(std::move(rawName));
        })
                                   : PurchaseListRecognition::CreateProduct(),
        header);
    layout->addWidget(recognition);
    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(header);
    m_search->setObjectName(QStringLiteral("purchaseProductSearch"));
    bindPlaceholder(*m_search, tr, QStringLiteral("product_name_or_barcode"));
    connect(m_search, &QLineEdit::textEdited, this, &EditPurchasePage::onSearchEdited);
    searchRow->addWidget(m_search, 1);
    if (m_services.productCreation) {
        auto* addProduct = new QPushButton(header);
        addProduct->setObjectName(QStringLiteral("purchaseNewProduct"));
        addProduct->setToolTip(QStringLiteral("Yangi mahsulot qo'shish"));
        AppStyle::setIcon(*addProduct, QStringLiteral("add"), QColor(0x2e, 0x7d, 0x32), 20);
        connect(addProduct, &QPushButton::clicked, this, &EditPurchasePage::openProductDialog);
        searchRow->addWidget(addProduct);
    }
    layout->addLayout(searchRow);
    m_results = new QListWidget(header);
    m_results->setObjectName(QStringLiteral("purchaseProductResults"));
    m_results->setMaximumHeight(200);
    m_results->hide();
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_results->row(item);
        const QList<ProductForTradeModel>& products = m_bloc->state().products;
        if (row < 0 || row >= products.size())
            return;
        m_bloc->add(AddProduct{products[row]});
        m_search->clear();
        hideSuggestions();
    });
    layout->addWidget(m_results);
    m_missing = new QWidget(header);
    m_missing->setObjectName(QStringLiteral("purchaseMissingProduct"));
    auto* missingColumn = new QVBoxLayout(m_missing);
    missingColumn->setContentsMargins(0, 0, 0, 0);
    missingColumn->setSpacing(8);
    auto* notice = new QLabel(
        QStringLiteral("Mahsulot topilmadi. Quyidagi jadvaldan yangi mahsulot qo‘shishingiz mumkin."), m_missing);
    notice->setObjectName(QStringLiteral("purchaseMissingNotice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("background:white;border:1px solid #FB8C00;border-radius:12px;padding:10px;"));
    missingColumn->addWidget(notice);
    m_missing->hide();
    layout->addWidget(m_missing);
    return header;
}

QWidget* EditPurchasePage::buildBody() {
    const Tr& tr = m_services.tr;
    auto* body = new QWidget(m_form);
    auto* layout = new QVBoxLayout(body);
    m_noLines = new QLabel(tr.text(QStringLiteral("Mahsulotlar qo'shilmagan")), body);
    m_noLines->setObjectName(QStringLiteral("purchaseNoLines"));
    m_noLines->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_noLines);
    m_lines = new QTableWidget(0, 7, body);
    m_lines->setObjectName(QStringLiteral("purchaseLines"));
    m_lines->setHorizontalHeaderLabels({tr.text(QStringLiteral("Mahsulot")), tr.text(QStringLiteral("Miqdori")),
                                        tr.text(QStringLiteral("Olish narxi")), tr.text(QStringLiteral("Sotish narxi")),
                                        tr.text(QStringLiteral("Xarajat")), tr.text(QStringLiteral("Jami")),
                                        QString()});
    m_lines->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lines->verticalHeader()->hide();
    m_lines->setMinimumHeight(400);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_lines);

    m_extraSections = new QWidget(body);
    auto* extra = new QVBoxLayout(m_extraSections);
    extra->setContentsMargins(0, 0, 0, 0);
    extra->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.purchase_extra_expense_title"), std::nullopt,
                                        std::nullopt, std::nullopt, body));
    m_costRows = new QVBoxLayout;
    extra->addLayout(m_costRows);
    m_addCost = new QPushButton(m_extraSections);
    bindText(*m_addCost, tr, QStringLiteral("purchase_outlay_form.add_outlay_button"));
    m_addCost->setObjectName(QStringLiteral("purchaseAddCost"));
    connect(m_addCost, &QPushButton::clicked, this, [this] { m_bloc->add(AddNewOutlay{}); });
    extra->addWidget(m_addCost, 0, Qt::AlignHCenter);
    m_totals = new QLabel(m_extraSections);
    m_totals->setObjectName(QStringLiteral("purchaseTotals"));
    m_totals->setTextFormat(Qt::PlainText);
    m_totals->setStyleSheet(QStringLiteral("background:#FFF8E1;padding:8px;border-radius:8px;"));
    extra->addWidget(m_totals, 0, Qt::AlignRight);
    extra->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.purchase_payments_title"), std::nullopt,
                                        std::nullopt, std::nullopt, body));
    m_paymentRows = new QVBoxLayout;
    extra->addLayout(m_paymentRows);
    auto* addPayment = new QPushButton(m_extraSections);
    bindText(*addPayment, tr, QStringLiteral("yangi_tolov_qoshish"));
    addPayment->setObjectName(QStringLiteral("purchaseAddPayment"));
    connect(addPayment, &QPushButton::clicked, this, [this] { m_bloc->add(AddPayment{}); });
    extra->addWidget(addPayment, 0, Qt::AlignHCenter);
    m_extraSections->hide();
    layout->addWidget(m_extraSections);

    m_date = new QDateEdit(body);
    m_date->setObjectName(QStringLiteral("purchaseDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    connect(m_date, &QDateEdit::userDateChanged, this, [this](QDate date) {
        m_bloc->add(DateChanged{QDateTime(date, QTime::currentTime()).toMSecsSinceEpoch()});
    });
    QLabel* dateCaption = editorCaption(QString(), body);
    bindText(*dateCaption, tr, QStringLiteral("payment_date"));
    layout->addWidget(dateCaption);
    layout->addWidget(m_date);

    m_summary = new QLabel(body);
    m_summary->setObjectName(QStringLiteral("purchaseSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->hide();
    layout->addWidget(m_summary);
    m_problem = new QLabel(body);
    m_problem->setObjectName(QStringLiteral("purchaseProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setStyleSheet(QStringLiteral("color:#C62828;"));
    layout->addWidget(m_problem);

    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(tr.text(QStringLiteral("Tozalash")), body);
    clear->setObjectName(QStringLiteral("purchaseClear"));
    connect(clear, &QPushButton::clicked, this, [this] {
        m_lineTexts.clear();
        m_costTexts.clear();
        m_paymentTexts.clear();
        m_unreadable.clear();
        m_bloc->add(ClearForm{});
    });
    auto* draft = new QPushButton(tr.text(QStringLiteral("Qoralama")), body);
    draft->setObjectName(QStringLiteral("purchaseDraft"));
    connect(draft, &QPushButton::clicked, this, [this] {
        m_bloc->add(SaveDraft{});
        m_closing = true;
        if (m_close)
            m_close(true);
    });
    m_save = new QPushButton(body);
    bindText(*m_save, tr, QStringLiteral("save"));
    m_save->setObjectName(QStringLiteral("purchaseSave"));
    m_save->setStyleSheet(QStringLiteral("background:#1565C0;color:white;"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(Submit{}); });
    buttons->addWidget(clear, 1);
    buttons->addWidget(draft, 2);
    buttons->addWidget(m_save, 3);
    layout->addLayout(buttons);
    return body;
}

QCoro::Task<void> EditPurchasePage::loadPermissions() {
    QPointer<EditPurchasePage> self(this);
    UserStorage& storage = m_services.client.userStorage();
    try {
        QCoro::Task<QStringList> read = storage.fetchPermissions();
        const QStringList codes = co_await read;
        if (!self)
            co_return;
        m_canEditPurchase = codes.contains(QStringLiteral("EDIT_PURCHASE"));
        onState();
    } catch (...) {
        // Without stored codes the extra sections stay hidden.
    }
}

void EditPurchasePage::onState() {
    if (m_closing)
        return;
    const EditPurchaseState state = m_bloc->state();
    const bool statusChanged = !m_shown || m_shown->status != state.status;
    const bool loading = state.status == EditPurchaseStatus::laoding || state.status == EditPurchaseStatus::initial;
    m_loading->setVisible(loading);
    m_form->setVisible(!loading);

    m_supplier->show(state.suppliers, state.supplier);
    m_branch->show(state.branches, state.branch);
    m_goodsStatus->show(state.exchangeStatuses, state.exchangeStatus);
    if (m_note->text() != state.purchaseUploadModel.description && !m_note->hasFocus()) {
        const QSignalBlocker quiet(m_note);
        m_note->setText(state.purchaseUploadModel.description);
    }
    if (QAbstractButton* mode = m_priceMode->button(static_cast<int>(state.priceMode)))
        mode->setChecked(true);
    m_search->setEnabled(state.branch.has_value());
    if (state.purchaseUploadModel.date > 0) {
        const QSignalBlocker quiet(m_date);
        m_date->setDate(QDateTime::fromMSecsSinceEpoch(state.purchaseUploadModel.date).date());
    }
    m_shown = state;
    renderResults(state);
    renderLines(state);
    m_extraSections->setVisible(m_canEditPurchase);
    m_summary->setVisible(m_canEditPurchase);
    if (m_canEditPurchase) {
        renderCosts(state);
        renderPayments(state);
    }
    renderTotals(state);
    updateSaveButton();
    if (!loading)
        scheduleAutoChoices();
    if (statusChanged)
        onStatus(state.status);
}

void EditPurchasePage::scheduleAutoChoices() {
    if (m_autoChoicesQueued)
        return;
    m_autoChoicesQueued = true;
    QTimer::singleShot(0, this, &EditPurchasePage::makeAutoChoices);
}

void EditPurchasePage::makeAutoChoices() {
    m_autoChoicesQueued = false;
    if (m_closing)
        return;
    const EditPurchaseState& state = m_bloc->state();
    if (isLoadingOrSuccess(state.status))
        return;
    if (!state.branch && !state.branches.isEmpty())
        m_bloc->add(BranchChanged{state.branches.first()});
    if (!m_bloc->state().exchangeStatus && !state.exchangeStatuses.isEmpty())
        m_bloc->add(ExchangeStatusChanged{state.exchangeStatuses.first()});
    if (m_bloc->state().purchaseUploadModel.date == 0 && !m_dateSent) {
        m_dateSent = true;
        m_bloc->add(DateChanged{QDateTime::currentMSecsSinceEpoch()});
    }
    if (!m_canEditPurchase)
        return;
    if (m_bloc->state().purchaseUploadModel.paymentPurchaseDtoList.isEmpty())
        m_bloc->add(AddPayment{});
    const QList<PaymentPurchaseDto> payments = m_bloc->state().purchaseUploadModel.paymentPurchaseDtoList;
    const QList<PayMethodModel>& methods = m_bloc->state().payMethods;
    for (qsizetype i = 0; i < payments.size() && !methods.isEmpty(); ++i) {
        if (payments[i].paymentMethodId.isEmpty())
            m_bloc->add(UpdatePaymentMethod{static_cast<int>(i), methods.first().id});
    }
}

void EditPurchasePage::onStatus(EditPurchaseStatus status) {
    if (status == EditPurchaseStatus::editing) {
        afterSave();
    } else if (status == EditPurchaseStatus::failure) {
        const QString text = m_bloc->state().errorText;
        AppToast::errorToast(this, text.isEmpty() ? m_services.tr.text(QStringLiteral("Error")) : text);
    }
}

QCoro::Task<void> EditPurchasePage::afterSave() {
    QPointer<EditPurchasePage> self(this);
    m_closing = true;
    const QList<PurchaseProductsDto> lines = m_bloc->state().purchaseUploadModel.purchaseProductsDto;
    sozlamalar::ScaleSyncServices scales{m_services.client, m_services.scaleSessions};
    sozlamalar::ScaleProductSyncResult result{0, 0, true};
    try {
        QCoro::Task<QString> businessRead = m_services.users.getUserBusinessId();
        const QString businessId = co_await businessRead;
        if (!self)
            co_return;
        QCoro::Task<sozlamalar::ScaleProductSyncResult> sync =
            sozlamalar::syncPurchaseProductsToScales(scales, businessId, this, lines);
        result = co_await sync;
    } catch (const std::exception& error) {
        qWarning("purchase saved; the scales were not synchronised: %s", error.what());
    }
    if (!self)
        co_return;
    QString message;
    if (result.total > 0 && result.sent == result.total)
        message = QStringLiteral("Xarid saqlandi va %1 ta tarozi yozuvi yangilandi.").arg(result.sent);
    else if (result.total > 0)
        message =
            QStringLiteral("Xarid saqlandi. %1/%2 ta tarozi yozuvi yangilandi.").arg(result.sent).arg(result.total);
    else if (result.cancelled)
        message = QStringLiteral("Xarid saqlandi. Tarozi bilan sinxronlash keyinga qoldi.");
    else
        message = m_services.tr.text(QStringLiteral("Muvaffaqiyatli amalga oshdi"));
    AppToast::successToast(this, message);
    if (m_close)
        m_close(true);
}

void EditPurchasePage::onSearchEdited(const QString& text) {
    if (text.isEmpty()) {
        hideSuggestions();
        return;
    }
    m_panel = true;
    m_results->show();
    // A code typed by a hand scanner that matches a product of the current result is added at once.
    const QList<ProductForTradeModel> current = m_bloc->state().products;
    m_bloc->add(ProductSearched{text});
    for (const ProductForTradeModel& product : current) {
        if (!product.barcode.isEmpty() && product.barcode.compare(text, Qt::CaseInsensitive) == 0) {
            m_bloc->add(AddProduct{product});
            m_search->clear();
            hideSuggestions();
            return;
        }
    }
}

void EditPurchasePage::hideSuggestions() {
    m_panel = false;
    m_results->hide();
    m_missing->hide();
    if (m_inlineCreation) {
        m_inlineCreation->hide();
        m_inlineCreation->deleteLater();
        m_inlineCreation = nullptr;
    }
}

void EditPurchasePage::showMissingProduct(const QString& text) {
    m_results->hide();
    m_missing->show();
    if (m_inlineCreation) {
        m_inlineCreation->setInitialName(text);
        return;
    }
    const QPointer<EditPurchasePage> self(this);
    m_inlineCreation = new ai::InlineProductCreation(
        *m_services.productCreation, text,
        // The text the form was last shown for, not the name typed into it.
        [self] {
            if (self && self->m_inlineCreation)
                self->attachCreatedProduct(self->m_inlineCreation->initialName());
        },
        [self] {
            if (self)
                self->hideSuggestions();
        },
        m_missing);
    m_missing->layout()->addWidget(m_inlineCreation);
}

QCoro::Task<void> EditPurchasePage::attachCreatedProduct(QString text) {
    const QPointer<EditPurchasePage> self(this);
    text = text.trimmed();
    if (text.isEmpty())
        co_return;
    m_bloc->add(ProductSearched{text});
    const QString wanted = text.toLower();
    for (int check = 0; check < 12; ++check) {
        QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(350));
        co_await pause;
        if (!self || m_closing)
            co_return;
        const QList<ProductForTradeModel> products = m_bloc->state().products;
        for (const ProductForTradeModel& product : products) {
            const QString name = product.name.trimmed().toLower();
            if (name == wanted || name.contains(wanted) || wanted.contains(name)) {
                m_bloc->add(AddProduct{product});
                m_search->clear();
                hideSuggestions();
                AppToast::successToast(this, QStringLiteral("Yangi mahsulot xarid ro‘yxatiga qo‘shildi"));
                co_return;
            }
        }
    }
}

QCoro::Task<void> EditPurchasePage::createRecognisedProduct(QString rawName) {
    const QPointer<EditPurchasePage> self(this);
    QCoro::Task<bool> opened = ai::AddProductDialog::show(this, *m_services.productCreation, rawName);
    const bool created = co_await opened;
    if (!self || !created || m_closing)
        co_return;
    m_search->setText(rawName);
    m_search->setCursorPosition(int(rawName.size()));
    m_panel = true;
    m_results->show();
    m_bloc->add(ProductSearched{rawName});
}

QCoro::Task<void> EditPurchasePage::openProductDialog() {
    // What is made here does not become a line by itself.
    QCoro::Task<bool> opened = ai::AddProductDialog::show(this, *m_services.productCreation, QString());
    co_await opened;
}

void EditPurchasePage::renderResults(const EditPurchaseState& state) {
    m_results->clear();
    const QString text = m_search->text().trimmed();
    if (state.status == EditPurchaseStatus::searchFailure && text.isEmpty()) {
        m_results->addItem(state.errorText.isEmpty() ? QStringLiteral("Error") : state.errorText);
        return;
    }
    // With creation offered, a search that found nothing or failed shows the creation form;
    // a search on its way leaves what is shown.
    if (m_services.productCreation && state.status != EditPurchaseStatus::searchLoading) {
        const bool missing =
            !text.isEmpty() && (state.status == EditPurchaseStatus::searchFailure || state.products.isEmpty());
        if (missing && m_panel) {
            showMissingProduct(text);
            return;
        }
        m_missing->hide();
        m_results->setVisible(m_panel);
    }
    if (state.products.isEmpty()) {
        if (!text.isEmpty())
            m_results->addItem(QStringLiteral("Mahsulot topilmadi."));
        return;
    }
    for (const ProductForTradeModel& p : state.products) {
        m_results->addItem(p.name + QStringLiteral(" (") + QString::number(p.amount, 'f', 1) + QLatin1Char(' ') +
                           p.measurementName + QStringLiteral(" [Cod: ") + p.barcode + QStringLiteral("])"));
    }
}

std::optional<double> EditPurchasePage::readNumber(const QString& text) const {
    const sozlamalar::NumFormatConfig config = m_services.formats.currentConfig();
    const QChar decimal = config.decimalSeparator.isEmpty() ? u'.' : config.decimalSeparator.front();
    const QChar group = config.groupSeparator.isEmpty() ? u' ' : config.groupSeparator.front();
    if (std::optional<double> value = parseNumber(text, decimal, group))
        return value;
    // A decimal comma counts whatever the format, where the comma does not group digits.
    if (group != u',' && text.contains(u',')) {
        QString normal = text;
        normal.replace(u',', decimal);
        return parseNumber(normal, decimal, group);
    }
    return std::nullopt;
}

void EditPurchasePage::markField(const QString& key, QLineEdit* edit, bool readable) {
    if (readable)
        m_unreadable.remove(key);
    else
        m_unreadable.insert(key);
    edit->setStyleSheet(readable ? QString() : QStringLiteral("border:1.5px solid #C62828;"));
    updateSaveButton();
}

QLineEdit* EditPurchasePage::lineField(const QString& lineId, LineField field, const QString& text) {
    auto* edit = new QLineEdit(text);
    const QString names[] = {QStringLiteral("lineQuantity"), QStringLiteral("lineBuyPrice"),
                             QStringLiteral("lineSalePrice"), QStringLiteral("lineExtraCost")};
    edit->setObjectName(names[static_cast<int>(field)]);
    const QString key = lineId + QLatin1Char(':') + QString::number(static_cast<int>(field));
    if (m_unreadable.contains(key))
        edit->setStyleSheet(QStringLiteral("border:1.5px solid #C62828;"));
    connect(edit, &QLineEdit::textEdited, this, [this, lineId, field, edit] { onLineEdited(lineId, field, edit); });
    return edit;
}

void EditPurchasePage::onLineEdited(const QString& lineId, LineField field, QLineEdit* edit) {
    const int index = static_cast<int>(m_bloc->state().lineIds.indexOf(lineId));
    if (index < 0)
        return;
    const QString text = edit->text();
    LineTexts& texts = m_lineTexts[lineId];
    const QString key = lineId + QLatin1Char(':') + QString::number(static_cast<int>(field));
    // An emptied extra cost means none; every other field needs a number.
    const std::optional<double> value =
        field == LineField::extraCost && text.trimmed().isEmpty() ? std::optional<double>(0.0) : readNumber(text);
    markField(key, edit, value.has_value());
    switch (field) {
    case LineField::quantity:
        texts.quantity = text;
        if (value)
            m_bloc->add(ProductAmountChanged{index, *value});
        break;
    case LineField::buyPrice:
        texts.buyPrice = text;
        if (value)
            m_bloc->add(ProductBuyPriceChanged{index, *value});
        break;
    case LineField::salePrice:
        texts.salePrice = text;
        if (value)
            m_bloc->add(ProductSalePriceChanged{index, *value});
        break;
    case LineField::extraCost:
        texts.extraCost = text;
        if (value)
            m_bloc->add(UpdateProductPrice{index, *value});
        break;
    }
}

void EditPurchasePage::renderLines(const EditPurchaseState& state) {
    const QList<PurchaseProductsDto>& lines = state.purchaseUploadModel.purchaseProductsDto;
    m_noLines->setVisible(lines.isEmpty());
    m_lines->setVisible(!lines.isEmpty());
    const QString shape = linesShapeOf(state);
    const sozlamalar::AppNumberFormatter& format = m_services.formats.formatter();
    auto totalText = [&format](const PurchaseProductsDto& line) { return format.format(line.totalSum, 0); };
    if (shape == m_linesShape) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (QLabel* total = m_lineTotals.value(state.lineIds.value(i)))
                total->setText(totalText(lines[i]));
        }
        return;
    }
    m_linesShape = shape;
    // Texts and marks of lines that are gone are dropped with them.
    const QSet<QString> alive(state.lineIds.begin(), state.lineIds.end());
    for (auto it = m_lineTexts.begin(); it != m_lineTexts.end();)
        it = alive.contains(it.key()) ? std::next(it) : m_lineTexts.erase(it);
    m_unreadable.removeIf([&alive](const QString& key) {
        return key.contains(u':') && !key.startsWith(QStringLiteral("cost:")) &&
               !key.startsWith(QStringLiteral("pay:")) && !alive.contains(key.section(u':', 0, 0));
    });
    m_lineTotals.clear();
    m_lines->setRowCount(0);
    m_lines->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const PurchaseProductsDto& line = lines[row];
        const QString id = state.lineIds.value(row);
        LineTexts& texts = m_lineTexts[id];
        if (texts.quantity.isEmpty())
            texts.quantity = format.format(line.purchasedQuantity, 3);
        if (texts.buyPrice.isEmpty())
            texts.buyPrice =
                line.isBuyPriceDollar ? format.format(line.buyPriceDollar, 3) : format.format(line.buyPrice, 0);
        if (texts.salePrice.isEmpty())
            texts.salePrice =
                line.isSalePriceDollar ? format.format(line.salePriceDollar, 3) : format.format(line.salePrice, 0);
        if (texts.extraCost.isEmpty() && line.outlayAmount > 0)
            texts.extraCost = format.format(line.outlayAmount, 0);

        auto* name =
            new QLabel(QStringLiteral("%1. %2\n%3")
                           .arg(row + 1)
                           .arg(line.productName.isEmpty() ? QStringLiteral("Nomsiz mahsulot") : line.productName,
                                line.barcode.isEmpty() ? QStringLiteral("-") : line.barcode));
        name->setTextFormat(Qt::PlainText);
        auto* nameCell = new QWidget;
        auto* nameColumn = new QVBoxLayout(nameCell);
        nameColumn->setContentsMargins(2, 0, 2, 0);
        nameColumn->setSpacing(2);
        name->setParent(nameCell);
        nameColumn->addWidget(name);
        auto* expiry = new QPushButton(purchaseExpiryText(line.expirationDate), nameCell);
        expiry->setObjectName(QStringLiteral("lineExpiry"));
        expiry->setIcon(AppStyle::icon(QStringLiteral("event"), QColor(0x15, 0x65, 0xc0), 16));
        connect(expiry, &QPushButton::clicked, this, [this, id] { pickExpiry(id); });
        nameColumn->addWidget(expiry);
        m_lines->setCellWidget(row, 0, nameCell);
        m_lines->setCellWidget(row, 1, lineField(id, LineField::quantity, texts.quantity));

        auto priceCell = [this, id, row](LineField field, const QString& text, bool dollar) {
            auto* cell = new QWidget;
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(2, 0, 2, 0);
            QLineEdit* edit = lineField(id, field, text);
            edit->setPlaceholderText(dollar ? QStringLiteral("$") : QStringLiteral("So'm"));
            layout->addWidget(edit);
            auto* currency = new QPushButton(dollar ? QStringLiteral("$") : QStringLiteral("So'm"), cell);
            currency->setObjectName(field == LineField::buyPrice ? QStringLiteral("lineBuyCurrency")
                                                                 : QStringLiteral("lineSaleCurrency"));
            currency->setToolTip(field == LineField::buyPrice ? QStringLiteral("Harid narxi dollordami?")
                                                              : QStringLiteral("Sotish narxi dollordami?"));
            currency->setProperty("dollar", dollar);
            currency->setStyleSheet(purchaseDollarSwitchStyle(dollar));
            connect(currency, &QPushButton::clicked, this, [this, id, field, dollar] {
                const int index = static_cast<int>(m_bloc->state().lineIds.indexOf(id));
                if (index < 0)
                    return;
                LineTexts& texts = m_lineTexts[id];
                (field == LineField::buyPrice ? texts.buyPrice : texts.salePrice).clear();
                if (field == LineField::buyPrice)
                    m_bloc->add(ProductBuyDollarChanged{index, !dollar});
                else
                    m_bloc->add(ProductSaleDollarChanged{index, !dollar});
            });
            layout->addWidget(currency);
            Q_UNUSED(row);
            return cell;
        };
        m_lines->setCellWidget(row, 2, priceCell(LineField::buyPrice, texts.buyPrice, line.isBuyPriceDollar));
        m_lines->setCellWidget(row, 3, priceCell(LineField::salePrice, texts.salePrice, line.isSalePriceDollar));
        m_lines->setCellWidget(row, 4, lineField(id, LineField::extraCost, texts.extraCost));
        auto* total = new QLabel(totalText(line));
        total->setObjectName(QStringLiteral("lineTotal"));
        total->setStyleSheet(QStringLiteral("font-weight:bold;"));
        m_lineTotals.insert(id, total);
        m_lines->setCellWidget(row, 5, total);
        auto* remove = new QPushButton(QStringLiteral("✕"));
        remove->setObjectName(QStringLiteral("lineRemove"));
        remove->setToolTip(QStringLiteral("O'chirish"));
        connect(remove, &QPushButton::clicked, this, [this, id] {
            const int index = static_cast<int>(m_bloc->state().lineIds.indexOf(id));
            if (index >= 0)
                m_bloc->add(RemoveProduct{index});
        });
        if (m_services.editProduct) {
            auto* actions = new QWidget;
            auto* buttons = new QHBoxLayout(actions);
            buttons->setContentsMargins(2, 0, 2, 0);
            remove->setParent(actions);
            buttons->addWidget(remove);
            auto* editProduct = new QPushButton(actions);
            editProduct->setObjectName(QStringLiteral("lineEditProduct"));
            editProduct->setToolTip(m_services.tr.text(QStringLiteral("product_edit")));
            AppStyle::setIcon(*editProduct, QStringLiteral("edit"), AppColors::orange, 18);
            connect(editProduct, &QPushButton::clicked, this, [this, id] { editLineProduct(id); });
            buttons->addWidget(editProduct);
            m_lines->setCellWidget(row, 6, actions);
        } else {
            m_lines->setCellWidget(row, 6, remove);
        }
        m_lines->setRowHeight(row, 96);
    }
}

QCoro::Task<void> EditPurchasePage::editLineProduct(QString lineId) {
    const int index = static_cast<int>(m_bloc->state().lineIds.indexOf(lineId));
    if (index < 0)
        co_return;
    const QString productId = m_bloc->state().purchaseUploadModel.purchaseProductsDto.at(index).productId;
    const QPointer<EditPurchasePage> self(this);
    QCoro::Task<bool> editing = m_services.editProduct(this, productId);
    const bool saved = co_await editing;
    if (!self || !saved)
        co_return;
    // Lines may have come and gone while the dialog was open: the line is found again.
    const int now = static_cast<int>(m_bloc->state().lineIds.indexOf(lineId));
    if (now >= 0)
        m_bloc->add(RefreshProductInList{now, productId});
}

QCoro::Task<void> EditPurchasePage::pickExpiry(QString lineId) {
    const int index = static_cast<int>(m_bloc->state().lineIds.indexOf(lineId));
    if (index < 0)
        co_return;
    const std::optional<QDateTime> current =
        m_bloc->state().purchaseUploadModel.purchaseProductsDto.at(index).expirationDate;
    const QPointer<EditPurchasePage> self(this);
    const DayPickerNames names{QStringLiteral("purchaseExpiryDialog"), QStringLiteral("purchaseExpiryCalendar"), {}};
    const QDate yesterday = QDateTime::currentDateTime().addSecs(-86400).date();
    QCoro::Task<std::optional<QDate>> picking =
        pickDay(window(), yesterday, QDate(2100, 1, 1), current ? current->date() : QDate::currentDate(), names);
    const std::optional<QDate> day = co_await std::move(picking);
    if (!self || !day)
        co_return;
    // The line is found again: lines may have moved while the calendar was open.
    const int now = static_cast<int>(m_bloc->state().lineIds.indexOf(lineId));
    if (now >= 0)
        m_bloc->add(ProductExpirationDateChanged{now, QDateTime(*day, QTime(0, 0))});
}

void EditPurchasePage::renderCosts(const EditPurchaseState& state) {
    const QList<PurchaseOutlayDto>& rows = state.purchaseUploadModel.purchaseOutlayDtoList;
    QString shape;
    for (const PurchaseOutlayCategory& c : state.outlayCategories)
        shape += c.id + u',';
    for (const PayMethodModel& m : state.payMethods)
        shape += m.id + u',';
    for (const PurchaseOutlayDto& row : rows)
        shape += u'|' + row.id + row.categoryId + (row.isDollar ? u'D' : u'S') + row.payMethodId.value_or(QString());
    bool complete = true;
    for (const PurchaseOutlayDto& row : rows) {
        complete = complete && !row.categoryId.isEmpty() && !row.payMethodId.value_or(QString()).isEmpty() &&
                   !m_costTexts.value(row.id).trimmed().isEmpty() &&
                   !m_unreadable.contains(QStringLiteral("cost:") + row.id);
    }
    m_addCost->setEnabled(complete);
    if (shape == m_costsShape)
        return;
    m_costsShape = shape;
    while (QLayoutItem* item = m_costRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Tr& tr = m_services.tr;
    if (rows.isEmpty()) {
        auto* info = new QLabel(tr.text(QStringLiteral("purchase_outlay_form.first_outlay_info")));
        info->setTextFormat(Qt::PlainText);
        m_costRows->addWidget(info);
    }
    for (const PurchaseOutlayDto& row : rows) {
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("purchaseCostRow"));
        auto* layout = new QHBoxLayout(card);
        auto* category = new QComboBox(card);
        category->setObjectName(QStringLiteral("purchaseCostCategory"));
        category->addItem(tr.text(QStringLiteral("purchase_outlay_form.category_label")), QString());
        for (const PurchaseOutlayCategory& c : state.outlayCategories)
            category->addItem(c.name, c.id);
        category->setCurrentIndex(std::max(0, category->findData(row.categoryId)));
        const QString rowId = row.id;
        connect(category, &QComboBox::activated, this, [this, rowId, category](int) {
            for (const PurchaseOutlayDto& r : m_bloc->state().purchaseUploadModel.purchaseOutlayDtoList) {
                if (r.id == rowId)
                    m_bloc->add(
                        UpdateOutlayCategory{rowId, category->currentData().toString(), r.totalPrice, r.isDollar});
            }
        });
        layout->addWidget(category, 2);
        if (!m_costTexts.contains(rowId))
            m_costTexts.insert(rowId, QString::number(row.totalPrice, 'f', 1));
        auto* amount = new QLineEdit(m_costTexts.value(rowId), card);
        amount->setObjectName(QStringLiteral("purchaseCostAmount"));
        amount->setPlaceholderText(tr.text(QStringLiteral("purchase_outlay_form.amount_hint")));
        connect(amount, &QLineEdit::textEdited, this, [this, rowId, amount](const QString& text) {
            m_costTexts.insert(rowId, text);
            const std::optional<double> value = readNumber(text);
            markField(QStringLiteral("cost:") + rowId, amount, value.has_value());
            for (const PurchaseOutlayDto& r : m_bloc->state().purchaseUploadModel.purchaseOutlayDtoList) {
                if (r.id == rowId && value)
                    m_bloc->add(UpdateOutlayCategory{rowId, r.categoryId, *value, r.isDollar});
            }
            renderCosts(m_bloc->state());
        });
        layout->addWidget(amount, 1);
        auto* dollar = new QCheckBox(QStringLiteral("USD"), card);
        dollar->setObjectName(QStringLiteral("purchaseCostDollar"));
        dollar->setChecked(row.isDollar);
        connect(dollar, &QCheckBox::toggled, this, [this, rowId](bool on) {
            for (const PurchaseOutlayDto& r : m_bloc->state().purchaseUploadModel.purchaseOutlayDtoList) {
                if (r.id == rowId)
                    m_bloc->add(UpdateOutlayCategory{rowId, r.categoryId, r.totalPrice, on});
            }
        });
        layout->addWidget(dollar);
        auto* method = new QComboBox(card);
        method->setObjectName(QStringLiteral("purchaseCostPaymethod"));
        method->addItem(tr.text(QStringLiteral("purchase_outlay_form.paymethod_label")), QString());
        for (const PayMethodModel& m : state.payMethods)
            method->addItem(tr.text(QStringLiteral("payment_method.") + m.type.toLower()), m.id);
        method->setCurrentIndex(std::max(0, method->findData(row.payMethodId.value_or(QString()))));
        connect(method, &QComboBox::activated, this, [this, rowId, method](int) {
            for (const PurchaseOutlayDto& r : m_bloc->state().purchaseUploadModel.purchaseOutlayDtoList) {
                if (r.id == rowId)
                    m_bloc->add(UpdateOutlayPaymethod{rowId, r.categoryId, method->currentData().toString()});
            }
        });
        layout->addWidget(method, 2);
        auto* remove = new QPushButton(QStringLiteral("✕"), card);
        remove->setObjectName(QStringLiteral("purchaseCostRemove"));
        remove->setToolTip(tr.text(QStringLiteral("purchase_outlay_form.category_delete_tooltip")));
        connect(remove, &QPushButton::clicked, this, [this, rowId] {
            m_costTexts.remove(rowId);
            m_unreadable.remove(QStringLiteral("cost:") + rowId);
            m_bloc->add(RemoveOutlay{rowId});
        });
        layout->addWidget(remove);
        m_costRows->addWidget(card);
    }
}

void EditPurchasePage::renderPayments(const EditPurchaseState& state) {
    const QList<PaymentPurchaseDto>& rows = state.purchaseUploadModel.paymentPurchaseDtoList;
    QString shape;
    for (const PayMethodModel& m : state.payMethods)
        shape += m.id + u',';
    for (const PaymentPurchaseDto& row : rows)
        shape += u'|' + row.paymentMethodId + (row.isDollar ? u'D' : u'S');
    if (shape == m_paymentsShape)
        return;
    m_paymentsShape = shape;
    while (QLayoutItem* item = m_paymentRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    while (m_paymentTexts.size() < rows.size())
        m_paymentTexts.append(QString::number(rows[m_paymentTexts.size()].paidSum, 'f', 1));
    const Tr& tr = m_services.tr;
    for (int position = 0; position < rows.size(); ++position) {
        const PaymentPurchaseDto& row = rows[position];
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("purchasePaymentRow"));
        auto* layout = new QHBoxLayout(card);
        auto* amount = new QLineEdit(m_paymentTexts.value(position), card);
        amount->setObjectName(QStringLiteral("purchasePaymentAmount"));
        amount->setPlaceholderText(tr.text(QStringLiteral("payment_amount_label")));
        connect(amount, &QLineEdit::textEdited, this, [this, position, amount](const QString& text) {
            if (position < m_paymentTexts.size())
                m_paymentTexts[position] = text;
            // An emptied amount pays nothing.
            const std::optional<double> value =
                text.trimmed().isEmpty() ? std::optional<double>(0.0) : readNumber(text);
            markField(QStringLiteral("pay:%1").arg(position), amount, value.has_value());
            if (value)
                m_bloc->add(UpdatePaymentAmount{position, *value});
        });
        layout->addWidget(amount, 1);
        auto* method = new QComboBox(card);
        method->setObjectName(QStringLiteral("purchasePaymentMethod"));
        for (const PayMethodModel& m : state.payMethods)
            method->addItem(tr.text(QStringLiteral("payment_method.") + m.type.toLower()), m.id);
        method->setCurrentIndex(std::max(0, method->findData(row.paymentMethodId)));
        connect(method, &QComboBox::activated, this, [this, position, method](int) {
            m_bloc->add(UpdatePaymentMethod{position, method->currentData().toString()});
        });
        layout->addWidget(method, 1);
        auto* dollar = new QCheckBox(QStringLiteral("USD"), card);
        dollar->setObjectName(QStringLiteral("purchasePaymentDollar"));
        dollar->setChecked(row.isDollar);
        connect(dollar, &QCheckBox::toggled, this, [this, position](bool on) {
            m_bloc->add(UpdatePaymentDollarStatus{position, on});
        });
        layout->addWidget(dollar);
        auto* remove = new QPushButton(QStringLiteral("✕"), card);
        remove->setObjectName(QStringLiteral("purchasePaymentRemove"));
        remove->setToolTip(tr.text(QStringLiteral("tolovni_ochirish")));
        connect(remove, &QPushButton::clicked, this, [this, position] {
            if (position < m_paymentTexts.size())
                m_paymentTexts.removeAt(position);
            // Positions after the removed row move up; their marks are judged again when typed.
            m_unreadable.removeIf([](const QString& key) { return key.startsWith(QStringLiteral("pay:")); });
            m_paymentsShape.clear();
            m_bloc->add(RemovePayment{position});
        });
        layout->addWidget(remove);
        m_paymentRows->addWidget(card);
    }
}

void EditPurchasePage::renderTotals(const EditPurchaseState& state) {
    const Tr& tr = m_services.tr;
    const double goods = state.totalSum();
    const double rate = displayRate(state.currency);
    auto line = [&tr](const QString& key, const QString& value) { return tr.text(key) + QStringLiteral(": ") + value; };
    m_totals->setText(QStringList{
        line(QStringLiteral("purchase_form.total_products"), QString::number(qint64(state.totalCount()))),
        line(QStringLiteral("purchase_form.pure_product_sum"), MoneyFormatterX::formatToSum(goods, true)),
        line(QStringLiteral("purchase_form.expense"), MoneyFormatterX::formatToSum(state.totalOutlaySum, true)),
        line(QStringLiteral("purchase_form.total_sum_plus_expense"),
             MoneyFormatterX::formatToSum(goods + state.totalOutlaySum, true)),
        line(QStringLiteral("purchase_form.total_amount_usd"), MoneyFormatterX::formatToDollar(goods / rate))}
                          .join(u'\n'));
    const double paid = state.paidSum();
    m_summary->setText(
        QStringList{line(QStringLiteral("purchase_summary.total"), MoneyFormatterX::formatToSum(goods)),
                    line(QStringLiteral("purchase_summary.paid"), MoneyFormatterX::formatToSum(paid)),
                    line(QStringLiteral("purchase_summary.remaining"), MoneyFormatterX::formatToSum(goods - paid)),
                    line(QStringLiteral("purchase_summary.debt"), MoneyFormatterX::formatToSum(goods - paid))}
            .join(QStringLiteral("   ")));
}

void EditPurchasePage::updateSaveButton() {
    const EditPurchaseState& state = m_bloc->state();
    QString problem = state.purchaseUploadModel.purchaseProductsDto.isEmpty() ? QString() : state.blockingProblem();
    if (!m_unreadable.isEmpty())
        problem = QStringLiteral("Raqam noto'g'ri kiritilgan");
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_save->setEnabled(state.isValid() && m_unreadable.isEmpty());
}

}  // namespace kavsar::purchase
