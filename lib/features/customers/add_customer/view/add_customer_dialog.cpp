#include "features/customers/add_customer/view/add_customer_dialog.h"

#include "core/config/deployment_config.h"
#include "features/customers/add_customer/widgets/location_text_field.h"
#include "kit/map/location_picker.h"

#include "core/api_client/api_client.h"
#include "core/repositories/user_repository.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/customers/add_customer/widgets/phone_text_field.h"
#include "features/customers/list/bloc/fetch_customers_bloc.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/number_reader.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/line_field.h"
#include "toolkit/json/json.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerForm, "kavsar.customer.form")

const QDateTime kNoContactDate(QDate(2000, 1, 1), QTime(0, 0));
const QDate kNoBirthday(1900, 1, 1);

QLineEdit* formField(const QString& objectName, const QString& placeholder, QWidget* parent) {
    auto* field = lineField(parent, objectName, placeholder);
    return field;
}

// Asks for the room its whole form needs, so the dialog opens as tall as its fields (up to its
// maximum) rather than at a fixed height with a blank band under them; the form scrolls
// only when it is taller than the dialog may grow.
class FormScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const QWidget* form = widget();
        if (!form)
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return form->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

// The branch list as tall as its rows, at most `kBranchListMaxHeight`; one row's room when empty.
constexpr int kBranchListMaxHeight = 110;

void fitBranchList(QListWidget& list) {
    int rows = 2 * list.frameWidth();
    for (int row = 0; row < list.count(); ++row)
        rows += list.sizeHintForRow(row);
    if (list.count() == 0)
        rows += list.fontMetrics().height() + 8;
    list.setFixedHeight(std::min(kBranchListMaxHeight, rows));
}

}  // namespace

