#pragma once

#include "features/messenger_bot/binding/view/binding_card.h"

namespace kavsar {
class IosTextField;
}

namespace kavsar::messenger_bot {

// The bot's channel: its chat id, the discussion group of its comments, and the AI of the
// comments with its default prompt. The lock mode is kept as read and sent back unchanged.
class ChannelSettingsCard : public BindingCard {
    Q_OBJECT

public:
    static constexpr int kPromptLimit = 320;

    ChannelSettingsCard(QString businessId, ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

private:
    void fill(const boost::json::object& binding) override;
    BindingUpsert change() const override;

    IosTextField* m_channelId;
    IosTextField* m_discussionId;
    QAbstractButton* m_ai;
    IosTextField* m_prompt;
    bool m_lockMode = true;
};

}  // namespace kavsar::messenger_bot
