#include "features/purchases/editor/view/edit_purchase_page.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/formats/number_format.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/user_repository.h"
#include "core/storage/session_drafts.h"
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
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/desk_shortage.h"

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
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::purchases {

namespace {

const QString kInfoPicture = QStringLiteral(":/images/infomali.png");

// A card whose row went may be the one whose button removed it: it leaves the form at once
// and is deleted once that click is over.
void dropPurchaseRowCard(QVBoxLayout* rows, QWidget* card) {
    rows->removeWidget(card);
    card->hide();
    card->deleteLater();
}

// Keeps the cards of `rows` in the order of `cards`.
template <typename Widgets>
void orderPurchaseRowCards(QVBoxLayout* rows, const QList<Widgets>& cards) {
    for (int i = 0; i < cards.size(); ++i) {
        if (rows->indexOf(cards[i].card) == i)
            continue;
        rows->removeWidget(cards[i].card);
        rows->insertWidget(i, cards[i].card);
    }
}

// A copy of the cost row: the event sent from it replaces the state it was found in, and the
// list with it.
std::optional<PurchaseOutlayDto> findPurchaseCostRow(const EditPurchaseState& state, const QString& rowId) {
    for (const PurchaseOutlayDto& row : state.purchaseUploadModel.purchaseOutlayDtoList) {
        if (row.id == rowId)
            return row;
    }
    return std::nullopt;
}

void choosePurchaseRowData(QComboBox* picker, const QString& id) {
    picker->setCurrentIndex(std::max(0, picker->findData(id)));
}

// A field whose text reads as no number is outlined red by the sheet.
void markUnreadable(QLineEdit& edit, bool unreadable) {
    if (edit.property("unreadable").toBool() == unreadable)
        return;
    edit.setProperty("unreadable", unreadable);
    repolish(edit);
}

}  // namespace

EditPurchasePage::EditPurchasePage(PurchaseServices services, std::optional<QString> purchaseId,
                                   std::function<void(bool)> close, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_close(std::move(close)),
      m_bloc(
          new EditPurchaseBloc(std::move(purchaseId), services.purchases, services.users, services.preferences, this)),
      m_desks(new BranchDesks(services.client, this)) {
    setObjectName(QStringLiteral("editPurchasePage"));
    auto* layout = new QVBoxLayout(this);
    auto* loading = new QLabel(m_services.tr.text(QStringLiteral("Yuklanmoqda...")), this);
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
    connect(m_desks, &BranchDesks::desksChanged, this, &EditPurchasePage::updateDeskWarning);
    // The pickers' entries, the cost and payment rows and the totals are drawn anew in the
    // language chosen; what was typed into the rows is kept.
    connect(&m_services.tr, &Tr::languageChanged, this, [this] {
        m_costsShape.clear();
        m_paymentsShape.clear();
        onState();
    });
    connect(&m_services.formats, &NumberFormatStore::changed, this, [this] {
        const EditPurchaseState& state = m_bloc->state();
        m_totals->render(state);
        m_summary->render(state);
    });
    // What is typed stays in its currency; what is converted from it follows a new rate.
    connect(&m_services.client, &ApiClient::dollarRateChanged, m_bloc,
            [bloc = m_bloc](double rate) { bloc->add(edit_purchase_event::ExchangeRateChanged{rate}); });
    m_bloc->add(edit_purchase_event::DataLoaded{});
    loadPermissions();
    onState();
    if (m_services.sessionDrafts) {
        m_services.sessionDrafts->watch(this, QString::fromLatin1(kPurchaseDraftKey),
                                        [bloc = m_bloc]() -> std::optional<QString> {
                                            // A purchase that may have been booked is not offered to be booked again.
                                            if (bloc->holdsLostPurchase())
                                                return std::nullopt;
                                            return edit_purchase_rules::draftText(bloc->state());
                                        });
    }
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
    m_supplier =
        new SupplierDropdown(m_services.client, tr, m_services.formats, *m_bloc, header, m_services.sessionDrafts);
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
    auto* extra = flushColumn(m_extraSections);
    extra->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.purchase_extra_expense_title"), std::nullopt,
                                        std::nullopt, std::nullopt, body));
    m_firstCostInfo = plainLabel(QString(), m_extraSections, QStringLiteral("purchaseFirstCostInfo"));
    bindText(*m_firstCostInfo, tr, QStringLiteral("purchase_outlay_form.first_outlay_info"));
    extra->addWidget(m_firstCostInfo);
    m_costRows = new QVBoxLayout;
    extra->addLayout(m_costRows);
    m_addCost = translatedButton(tr, QStringLiteral("purchase_outlay_form.add_outlay_button"), m_extraSections,
                                 QStringLiteral("purchaseAddCost"));
    connect(m_addCost, &QPushButton::clicked, this, [this] { m_bloc->add(edit_purchase_event::AddNewOutlay{}); });
    extra->addWidget(m_addCost, 0, Qt::AlignHCenter);
    m_totals = new PurchaseTotalsBox(tr, m_services.formats, m_extraSections);
    extra->addWidget(m_totals, 0, Qt::AlignRight);
    extra->addWidget(new LabeledDivider(tr, QStringLiteral("purchase_form.purchase_payments_title"), std::nullopt,
                                        std::nullopt, std::nullopt, body));
    m_paymentRows = new QVBoxLayout;
    extra->addLayout(m_paymentRows);
    QPushButton* addPayment = translatedButton(tr, QStringLiteral("yangi_tolov_qoshish"), m_extraSections,
                                               QStringLiteral("purchaseAddPayment"));
    connect(addPayment, &QPushButton::clicked, this, [this] { m_bloc->add(edit_purchase_event::AddPayment{}); });
    extra->addWidget(addPayment, 0, Qt::AlignHCenter);
    m_extraSections->hide();
    layout->addWidget(m_extraSections);

    m_date = new PurchaseDatePicker(*m_bloc, tr, body);
    layout->addWidget(m_date);

    m_summary = new PurchaseSummaryGrid(tr, m_services.formats, body);
    m_summary->hide();
    layout->addWidget(m_summary);
    m_problem = plainLabel(QString(), body, QStringLiteral("purchaseProblem"));
    layout->addWidget(m_problem);
    m_deskWarning = plainLabel(QString(), body, QStringLiteral("purchaseDeskWarning"), LabelWrap::Words);
    m_deskWarning->hide();
    layout->addWidget(m_deskWarning);

    auto* buttons = new QHBoxLayout;
    QPushButton* clear = translatedButton(tr, QStringLiteral("clear"), body, QStringLiteral("purchaseClear"));
    clear->setIcon(AppStyle::icon(QStringLiteral("cleaning_services"), AppColors::danger, 20));
    connect(clear, &QPushButton::clicked, this, [this] {
        m_costTexts.clear();
        m_convertedCosts.clear();
        m_paymentTexts.clear();
        m_convertedPayments.clear();
        m_unreadable.clear();
        m_bloc->add(edit_purchase_event::ClearForm{});
    });
    QPushButton* draft = translatedButton(tr, QStringLiteral("purchase_draft"), body, QStringLiteral("purchaseDraft"));
    connect(draft, &QPushButton::clicked, this, [this] {
        m_bloc->add(edit_purchase_event::SaveDraft{});
        m_closing = true;
        if (m_close)
            m_close(true);
    });
    m_save = translatedButton(tr, QStringLiteral("save"), body, QStringLiteral("purchaseSave"));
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
    m_desks->follow(state.branch ? state.branch->id : QString());
    updateDeskWarning();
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
        AppToast::errorToast(this, text.isEmpty() || isLostAnswerKey(text)
                                       ? m_services.tr.text(text.isEmpty() ? QStringLiteral("Error") : text)
                                       : text);
    }
}

