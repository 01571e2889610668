#include "features/purchases/editor/view/edit_purchase_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/labeled_divider.h"
#include "features/purchases/editor/view/purchase_form_controls.h"
#include "features/purchases/editor/view/purchase_header_pickers.h"
#include "features/purchases/editor/view/purchase_line_table.h"
#include "features/purchases/editor/view/purchase_list_recognition.h"
#include "features/purchases/editor/view/purchase_product_picker.h"
#include "features/purchases/editor/view/purchase_totals.h"
#include "features/settings/scales/scale_product_sync.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/money_formatter.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/translated_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::purchases {

namespace {

const QString kInfoPicture = QStringLiteral(":/images/infomali.png");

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
    m_bloc->add(edit_purchase_event::DataLoaded{});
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
    m_supplier = new SupplierDropdown(m_services.client, tr, *m_bloc, header);
    layout->addWidget(m_supplier);

    layout->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.branch_status"),
                                         QStringLiteral("purchase_form.branch_status_tooltip"), std::nullopt,
                                         kInfoPicture, header));
    auto* pickers = new QHBoxLayout;
    m_branch = new BranchDropdown(tr, *m_bloc, header);
    m_goodsStatus = new PurchaseStatusDropdown(tr, *m_bloc, header);
    pickers->addWidget(m_branch, 1);
    pickers->addWidget(m_goodsStatus, 1);
    layout->addLayout(pickers);

    layout->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.note"),
                                         QStringLiteral("purchase_form.note_tooltip"), std::nullopt, kInfoPicture,
                                         header));
    m_note = new DescriptionTextfield(*m_bloc, tr, header);
    layout->addWidget(m_note);

    layout->addWidget(new LabeledDivider(tr, QStringLiteral("Narx kiritish rejimi"), std::nullopt, std::nullopt,
                                         std::nullopt, header));
    auto* modes = new QHBoxLayout;
    m_priceMode = new QButtonGroup(header);
    const QList<std::pair<QString, PurchasePriceMode>> segments{
        {QStringLiteral("price_mode_mixed"), PurchasePriceMode::mixed},
        {QStringLiteral("price_mode_dollar"), PurchasePriceMode::dollar},
        {QStringLiteral("price_mode_som"), PurchasePriceMode::som}};
    for (const auto& [key, mode] : segments) {
        auto* button = new QPushButton(header);
        bindText(*button, tr, key);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("purchasePriceMode%1").arg(static_cast<int>(mode)));
        m_priceMode->addButton(button, static_cast<int>(mode));
        modes->addWidget(button);
    }
    connect(m_priceMode, &QButtonGroup::idClicked, this, [this](int id) {
        m_bloc->add(edit_purchase_event::ChangePurchasePriceMode{static_cast<PurchasePriceMode>(id)});
    });
    layout->addLayout(modes);

    layout->addWidget(new LabeledDivider(
        tr, QStringLiteral("purchase_form.select_products"), QStringLiteral("purchase_form.select_products_tooltip"),
        QStringLiteral("purchase_form.select_products_tooltip_colored"), kInfoPicture, header));
    m_picker = new SelectProduct(m_services, *m_bloc, header);
    layout->addWidget(m_picker);
    return header;
}

