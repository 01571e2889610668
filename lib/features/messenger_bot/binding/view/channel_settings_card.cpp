#include "features/messenger_bot/binding/view/channel_settings_card.h"

#include "core/config/deployment_config.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/widgets/text_fields.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

ChannelSettingsCard::ChannelSettingsCard(QString businessId, ApiClient& client, const Tr& tr, QWidget* parent)
    : BindingCard(tr, client, std::move(businessId), QStringLiteral("channelSettingsCard"),
                  QStringLiteral("Kanal sozlamalari"), QStringLiteral("Kanal sozlamalari saqlandi"),
                  &TelegramBindingService::toggleChannelAi, parent) {
    m_channelId = botField(tr, QStringLiteral("channelChatIdField"), QStringLiteral("bot_binding.channel_chat_id"),
                           QStringLiteral("Masalan: -1009876543210"), 1, 1, {}, KeyboardType::number, false, this);
    fields()->addWidget(m_channelId);
    m_discussionId =
        botField(tr, QStringLiteral("discussionChatIdField"), QStringLiteral("bot_binding.discussion_chat_id"),
                 QStringLiteral("Masalan: -1001234567890"), 1, 1, {}, KeyboardType::number, false, this);
    fields()->addWidget(m_discussionId);
    const SwitchRow ai =
        switchRow(tr, QStringLiteral("channelAi"), QStringLiteral("Kanal kommentlarida AI auto-reply"), {}, {}, this);
    m_ai = ai.toggle;
    fields()->addWidget(ai.row);
    m_prompt = botField(tr, QStringLiteral("channelPromptField"), QStringLiteral("bot_binding.channel_prompt"),
                        QStringLiteral("Bu prompt per-post prompt bo‘lmasa ishlaydi"), 3, 8,
                        {LengthLimitingFilter{kPromptLimit}}, {}, true, this);
    fields()->addWidget(m_prompt);
    finish(m_ai, QStringLiteral("channelTutorialButton"), DeploymentConfig::current().botChannelVideoLink);
}

void ChannelSettingsCard::fill(const boost::json::object& binding) {
    m_channelId->setText(bindingText(binding, "allowedChannelId"));
    m_ai->setChecked(bindingSwitch(binding, "channelAiEnabled", false));
    m_prompt->setText(bindingText(binding, "channelDefaultPrompt"));
    m_lockMode = bindingSwitch(binding, "lockMode", true);
    m_discussionId->setText(bindingText(binding, "allowedDiscussionGroupId"));
}

BindingUpsert ChannelSettingsCard::change() const {
    // Only the channel's own keys: the group's and the location's stay as stored. An emptied
    // id is sent as null, which unbinds it.
    BindingUpsert change;
    change.lockMode = m_lockMode;
    change.allowedChannelId.emplace(chatIdFromText(m_channelId->text()));
    change.allowedDiscussionGroupId.emplace(chatIdFromText(m_discussionId->text()));
    change.channelAiEnabled = m_ai->isChecked();
    change.channelDefaultPrompt = m_prompt->text().trimmed();
    return change;
}

}  // namespace kavsar::messenger_bot
