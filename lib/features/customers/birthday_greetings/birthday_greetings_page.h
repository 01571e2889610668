#pragma once

// Birthday greetings with a discount, sent by the server through the business's messenger
// bot to the customers whose birthday falls in a chosen window.

#include "features/customers/service/customer_services.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <functional>
#include <optional>

namespace kavsar::customers {

struct BirthdayGreetingResult {
    qint64 matchedCount = 0;
    qint64 sentCount = 0;
    qint64 skippedNoChatIdCount = 0;
    qint64 failedCount = 0;

    // A number is cut to an integer, a text is read as one, anything else is 0.
    static BirthdayGreetingResult fromJson(const boost::json::value& value);
    bool operator==(const BirthdayGreetingResult&) const = default;
};

class BirthdayGreetingService {
public:
    explicit BirthdayGreetingService(ApiClient& client) : m_client(client) {}

    // POST birthday-greetings/send; the placeholders of the message stay unfilled.
    QCoro::Task<BirthdayGreetingResult> sendGreetings(QString businessId, int daysAhead, QString message,
                                                      double discountPercent);

private:
    ApiClient& m_client;
};

struct GreetingPayload {
    QString message;
    double discountPercent = 10.0;
};

// The greeting text of a new send, placeholders in braces.
QString defaultGreetingText();
// The discount box's text: a comma counts as the decimal point; no number gives 10.
double greetingDiscountOf(const QString& text);

class BirthdayGreetingDialog : public AppDialog {
    Q_OBJECT

public:
    // `titleKey`: the translation key of the chosen window.
    BirthdayGreetingDialog(const Tr& tr, const QString& titleKey, QWidget* parent = nullptr);
    GreetingPayload payload() const;

    // With a send set, "Yuborish" hands it the payload and the dialog closes only once it went
    // out; otherwise it stays with what was typed and shows what went wrong (the send's text).
    using Send = std::function<QCoro::Task<std::optional<QString>>(GreetingPayload)>;
    void setSend(Send send) { m_send = std::move(send); }

private:
    Send m_send;
    QPlainTextEdit* m_message;
    QLineEdit* m_discount;
};

class BirthdayGreetingsPage : public QWidget {
    Q_OBJECT

public:
    BirthdayGreetingsPage(CustomerServices services, QString businessId, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    QCoro::Task<void> send(int option);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCards();
    // Sends the dialog's greeting; what went wrong when it did not go out.
    QCoro::Task<std::optional<QString>> sendGreeting(int daysAhead, GreetingPayload payload);

    CustomerServices m_services;
    QString m_businessId;
    BirthdayGreetingService m_service;
    bool m_busy = false;
    QGridLayout* m_grid;
    QList<QWidget*> m_cards;
    QWidget* m_veil;
};

}  // namespace kavsar::customers
