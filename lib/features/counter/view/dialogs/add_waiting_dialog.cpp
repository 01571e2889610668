#include "features/counter/view/dialogs/add_waiting_dialog.h"

#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/number_reader.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <functional>

Q_LOGGING_CATEGORY(lcOrderDialog, "kavsar.trade.order")

namespace kavsar::counter {

namespace {

using namespace std::chrono_literals;

QString textOf(const boost::json::object& map, const char* key) {
    const boost::json::value* value = map.if_contains(key);
    if (!value || value->is_null())
        return QString();
    if (value->is_string())
        return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
    return QString::fromStdString(toolkit::json::toText(*value));
}

// The records of a list read on its own: the other list of the form is still read when this
// one fails. `path` ends with the list's owner: an encoded segment or kBusinessIdSlot.
QCoro::Task<QList<boost::json::object>> listOf(ApiClient& client, std::function<QString()> path) {
    QList<boost::json::object> records;
    try {
        QCoro::Task<ServerAnswer> calling = sendRequest(client, ServerRequest::get(path(), {}, Accepts::envelope()));
        const ServerAnswer answer = co_await calling;
        records = answer.objectElements();
    } catch (const std::exception& error) {
        qCWarning(lcOrderDialog) << "Buyurtma dialogi ma’lumotlarini yuklashda xatolik:" << error.what();
    }
    co_return records;
}

// A caption of the order form in the interface language, renamed when it changes.
QLabel* keyedOrderCaption(const Tr& tr, const QString& key, QWidget* parent) {
    QLabel* caption = plainLabel(QString(), parent, LabelWrap::Words);
    bindText(*caption, tr, key);
    return caption;
}

}  // namespace

QCoro::Task<OrderDialogData> loadOrderDialogData(ApiClient& client, QString branchId, QString defaultStatusName) {
    OrderDialogData data{{}, std::move(defaultStatusName), std::nullopt};
    // Both requests are out at once; each task starts when it is made.
    auto cars = listOf(client, [] { return QStringLiteral("car/get-by-business/") + kBusinessIdSlot; });
    auto statuses =
        listOf(client, [branchId] { return QStringLiteral("step-status/by-branch/") + pathSegment(branchId); });
    data.cars = co_await cars;
    const QList<boost::json::object> statusList = co_await statuses;
    for (const boost::json::object& map : statusList) {
        const boost::json::value* start = map.if_contains("start");
        if (!start || !start->is_bool() || !start->get_bool())
            continue;
        const boost::json::value* name = map.if_contains("name");
        if (name && !name->is_null())
            data.statusName = textOf(map, "name");
        const boost::json::value* id = map.if_contains("id");
        if (id && !id->is_null())
            data.statusId = textOf(map, "id");
        break;
    }
    co_return data;
}

AddWaitingDialog::AddWaitingDialog(TradeWindowBloc& bloc, Tr& tr, OrderDialogData data, QWidget* parent)
    : AppDialog(QString(), parent), m_bloc(bloc), m_tr(tr), m_data(std::move(data)) {
    setObjectName(QStringLiteral("addWaitingDialog"));
    QVBoxLayout* column = content();

    column->addWidget(keyedOrderCaption(m_tr, QStringLiteral("note"), this));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("orderNote"));
    column->addWidget(m_note);

