#include "features/messenger_bot/binding/view/group_settings_card.h"

#include "core/config/deployment_config.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/widgets/text_fields.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

GroupSettingsCard::GroupSettingsCard(QString businessId, ApiClient& client, const Tr& tr, QWidget* parent)
    : BindingCard(tr, client, std::move(businessId), QStringLiteral("groupSettingsCard"),
                  QStringLiteral("Guruh sozlamalari"), QStringLiteral("Guruh sozlamalari saqlandi"),
                  &TelegramBindingService::toggleGroupAi, parent) {
    m_groupId = botField(tr, QStringLiteral("groupChatIdField"), QStringLiteral("bot_binding.group_chat_id"),
                         QStringLiteral("Masalan: -1001234567890"), 1, 1, {}, KeyboardType::number, false, this);
    fields()->addWidget(m_groupId);
    const SwitchRow ai = switchRow(tr, QStringLiteral("groupAi"), QStringLiteral("Guruh uchun AI auto-reply"), {}, {}, this);
    m_ai = ai.toggle;
    fields()->addWidget(ai.row);
    m_prompt = botField(tr, QStringLiteral("groupPromptField"), QStringLiteral("bot_binding.group_prompt"),
                        QStringLiteral("Masalan: “Doimo qisqa, muloyim va o‘zbek tilida javob ber.”"), 3, 6, {}, {},
                        false, this);
    fields()->addWidget(m_prompt);
    const SwitchRow lock =
        switchRow(tr, QStringLiteral("groupLockMode"), QStringLiteral("Lock mode (faqat shu guruhga ishlasin)"), {}, {}, this);
    m_lockMode = lock.toggle;
    m_lockMode->setChecked(true);
    fields()->addWidget(lock.row);
    finish(m_ai, QStringLiteral("groupTutorialButton"), DeploymentConfig::current().botGroupVideoLink);
}

void GroupSettingsCard::fill(const boost::json::object& binding) {
    m_groupId->setText(bindingText(binding, "allowedGroupId"));
    m_ai->setChecked(bindingSwitch(binding, "groupAiEnabled", false));
    m_prompt->setText(bindingText(binding, "groupPrompt"));
    m_lockMode->setChecked(bindingSwitch(binding, "lockMode", true));
}

BindingUpsert GroupSettingsCard::change() const {
    BindingUpsert change;
    change.lockMode = m_lockMode->isChecked();
    // An empty or unreadable id leaves the stored group as it is.
    if (const std::optional<qint64> id = chatIdFromText(m_groupId->text()))
        change.allowedGroupId.emplace(id);
    change.groupAiEnabled = m_ai->isChecked();
    change.groupPrompt = m_prompt->text();
    return change;
}

}  // namespace kavsar::messenger_bot
