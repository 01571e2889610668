#include "features/messenger_bot/settings/view/telegram_settings_dialog.h"

#include "core/translation/tr.h"
#include "features/messenger_bot/binding/view/channel_settings_card.h"
#include "features/messenger_bot/binding/view/group_settings_card.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "features/messenger_bot/settings/view/bot_settings_form.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>

namespace kavsar::messenger_bot {

TelegramSettingsDialog::TelegramSettingsDialog(QString businessId, ApiClient& client, Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent), m_businessId(std::move(businessId)), m_tr(tr) {
    setObjectName(QStringLiteral("telegramSettingsDialog"));
    setTitleIcon(QStringLiteral("send"), QColor(0x0A84FF));
    followLanguage(*this, tr, [this] { setTitle(m_tr.text(QStringLiteral("Telegram sozlamalari"))); });
    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("telegramSettingsDialogSpinner")));
    QScrollArea* scroll = framelessScroll(m_body);
    auto* canvas = new QWidget(scroll);
    auto* cards = paddedColumn(canvas, 2, 12);
    m_failure = errorNote(tr, QStringLiteral("telegramSettingsDialogLoadFailure"), {}, canvas, true);
    cards->addWidget(m_failure);
    m_form = new BotSettingsForm(BotSettingsForm::Variant::Dialog, tr, client, m_businessId, canvas);
    cards->addWidget(m_form);
    cards->addWidget(new GroupSettingsCard(m_businessId, client, tr, canvas));
    cards->addWidget(new ChannelSettingsCard(m_businessId, client, tr, canvas));
    scroll->setWidget(canvas);
    m_body->addWidget(scroll);
    content()->addWidget(m_body, 1);
    auto* footer = new QHBoxLayout;
    const SettingsFooter buttons = addSettingsFooter(
        *footer, tr, QStringLiteral("telegramSettingsDialog"), [this] { reject(); }, [this] { save(); }, this);
    m_cancel = buttons.cancel;
    m_saveButton = buttons.save;
    content()->addLayout(footer);
    m_form->reportAiTextFailuresOn(m_failure);
    followLanguage(*m_saveButton, tr, [this] { render(); });
    load();
}

void TelegramSettingsDialog::showEvent(QShowEvent* event) {
    AppDialog::showEvent(event);
    fitToWindow();
}

void TelegramSettingsDialog::fitToWindow() {
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return;
    const int width = window->width() >= 560 ? 560 : window->width() * 92 / 100;
    setFixedWidth(std::min(width, window->width() - 40));
    resize(this->width(), std::min(window->height() * 82 / 100, window->height() - 48));
}

void TelegramSettingsDialog::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    m_cancel->setEnabled(!m_saving);
    m_saveButton->setEnabled(!m_saving && !m_loading);
    m_saveButton->setText(m_saving ? QStringLiteral("…") : m_tr.text(QStringLiteral("Saqlash")));
    setClosable(!m_saving);
}

QCoro::Task<void> TelegramSettingsDialog::load() {
    const QPointer<TelegramSettingsDialog> self(this);
    render();
    try {
        const bool promptsRead = co_await m_form->readStored();
        if (!self)
            co_return;
        if (!promptsRead)
            m_loadFailure = m_failure->text();
    } catch (...) {
        if (!self)
            co_return;
        m_loadFailure = showReadFailure(*m_failure, m_tr, std::current_exception());
    }
    m_loading = false;
    render();
    Q_EMIT loadFinished();
}

QCoro::Task<void> TelegramSettingsDialog::save() {
    const QPointer<TelegramSettingsDialog> self(this);
    if (!m_form->maySave(m_loading || m_saving, !m_loadFailure.isEmpty()))
        co_return;
    m_saving = true;
    render();
    std::exception_ptr failure;
    try {
        co_await m_form->writeSettings();
        if (self && m_form->aiEnabled())
            co_await m_form->savePrompts();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    const QString text = failure ? m_tr.text(QStringLiteral("Xatolik: ")) + failureDescription(failure)
                                 : m_tr.text(QStringLiteral("Saqlandi"));
    co_await showBotNotice(this, text, failure != nullptr);
    if (!self)
        co_return;
    m_saving = false;
    render();
    if (!failure)
        accept();
}

QCoro::Task<bool> TelegramSettingsDialog::ask(QWidget* parent, QString businessId, ApiClient& client, Tr& tr) {
    QPointer<TelegramSettingsDialog> dialog = new TelegramSettingsDialog(std::move(businessId), client, tr, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    DialogResult closed{QPointer<QDialog>(dialog.data())};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::messenger_bot
