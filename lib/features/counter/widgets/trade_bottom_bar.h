#pragma once

#include "features/counter/widgets/counter_context.h"
#include "features/settings/hub/settings_cubit.h"

#include <QList>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace kavsar::counter {

// The row of actions at the bottom of the counter: order, hold, several payments, the sale
// discount, one-tap payment per quick pay method, clear; save and several payments while an
// existing sale is edited; order and orders in order mode.
class TradeBottomBar : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // The sale id the window was opened with; empty for a new sale.
        QString saleId;
        bool orderMode = false;
        std::function<void()> onOrderTaken;
        std::function<void()> onOpenOrders;
        // Closes the page with the result true (order mode without onOrderTaken).
        std::function<void()> closePage;
    };

    TradeBottomBar(CounterContext& context, const settings::SettingsCubit& settings, Options options,
                   QWidget* parent = nullptr);

    // The pay methods that get a one-tap button, in their order.
    static QList<PayMethodModel> quickPayMethods(const QList<PayMethodModel>& payMethods);

private:
    struct Button {
        QString name;
        QString label;
        QString tone;
        bool enabled = true;
        bool hidden = false;  // keeps its place empty
        std::function<void()> action;
        bool operator==(const Button& other) const {
            return name == other.name && label == other.label && tone == other.tone && enabled == other.enabled &&
                   hidden == other.hidden;
        }
    };

    void render();
    QList<Button> buttons();
    QList<Button> orderModeButtons();
    QList<Button> editButtons();
    QList<Button> newSaleButtons();
    QString saleIdForPayments() const;
    QString text(const char* key) const;

    void quickPay(const PayMethodModel& method);
    QCoro::Task<void> applyDiscount();
    // Clearing a filled cart asks first.
    void askToClearCart();
    QCoro::Task<void> takeOrder();
    QCoro::Task<void> createOrderFromPage();
    QCoro::Task<void> openManyPayments(bool cancelRowsFirst);

    CounterContext& m_context;
    const settings::SettingsCubit& m_settings;
    Options m_options;
    QHBoxLayout* m_row;
    QList<Button> m_shown;
    QList<QWidget*> m_widgets;
};

}  // namespace kavsar::counter
