#pragma once

#include "core/page_fwd.h"
#include "features/messenger_bot/binding/service/telegram_binding_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>

#include <boost/json/fwd.hpp>

namespace kavsar::messenger_bot {

// What the group and channel cards share: they read the binding once when made, save their
// own keys of it, and switch their AI on the server at once. A card whose binding could not
// be read cannot save (it would write its empty fields over the stored ones); an AI switch
// the server refused goes back.
class BindingCard : public QFrame {
    Q_OBJECT

public:
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool loadFailed() const { return m_loadFailed; }
    QCoro::Task<void> save();

Q_SIGNALS:
    void loaded();
    void saveFinished(bool saved);

protected:
    // The call that switches the card's own AI on the server.
    using AiSwitch = QCoro::Task<void> (TelegramBindingService::*)(QString businessId, bool enabled);

    // `savedText` is told once a save was taken.
    BindingCard(const Tr& tr, ApiClient& client, QString businessId, const QString& name, const QString& title,
                QString savedText, AiSwitch switchAi, QWidget* parent);

    // Fills the fields from a stored binding; throws for a switch that is not a boolean.
    virtual void fill(const boost::json::object& binding) = 0;
    virtual BindingUpsert change() const = 0;

    // Called once the subclass has built its fields: the row of the tutorial and "Saqlash",
    // the AI switch's wiring, and the first read.
    void finish(QAbstractButton* aiSwitch, const QString& tutorialName, const QString& tutorialLink);
    QVBoxLayout* fields() const { return m_fields; }
    const Tr& tr() const { return m_tr; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> toggleAi(bool on);
    void render();

    const Tr& m_tr;
    QString m_businessId;
    TelegramBindingService m_binding;
    QString m_savedText;
    AiSwitch m_switchAi;
    bool m_loading = true;
    bool m_saving = false;
    bool m_loadFailed = false;
    bool m_toggling = false;
    QStackedWidget* m_body;
    QVBoxLayout* m_fields;
    QLabel* m_failure = nullptr;
    QAbstractButton* m_ai = nullptr;
    QPushButton* m_save = nullptr;
};

// A field of the binding in its text form: digits with the sign for an id, empty for none.
QString bindingText(const boost::json::object& binding, std::string_view key);
// A switch of the binding: `fallback` when missing or null, toolkit::json::JsonTypeError
// for another kind.
bool bindingSwitch(const boost::json::object& binding, std::string_view key, bool fallback);

}  // namespace kavsar::messenger_bot