QWidget* EditPurchasePage::buildBody() {
    const Tr& tr = m_services.tr;
    auto* body = new QWidget(m_form);
    auto* layout = new QVBoxLayout(body);
    m_lineTable = new PurchaseLineTable(*m_bloc, m_services, body);
    m_lineTable->setFixedHeight(400);
    connect(m_lineTable, &PurchaseLineTable::unreadableChanged, this, &EditPurchasePage::updateSaveButton);
    layout->addWidget(m_lineTable);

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
    connect(m_addCost, &QPushButton::clicked, this, [this] { m_bloc->add(edit_purchase_event::AddNewOutlay{}); });
    extra->addWidget(m_addCost, 0, Qt::AlignHCenter);
    m_totals = new PurchaseTotalsBox(tr, m_extraSections);
    extra->addWidget(m_totals, 0, Qt::AlignRight);
    extra->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.purchase_payments_title"), std::nullopt,
                                        std::nullopt, std::nullopt, body));
    m_paymentRows = new QVBoxLayout;
    extra->addLayout(m_paymentRows);
    auto* addPayment = new QPushButton(m_extraSections);
    bindText(*addPayment, tr, QStringLiteral("yangi_tolov_qoshish"));
    addPayment->setObjectName(QStringLiteral("purchaseAddPayment"));
    connect(addPayment, &QPushButton::clicked, this, [this] { m_bloc->add(edit_purchase_event::AddPayment{}); });
    extra->addWidget(addPayment, 0, Qt::AlignHCenter);
    m_extraSections->hide();
    layout->addWidget(m_extraSections);

    m_date = new PurchaseDatePicker(*m_bloc, tr, body);
    layout->addWidget(m_date);

    m_summary = new PurchaseSummaryGrid(tr, body);
    m_summary->hide();
    layout->addWidget(m_summary);
    m_problem = new QLabel(body);
    m_problem->setObjectName(QStringLiteral("purchaseProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setStyleSheet(QStringLiteral("color:#C62828;"));
    layout->addWidget(m_problem);

    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(body);
    bindText(*clear, tr, QStringLiteral("clear"));
    clear->setObjectName(QStringLiteral("purchaseClear"));
    clear->setIcon(AppStyle::icon(QStringLiteral("cleaning_services"), AppColors::danger, 20));
    clear->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 8px; }")
                             .arg(AppColors::danger.name()));
    connect(clear, &QPushButton::clicked, this, [this] {
        m_costTexts.clear();
        m_paymentTexts.clear();
        m_unreadable.clear();
        m_bloc->add(edit_purchase_event::ClearForm{});
    });
    auto* draft = new QPushButton(body);
    bindText(*draft, tr, QStringLiteral("purchase_draft"));
    draft->setObjectName(QStringLiteral("purchaseDraft"));
    connect(draft, &QPushButton::clicked, this, [this] {
        m_bloc->add(edit_purchase_event::SaveDraft{});
        m_closing = true;
        if (m_close)
            m_close(true);
    });
    m_save = new QPushButton(body);
    bindText(*m_save, tr, QStringLiteral("save"));
    m_save->setObjectName(QStringLiteral("purchaseSave"));
    m_save->setStyleSheet(QStringLiteral("background:#1565C0;color:white;"));
    for (QPushButton* button : {clear, draft, m_save})
        button->setFixedHeight(50);
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_purchase_event::Submit{}); });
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

    m_supplier->render(state);
    m_branch->render(state);
    m_goodsStatus->render(state);
    if (QAbstractButton* mode = m_priceMode->button(static_cast<int>(state.priceMode)))
        mode->setChecked(true);
    m_shown = state;
    m_picker->render(state);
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
    if (!m_canEditPurchase)
        return;
    if (m_bloc->state().purchaseUploadModel.paymentPurchaseDtoList.isEmpty())
        m_bloc->add(edit_purchase_event::AddPayment{});
    const QList<PaymentPurchaseDto> payments = m_bloc->state().purchaseUploadModel.paymentPurchaseDtoList;
    const QList<PayMethodModel>& methods = m_bloc->state().payMethods;
    for (qsizetype i = 0; i < payments.size() && !methods.isEmpty(); ++i) {
        if (payments[i].paymentMethodId.isEmpty())
            m_bloc->add(edit_purchase_event::UpdatePaymentMethod{static_cast<int>(i), methods.first().id});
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
    settings::ScaleSyncServices scales{m_services.client, m_services.scaleSessions};
    settings::ScaleProductSyncResult result{0, 0, true};
    try {
        QCoro::Task<QString> businessRead = m_services.users.getUserBusinessId();
        const QString businessId = co_await businessRead;
        if (!self)
            co_return;
        QCoro::Task<settings::ScaleProductSyncResult> sync =
            settings::syncPurchaseProductsToScales(scales, businessId, this, lines);
        result = co_await sync;
    } catch (const std::exception& error) {
        qWarning("purchase saved; the scales were not synchronised: %s", error.what());
    }
    if (!self)
        co_return;
    AppToast::successToast(this, purchaseSavedMessage(result, m_services.tr));
    if (m_close)
        m_close(true);
}

