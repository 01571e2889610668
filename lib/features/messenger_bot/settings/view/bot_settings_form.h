#pragma once

#include "core/page_fwd.h"
#include "features/messenger_bot/settings/service/telegram_settings_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

namespace kavsar {
class IosTextField;
}  // namespace kavsar

namespace kavsar::messenger_bot {

class SectionCard;

// The cards the bot settings page and its dialog share: the bot's identity, the AI seller with
// its two context texts, the secretary mode, the catalogue and booking, and voice answers. It
// holds their values; the page or dialog decides when to read and write them. The secretary
// switch acts on its own at once.
class BotSettingsForm : public QWidget {
    Q_OBJECT

public:
    // The page validates the token and user name, drops "@" from the user name and shows the
    // tutorial; the dialog does neither.
    enum class Variant { Page, Dialog };

    BotSettingsForm(Variant variant, const Tr& tr, ApiClient& client, QString businessId, QWidget* parent = nullptr);

    QVBoxLayout* cards() const { return m_cards; }

    // The stored settings and mode, read by the settings' rules; the switches and blocks follow.
    void fill(const TelegramBotSettings& settings, bool secretary);
    TelegramBotSettings values() const;

    // Shows the field messages; false when the token or the user name is missing.
    bool validate();

    bool aiEnabled() const;
    bool productsVisible() const;
    bool bookingEnabled() const;
    bool bookingByChat() const;
    bool secretaryMode() const { return m_secretary; }
    bool secretarySwitching() const { return m_secretarySwitching; }

    // Reads the stored settings and the bot's mode into the cards, then the AI texts when the
    // AI is on. Raises what failed; false when only the AI texts could not be read.
    QCoro::Task<bool> readStored();
    // Writes the settings as the cards hold them; raises what the server refused.
    QCoro::Task<void> writeSettings();
    // Whether a save may start: never while the owner is `busy`; nor, with the reason on the
    // notice bar, after a read that failed (`loadFailed`) or with AI texts that were switched on
    // but never read.
    bool maySave(bool busy, bool loadFailed);
    // Shows on `note` why the AI texts could not be read, each time they could not.
    void reportAiTextFailuresOn(QLabel* note);

    // Reads the two AI texts once; false when they could not be read (they stay unread).
    QCoro::Task<bool> loadPrompts();
    bool promptsLoaded() const { return m_promptsLoaded; }
    // Writes the two AI texts without their surrounding blanks; raises what the server refused.
    QCoro::Task<void> savePrompts();
    QString aboutBusiness() const;
    QString aboutProducts() const;

    void setSecretaryMode(bool on);
    void setVoiceGender(const QString& gender);
    // The names offered under "Ovoz/personaj nomi" after "Standart ovoz".
    QStringList voiceOptions() const;

Q_SIGNALS:
    // The products or booking switches, or the booking way, changed.
    void bookingFlagsChanged();
    void aiTextsFailed(const QString& reason);

private:
    void buildIdentity();
    void buildAi();
    void buildSecretary();
    void buildBooking();
    void buildVoice();
    void renderVoice();
    void renderBooking();
    QCoro::Task<void> switchSecretary(bool on);

    Variant m_variant;
    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    TelegramSettingsService m_settings;
    TgAiPromptsService m_prompts;
    bool m_secretary = false;
    bool m_secretarySwitching = false;
    bool m_promptsLoaded = false;
    bool m_promptsLoading = false;
    bool m_filling = false;
    QString m_voiceGender = QStringLiteral("FEMALE");
    QString m_voiceName;

    QVBoxLayout* m_cards;
    IosTextField* m_token = nullptr;
    IosTextField* m_username = nullptr;
    IosTextField* m_url = nullptr;
    QLabel* m_tokenError = nullptr;
    QLabel* m_usernameError = nullptr;
    QAbstractButton* m_ai = nullptr;
    QStackedWidget* m_aiTexts = nullptr;
    IosTextField* m_aboutBusiness = nullptr;
    IosTextField* m_aboutProducts = nullptr;
    QAbstractButton* m_secretarySwitch = nullptr;
    QLabel* m_secretaryIcon = nullptr;
    QWidget* m_secretaryBusy = nullptr;
    QAbstractButton* m_products = nullptr;
    QAbstractButton* m_booking = nullptr;
    QWidget* m_bookingBlock = nullptr;
    QAbstractButton* m_byChat = nullptr;
    QAbstractButton* m_byWeb = nullptr;
    IosTextField* m_bookingMessage = nullptr;
    IosTextField* m_noAnswerMessage = nullptr;
    QAbstractButton* m_voice = nullptr;
    QWidget* m_voiceBlock = nullptr;
    QAbstractButton* m_onlyVoice = nullptr;
    QComboBox* m_gender = nullptr;
    QComboBox* m_voiceNames = nullptr;
};

}  // namespace kavsar::messenger_bot
