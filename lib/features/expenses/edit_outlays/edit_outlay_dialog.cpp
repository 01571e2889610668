#include "features/expenses/edit_outlays/edit_outlay_dialog.h"

#include "core/formats/number_format.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/expenses/common/amount_refusal.h"
#include "features/expenses/common/outlay_date_picker.h"
#include "features/expenses/edit_outlay_category/edit_outlay_category_dialog.h"
#include "features/expenses/edit_outlays/currency_toggle_switch.h"
#include "features/expenses/edit_outlays/edit_outlay_bloc.h"
#include "kit/fields/branch_choice_field.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::expenses {

namespace {

Q_LOGGING_CATEGORY(lcOutlayDialog, "kavsar.expenses.outlay_dialog")

constexpr int kEditorMaxWidth = 368;
constexpr int kEditorMaxHeight = 756;

LocalizedNumberInputFormatter wholeAmountFormatter(const NumberFormatStore& formats) {
    return LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), 0);
}

// The expense being entered, as the stored record a new form starts from; none while nothing
// is typed.
std::optional<QString> expenseDraftText(const EditOutlayState& state) {
    const OutlayUploadModel& form = state.outlayUploadModel;
    if (form.totalSum == 0 && form.description.isEmpty())
        return std::nullopt;
    OutlayModel draft;
    draft.totalSum = form.totalSum;
    draft.branch = state.branch.value_or(BranchModel{});
    draft.branch.id = form.branchId;
    draft.paymentMethod = state.paymethod.value_or(PayMethodModel{});
    draft.paymentMethod.id = form.paymentMethodId;
    if (!form.outlayCategoryId.isEmpty()) {
        draft.outlayCategory = state.outlayCategory.value_or(OutlayCategoryModel{});
        draft.outlayCategory->id = form.outlayCategoryId;
    }
    draft.description = form.description;
    const QDate day = QDate::fromString(form.date.left(10), QStringLiteral("yyyy-MM-dd"));
    draft.date = day.isValid() ? QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch() : 0;
    draft.dollarOutlay = form.dollarOutlay;
    return QString::fromUtf8(toolkit::json::toBytes(draft.toJson()));
}

}  // namespace