    column->addWidget(plainLabel(m_tr.text(QStringLiteral("Avans summasi (ixtiyoriy)")), this, LabelWrap::Words));
    column->addWidget(
        plainLabel(m_tr.text(QStringLiteral("Avans berilmagan bo‘lsa bo‘sh qoldiring")), this, LabelWrap::Words));
    auto* advanceRow = new QHBoxLayout;
    m_advance = lineField(this, QStringLiteral("orderAdvance"), QStringLiteral("0"));
    m_advance->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_advance));
    advanceRow->addWidget(m_advance, 1);
    advanceRow->addWidget(plainLabel(ShownUnits::som(m_tr, ShownUnits::Spelling::Turned), this, LabelWrap::Words));
    column->addLayout(advanceRow);

    column->addWidget(keyedOrderCaption(m_tr, QStringLiteral("select_car"), this));
    m_cars = new QComboBox(this);
    m_cars->setObjectName(QStringLiteral("orderCar"));
    for (const boost::json::object& car : m_data.cars)
        m_cars->addItem(textOf(car, "model") + QStringLiteral(" - ") + textOf(car, "carNumber"), textOf(car, "id"));
    m_cars->setCurrentIndex(-1);
    column->addWidget(m_cars);

    m_dateTile = translatedButton(m_tr, QStringLiteral("delivery_date"), this, QStringLiteral("orderDateTile"));
    m_dateText = plainLabel(QString(), this, LabelWrap::Words);
    m_dateText->setObjectName(QStringLiteral("orderDateText"));
    column->addWidget(m_dateTile);
    column->addWidget(m_dateText);
    m_timeTile = translatedButton(m_tr, QStringLiteral("delivery_time"), this, QStringLiteral("orderTimeTile"));
    m_timeText = plainLabel(QString(), this, LabelWrap::Words);
    m_timeText->setObjectName(QStringLiteral("orderTimeText"));
    column->addWidget(m_timeTile);
    column->addWidget(m_timeText);

    column->addWidget(keyedOrderCaption(m_tr, QStringLiteral("status.title"), this));
    auto* status = new QLineEdit(m_data.statusName, this);
    status->setObjectName(QStringLiteral("orderStatus"));
    status->setReadOnly(true);
    column->addWidget(status);

    auto* buttons = new QHBoxLayout;
    m_cancel = translatedButton(m_tr, QStringLiteral("cancel"), this, QStringLiteral("orderCancel"));
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("orderSave"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    connect(m_dateTile, &QPushButton::clicked, this, &AddWaitingDialog::pickDate);
    connect(m_timeTile, &QPushButton::clicked, this, &AddWaitingDialog::pickTime);
    connect(m_cancel, &QPushButton::clicked, this, &AppDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &AddWaitingDialog::submit);
    followLanguage(*this, m_tr, [this] {
        setTitle(m_tr.text(QStringLiteral("add_order")));
        showSaveText();
        showDateAndTime();
    });
}

void AddWaitingDialog::setDeliveryDate(QDate date) {
    m_date = date;
    showDateAndTime();
}

void AddWaitingDialog::setDeliveryTime(QTime time) {
    m_time = QTime(time.hour(), time.minute());
    showDateAndTime();
}

void AddWaitingDialog::showDateAndTime() {
    const QString none = m_tr.text(QStringLiteral("not_selected"));
    m_dateText->setText(m_date ? m_date->toString(QStringLiteral("yyyy-MM-dd")) : none);
    // The locale's own time form, which follows the interface language ("14:05", "2:05 PM").
    m_timeText->setText(m_time ? QLocale().toString(*m_time, QLocale::ShortFormat) : none);
}

void AddWaitingDialog::pickDate() {
    auto* picker = new AppDialog(QString(), this);
    picker->setObjectName(QStringLiteral("orderDatePicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = picker->content();
    auto* calendar = new QCalendarWidget(picker);
    calendar->setObjectName(QStringLiteral("orderCalendar"));
    calendar->setMinimumDate(QDate::currentDate());
    calendar->setMaximumDate(QDate(2030, 1, 1));
    calendar->setSelectedDate(QDate::currentDate());
    column->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, picker);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, picker, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, picker, &QDialog::reject);
    connect(picker, &QDialog::accepted, this, [this, calendar] {
        if (isVisible())
            setDeliveryDate(calendar->selectedDate());
    });
    picker->open();
}

