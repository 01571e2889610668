#include "features/purchases/editor/view/purchase_header_pickers.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/formats/number_format.h"
#include "core/repositories/supplier_added.h"
#include "core/translation/tr.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/translated_text.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPurchaseHeader, "kavsar.purchase.header_pickers")

namespace kavsar::purchases {

namespace {

// The entry's inner margins and the list's frame on both sides.
constexpr int kEntryPadding = 24;

}  // namespace

QString purchaseSupplierLabel(const SupplierModel& supplier, const Tr& tr, const AppNumberFormatter& numbers) {
    return supplier.name + QStringLiteral("   |   ") + tr.text(QStringLiteral("balance")) + QStringLiteral(": ") +
           numbers.format(supplier.debt);
}

SupplierDropdown::SupplierDropdown(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                                   EditPurchaseBloc& bloc, QWidget* parent, SessionDrafts* drafts)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_formats(formats),
      m_bloc(bloc),
      m_drafts(drafts),
      m_box(new QLineEdit(this)),
      m_mark(new QLabel(this)),
      m_model(new QStringListModel(this)),
      m_completer(new QCompleter(m_model, this)) {
    setObjectName(QStringLiteral("purchaseSupplier"));
    auto* row = flushRow(this, 8);
    m_box->setObjectName(QStringLiteral("purchaseSupplierBox"));
    bindPlaceholder(*m_box, tr, QStringLiteral("dealer"));
    m_box->setMinimumHeight(34);
    // The entries are filtered here (by part of the label, trimmed), so the completer offers
    // all it is given.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(12);
    m_completer->popup()->setObjectName(QStringLiteral("purchaseSupplierEntries"));
    m_box->setCompleter(m_completer);
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString& text) {
        filterEntries(text);
        m_completer->complete();
    });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { chooseEntry(index.row()); });
    m_box->installEventFilter(this);
    row->addWidget(m_box, 1);
    m_mark->setObjectName(QStringLiteral("purchaseSupplierMark"));
    m_mark->setTextFormat(Qt::PlainText);
    row->addWidget(m_mark);
    auto* add = iconButton(this, QStringLiteral("purchaseSupplierAdd"), tr.text(QStringLiteral("add_supplier")),
                           QStringLiteral("add"), AppColors::white, 20);
    add->setFixedHeight(34);
    connect(add, &QPushButton::clicked, this, &SupplierDropdown::showAddSupplierDialog);
    row->addWidget(add);
    filterEntries(QString());
    fetchSuppliers();
}

bool SupplierDropdown::eventFilter(QObject* watched, QEvent* event) {
    // A click on the box drops the entries down: all of them while it shows the chosen name.
    if (watched == m_box && event->type() == QEvent::MouseButtonRelease) {
        const std::optional<SupplierModel>& chosen = m_bloc.state().supplier;
        filterEntries(chosen && chosen->name == m_box->text() ? QString() : m_box->text());
        m_completer->complete();
    }
    return QWidget::eventFilter(watched, event);
}

void SupplierDropdown::render(const EditPurchaseState& state) {
    if (m_busy)
        m_mark->setText(QStringLiteral("…"));
    else
        AppStyle::setIcon(*m_mark, QStringLiteral("search"), AppColors::mutedText, 20);
    // A supplier chosen elsewhere (a loaded purchase, a restored draft) shows in the box.
    if (state.supplier && state.supplier->name != m_box->text())
        m_box->setText(state.supplier->name);
}

QStringList SupplierDropdown::entries() const {
    return m_model->stringList();
}

void SupplierDropdown::chooseEntry(int row) {
    if (row < 0 || row >= m_offered.size())
        return;
    const SupplierModel supplier = m_offered[row];
    m_bloc.add(edit_purchase_event::SupplierChanged{supplier});
    // The completer writes the whole label into the box when it reports the choice; the box
    // shows the name.
    QTimer::singleShot(0, this, [self = QPointer<SupplierDropdown>(this), name = supplier.name] {
        if (!self)
            return;
        self->m_box->setText(name);
        self->m_box->clearFocus();
    });
    m_box->setText(supplier.name);
    m_box->clearFocus();
}