EditOutlayDialog::EditOutlayDialog(const OutlayServices& services, std::optional<OutlayModel> initialOutlay,
                                   QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(services),
      m_bloc(new EditOutlayBloc(std::move(initialOutlay), services.outlays, services.users, this)) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("editOutlayDialog"));
    setTitle(tr.text(QStringLiteral("expense")));
    setModal(true);
    setMaximumSize(kEditorMaxWidth, kEditorMaxHeight);
    QVBoxLayout* layout = content();

    m_body = new QStackedWidget(this);
    QScrollArea* scroll = framelessScroll(m_body);
    auto* form = new QWidget(scroll);
    auto* formLayout = flushColumn(form);

    auto* branchRow = new QHBoxLayout;
    m_branch = branchChoiceField(
        tr.text(QStringLiteral("branch")), tr.text(QStringLiteral("branch")),
        [this](const BranchModel& b) { m_bloc->add(edit_outlay_event::BranchChanged{b}); }, form);
    m_branch->setObjectName(QStringLiteral("editOutlayBranch"));
    branchRow->addWidget(m_branch, 1);
    auto* currencyBox = new QVBoxLayout;
    QLabel* currencyLabel = plainLabel(tr.text(QStringLiteral("expense.currency_question")), form);
    currencyBox->addWidget(currencyLabel);
    m_currency = new CurrencyToggleSwitch(
        tr, m_bloc->state().outlayUploadModel.dollarOutlay,
        [this](bool dollar) {
            OutlayUploadModel changed = m_bloc->state().outlayUploadModel;
            changed.dollarOutlay = dollar;
            m_bloc->add(edit_outlay_event::OutlayChanged{changed});
        },
        form);
    m_currency->setObjectName(QStringLiteral("editOutlayCurrency"));
    currencyBox->addWidget(m_currency);
    branchRow->addLayout(currencyBox);
    formLayout->addLayout(branchRow);

    auto* categoryRow = new QHBoxLayout;
    m_category = new ChoiceField<OutlayCategoryModel>(
        tr.text(QStringLiteral("expense_type")), tr.text(QStringLiteral("expense_type")),
        [](const OutlayCategoryModel& c) { return c.title; }, [](const OutlayCategoryModel& c) { return c.id; },
        [this](const OutlayCategoryModel& c) { m_bloc->add(edit_outlay_event::OutlayCategoryChanged{c}); }, form);
    m_category->setObjectName(QStringLiteral("editOutlayCategory"));
    categoryRow->addWidget(m_category, 1);
    m_addCategory = new QPushButton(QStringLiteral("+"), form);
    m_addCategory->setObjectName(QStringLiteral("editOutlayAddCategory"));
    m_addCategory->setToolTip(tr.text(QStringLiteral("type.add_new")));
    m_addCategory->setFixedSize(36, 36);
    connect(m_addCategory, &QPushButton::clicked, this, [this] { addCategory(); });
    categoryRow->addWidget(m_addCategory, 0, Qt::AlignBottom);
    formLayout->addLayout(categoryRow);

    m_date = new OutlayDatePicker(tr, tr.text(QStringLiteral("date")), false, form);
    m_date->setObjectName(QStringLiteral("editOutlayDate"));
    connect(m_date, &OutlayDatePicker::datePicked, this,
            [this](const QString& day) { m_bloc->add(edit_outlay_event::DateChanged{day}); });
    formLayout->addWidget(m_date);

    auto* payRow = new QHBoxLayout;
    m_paymethod = new ChoiceField<PayMethodModel>(
        tr.text(QStringLiteral("payment_type")), tr.text(QStringLiteral("payment_type")),
        [trp = &tr](const PayMethodModel& p) {
            return trp->text(QStringLiteral("payment_method.") + p.type.toLower());
        },
        [](const PayMethodModel& p) { return p.id; },
        [this](const PayMethodModel& p) { m_bloc->add(edit_outlay_event::PaymethodChanged{p}); }, form);
    m_paymethod->setObjectName(QStringLiteral("editOutlayPaymethod"));
    payRow->addWidget(m_paymethod, 1);
    auto* amountBox = new QVBoxLayout;
    m_amount = addLabelledField(amountBox, form, tr.text(QStringLiteral("total_amount")),
                                tr.text(QStringLiteral("amount")), QStringLiteral("editOutlayAmount"));
    payRow->addLayout(amountBox, 1);
    formLayout->addLayout(payRow);
    const double startSum = m_bloc->state().outlayUploadModel.totalSum;
    if (startSum != 0) {
        m_amount->setText(services.formats.formatter().format(startSum, 0));
        m_amount->setCursorPosition(int(m_amount->text().size()));
    }
    wholeAmountFormatter(services.formats).attachTo(m_amount);
    connect(m_amount, &QLineEdit::textEdited, this, &EditOutlayDialog::amountEdited);
    connect(m_amount, &QLineEdit::editingFinished, this, &EditOutlayDialog::amountFinished);

    m_description = addLabelledField(formLayout, form, tr.text(QStringLiteral("expense.short_description")),
                                     tr.text(QStringLiteral("description")), QStringLiteral("editOutlayDescription"));
    m_description->setText(m_bloc->state().outlayUploadModel.description);
    connect(m_description, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(edit_outlay_event::DescriptionChanged{text}); });
    formLayout->addStretch(1);
    scroll->setWidget(form);
    m_body->addWidget(scroll);
    m_body->addWidget(progressRing(m_body, QStringLiteral("editOutlayLoading")));
    layout->addWidget(m_body);

    m_save = addExitSaveButtons(layout, this, tr.text(QStringLiteral("exit")), tr.text(QStringLiteral("save")),
                                QStringLiteral("editOutlay"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_outlay_event::SubmitOutlay{}); });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditOutlayDialog::render);
    render();
    if (services.sessionDrafts) {
        services.sessionDrafts->watch(this, QString::fromLatin1(kExpenseDraftKey),
                                      [bloc = m_bloc]() -> std::optional<QString> {
                                          // An expense that may have been booked is not offered to be booked again.
                                          if (bloc->holdsLostOutlay())
                                              return std::nullopt;
                                          return expenseDraftText(bloc->state());
                                      });
    }
    m_bloc->add(edit_outlay_event::DataLoaded{});
}