QCoro::Task<void> EditPurchasePage::afterSave() {
    QPointer<EditPurchasePage> self(this);
    m_closing = true;
    const QList<PurchaseProductsDto> lines = m_bloc->state().purchaseUploadModel.purchaseProductsDto;
    settings::ScaleSyncServices scales{m_services.client, m_services.scaleSessions, m_services.tr};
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
    markUnreadable(*edit, !readable);
    updateSaveButton();
}

void EditPurchasePage::renderCosts(const EditPurchaseState& state) {
    const QList<PurchaseOutlayDto>& rows = state.purchaseUploadModel.purchaseOutlayDtoList;
    QString shape;
    for (const PurchaseOutlayCategory& c : state.outlayCategories)
        shape += c.id + u'=' + c.name + u',';
    for (const PayMethodModel& m : state.payMethods)
        shape += m.id + u'=' + m.type + u',';
    bool complete = true;
    for (const PurchaseOutlayDto& row : rows) {
        complete = complete && !row.categoryId.isEmpty() && !row.payMethodId.value_or(QString()).isEmpty() &&
                   !m_costTexts.value(row.id).trimmed().isEmpty() &&
                   !m_unreadable.contains(QStringLiteral("cost:") + row.id);
    }
    m_addCost->setEnabled(complete);
    const bool refill = shape != m_costsShape;
    m_costsShape = shape;

    QList<CostRowWidgets> cards;
    QList<bool> fresh;
    for (const PurchaseOutlayDto& row : rows) {
        const auto kept = std::find_if(m_costCards.begin(), m_costCards.end(),
                                       [&row](const CostRowWidgets& card) { return card.rowId == row.id; });
        if (kept != m_costCards.end()) {
            cards.append(*kept);
            m_costCards.erase(kept);
            fresh.append(false);
        } else {
            cards.append(addCostRow(row.id));
            fresh.append(true);
        }
    }
    for (const CostRowWidgets& gone : std::as_const(m_costCards))
        dropPurchaseRowCard(m_costRows, gone.card);
    m_costCards = cards;
    orderPurchaseRowCards(m_costRows, m_costCards);
    for (qsizetype i = 0; i < rows.size(); ++i)
        showCostRow(m_costCards[i], rows[i], state, refill || fresh[i]);
    m_firstCostInfo->setVisible(rows.isEmpty());
}

