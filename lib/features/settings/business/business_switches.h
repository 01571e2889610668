#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

class QLabel;
class QStackedWidget;

namespace kavsar {
class ApiClient;
class ServerAnswer;
class Tr;
class ToggleSwitch;
}  // namespace kavsar

namespace kavsar::settings {

// One on/off rule of the business kept on the server's business record, shown as a row with
// its title, subtitle and a switch. It reads the value when first shown and sends a change as
// soon as the user flips it; the switch moves only once the server accepted, and while a
// request runs a small ring stands in its place.
class BusinessSwitchCard : public QWidget {
    Q_OBJECT

public:
    enum class Kind { hideSell, saleMinus, returnConfirmation, cheapSellingPrice };

    // `ownerId` is the signed-in user's id for the two rules read from the user's businesses
    // (hideSell, cheapSellingPrice), the business id for the other two. `sessionBusinessId`
    // picks the session's business among the user's businesses.
    BusinessSwitchCard(Kind kind, QString ownerId, QString sessionBusinessId, ApiClient& client, Tr& tr,
                       QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    std::optional<bool> value() const { return m_value; }
    bool loading() const { return m_loading; }
    // The business whose flag the card changes.
    const std::optional<QString>& businessId() const { return m_businessId; }

    // Flipping the switch to `value` runs this.
    QCoro::Task<void> change(bool value);

Q_SIGNALS:
    void loaded();
    void changeFinished();

private:
    QCoro::Task<void> load();
    // The three flags read with a status check: hideSell and cheapSellingPrice from the user's
    // businesses, saleMinus from the business.
    QCoro::Task<void> loadFlag();
    void readUserBusiness(const ServerAnswer& answer);
    QCoro::Task<void> loadReturnConfirmation();
    QCoro::Task<void> changeFlag(bool value);
    QCoro::Task<void> changeReturnConfirmation(bool value);
    void setLoading(bool loading);
    void render();
    // The notice over the card: red for an error, green for a success.
    void showNotice(const QString& message, bool error);
    void showError(const QString& message) { showNotice(message, true); }
    // A failed read or save of a flag, in its words: no token, the server's refusal after
    // `refusedPhrase`, else the failure's reason.
    void showFailure(std::exception_ptr failure, const QString& refusedPhrase);
    void showSuccess(const QString& message) { showNotice(message, false); }
    QString text(const QString& key) const;

    Kind m_kind;
    QString m_ownerId;
    QString m_sessionBusinessId;
    ApiClient& m_client;
    Tr& m_tr;
    std::optional<bool> m_value;
    bool m_loading;
    std::optional<QString> m_businessId;
    QStackedWidget* m_end;
    ToggleSwitch* m_switch;
};

}  // namespace kavsar::settings