EditOutlayDialog::~EditOutlayDialog() = default;

void EditOutlayDialog::amountEdited() {
    const QString text = m_amount->text();
    const std::optional<double> amount = wholeAmountFormatter(m_services.formats).parse(text);
    // A cleared field and digits beyond the range of a double are no amount: 0, which keeps
    // Save disabled, so the sum read before is never sent for a field that no longer shows it.
    tellAmountRefusal(this, m_services.tr, !amount && !text.trimmed().isEmpty(), m_amountRefused);
    m_bloc->add(edit_outlay_event::TotalSumChanged{amount.value_or(0.0)});
}

void EditOutlayDialog::amountFinished() {
    const std::optional<double> amount = wholeAmountFormatter(m_services.formats).parse(m_amount->text());
    m_amount->setText(m_services.formats.formatter().format(amount.value_or(0.0), 0));
    m_amount->setCursorPosition(int(m_amount->text().size()));
}

QCoro::Task<void> EditOutlayDialog::addCategory() {
    if (m_addingCategory)
        co_return;
    m_addingCategory = true;
    const QPointer<EditOutlayDialog> self(this);
    QCoro::Task<bool> edit = showEditOutlayCategoryDialog(this, m_services);
    const bool added = co_await edit;
    if (!self)
        co_return;
    m_addingCategory = false;
    if (added)
        m_bloc->add(edit_outlay_event::DataLoaded{});
}

void EditOutlayDialog::render() {
    const EditOutlayState& state = m_bloc->state();
    m_body->setCurrentIndex(state.status == EditOutlayStatus::loading ? 1 : 0);
    m_branch->show(state.branches, state.branch);
    m_currency->setValue(state.outlayUploadModel.dollarOutlay);
    m_category->show(state.outlayCategories, state.outlayCategory);
    m_date->setDate(state.outlayUploadModel.date);
    m_paymethod->show(state.paymethods, state.paymethod);
    m_save->setEnabled(state.isValid());
    // The server's own texts are no keys and come through as they are.
    tellFormOutcome(this, m_shownStatus, state.status, EditOutlayStatus::failure, EditOutlayStatus::submitSuccess,
                    m_services.tr.text(state.errorText),
                    m_services.tr.text(QStringLiteral("Muvaffaqiyatli amalga oshdi")));
}

QCoro::Task<std::optional<OutlayModel>> takeExpenseDraft(OutlayServices services) {
    if (!services.sessionDrafts)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> taking =
        services.sessionDrafts->takeDraft(QString::fromLatin1(kExpenseDraftKey));
    const std::optional<QString> text = co_await taking;
    if (!text)
        co_return std::nullopt;
    try {
        co_return OutlayModel::fromJson(toolkit::json::parse(text->toUtf8()));
    } catch (const std::exception& error) {
        qCWarning(lcOutlayDialog) << "an unreadable kept expense is dropped:" << error.what();
        co_return std::nullopt;
    }
}

QCoro::Task<bool> showEditOutlayDialog(QWidget* context, OutlayServices services,
                                       std::optional<OutlayModel> initialOutlay) {
    if (!initialOutlay) {
        const QPointer<QWidget> opener(context);
        QCoro::Task<std::optional<OutlayModel>> taking = takeExpenseDraft(services);
        initialOutlay = co_await taking;
        if (context && !opener)
            co_return false;
    }
    QCoro::Task<bool> closing = acceptedWhenClosed(
        new EditOutlayDialog(services, std::move(initialOutlay), context ? context->window() : nullptr));
    co_return co_await closing;
}

}  // namespace kavsar::expenses