EditPurchasePage::CostRowWidgets EditPurchasePage::addCostRow(const QString& rowId) {
    CostRowWidgets widgets{rowId, new QWidget, nullptr, nullptr, nullptr, nullptr, nullptr};
    QWidget* card = widgets.card;
    card->setObjectName(QStringLiteral("purchaseCostRow"));
    auto* layout = new QHBoxLayout(card);
    auto* category = new QComboBox(card);
    widgets.category = category;
    category->setObjectName(QStringLiteral("purchaseCostCategory"));
    connect(category, &QComboBox::activated, this, [this, rowId, category](int) {
        if (const std::optional<PurchaseOutlayDto> r = findPurchaseCostRow(m_bloc->state(), rowId))
            m_bloc->add(edit_purchase_event::UpdateOutlayCategory{rowId, category->currentData().toString(),
                                                                  r->totalPrice, r->isDollar});
    });
    layout->addWidget(category, 2);
    auto* amount = new QLineEdit(card);
    widgets.amount = amount;
    amount->setObjectName(QStringLiteral("purchaseCostAmount"));
    connect(amount, &QLineEdit::textEdited, this, [this, rowId, amount](const QString& text) {
        m_costTexts.insert(rowId, text);
        const std::optional<double> value = readNumber(text);
        markField(QStringLiteral("cost:") + rowId, amount, value.has_value());
        const std::optional<PurchaseOutlayDto> r = findPurchaseCostRow(m_bloc->state(), rowId);
        if (r && value)
            m_bloc->add(edit_purchase_event::UpdateOutlayCategory{rowId, r->categoryId, *value, r->isDollar});
        renderCosts(m_bloc->state());
    });
    layout->addWidget(amount, 1);
    auto* dollar = new QCheckBox(QStringLiteral("USD"), card);
    widgets.dollar = dollar;
    dollar->setObjectName(QStringLiteral("purchaseCostDollar"));
    connect(dollar, &QCheckBox::toggled, this, [this, rowId](bool on) {
        if (const std::optional<PurchaseOutlayDto> r = findPurchaseCostRow(m_bloc->state(), rowId)) {
            // The amount comes back converted to the new currency; its text follows it.
            m_convertedCosts.insert(rowId);
            m_bloc->add(edit_purchase_event::UpdateOutlayCategory{rowId, r->categoryId, r->totalPrice, on});
        }
    });
    layout->addWidget(dollar);
    auto* method = new QComboBox(card);
    widgets.method = method;
    method->setObjectName(QStringLiteral("purchaseCostPaymethod"));
    connect(method, &QComboBox::activated, this, [this, rowId, method](int) {
        if (const std::optional<PurchaseOutlayDto> r = findPurchaseCostRow(m_bloc->state(), rowId))
            m_bloc->add(
                edit_purchase_event::UpdateOutlayPaymethod{rowId, r->categoryId, method->currentData().toString()});
    });
    layout->addWidget(method, 2);
    auto* remove = new QPushButton(QStringLiteral("✕"), card);
    widgets.remove = remove;
    remove->setObjectName(QStringLiteral("purchaseCostRemove"));
    connect(remove, &QPushButton::clicked, this, [this, rowId] {
        m_costTexts.remove(rowId);
        m_unreadable.remove(QStringLiteral("cost:") + rowId);
        m_bloc->add(edit_purchase_event::RemoveOutlay{rowId});
    });
    layout->addWidget(remove);
    m_costRows->addWidget(card);
    return widgets;
}

