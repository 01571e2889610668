#include "features/messenger_bot/settings/view/bot_settings_form.h"

#include "core/config/deployment_config.h"
#include "core/translation/tr.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/text_fields.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

namespace {

QFrame* divider(QWidget* parent) {
    auto* line = horizontalRule(parent);
    line->setProperty("botDivider", true);
    return line;
}

QLabel* boldLine(const Tr& tr, const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(QString(), parent);
    label->setProperty("botText", "bold");
    bindText(*label, tr, text);
    return label;
}

QString promptText(const std::optional<boost::json::object>& prompts, std::string_view key) {
    return prompts ? toolkit::json::Reader(*prompts).anyAsText(key) : QString();
}

}  // namespace

BotSettingsForm::BotSettingsForm(Variant variant, const Tr& tr, ApiClient& client, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_variant(variant),
      m_tr(tr),
      m_client(client),
      m_businessId(std::move(businessId)),
      m_settings(client),
      m_prompts(client) {
    setObjectName(QStringLiteral("botSettingsForm"));
    m_cards = flushColumn(this);
    m_cards->setSpacing(12);
    buildIdentity();
    buildAi();
    buildSecretary();
    buildBooking();
    buildVoice();
}

void BotSettingsForm::buildIdentity() {
    auto* card = new SectionCard(m_tr, QStringLiteral("Bot maʼlumotlari"), this);
    card->setObjectName(QStringLiteral("botIdentityCard"));
    const bool page = m_variant == Variant::Page;
    m_token = botField(m_tr, QStringLiteral("botTokenField"), QStringLiteral("Bot token"),
                       QStringLiteral("Masalan: 123456789:AAHfxQkLmNoPqRsTuVwXyZ..."), 1, 1, {}, {}, false, card);
    // The token is a password of the bot: it is never shown as typed.
    m_token->lineField()->setEchoMode(QLineEdit::Password);
    card->body()->addWidget(m_token);
    m_tokenError = errorNote(m_tr, QStringLiteral("botTokenError"), QStringLiteral("Bot token kerak"), card);
    card->body()->addWidget(m_tokenError);
    QList<InputFilter> noAt;
    if (page)
        noAt << AllowFilter{QRegularExpression(QStringLiteral("[^@]"))};
    m_username = botField(m_tr, QStringLiteral("botUsernameField"), QStringLiteral("Bot username"),
                          QStringLiteral("Masalan: MyBizBot (@ belgisiz)"), 1, 1, noAt, {}, false, card);
    card->body()->addWidget(m_username);
    m_usernameError = errorNote(m_tr, QStringLiteral("botUsernameError"), QStringLiteral("Username kerak"), card);
    card->body()->addWidget(m_usernameError);
    m_url = botField(m_tr, QStringLiteral("botUrlField"), QStringLiteral("Bot URL (ixtiyoriy)"),
                     QStringLiteral("Masalan: https://t.me/MyBizBot"), 1, 1, {}, {}, false, card);
    card->body()->addWidget(m_url);
    m_cards->addWidget(card);
}

void BotSettingsForm::buildAi() {
    auto* card = new SectionCard(m_tr, QStringLiteral("AI sozlamalari"), this);
    card->setObjectName(QStringLiteral("botAiCard"));
    const bool page = m_variant == Variant::Page;
    const SwitchRow ai =
        switchRow(m_tr, QStringLiteral("botAiAutoReply"), QStringLiteral("AI avtomatik javob bersinmi?"),
                  QStringLiteral("Yoqilsa, mijoz Telegramdan yozganda AI avtomatik javob beradi."), {}, card);
    m_ai = ai.toggle;
    card->body()->addWidget(ai.row);
    m_aiTexts = new QStackedWidget(card);
    m_aiTexts->setObjectName(QStringLiteral("botAiTexts"));
    m_aiTexts->addWidget(progressRing(m_aiTexts, QStringLiteral("botAiTextsSpinner")));
    auto* texts = new QWidget(m_aiTexts);
    auto* column = flushColumn(texts);
    column->addWidget(boldLine(
        m_tr, page ? QStringLiteral("AI uchun qo‘shimcha kontekst") : QStringLiteral("AI uchun qo‘shimcha kontekst:"),
        texts));
    m_aboutBusiness = botField(m_tr, QStringLiteral("botAboutBusinessField"), QStringLiteral("Biznes haqida maʼlumot"),
                               page ? QStringLiteral("Nomi, telefon(lar), manzil(lar), ish vaqti, xizmatlar...")
                                    : QStringLiteral("Biznes nomi, telefon(lar), manzil(lar), ish vaqti, xizmatlar..."),
                               3, 8, {}, {}, false, texts);
    column->addWidget(m_aboutBusiness);
    m_aboutProducts =
        botField(m_tr, QStringLiteral("botAboutProductsField"), QStringLiteral("Mahsulotlar haqida maʼlumot"),
                 page ? QStringLiteral("Kategoriyalar, assortiment siyosati, kafolat, qaytarish va h.k.")
                      : QStringLiteral("Kategoriyalar (bolalar kiyimi, dori, ...), assortiment siyosati va h.k."),
                 3, 8, {}, {}, false, texts);
    column->addWidget(m_aboutProducts);
    m_aiTexts->addWidget(texts);
    m_aiTexts->setCurrentIndex(1);
    m_aiTexts->hide();
    card->body()->addWidget(m_aiTexts);
    // A tutorial without a link of its own in the settings is not offered.
    if (QWidget* tutorial = page ? tutorialButton(m_tr, QStringLiteral("botSettingsTutorialButton"),
                                                  DeploymentConfig::current().botSettingsVideoLink, card)
                                 : nullptr)
        card->body()->addWidget(tutorial, 0, Qt::AlignLeft);
    connect(m_ai, &QAbstractButton::toggled, this, [this](bool on) {
        m_aiTexts->setVisible(on);
        if (on && !m_filling && !m_promptsLoaded)
            loadPrompts();
    });
    m_cards->addWidget(card);
}

void BotSettingsForm::buildSecretary() {
    auto* card = new SectionCard(m_tr, QStringLiteral("Telegram account secretary mode"), this);
    card->setObjectName(QStringLiteral("botSecretaryCard"));
    const SwitchRow row = switchRow(
        m_tr, QStringLiteral("botSecretary"), QStringLiteral("Telegram akkaunt nomidan javob berish"),
        QStringLiteral("Yoqilganda bot Telegram akkauntingizga ulangan private chatlarda account nomidan AI javob "
                       "beradi. BotFather’da Secretary Mode yoqilgan bo‘lishi va bot akkauntingizga ulangan bo‘lishi "
                       "kerak."),
        QStringLiteral("support_agent"), card);
    m_secretarySwitch = row.toggle;
    m_secretaryIcon = row.icon;
    m_secretaryBusy = progressRing(row.row, QStringLiteral("botSecretarySpinner"));
    m_secretaryBusy->setFixedSize(22, 22);
    m_secretaryBusy->hide();
    static_cast<QHBoxLayout*>(row.row->layout())->insertWidget(0, m_secretaryBusy, 0, Qt::AlignTop);
    card->body()->addWidget(row.row);
    card->body()->addWidget(noteLabel(m_tr, QStringLiteral("botSecretaryNote"),
                                      QStringLiteral("O‘chirilsa bot eski long-polling rejimiga qaytadi va mijozlar "
                                                     "botning o‘ziga yozganda javob beradi."),
                                      card));
    connect(m_secretarySwitch, &QAbstractButton::clicked, this, [this](bool on) { setSecretaryMode(on); });
    m_cards->addWidget(card);
}

void BotSettingsForm::buildBooking() {
    auto* card = new SectionCard(m_tr, QStringLiteral("Mahsulotlar va bron"), this);
    card->setObjectName(QStringLiteral("botBookingCard"));
    const bool page = m_variant == Variant::Page;
    const SwitchRow products =
        switchRow(m_tr, QStringLiteral("botProducts"), QStringLiteral("Mahsulotlar katalogi ko‘rinsin"),
                  QStringLiteral("O‘chirilsa, botdagi mahsulotlar/katalog tugmasi mijozlarga ko‘rinmaydi."), {}, card);
    m_products = products.toggle;
    card->body()->addWidget(products.row);
    card->body()->addWidget(divider(card));
    const SwitchRow booking =
        switchRow(m_tr, QStringLiteral("botBooking"), QStringLiteral("Bron qilish yoqilsin"),
                  QStringLiteral("Yoqilsa, mijoz bot orqali qabul vaqtiga yozila oladi."), {}, card);
    m_booking = booking.toggle;
    card->body()->addWidget(booking.row);

    m_bookingBlock = new QWidget(card);
    m_bookingBlock->setObjectName(QStringLiteral("botBookingBlock"));
    auto* block = flushColumn(m_bookingBlock);
    block->addWidget(boldLine(m_tr, QStringLiteral("Bron qilish usuli"), m_bookingBlock), 0, Qt::AlignLeft);
    auto* ways = new QHBoxLayout;
    ways->setSpacing(0);
    auto* group = new QButtonGroup(m_bookingBlock);
    auto addWay = [&](const QString& name, const QString& text, const QString& icon) {
        auto* way = new QPushButton(m_bookingBlock);
        way->setObjectName(name);
        way->setCheckable(true);
        way->setProperty("segment", true);
        bindText(*way, m_tr, text);
        AppStyle::setIcon(*way, icon, QColor(0x1F2340), 18);
        group->addButton(way);
        ways->addWidget(way, 1);
        return way;
    };
    m_byChat = addWay(QStringLiteral("botBookingByChat"), QStringLiteral("Suhbat orqali"), QStringLiteral("chat"));
    m_byWeb = addWay(QStringLiteral("botBookingByWeb"), QStringLiteral("Web orqali"), QStringLiteral("language"));
    m_byChat->setChecked(true);
    block->addLayout(ways);
    m_bookingMessage =
        botField(m_tr, QStringLiteral("botBookingMessageField"), QStringLiteral("Bron qilingandan keyingi xabar"),
                 QStringLiteral("Masalan: Bron muvaffaqiyatli qabul qilindi..."), 4, 8, {}, {}, false, m_bookingBlock);
    block->addWidget(m_bookingMessage);
    card->body()->addWidget(m_bookingBlock);
    card->body()->addWidget(divider(card));
    m_noAnswerMessage =
        botField(m_tr, QStringLiteral("botNoAnswerField"), QStringLiteral("AI javob topolmaganda yuboriladigan matn"),
                 page ? QStringLiteral("Masalan: Kechirasiz, bu savol bo‘yicha operatorimiz yordam beradi...")
                      : QStringLiteral("Masalan: Kechirasiz, operatorimiz yordam beradi..."),
                 4, 8, {}, {}, false, card);
    card->body()->addWidget(m_noAnswerMessage);
    m_products->setChecked(true);
    m_booking->setChecked(true);
    auto changed = [this] {
        renderBooking();
        if (!m_filling)
            Q_EMIT bookingFlagsChanged();
    };
    connect(m_products, &QAbstractButton::toggled, this, changed);
    connect(m_booking, &QAbstractButton::toggled, this, changed);
    connect(m_byChat, &QAbstractButton::toggled, this, changed);
    m_cards->addWidget(card);
}

void BotSettingsForm::buildVoice() {
    auto* card = new SectionCard(m_tr, QStringLiteral("Ovozli javoblar"), this);
    card->setObjectName(QStringLiteral("botVoiceCard"));
    const SwitchRow voice = switchRow(
        m_tr, QStringLiteral("botVoice"), QStringLiteral("Telegramga ovozli xabar bilan javob berish"),
        QStringLiteral("Yoqilsa, AI javoblari tanlangan ovoz/personaj bilan audio xabar ko‘rinishida yuboriladi."),
        QStringLiteral("record_voice_over"), card);
    m_voice = voice.toggle;
    card->body()->addWidget(voice.row);
    m_voiceBlock = new QWidget(card);
    m_voiceBlock->setObjectName(QStringLiteral("botVoiceBlock"));
    auto* block = flushColumn(m_voiceBlock);
    block->addWidget(divider(m_voiceBlock));
    const SwitchRow onlyVoice = switchRow(m_tr, QStringLiteral("botOnlyVoice"),
                                          QStringLiteral("Faqat ovozli xabarlarga ovoz bilan javob berish"),
                                          QStringLiteral("O‘chirilsa, matnli savollarga ham ovozli javob yuboriladi."),
                                          QStringLiteral("mic"), m_voiceBlock);
    m_onlyVoice = onlyVoice.toggle;
    m_onlyVoice->setChecked(true);
    block->addWidget(onlyVoice.row);
    block->addWidget(boldLine(m_tr, QStringLiteral("Ovoz jinsi"), m_voiceBlock));
    m_gender = new QComboBox(m_voiceBlock);
    m_gender->setObjectName(QStringLiteral("botVoiceGender"));
    m_gender->addItem(QString(), QStringLiteral("FEMALE"));
    m_gender->addItem(QString(), QStringLiteral("MALE"));
    block->addWidget(m_gender);
    block->addWidget(boldLine(m_tr, QStringLiteral("Ovoz/personaj nomi"), m_voiceBlock));
    m_voiceNames = new QComboBox(m_voiceBlock);
    m_voiceNames->setObjectName(QStringLiteral("botVoiceName"));
    block->addWidget(m_voiceNames);
    card->body()->addWidget(m_voiceBlock);
    followLanguage(*m_gender, m_tr, [this] {
        m_gender->setItemText(0, m_tr.text(QStringLiteral("Ayol ovozi")));
        m_gender->setItemText(1, m_tr.text(QStringLiteral("Erkak ovozi")));
        renderVoice();
    });
    connect(m_voice, &QAbstractButton::toggled, m_voiceBlock, &QWidget::setVisible);
    connect(m_gender, &QComboBox::activated, this,
            [this](int index) { setVoiceGender(m_gender->itemData(index).toString()); });
    connect(m_voiceNames, &QComboBox::activated, this,
            [this](int index) { m_voiceName = m_voiceNames->itemData(index).toString(); });
    m_voiceBlock->hide();
    m_cards->addWidget(card);
}

void BotSettingsForm::renderBooking() {
    m_bookingBlock->setVisible(m_booking->isChecked());
}

void BotSettingsForm::renderVoice() {
    m_gender->setCurrentIndex(m_voiceGender == u"MALE" ? 1 : 0);
    m_voiceNames->clear();
    m_voiceNames->addItem(m_tr.text(QStringLiteral("Standart ovoz")), QString());
    for (const QString& name : voiceOptions())
        m_voiceNames->addItem(name, name);
    const int selected = m_voiceNames->findData(m_voiceName);
    m_voiceNames->setCurrentIndex(selected < 0 ? 0 : selected);
}

void BotSettingsForm::fill(const TelegramBotSettings& settings, bool secretary) {
    m_filling = true;
    m_token->setText(settings.botToken);
    m_username->setText(settings.botUsername);
    m_url->setText(settings.botUrl);
    m_ai->setChecked(settings.aiAutoReplyEnabled);
    m_aiTexts->setVisible(settings.aiAutoReplyEnabled);
    m_products->setChecked(settings.telegramProductsEnabled);
    m_booking->setChecked(settings.telegramAppointmentEnabled);
    (settings.aiAppointmentBookingEnabled ? m_byChat : m_byWeb)->setChecked(true);
    m_voice->setChecked(settings.telegramVoiceReplyEnabled);
    m_voiceBlock->setVisible(settings.telegramVoiceReplyEnabled);
    m_onlyVoice->setChecked(settings.telegramVoiceReplyOnlyForVoice);
    m_voiceGender = settings.telegramVoiceGender;
    m_voiceName = settings.telegramVoiceName;
    m_secretary = secretary;
    m_secretarySwitch->setChecked(secretary);
    m_bookingMessage->setText(settings.telegramAppointmentSuccessMessage);
    m_noAnswerMessage->setText(settings.unknownCatalogMessage);
    renderBooking();
    renderVoice();
    m_filling = false;
}

TelegramBotSettings BotSettingsForm::values() const {
    TelegramBotSettings values;
    values.botToken = m_token->text();
    values.botUsername = m_username->text();
    values.botUrl = m_url->text();
    values.aiAutoReplyEnabled = aiEnabled();
    values.telegramProductsEnabled = productsVisible();
    values.telegramAppointmentEnabled = bookingEnabled();
    values.aiAppointmentBookingEnabled = bookingByChat();
    values.telegramVoiceReplyEnabled = m_voice->isChecked();
    values.telegramVoiceReplyOnlyForVoice = m_onlyVoice->isChecked();
    values.telegramVoiceGender = m_voiceGender;
    values.telegramVoiceName = m_voiceName;
    values.telegramAppointmentSuccessMessage = m_bookingMessage->text();
    values.unknownCatalogMessage = m_noAnswerMessage->text();
    return values;
}

bool BotSettingsForm::validate() {
    const bool token = !m_token->text().trimmed().isEmpty();
    const bool username = !m_username->text().trimmed().isEmpty();
    m_tokenError->setVisible(!token);
    m_usernameError->setVisible(!username);
    return token && username;
}

bool BotSettingsForm::aiEnabled() const {
    return m_ai->isChecked();
}
bool BotSettingsForm::productsVisible() const {
    return m_products->isChecked();
}
bool BotSettingsForm::bookingEnabled() const {
    return m_booking->isChecked();
}
bool BotSettingsForm::bookingByChat() const {
    return m_byChat->isChecked();
}
QString BotSettingsForm::aboutBusiness() const {
    return m_aboutBusiness->text();
}
QString BotSettingsForm::aboutProducts() const {
    return m_aboutProducts->text();
}

QCoro::Task<bool> BotSettingsForm::loadPrompts() {
    if (m_promptsLoaded)
        co_return true;
    if (m_promptsLoading)
        co_return false;
    const QPointer<BotSettingsForm> self(this);
    m_promptsLoading = true;
    m_aiTexts->setCurrentIndex(0);
    bool loaded = false;
    try {
        const std::optional<boost::json::object> prompts = co_await m_prompts.fetch(m_businessId);
        if (self) {
            m_aboutBusiness->setText(promptText(prompts, "aboutBusiness"));
            m_aboutProducts->setText(promptText(prompts, "aboutProducts"));
            m_promptsLoaded = true;
            loaded = true;
        }
    } catch (...) {
        if (self)
            Q_EMIT aiTextsFailed(failureDescription(std::current_exception()));
    }
    if (!self)
        co_return false;
    m_promptsLoading = false;
    m_aiTexts->setCurrentIndex(1);
    co_return loaded;
}

QCoro::Task<bool> BotSettingsForm::readStored() {
    const QPointer<BotSettingsForm> self(this);
    const std::optional<boost::json::object> stored = co_await m_settings.fetch(m_businessId);
    if (!self)
        co_return false;
    const std::optional<boost::json::object> info = co_await m_settings.fetchBusinessBotInfo(m_businessId);
    if (!self)
        co_return false;
    TelegramBotSettings values;
    values.readFrom(stored ? &*stored : nullptr);
    fill(values, TelegramSettingsService::secretaryEnabledFromInfo(info ? &*info : nullptr));
    if (!aiEnabled())
        co_return true;
    const bool read = co_await loadPrompts();
    co_return read;
}

QCoro::Task<void> BotSettingsForm::writeSettings() {
    QCoro::Task<boost::json::object> update = m_settings.update(m_businessId, values());
    co_await std::move(update);
}

bool BotSettingsForm::maySave(bool busy, bool loadFailed) {
    if (busy)
        return false;
    QString blocked;
    if (loadFailed)
        blocked = m_tr.text(QStringLiteral("Sozlamalar o‘qilmadi, saqlab bo‘lmaydi. Yangilang."));
    else if (aiEnabled() && !promptsLoaded())
        blocked = m_tr.text(QStringLiteral("AI matnlari o‘qilmadi, saqlab bo‘lmaydi."));
    if (blocked.isEmpty())
        return true;
    showBotNotice(this, blocked, true);
    return false;
}

void BotSettingsForm::reportAiTextFailuresOn(QLabel* note) {
    connect(this, &BotSettingsForm::aiTextsFailed, note, [this, note](const QString& reason) {
        note->setText(m_tr.text(QStringLiteral("AI matnlari o‘qilmadi: ")) + reason);
        note->show();
    });
}

QCoro::Task<void> BotSettingsForm::savePrompts() {
    QCoro::Task<boost::json::object> saved =
        m_prompts.upsert(m_businessId, aboutBusiness().trimmed(), aboutProducts().trimmed());
    co_await std::move(saved);
}

void BotSettingsForm::setSecretaryMode(bool on) {
    if (m_secretarySwitching)
        return;
    switchSecretary(on);
}

QCoro::Task<void> BotSettingsForm::switchSecretary(bool on) {
    const QPointer<BotSettingsForm> self(this);
    const bool before = m_secretary;
    m_secretary = on;
    m_secretarySwitching = true;
    m_secretarySwitch->setChecked(on);
    m_secretarySwitch->setEnabled(false);
    m_secretaryIcon->hide();
    m_secretaryBusy->show();
    std::exception_ptr failure;
    try {
        co_await m_settings.setSecretaryMode(m_businessId, on);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_secretarySwitching = false;
    m_secretarySwitch->setEnabled(true);
    m_secretaryBusy->hide();
    m_secretaryIcon->show();
    if (failure) {
        m_secretary = before;
        m_secretarySwitch->setChecked(before);
        showBotNotice(this, m_tr.text(QStringLiteral("Rejimni almashtirib bo‘lmadi: ")) + failureDescription(failure),
                      true);
        co_return;
    }
    showBotNotice(this,
                  m_tr.text(on ? QStringLiteral("Telegram akkaunt nomidan javob berish yoqildi")
                               : QStringLiteral("Oddiy Telegram bot rejimi yoqildi")),
                  false);
}

void BotSettingsForm::setVoiceGender(const QString& gender) {
    if (gender.isEmpty())
        return;
    m_voiceGender = gender;
    if (!TelegramSettingsService::voiceNamesForGender(gender).contains(m_voiceName))
        m_voiceName.clear();
    renderVoice();
}

QStringList BotSettingsForm::voiceOptions() const {
    QStringList names = TelegramSettingsService::voiceNamesForGender(m_voiceGender);
    if (!m_voiceName.isEmpty() && !names.contains(m_voiceName))
        names.prepend(m_voiceName);
    return names;
}

}  // namespace kavsar::messenger_bot