void AddWaitingDialog::pickTime() {
    auto* picker = new AppDialog(QString(), this);
    picker->setObjectName(QStringLiteral("orderTimePicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = picker->content();
    auto* clock = new QTimeEdit(QTime::currentTime(), picker);
    clock->setObjectName(QStringLiteral("orderClock"));
    clock->setDisplayFormat(QStringLiteral("HH:mm"));
    column->addWidget(clock);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, picker);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, picker, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, picker, &QDialog::reject);
    connect(picker, &QDialog::accepted, this, [this, clock] { setDeliveryTime(clock->time()); });
    picker->open();
}

void AddWaitingDialog::setSubmitting(bool submitting) {
    m_submitting = submitting;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_note, m_advance, m_cars, m_dateTile, m_timeTile, m_cancel})
        control->setEnabled(!submitting);
    m_save->setEnabled(!submitting);
    setClosable(!submitting);
    showSaveText();
}

void AddWaitingDialog::showSaveText() {
    m_save->setText(m_submitting ? QStringLiteral("…") : m_tr.text(QStringLiteral("save")));
}

void AddWaitingDialog::submit() {
    if (m_submitting)
        return;
    const QString advanceText = m_advance->text().trimmed();
    const double advance = advanceText.isEmpty() ? 0.0 : parseNumber(advanceText).value_or(0.0);
    const double total = m_bloc.state().totalSum();
    if (advance < 0 || roundMoney(advance) > total) {
        AppNotice::show(
            this, m_tr.text(QStringLiteral("Avans 0 dan kichik yoki buyurtma summasidan katta bo‘lishi mumkin emas")),
            3s);
        return;
    }
    if (!m_date || !m_time) {
        AppNotice::show(this, m_tr.text(QStringLiteral("please_select_date_time")), 3s);
        return;
    }
    if (!m_data.statusId || m_data.statusId->isEmpty()) {
        AppNotice::show(this, m_tr.text(QStringLiteral("Buyurtmaning boshlang‘ich statusi topilmadi")), 3s);
        return;
    }
    const QDateTime moment(*m_date, QTime(m_time->hour(), m_time->minute()));
    setSubmitting(true);
    const QPointer<AddWaitingDialog> self(this);
    AddWaiting order;
    order.description = m_note->text().trimmed();
    const QString car = m_cars->currentData().toString();
    if (m_cars->currentIndex() >= 0)
        order.deliveryId = car;
    order.deliveryDate = moment;
    order.statusName = m_data.statusName;
    order.advancePayment = roundMoney(advance);
    order.stepStatusId = *m_data.statusId;
    order.onSuccess = [self] {
        if (self && self->isVisible())
            self->accept();
    };
    order.onError = [self](std::exception_ptr failure) {
        if (!self || !self->isVisible())
            return;
        self->setSubmitting(false);
        AppNotice::show(self, kavsar::failureText(self->m_tr.text(QStringLiteral("error_occurred")), failure), 3s);
    };
    order.onUnknown = [self] {
        if (!self || !self->isVisible())
            return;
        self->setSubmitting(false);
        AppNotice::show(self, self->m_tr.text(QString::fromLatin1(kOutcomeUnknownKey)), 5s);
    };
    m_bloc.add(std::move(order));
}

QCoro::Task<bool> showAddWaitingDialog(QWidget* context, TradeWindowBloc& bloc, ApiClient& client, Tr& tr) {
    const QPointer<QWidget> owner(context);
    const std::optional<BranchModel> branch = bloc.state().branch;
    if (!branch || branch->id.isEmpty()) {
        AppNotice::show(context, tr.text(QStringLiteral("Filial tanlanmagan")), 3s);
        co_return false;
    }
    auto loading = loadOrderDialogData(client, branch->id, tr.text(QStringLiteral("new_order_status")));
    OrderDialogData data = co_await loading;
    if (!owner)
        co_return false;
    auto* dialog = new AddWaitingDialog(bloc, tr, std::move(data), context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    co_return accepted;
}

}  // namespace kavsar::counter