void EditPurchasePage::showCostRow(const CostRowWidgets& widgets, const PurchaseOutlayDto& row,
                                   const EditPurchaseState& state, bool refill) {
    const QSignalBlocker categoryQuiet(widgets.category);
    const QSignalBlocker dollarQuiet(widgets.dollar);
    const QSignalBlocker methodQuiet(widgets.method);
    if (refill) {
        const Tr& tr = m_services.tr;
        widgets.category->clear();
        widgets.category->addItem(tr.text(QStringLiteral("purchase_outlay_form.category_label")), QString());
        for (const PurchaseOutlayCategory& c : state.outlayCategories)
            widgets.category->addItem(c.name, c.id);
        widgets.method->clear();
        widgets.method->addItem(tr.text(QStringLiteral("purchase_outlay_form.paymethod_label")), QString());
        for (const PayMethodModel& m : state.payMethods)
            widgets.method->addItem(tr.text(QStringLiteral("payment_method.") + m.type.toLower()), m.id);
        widgets.amount->setPlaceholderText(tr.text(QStringLiteral("purchase_outlay_form.amount_hint")));
        widgets.remove->setToolTip(tr.text(QStringLiteral("purchase_outlay_form.category_delete_tooltip")));
    }
    choosePurchaseRowData(widgets.category, row.categoryId);
    choosePurchaseRowData(widgets.method, row.payMethodId.value_or(QString()));
    widgets.dollar->setChecked(row.isDollar);
    if (m_convertedCosts.remove(row.id))
        m_costTexts.insert(row.id, QString::number(row.totalPrice, 'f', 2));
    if (!m_costTexts.contains(row.id))
        m_costTexts.insert(row.id, QString::number(row.totalPrice, 'f', 1));
    const QString text = m_costTexts.value(row.id);
    if (widgets.amount->text() != text)
        widgets.amount->setText(text);
}

void EditPurchasePage::renderPayments(const EditPurchaseState& state) {
    const QList<PaymentPurchaseDto>& rows = state.purchaseUploadModel.paymentPurchaseDtoList;
    QString shape;
    for (const PayMethodModel& m : state.payMethods)
        shape += m.id + u'=' + m.type + u',';
    const bool refill = shape != m_paymentsShape;
    m_paymentsShape = shape;
    while (m_paymentTexts.size() < rows.size())
        m_paymentTexts.append(QString::number(rows[m_paymentTexts.size()].paidSum, 'f', 1));
    // Rows are known by their position: the cards of the first positions stay, the last go.
    while (m_paymentCards.size() > rows.size())
        dropPurchaseRowCard(m_paymentRows, m_paymentCards.takeLast().card);
    const qsizetype kept = m_paymentCards.size();
    while (m_paymentCards.size() < rows.size())
        m_paymentCards.append(addPaymentRow(static_cast<int>(m_paymentCards.size())));
    for (int position = 0; position < rows.size(); ++position)
        showPaymentRow(m_paymentCards[position], position, rows[position], state, refill || position >= kept);
}

