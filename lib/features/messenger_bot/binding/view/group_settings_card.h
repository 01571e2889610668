#pragma once

#include "features/messenger_bot/binding/view/binding_card.h"

namespace kavsar {
class IosTextField;
}

namespace kavsar::messenger_bot {

// The bot's group: its chat id, the group's AI with its prompt and the lock mode.
class GroupSettingsCard : public BindingCard {
    Q_OBJECT

public:
    GroupSettingsCard(QString businessId, ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

private:
    void fill(const boost::json::object& binding) override;
    BindingUpsert change() const override;

    IosTextField* m_groupId;
    QAbstractButton* m_ai;
    IosTextField* m_prompt;
    QAbstractButton* m_lockMode;
};

}  // namespace kavsar::messenger_bot