void SupplierDropdown::filterEntries(const QString& text) {
    const QString wanted = text.trimmed();
    m_offered.clear();
    QStringList labels;
    // A debt typed without its grouping ("1500") still finds the label that shows "1 500.00".
    NumFormatConfig ungrouped = m_formats.formatter().config();
    ungrouped.groupSeparator.clear();
    const AppNumberFormatter typed(ungrouped);
    for (const SupplierModel& supplier : m_suppliers) {
        const QString label = purchaseSupplierLabel(supplier, m_tr, m_formats.formatter());
        if (wanted.isEmpty() || label.contains(wanted, Qt::CaseInsensitive) ||
            purchaseSupplierLabel(supplier, m_tr, typed).contains(wanted, Qt::CaseInsensitive)) {
            m_offered.append(supplier);
            labels.append(label);
        }
    }
    m_model->setStringList(labels);
    // The debt ends each entry: a list as narrow as the box would cut it off.
    QAbstractItemView* popup = m_completer->popup();
    int widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, popup->fontMetrics().horizontalAdvance(label));
    popup->setMinimumWidth(widest + kEntryPadding + popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

QCoro::Task<void> SupplierDropdown::fetchSuppliers() {
    const QPointer<SupplierDropdown> self(this);
    const LatestLoad::Ticket generation = m_loads.start();
    ApiClient& client = m_client;
    std::optional<QList<SupplierModel>> loaded;
    try {
        QCoro::Task<std::optional<ServerAnswer>> sent =
            sendForAnswer(client, ServerRequest::get(QStringLiteral("supplier/get-by-business/") + kBusinessIdSlot));
        const std::optional<ServerAnswer> answer = co_await sent;
        if (answer && answer->hasObject())
            loaded = answer->records<SupplierModel>();
    } catch (const std::exception& error) {
        qCWarning(lcPurchaseHeader).noquote() << "the suppliers were not loaded:" << error.what();
    }
    // Only the newest load counts: an older answer would drop a supplier just added.
    if (!self || !m_loads.isNewest(generation))
        co_return;
    m_busy = false;
    if (loaded) {
        m_suppliers = *loaded;
        filterEntries(m_box->hasFocus() ? m_box->text() : QString());
        m_bloc.add(edit_purchase_event::SuppliersUpdated{m_suppliers});
    }
    render(m_bloc.state());
    Q_EMIT suppliersLoaded();
}

SupplierDropdown::AddSupplierForm SupplierDropdown::addSupplierForm;

void SupplierDropdown::showAddSupplierDialog() {
    if (!addSupplierForm)
        return;
    const QPointer<SupplierDropdown> self(this);
    addSupplierForm(
        window(), m_tr, [self](SupplierInput input) { return addSupplier(self, std::move(input)); }, m_drafts);
}

QCoro::Task<std::optional<QString>> SupplierDropdown::addSupplier(QPointer<SupplierDropdown> self,
                                                                  SupplierInput input) {
    if (!self)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> adding =
        addSupplierFromForm(self->m_client, std::move(input), self->m_tr.text(QStringLiteral("supplier.add_error")));
    const std::optional<QString> failure = co_await adding;
    if (!self)
        co_return std::nullopt;
    if (failure)
        co_return QString(*failure);
    self->fetchSuppliers();
    co_return std::nullopt;
}

BranchDropdown::BranchDropdown(const Tr& tr, EditPurchaseBloc& bloc, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_clear(new QToolButton(this)) {
    auto* row = flushRow(this, 4);
    auto* icon = new QLabel(this);
    AppStyle::setIcon(*icon, QStringLiteral("account_tree"), AppColors::primary, 20);
    row->addWidget(icon);
    m_field = new ChoiceField<BranchModel>(
        QString(), tr.text(QStringLiteral("select_branch")), [](const BranchModel& b) { return b.name; },
        [](const BranchModel& b) { return b.id; },
        [this](const BranchModel& b) { m_bloc.add(edit_purchase_event::BranchChanged{b}); }, this);
    m_field->setObjectName(QStringLiteral("purchaseBranch"));
    row->addWidget(m_field, 1);
    m_clear->setObjectName(QStringLiteral("purchaseBranchClear"));
    m_clear->setToolTip(tr.text(QStringLiteral("clear")));
    AppStyle::setIcon(*m_clear, QStringLiteral("close"), AppColors::mutedText, 18);
    connect(m_clear, &QToolButton::clicked, this,
            [this] { m_bloc.add(edit_purchase_event::BranchChanged{std::nullopt}); });
    row->addWidget(m_clear);
}

void BranchDropdown::render(const EditPurchaseState& state) {
    std::optional<BranchModel> shown = state.branch;
    if (!shown && !state.branches.isEmpty()) {
        shown = state.branches.first();
        m_bloc.add(edit_purchase_event::BranchChanged{shown});
    }
    m_field->show(state.branches, shown);
    m_clear->setVisible(shown.has_value());
}

PurchaseStatusDropdown::PurchaseStatusDropdown(const Tr& tr, EditPurchaseBloc& bloc, QWidget* parent)
    : QWidget(parent), m_bloc(bloc) {
    auto* row = flushRow(this, 4);
    auto* icon = new QLabel(this);
    AppStyle::setIcon(*icon, QStringLiteral("receipt"), AppColors::primary, 20);
    row->addWidget(icon);
    m_field = new ChoiceField<PaymentStatusModel>(
        QString(), tr.text(QStringLiteral("select_purchase_status")),
        [&tr](const PaymentStatusModel& s) { return tr.text(QStringLiteral("purchase_status2.") + s.status); },
        [](const PaymentStatusModel& s) { return s.id; },
        [this](const PaymentStatusModel& s) { m_bloc.add(edit_purchase_event::ExchangeStatusChanged{s}); }, this);
    m_field->setObjectName(QStringLiteral("purchaseGoodsStatus"));
    row->addWidget(m_field, 1);
}

void PurchaseStatusDropdown::render(const EditPurchaseState& state) {
    std::optional<PaymentStatusModel> shown = state.exchangeStatus;
    if (!shown && !state.exchangeStatuses.isEmpty()) {
        shown = state.exchangeStatuses.first();
        if (!m_firstQueued) {
            m_firstQueued = true;
            // Right after the current work, and only while the state still has no status.
            QTimer::singleShot(0, this, [this] {
                m_firstQueued = false;
                const EditPurchaseState& now = m_bloc.state();
                if (!now.exchangeStatus && !now.exchangeStatuses.isEmpty())
                    m_bloc.add(edit_purchase_event::ExchangeStatusChanged{now.exchangeStatuses.first()});
            });
        }
    }
    m_field->show(state.exchangeStatuses, shown);
}

}  // namespace kavsar::purchases
