#include "features/recruiting/bot_settings/hr_recruiting_settings_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::recruiting {

namespace {

constexpr std::chrono::seconds kBotMessageTime{4};

std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QLabel* botLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& name) {
    return translatedLabel(tr, key, parent, name, LabelWrap::Words);
}

QLineEdit* botLine(const Tr& tr, QVBoxLayout* column, QWidget* parent, const QString& key, const QString& name) {
    column->addWidget(botLabel(tr, key, parent, name + QStringLiteral("Label")));
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    column->addWidget(field);
    return field;
}

QPlainTextEdit* botText(const Tr& tr, QVBoxLayout* column, QWidget* parent, const QString& key, const QString& name,
                        int lines) {
    column->addWidget(botLabel(tr, key, parent, name + QStringLiteral("Label")));
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(name);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 16);
    column->addWidget(field);
    return field;
}

}  // namespace

HrRecruitingSettingsPage::HrRecruitingSettingsPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_businessId(std::move(businessId)), m_service(client) {
    setObjectName(QStringLiteral("hrRecruitingSettingsPage"));
    auto* outer = flushColumn(this);
    QLabel* title = botLabel(tr, QStringLiteral("Recruiting bot settings"), this, QStringLiteral("botSettingsTitle"));
    markPageTitle(*title, QColor::fromRgba(0xFF111827));
    outer->addWidget(title);
    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("botSettingsLoading")));
    auto* scroll = framelessScroll(m_body);
    auto* form = new QWidget(scroll);
    auto* column = insetColumn(form, QMargins(16, 8, 16, 16), 8);

    auto* enabled = new ToggleSwitch(form);
    enabled->setObjectName(QStringLiteral("botEnabled"));
    bindText(*enabled, tr, QStringLiteral("Bot faollashtirilgan"));
    m_enabled = enabled;
    connect(m_enabled, &QAbstractButton::toggled, this, [this] {
        if (!m_tokenError->isHidden())
            checkToken();
    });
    column->addWidget(m_enabled);
    QLabel* enabledHint = botLabel(tr, QStringLiteral("Yoqilgan bo‘lsa – recruiting bot ishlaydi"), form,
                                   QStringLiteral("botEnabledHint"));
    column->addWidget(enabledHint);
    m_botUsername =
        botLine(tr, column, form, QStringLiteral("Bot username (@sizning_bot)"), QStringLiteral("botUsername"));
    m_botToken = botLine(tr, column, form, QStringLiteral("Bot token"), QStringLiteral("botToken"));
    m_botToken->setEchoMode(QLineEdit::Password);
    m_tokenError = plainLabel(QString(), form, QStringLiteral("botTokenError"));
    m_tokenError->hide();
    column->addWidget(m_tokenError);
    auto* askPhoto = new ToggleSwitch(form);
    askPhoto->setObjectName(QStringLiteral("botAskPhoto"));
    bindText(*askPhoto, tr, QStringLiteral("Oxirida rasm so‘ralsinmi?"));
    m_askPhoto = askPhoto;
    column->addWidget(m_askPhoto);
    m_welcomeText = botText(tr, column, form, QStringLiteral("Welcome text"), QStringLiteral("botWelcomeText"), 4);
    m_baseSystemPrompt =
        botText(tr, column, form, QStringLiteral("Base system prompt (AI)"), QStringLiteral("botBaseSystemPrompt"), 6);

    QFrame* divider = horizontalRule(form);
    column->addWidget(divider);
    QLabel* cameras =
        botLabel(tr, QStringLiteral("Hikvision Kameralar (Face ID)"), form, QStringLiteral("botCamerasHeading"));
    column->addWidget(cameras);
    m_cameraList = new QVBoxLayout;
    column->addLayout(m_cameraList);
    auto* addCamera = new QPushButton(form);
    addCamera->setObjectName(QStringLiteral("botAddCamera"));
    AppStyle::setIcon(*addCamera, QStringLiteral("add"), QColor(0x1565C0), 18);
    bindText(*addCamera, tr, QStringLiteral("Yangi Kamera Qo'shish"));
    connect(addCamera, &QPushButton::clicked, this, &HrRecruitingSettingsPage::openCameraDialog);
    column->addWidget(addCamera);

    column->addWidget(
        botLabel(tr, QStringLiteral("Maxfiy Webhook Token (Tizim yaratadi)"), form, QStringLiteral("botWebhookLabel")));
    auto* tokenRow = new QHBoxLayout;
    m_webhookToken = new QLineEdit(form);
    m_webhookToken->setObjectName(QStringLiteral("botWebhookToken"));
    m_webhookToken->setReadOnly(true);
    m_webhookToken->addAction(AppStyle::icon(QStringLiteral("key"), QColor(0x757575), 18), QLineEdit::LeadingPosition);
    bindPlaceholder(*m_webhookToken, tr, QStringLiteral("Saqlash tugmasini bosganingizdan so‘ng paydo bo‘ladi"));
    tokenRow->addWidget(m_webhookToken, 1);
    auto* copy = new QToolButton(form);
    copy->setObjectName(QStringLiteral("botCopyToken"));
    copy->setIcon(AppStyle::icon(QStringLiteral("content_copy"), QColor(0x1565C0), 18));
    bindToolTip(*copy, tr, QStringLiteral("recruiting.copy_token"));
    connect(copy, &QToolButton::clicked, this, &HrRecruitingSettingsPage::copyWebhookToken);
    tokenRow->addWidget(copy);
    column->addLayout(tokenRow);
    m_addressBox = new QFrame(form);
    m_addressBox->setObjectName(QStringLiteral("botCameraAddressBox"));
    auto* addressColumn = new QVBoxLayout(m_addressBox);
    addressColumn->addWidget(botLabel(tr,
                                      QStringLiteral("Barcha kameralarning 'HTTP Server' sozlamasidagi URL qatoriga "
                                                     "quyidagini yozing:"),
                                      m_addressBox, QStringLiteral("botCameraAddressHint")));
    m_address = plainLabel(QString(), m_addressBox, QStringLiteral("botCameraAddress"), LabelWrap::Words);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addressColumn->addWidget(m_address);
    column->addWidget(m_addressBox);
    m_save = roleButton(QString(), form, QStringLiteral("botSave"), ButtonRole::primary);
    AppStyle::setIcon(*m_save, QStringLiteral("save"), Qt::white, 18);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);
    column->addStretch(1);
    scroll->setWidget(form);
    m_body->addWidget(scroll);
    outer->addWidget(m_body, 1);

    followLanguage(*this, tr, [this] {
        renderSaving();
        renderCameras();
        if (!m_tokenError->isHidden())
            checkToken();
    });
    renderWebhook();
    load();
}