CustomerDialog::CustomerDialog(CustomerServices services, std::optional<QString> customerId, QWidget* parent,
                               std::optional<AddCustomerModel> draft)
    : AppDialog(QString(), parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("customerDialog"));
    Tr& tr = m_services.tr;
    setTitle(tr.text(customerId ? QStringLiteral("edit_customer") : QStringLiteral("add_customer")));
    setMaximumSize(368, 756);
    // The height follows the content when the dialog is shown.
    resize(368, 1);
    m_bloc = new AddCustomerBloc(customerId, m_services.customers, m_services.users, this, std::move(draft));
    if (!customerId && m_services.sessionDrafts) {
        m_services.sessionDrafts->watch(this, QString::fromLatin1(kCustomerDraftKey),
                                        [bloc = m_bloc]() -> std::optional<QString> {
                                            const AddCustomerModel& typed = bloc->state().customerModel;
                                            if (typed == emptyCustomerRecord())
                                                return std::nullopt;
                                            return QString::fromUtf8(toolkit::json::toBytes(typed.toJson()));
                                        });
    }
    m_previous = m_bloc->state();

    QVBoxLayout* layout = content();
    m_stack = new QStackedWidget(this);
    auto* progress = new QProgressBar(m_stack);
    progress->setObjectName(QStringLiteral("customerFormProgress"));
    progress->setRange(0, 0);
    m_stack->addWidget(progress);

    auto* scroll = new FormScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    auto* form = new QWidget(scroll);
    auto* column = new QVBoxLayout(form);
    m_name = formField(QStringLiteral("customerNameField"), tr.text(QStringLiteral("name")), form);
    column->addWidget(m_name);
    column->addWidget(new QLabel(tr.text(QStringLiteral("select_branch_label")), form));
    m_branches = new QListWidget(form);
    m_branches->setObjectName(QStringLiteral("customerBranches"));
    fitBranchList(*m_branches);
    column->addWidget(m_branches);
    m_phone = new PhoneTextField(
        tr.text(QStringLiteral("phone_label")),
        [this](const QString& number) { m_bloc->add(CustomerPhoneNumberChanged{number}); }, form);
    column->addWidget(m_phone);
    m_telegram = formField(QStringLiteral("telegramField"), tr.text(QStringLiteral("telegram_label")), form);
    column->addWidget(m_telegram);
    column->addWidget(new QLabel(tr.text(QStringLiteral("customer_group_label")), form));
    auto* groupRow = new QHBoxLayout;
    m_group = new QComboBox(form);
    m_group->setObjectName(QStringLiteral("customerGroupCombo"));
    m_group->setPlaceholderText(tr.text(QStringLiteral("customer_group_placeholder")));
    groupRow->addWidget(m_group, 1);
    auto* addGroup = iconToolButton(form, QStringLiteral("addGroupButton"), QStringLiteral("add"), AppColors::primary,
                                    22, tr, QStringLiteral("add"));
    groupRow->addWidget(addGroup);
    column->addLayout(groupRow);
    const DeploymentConfig& deployment = DeploymentConfig::current();
    m_location = new LocationTextField(
        LocationFieldTexts{tr.text(QStringLiteral("select_location")), tr.text(QStringLiteral("select_location_hint")),
                           tr.text(QStringLiteral("selected_location"))},
        [&tr, tiles = deployment.mapTilesBase, search = deployment.addressSearchBase](QWidget* context) {
            return kavsar::selectLocation(tr, context, tiles, std::nullopt, search);
        },
        [this](GeoPoint point) { m_pickedPoint = std::pair(point.latitude, point.longitude); },
        [this](const QString& address) { m_bloc->add(CustomerAddressChanged{address}); }, {}, form);
    column->addWidget(m_location);
    m_toggleExtra = new QPushButton(form);
    m_toggleExtra->setObjectName(QStringLiteral("toggleExtraSection"));
    column->addWidget(m_toggleExtra);

    m_extra = new QWidget(form);
    m_extra->setObjectName(QStringLiteral("customerExtraSection"));
    auto* extra = flushColumn(m_extra);
    m_toliqism = formField(QStringLiteral("toliqismField"), tr.text(QStringLiteral("toliqism")), m_extra);
    extra->addWidget(m_toliqism);
    m_familya = formField(QStringLiteral("familyaField"), tr.text(QStringLiteral("Familya")), m_extra);
    extra->addWidget(m_familya);
    m_contactDate = new QDateTimeEdit(m_extra);
    m_contactDate->setObjectName(QStringLiteral("contactDateEdit"));
    m_contactDate->setCalendarPopup(true);
    m_contactDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_contactDate->setDateTimeRange(kNoContactDate, QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
    m_contactDate->setSpecialValueText(tr.text(QStringLiteral("contact_date")));
    extra->addWidget(m_contactDate);
    extra->addWidget(new QLabel(tr.text(QStringLiteral("select_trader")), m_extra));
    m_trader = new QComboBox(m_extra);
    m_trader->setObjectName(QStringLiteral("traderCombo"));
    m_trader->setPlaceholderText(tr.text(QStringLiteral("choose_trader")));
    extra->addWidget(m_trader);
    auto* sexLabel = new QLabel(tr.text(QStringLiteral("sex_label")), m_extra);
    sexLabel->setObjectName(QStringLiteral("customerSexLabel"));
    extra->addWidget(sexLabel);
    auto* sexRow = new QHBoxLayout;
    m_male = new QRadioButton(tr.text(QStringLiteral("gender_male")), m_extra);
    m_male->setObjectName(QStringLiteral("sexMale"));
    m_female = new QRadioButton(tr.text(QStringLiteral("gender_female")), m_extra);
    m_female->setObjectName(QStringLiteral("sexFemale"));
    m_sex = new QButtonGroup(this);
    m_sex->addButton(m_male);
    m_sex->addButton(m_female);
    sexRow->addWidget(m_male);
    sexRow->addWidget(m_female);
    extra->addLayout(sexRow);
    extra->addWidget(new QLabel(tr.text(QStringLiteral("birthday_label")), m_extra));
    m_birthday = new QDateEdit(m_extra);
    m_birthday->setObjectName(QStringLiteral("birthdayEdit"));
    m_birthday->setCalendarPopup(true);
    m_birthday->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_birthday->setMinimumDate(kNoBirthday);
    m_birthday->setSpecialValueText(QStringLiteral("—"));
    extra->addWidget(m_birthday);
    m_extra->hide();
    column->addWidget(m_extra);
    column->addStretch();
    scroll->setWidget(form);
    m_stack->addWidget(scroll);
    layout->addWidget(m_stack, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("cancelCustomer"));
    m_save = new QPushButton(tr.text(QStringLiteral("save")), this);
    m_save->setObjectName(QStringLiteral("saveCustomer"));
    m_save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        SubmitCustomer submit;
        if (m_pickedPoint) {
            submit.latitude = m_pickedPoint->first;
            submit.longitude = m_pickedPoint->second;
        }
        m_bloc->add(submit);
    });
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(CustomerNameChanged{text}); });
    connect(m_telegram, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(CustomerTelegramChanged{text}); });
    connect(m_toliqism, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(CustomerToliqIsmChanged{text}); });
    connect(m_familya, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(CustomerFamilyaChanged{text}); });
    connect(m_branches, &QListWidget::itemChanged, this, &CustomerDialog::branchesEdited);
    connect(m_group, &QComboBox::activated, this, [this](int index) {
        const QList<AddCustomerGroupModel>& groups = m_bloc->state().customerGroups;
        if (index >= 0 && index < groups.size())
            m_bloc->add(CustomerGroupChanged{groups.at(index)});
    });
    connect(addGroup, &QToolButton::clicked, this, [this] { showCustomerGroupDialog(); });
    connect(m_toggleExtra, &QPushButton::clicked, this, &CustomerDialog::toggleExtraSection);
    connect(m_contactDate, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        const QDateTime minute(value.date(), QTime(value.time().hour(), value.time().minute()));
        m_bloc->add(CustomerContactDateChanged{value == kNoContactDate ? 0 : minute.toMSecsSinceEpoch()});
    });
    connect(m_trader, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(CustomerTraderChanged{m_trader->itemData(index).toString()}); });
    connect(m_male, &QRadioButton::clicked, this, [this] { m_bloc->add(SexChanged{true}); });
    connect(m_female, &QRadioButton::clicked, this, [this] { m_bloc->add(SexChanged{false}); });
    connect(m_birthday, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        m_bloc->add(CustomerBirthdayChanged{day == kNoBirthday ? 0 : QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch()});
    });
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &CustomerDialog::onStateChanged);
    render();
}

