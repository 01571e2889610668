#pragma once

#include "core/page_fwd.h"
#include "features/counter/bloc/trade_window_bloc.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <boost/json.hpp>

#include <optional>

namespace kavsar::counter {

// What the order dialog opens with: the business's delivery cars and the workflow's
// starting status (name and id; the id is none when the workflow has none).
struct OrderDialogData {
    QList<boost::json::object> cars;
    QString statusName;
    std::optional<QString> statusId;
};

// Reads the business's cars and the branch's starting status at the same time. A list that
// cannot be read is left empty (cars) or at its default (status); nothing fails.
QCoro::Task<OrderDialogData> loadOrderDialogData(ApiClient& client, QString branchId, QString defaultStatusName);

// Turns the cart into a customer order: a note, an optional advance, a car and the delivery
// moment; the controller sends it. Closes with true once the server stored the order.
class AddWaitingDialog : public AppDialog {
    Q_OBJECT

public:
    AddWaitingDialog(TradeWindowBloc& bloc, Tr& tr, OrderDialogData data, QWidget* parent = nullptr);

    QLineEdit* noteBox() const { return m_note; }
    QLineEdit* advanceBox() const { return m_advance; }
    QComboBox* carBox() const { return m_cars; }
    QPushButton* saveButton() const { return m_save; }
    bool isSubmitting() const { return m_submitting; }
    // What the pickers set.
    void setDeliveryDate(QDate date);
    void setDeliveryTime(QTime time);

private:
    void pickDate();
    void pickTime();
    void submit();
    // Nothing closes the dialog while the order is being sent: no close button, and Escape
    // and cancel leave it open.
    void setSubmitting(bool submitting);
    void showSaveText();
    void showDateAndTime();

    TradeWindowBloc& m_bloc;
    Tr& m_tr;
    OrderDialogData m_data;
    std::optional<QDate> m_date;
    std::optional<QTime> m_time;
    bool m_submitting = false;
    QLineEdit* m_note;
    QLineEdit* m_advance;
    QComboBox* m_cars;
    QPushButton* m_dateTile;
    QPushButton* m_timeTile;
    QLabel* m_dateText;
    QLabel* m_timeText;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

// Opens the order dialog over the counter; true when the order was stored.
QCoro::Task<bool> showAddWaitingDialog(QWidget* context, TradeWindowBloc& bloc, ApiClient& client, Tr& tr);

}  // namespace kavsar::counter