EditPurchasePage::PaymentRowWidgets EditPurchasePage::addPaymentRow(int position) {
    PaymentRowWidgets widgets{new QWidget, nullptr, nullptr, nullptr, nullptr};
    QWidget* card = widgets.card;
    card->setObjectName(QStringLiteral("purchasePaymentRow"));
    auto* layout = new QHBoxLayout(card);
    auto* amount = new QLineEdit(card);
    widgets.amount = amount;
    amount->setObjectName(QStringLiteral("purchasePaymentAmount"));
    connect(amount, &QLineEdit::textEdited, this, [this, position, amount](const QString& text) {
        if (position < m_paymentTexts.size())
            m_paymentTexts[position] = text;
        // An emptied amount pays nothing.
        const std::optional<double> value = text.trimmed().isEmpty() ? std::optional<double>(0.0) : readNumber(text);
        markField(QStringLiteral("pay:%1").arg(position), amount, value.has_value());
        if (value)
            m_bloc->add(edit_purchase_event::UpdatePaymentAmount{position, *value});
    });
    layout->addWidget(amount, 1);
    auto* method = new QComboBox(card);
    widgets.method = method;
    method->setObjectName(QStringLiteral("purchasePaymentMethod"));
    connect(method, &QComboBox::activated, this, [this, position, method](int) {
        m_bloc->add(edit_purchase_event::UpdatePaymentMethod{position, method->currentData().toString()});
    });
    layout->addWidget(method, 1);
    auto* dollar = new QCheckBox(QStringLiteral("USD"), card);
    widgets.dollar = dollar;
    dollar->setObjectName(QStringLiteral("purchasePaymentDollar"));
    connect(dollar, &QCheckBox::toggled, this, [this, position](bool on) {
        // The amount comes back converted to the new currency; its text follows it.
        m_convertedPayments.insert(position);
        m_bloc->add(edit_purchase_event::UpdatePaymentDollarStatus{position, on});
    });
    layout->addWidget(dollar);
    auto* remove = new QPushButton(QStringLiteral("✕"), card);
    widgets.remove = remove;
    remove->setObjectName(QStringLiteral("purchasePaymentRemove"));
    connect(remove, &QPushButton::clicked, this, [this, position] {
        if (position < m_paymentTexts.size())
            m_paymentTexts.removeAt(position);
        // Positions after the removed row move up; their marks are judged again as they are shown.
        m_unreadable.removeIf([](const QString& key) { return key.startsWith(QStringLiteral("pay:")); });
        m_convertedPayments.clear();
        m_bloc->add(edit_purchase_event::RemovePayment{position});
    });
    layout->addWidget(remove);
    m_paymentRows->addWidget(card);
    return widgets;
}

void EditPurchasePage::showPaymentRow(const PaymentRowWidgets& widgets, int position, const PaymentPurchaseDto& row,
                                      const EditPurchaseState& state, bool refill) {
    const QSignalBlocker methodQuiet(widgets.method);
    const QSignalBlocker dollarQuiet(widgets.dollar);
    if (refill) {
        const Tr& tr = m_services.tr;
        widgets.method->clear();
        for (const PayMethodModel& m : state.payMethods)
            widgets.method->addItem(tr.text(QStringLiteral("payment_method.") + m.type.toLower()), m.id);
        widgets.amount->setPlaceholderText(tr.text(QStringLiteral("payment_amount_label")));
        widgets.remove->setToolTip(tr.text(QStringLiteral("tolovni_ochirish")));
    }
    choosePurchaseRowData(widgets.method, row.paymentMethodId);
    widgets.dollar->setChecked(row.isDollar);
    if (m_convertedPayments.remove(position) && position < m_paymentTexts.size())
        m_paymentTexts[position] = QString::number(row.paidSum, 'f', 2);
    const QString text = m_paymentTexts.value(position);
    if (widgets.amount->text() != text)
        widgets.amount->setText(text);
    const QString key = QStringLiteral("pay:%1").arg(position);
    const bool readable = text.trimmed().isEmpty() || readNumber(text).has_value();
    if (readable)
        m_unreadable.remove(key);
    else
        m_unreadable.insert(key);
    markUnreadable(*widgets.amount, !readable);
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
    m_problem->setText(m_services.tr.text(problem));
    m_problem->setVisible(!problem.isEmpty());
    m_save->setEnabled(state.isValid() && !unreadable);
}

void EditPurchasePage::updateDeskWarning() {
    const EditPurchaseState& state = m_bloc->state();
    const auto typeOf = [&state](const QString& payMethodId) {
        for (const PayMethodModel& method : state.payMethods) {
            if (method.id == payMethodId)
                return method.type;
        }
        return QString();
    };
    // Each row's amount is in its own currency, so it is what leaves that currency's desk.
    QList<DeskOutflow> outflows;
    for (const PaymentPurchaseDto& payment : state.purchaseUploadModel.paymentPurchaseDtoList)
        outflows.append({typeOf(payment.paymentMethodId), payment.isDollar, payment.paidSum});
    for (const PurchaseOutlayDto& cost : state.purchaseUploadModel.purchaseOutlayDtoList)
        outflows.append({typeOf(cost.payMethodId.value_or(QString())), cost.isDollar, cost.totalPrice});
    const QString warning = m_desks->warning(m_services.tr, m_services.formats.formatter(), outflows);
    m_deskWarning->setText(warning);
    m_deskWarning->setVisible(!warning.isEmpty());
}

}  // namespace kavsar::purchases