CustomerDialog::~CustomerDialog() {
    m_bloc->close();
}

void CustomerDialog::onStateChanged() {
    const AddCustomerState state = m_bloc->state();
    const AddCustomerState previous = std::exchange(m_previous, state);
    render();
    QWidget* where = parentWidget() ? parentWidget() : this;
    if (state.groupStatus != previous.groupStatus && state.groupStatus == AddCustomerGroupStatus::failure)
        AppToast::errorToast(where, state.errorText);
    if (state.status == previous.status)
        return;
    if (state.status == AddCustomerStatus::failure) {
        AppToast::errorToast(where, state.errorText);
    } else if (state.status == AddCustomerStatus::uploadSuccess) {
        if (m_services.appCustomers)
            m_services.appCustomers->add(DataLoaded{});
        QPointer<QWidget> toastOn(where);
        const QString done = m_services.tr.text(QStringLiteral("operation_success"));
        accept();
        if (toastOn)
            AppToast::successToast(toastOn, done);
    }
}

void CustomerDialog::fillFields() {
    const AddCustomerState& state = m_bloc->state();
    const AddCustomerModel& record = state.customerModel;
    m_name->setText(record.name);
    m_telegram->setText(record.telegram);
    m_phone->showStoredNumber(record.phoneNumber);
    m_toliqism->setText(record.toliqism);
    m_familya->setText(record.familya);
    m_location->textBox()->setText(record.address);
    {
        const QSignalBlocker blockContact(m_contactDate);
        m_contactDate->setDateTime(record.contactDate ? QDateTime::fromMSecsSinceEpoch(record.contactDate)
                                                      : kNoContactDate);
        const QSignalBlocker blockBirthday(m_birthday);
        m_birthday->setDate(record.birthday ? QDateTime::fromMSecsSinceEpoch(record.birthday).date() : kNoBirthday);
    }
    if (record.sex)
        (*record.sex ? m_male : m_female)->setChecked(true);
}