QString HrRecruitingSettingsPage::cameraAddress(const QString& token) {
    return token.isEmpty() ? QString() : QStringLiteral("/api/hikvision/event?token=") + token;
}

void HrRecruitingSettingsPage::showMessage(const QString& text) {
    if (!isVisible())
        return;
    NoticeBar::show(this, QString(), text, QColor::fromRgba(0xFF323232), NoticeBar::Edge::Bottom, kBotMessageTime,
                    QStringLiteral("botSettingsMessage"));
}

QCoro::Task<void> HrRecruitingSettingsPage::load() {
    QPointer<HrRecruitingSettingsPage> self(this);
    m_body->setCurrentIndex(0);
    try {
        auto loading = m_service.getSettings(m_businessId);
        const RecruitingBotSettingsDto settings = co_await loading;
        if (!self)
            co_return;
        m_loaded = settings;
        m_botUsername->setText(settings.botUsername.value_or(QString()));
        m_botToken->setText(settings.botToken.value_or(QString()));
        m_welcomeText->setPlainText(settings.welcomeText.value_or(QString()));
        m_baseSystemPrompt->setPlainText(settings.baseSystemPrompt.value_or(QString()));
        m_webhookToken->setText(settings.hikvisionWebhookToken.value_or(QString()));
        m_devices = settings.devices;
        m_enabled->setChecked(settings.enabled);
        m_askPhoto->setChecked(settings.askPhoto);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showMessage(m_tr.text(QStringLiteral("Settingsni yuklashda xatolik: ")) + recruitingErrorText(error));
    }
    renderCameras();
    renderWebhook();
    m_body->setCurrentIndex(1);
}

bool HrRecruitingSettingsPage::checkToken() {
    const bool missing = m_enabled->isChecked() && m_botToken->text().trimmed().isEmpty();
    m_tokenError->setText(missing ? m_tr.text(QStringLiteral("Faol bot uchun token kiritish shart")) : QString());
    m_tokenError->setVisible(missing);
    return !missing;
}