std::optional<double> EditPurchasePage::readNumber(const QString& text) const {
    return readPurchaseNumber(m_services.formats, text);
}

void EditPurchasePage::markField(const QString& key, QLineEdit* edit, bool readable) {
    if (readable)
        m_unreadable.remove(key);
    else
        m_unreadable.insert(key);
    edit->setStyleSheet(readable ? QString() : QStringLiteral("border:1.5px solid #C62828;"));
    updateSaveButton();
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
                    m_bloc->add(edit_purchase_event::UpdateOutlayCategory{rowId, category->currentData().toString(),
                                                                          r.totalPrice, r.isDollar});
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
                    m_bloc->add(edit_purchase_event::UpdateOutlayCategory{rowId, r.categoryId, *value, r.isDollar});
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
                    m_bloc->add(edit_purchase_event::UpdateOutlayCategory{rowId, r.categoryId, r.totalPrice, on});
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
                    m_bloc->add(edit_purchase_event::UpdateOutlayPaymethod{rowId, r.categoryId,
                                                                           method->currentData().toString()});
            }
        });
        layout->addWidget(method, 2);
        auto* remove = new QPushButton(QStringLiteral("✕"), card);
        remove->setObjectName(QStringLiteral("purchaseCostRemove"));
        remove->setToolTip(tr.text(QStringLiteral("purchase_outlay_form.category_delete_tooltip")));
        connect(remove, &QPushButton::clicked, this, [this, rowId] {
            m_costTexts.remove(rowId);
            m_unreadable.remove(QStringLiteral("cost:") + rowId);
            m_bloc->add(edit_purchase_event::RemoveOutlay{rowId});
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
                m_bloc->add(edit_purchase_event::UpdatePaymentAmount{position, *value});
        });
        layout->addWidget(amount, 1);
        auto* method = new QComboBox(card);
        method->setObjectName(QStringLiteral("purchasePaymentMethod"));
        for (const PayMethodModel& m : state.payMethods)
            method->addItem(tr.text(QStringLiteral("payment_method.") + m.type.toLower()), m.id);
        method->setCurrentIndex(std::max(0, method->findData(row.paymentMethodId)));
        connect(method, &QComboBox::activated, this, [this, position, method](int) {
            m_bloc->add(edit_purchase_event::UpdatePaymentMethod{position, method->currentData().toString()});
        });
        layout->addWidget(method, 1);
        auto* dollar = new QCheckBox(QStringLiteral("USD"), card);
        dollar->setObjectName(QStringLiteral("purchasePaymentDollar"));
        dollar->setChecked(row.isDollar);
        connect(dollar, &QCheckBox::toggled, this, [this, position](bool on) {
            m_bloc->add(edit_purchase_event::UpdatePaymentDollarStatus{position, on});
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
            m_bloc->add(edit_purchase_event::RemovePayment{position});
        });
        layout->addWidget(remove);
        m_paymentRows->addWidget(card);
    }
}

void EditPurchasePage::renderTotals(const EditPurchaseState& state) {
    m_totals->render(state);
    m_summary->render(state);
}

void EditPurchasePage::updateSaveButton() {
    const EditPurchaseState& state = m_bloc->state();
    QString problem = state.purchaseUploadModel.purchaseProductsDto.isEmpty() ? QString() : state.blockingProblem();
    const bool unreadable = !m_unreadable.isEmpty() || m_lineTable->hasUnreadable();
    if (unreadable)
        problem = QStringLiteral("Raqam noto'g'ri kiritilgan");
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_save->setEnabled(state.isValid() && !unreadable);
}

}  // namespace kavsar::purchases