void CustomerDialog::render() {
    const AddCustomerState& state = m_bloc->state();
    const bool loading = state.status == AddCustomerStatus::loading || state.status == AddCustomerStatus::initial;
    m_stack->setCurrentIndex(loading ? 0 : 1);
    if (!loading && !m_filled) {
        m_filled = true;
        fillFields();
    }
    {
        const QSignalBlocker blocker(m_branches);
        m_branches->clear();
        for (const BranchModel& branch : state.branches) {
            auto* item = new QListWidgetItem(branch.name, m_branches);
            item->setData(Qt::UserRole, branch.id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool chosen = std::any_of(state.selectedBranches.begin(), state.selectedBranches.end(),
                                            [&](const BranchModel& selected) { return selected.id == branch.id; });
            item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        }
        fitBranchList(*m_branches);
        // The scroll view asks for its form's height; a form grown by its rows must say so,
        // or the frame keeps the height it opened at and the last field scrolls away.
        m_stack->widget(1)->updateGeometry();
        fitHeight();
    }
    {
        const QSignalBlocker blocker(m_group);
        m_group->clear();
        int chosen = -1;
        for (const AddCustomerGroupModel& group : state.customerGroups) {
            m_group->addItem(group.name);
            if (state.customerGroup && *state.customerGroup == group)
                chosen = m_group->count() - 1;
        }
        m_group->setCurrentIndex(chosen);
    }
    m_toggleExtra->setText(m_services.tr.text(m_extraShown ? QStringLiteral("hide_additional_info")
                                                           : QStringLiteral("show_additional_info")));
    m_save->setEnabled(state.isValid());
}

void CustomerDialog::branchesEdited() {
    QList<BranchModel> chosen;
    for (int i = 0; i < m_branches->count(); ++i) {
        const QListWidgetItem* item = m_branches->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        BranchModel branch;
        branch.id = item->data(Qt::UserRole).toString();
        branch.name = item->text();
        for (const BranchModel& known : m_bloc->state().branches) {
            if (known.id == branch.id)
                branch = known;
        }
        chosen << branch;
    }
    m_bloc->add(CustomerBranchChanged{chosen});
}

void CustomerDialog::fitHeight() {
    if (!isVisible())
        return;
    layout()->activate();
    int wanted = std::min(maximumHeight(), sizeHint().height());
    if (const QScreen* shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().height());
    if (wanted > height())
        resize(width(), wanted);
}

void CustomerDialog::toggleExtraSection() {
    m_extraShown = !m_extraShown;
    m_extra->setVisible(m_extraShown);
    render();
    // Shown, the frame grows to the extra fields by itself; hidden, the room they took goes too.
    if (!m_extraShown && isVisible()) {
        layout()->activate();
        resize(width(), std::min(maximumHeight(), sizeHint().height()));
    }
    if (m_extraShown)
        loadTraderList();
}

QCoro::Task<void> CustomerDialog::loadTraderList() {
    QPointer<CustomerDialog> self(this);
    m_trader->setEnabled(false);
    QList<TraderChoice> traders;
    try {
        auto load = loadTraders(m_services.client);
        traders = co_await load;
    } catch (...) {
        qCWarning(lcCustomerForm).noquote() << "Error loading traders: " + customerErrorText(std::current_exception());
    }
    if (!self)
        co_return;
    m_trader->clear();
    for (const TraderChoice& trader : traders)
        m_trader->addItem(trader.firstName, trader.id);
    m_trader->setCurrentIndex(-1);
    m_trader->setEnabled(true);
}

QCoro::Task<void> CustomerDialog::showCustomerGroupDialog() {
    Tr& tr = m_services.tr;
    auto* dialog = new AppDialog(tr.text(QStringLiteral("add_group")), this);
    dialog->setObjectName(QStringLiteral("addGroupDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumSize(368, 756);
    QVBoxLayout* layout = dialog->content();
    const AddCustomerGroupModel& typed = m_bloc->state().uploadCustomerGroup;
    QLineEdit* name = formField(QStringLiteral("groupNameField"), tr.text(QStringLiteral("group_name")), dialog);
    name->setText(typed.name);
    layout->addWidget(name);
    QLineEdit* percent = formField(QStringLiteral("groupPercentField"), tr.text(QStringLiteral("percent")), dialog);
    percent->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), percent));
    if (typed.percent != 0)
        percent->setText(QString::number(typed.percent));
    layout->addWidget(percent);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(tr.text(QStringLiteral("add")), dialog);
    add->setObjectName(QStringLiteral("addGroupSubmit"));
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), dialog);
    buttons->addWidget(add);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    AddCustomerBloc* bloc = m_bloc;
    const auto follow = [bloc, add, dialog](AddCustomerGroupStatus* last) {
        const AddCustomerState& state = bloc->state();
        add->setEnabled(state.isCustomerGroupValid());
        if (state.groupStatus != *last && state.groupStatus == AddCustomerGroupStatus::success)
            dialog->accept();
        *last = state.groupStatus;
    };
    auto last = std::make_shared<AddCustomerGroupStatus>(bloc->state().groupStatus);
    connect(bloc, &toolkit::bloc::BlocBase::stateChanged, dialog, [follow, last] { follow(last.get()); });
    connect(name, &QLineEdit::textEdited, dialog,
            [bloc](const QString& text) { bloc->add(CustomerGroupNameChanged{text}); });
    // A percent that cannot be read (digits beyond the range of a double) is 0, as the groups
    // page stores it, never an infinity the request body cannot carry.
    connect(percent, &QLineEdit::textEdited, dialog,
            [bloc](const QString& text) { bloc->add(CustomerGroupPercentChanged{parseNumber(text).value_or(0.0)}); });
    connect(add, &QPushButton::clicked, dialog, [bloc] { bloc->add(CustomerGroupSubmitted{}); });
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    follow(last.get());
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    co_await opening;
}

QCoro::Task<bool> showCustomerDialog(QWidget* context, CustomerServices services, std::optional<QString> customerId) {
    std::optional<AddCustomerModel> draft;
    if (!customerId && services.sessionDrafts) {
        const QPointer<QWidget> opener(context);
        QCoro::Task<std::optional<QString>> taking =
            services.sessionDrafts->takeDraft(QString::fromLatin1(kCustomerDraftKey));
        const std::optional<QString> kept = co_await taking;
        if (context && !opener)
            co_return false;
        try {
            if (kept)
                draft = AddCustomerModel::fromJson(toolkit::json::parse(kept->toUtf8()));
        } catch (const std::exception& error) {
            qCWarning(lcCustomerForm) << "an unreadable kept customer is dropped:" << error.what();
        }
    }
    auto* dialog = new CustomerDialog(std::move(services), std::move(customerId), context ? context->window() : nullptr,
                                      std::move(draft));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->bloc().add(BranchLoaded{});
    DialogResult closed{dialog};
    dialog->show();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::customers