QCoro::Task<void> HrRecruitingSettingsPage::save() {
    QPointer<HrRecruitingSettingsPage> self(this);
    if (m_saving || !checkToken())
        co_return;
    m_saving = true;
    renderSaving();
    RecruitingBotSettingsDto settings;
    settings.id = m_loaded ? m_loaded->id : std::nullopt;
    settings.businessId = m_businessId;
    settings.botUsername = trimmedOrNone(m_botUsername->text());
    settings.botToken = trimmedOrNone(m_botToken->text());
    settings.welcomeText = trimmedOrNone(m_welcomeText->toPlainText());
    settings.baseSystemPrompt = trimmedOrNone(m_baseSystemPrompt->toPlainText());
    settings.hikvisionWebhookToken = trimmedOrNone(m_webhookToken->text());
    settings.enabled = m_enabled->isChecked();
    settings.askPhoto = m_askPhoto->isChecked();
    settings.devices = m_devices;
    try {
        auto saving = m_service.saveSettings(settings);
        const RecruitingBotSettingsDto saved = co_await saving;
        if (!self)
            co_return;
        m_loaded = saved;
        if (saved.hikvisionWebhookToken)
            m_webhookToken->setText(*saved.hikvisionWebhookToken);
        renderWebhook();
        showMessage(m_tr.text(QStringLiteral("Settings muvaffaqiyatli saqlandi!")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showMessage(m_tr.text(QStringLiteral("Saqlashda xatolik: ")) + recruitingErrorText(error));
    }
    m_saving = false;
    renderSaving();
}

void HrRecruitingSettingsPage::renderSaving() {
    m_save->setEnabled(!m_saving);
    m_save->setText(m_tr.text(m_saving ? QStringLiteral("Saqlanmoqda...") : QStringLiteral("Saqlash")));
}

void HrRecruitingSettingsPage::renderWebhook() {
    const QString token = m_webhookToken->text();
    m_addressBox->setVisible(!token.isEmpty());
    m_address->setText(cameraAddress(token));
}

void HrRecruitingSettingsPage::renderCameras() {
    deleteLayoutItems(*m_cameraList);
    QWidget* parent = m_cameraList->parentWidget();
    if (m_devices.isEmpty()) {
        QLabel* none = botLabel(m_tr, QStringLiteral("Hali birorta ham kamera qo'shilmagan."), parent,
                                QStringLiteral("botNoCameras"));
        m_cameraList->addWidget(none);
        return;
    }
    for (qsizetype i = 0; i < m_devices.size(); ++i) {
        const HikvisionDeviceDto& device = m_devices[i];
        auto* card = new QFrame(parent);
        card->setObjectName(QStringLiteral("botCameraCard"));
        auto* row = new QHBoxLayout(card);
        QLabel* icon = iconGlyph(card, QStringLiteral("videocam"), QColor(0x1E88E5), 24);
        row->addWidget(icon);
        auto* text = new QVBoxLayout;
        const QString name = device.name.value_or(QString());
        QLabel* nameLabel = name.isEmpty()
                                ? botLabel(m_tr, QStringLiteral("Nomsiz kamera"), card, QStringLiteral("botCameraName"))
                                : plainLabel(name, card, QStringLiteral("botCameraName"));
        text->addWidget(nameLabel);
        text->addWidget(plainLabel(QStringLiteral("MAC: ") + device.macAddress.value_or(QString()), card,
                                   QStringLiteral("botCameraMac")));
        row->addLayout(text, 1);
        auto* remove = new QToolButton(card);
        remove->setObjectName(QStringLiteral("botCameraDelete"));
        remove->setIcon(AppStyle::icon(QStringLiteral("delete"), QColor(0xD32F2F), 20));
        remove->setToolTip(m_tr.text(QStringLiteral("O'chirish")));
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (i < m_devices.size()) {
                m_devices.removeAt(i);
                renderCameras();
            }
        });
        row->addWidget(remove);
        m_cameraList->addWidget(card);
    }
}

void HrRecruitingSettingsPage::addCamera(const QString& name, const QString& macAddress) {
    m_devices.append(HikvisionDeviceDto{name.trimmed(), macAddress.trimmed()});
    renderCameras();
}

void HrRecruitingSettingsPage::openCameraDialog() {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("Yangi kamera qo'shish")), this);
    dialog->setObjectName(QStringLiteral("botCameraDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = dialog->content();
    column->addWidget(botLabel(m_tr, QStringLiteral("Kamera nomi"), dialog, QStringLiteral("botCameraNameLabel")));
    auto* name =
        lineField(dialog, QStringLiteral("botCameraNameField"), m_tr, QStringLiteral("Masalan: Asosiy kirish eshigi"));
    column->addWidget(name);
    column->addWidget(botLabel(m_tr, QStringLiteral("MAC Manzil"), dialog, QStringLiteral("botCameraMacLabel")));
    auto* mac =
        lineField(dialog, QStringLiteral("botCameraMacField"), m_tr, QStringLiteral("Masalan: 08:54:11:31:01:ef"));
    column->addWidget(mac);
    auto* buttons = new QHBoxLayout;
    QPushButton* cancel =
        translatedButton(m_tr, QStringLiteral("Bekor qilish"), dialog, QStringLiteral("botCameraCancel"));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    QPushButton* add =
        roleButton(dialog, QStringLiteral("botCameraAdd"), m_tr, QStringLiteral("recruiting.add"), ButtonRole::primary);
    QPointer<HrRecruitingSettingsPage> self(this);
    connect(add, &QPushButton::clicked, dialog, [self, dialog, name, mac] {
        if (!self)
            return;
        if (name->text().trimmed().isEmpty() || mac->text().trimmed().isEmpty()) {
            NoticeBar::show(
                dialog, QString(), self->m_tr.text(QStringLiteral("Iltimos, nom va MAC manzilni to'ldiring")),
                NoticeBar::kOrange, NoticeBar::Edge::Bottom, kBotMessageTime, QStringLiteral("botCameraNotice"));
            return;
        }
        self->addCamera(name->text(), mac->text());
        dialog->accept();
    });
    buttons->addWidget(add);
    column->addLayout(buttons);
    dialog->open();
}

void HrRecruitingSettingsPage::copyWebhookToken() {
    const QString token = m_webhookToken->text();
    if (token.isEmpty()) {
        showMessage(m_tr.text(QStringLiteral("Token hali yaratilmagan. Avval saqlang.")));
        return;
    }
    QGuiApplication::clipboard()->setText(token);
    showMessage(m_tr.text(QStringLiteral("Token nusxalandi!")));
}

}  // namespace kavsar::recruiting
