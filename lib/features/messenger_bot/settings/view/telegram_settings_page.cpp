#include "features/messenger_bot/settings/view/telegram_settings_page.h"

#include "core/translation/tr.h"
#include "features/messenger_bot/binding/service/telegram_binding_service.h"
#include "features/messenger_bot/binding/view/channel_settings_card.h"
#include "features/messenger_bot/binding/view/group_settings_card.h"
#include "features/messenger_bot/buttons/service/bot_buttons_service.h"
#include "features/messenger_bot/buttons/view/bot_buttons_editor.h"
#include "features/messenger_bot/links/view/map_selection_page.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "features/messenger_bot/settings/view/bot_settings_form.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "features/settings/supplier_bot/supplier_bot_widget.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"
#include "shell/profile/widgets/nearest_router.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"
#include "toolkit/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

namespace {

// A coordinate as the page holds it: the shortest text that reads back as the same number.
QString coordinateText(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

using Coordinates = std::pair<std::optional<double>, std::optional<double>>;

// The two coordinates as far as they read: a text that is not a number ends the reading.
Coordinates readCoordinates(QString latitude, QString longitude) {
    Coordinates read;
    latitude.replace(u',', u'.');
    longitude.replace(u',', u'.');
    if (latitude.trimmed().isEmpty())
        return read;
    read.first = toolkit::numbers::read(latitude);
    if (!read.first || longitude.trimmed().isEmpty())
        return read;
    read.second = toolkit::numbers::read(longitude);
    return read;
}

}  // namespace

TelegramSettingsPage::TelegramSettingsPage(QString businessId, ApiClient& client, Tr& tr, QUrl tilesBase,
                                           QWidget* parent)
    : QWidget(parent),
      m_businessId(std::move(businessId)),
      m_client(client),
      m_tr(tr),
      m_tilesBase(std::move(tilesBase)),
      m_binding(std::make_unique<TelegramBindingService>(client)),
      m_buttonService(std::make_unique<BotButtonsService>(client)) {
    setObjectName(QStringLiteral("telegramSettingsPage"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = flushColumn(this);
    outer->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("telegramSettingsTitleBar"));
    auto* barRow = insetRow(bar, 16, 10);
    barRow->addWidget(pictureTile(bar, QStringLiteral("telegramSettingsBadge"), 36,
                                  AppStyle::icon(QStringLiteral("send"), Qt::white, 20).pixmap(20, 20)));
    QLabel* title = plainLabel(QString(), bar);
    title->setObjectName(QStringLiteral("telegramSettingsTitle"));
    bindText(*title, tr, QStringLiteral("Telegram sozlamalari"));
    markPageTitle(*title, QColor(0x1F2340));
    barRow->addWidget(title, 1);
    m_refresh = tippedToolButton(bar, QStringLiteral("telegramSettingsRefresh"), QStringLiteral("refresh"),
                                 QColor(0x1F2340), 22, tr, QStringLiteral("Yangilash"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { load(); }); });
    barRow->addWidget(m_refresh);
    outer->addWidget(bar);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("telegramSettingsSpinner")));
    m_scroll = framelessScroll(m_body);
    auto* canvas = new QWidget(m_scroll);
    canvas->setObjectName(QStringLiteral("telegramSettingsCanvas"));
    auto* centring = new QHBoxLayout(canvas);
    auto* column = new QWidget(canvas);
    column->setMaximumWidth(820);
    centring->addWidget(column);
    auto* cards = insetColumn(column, QMargins(4, 12, 4, 100), 12);
    m_failure = errorNote(tr, QStringLiteral("telegramSettingsLoadFailure"), {}, column, true);
    cards->addWidget(m_failure);
    m_form = new BotSettingsForm(BotSettingsForm::Variant::Page, tr, client, m_businessId, column);
    cards->addWidget(m_form);
    cards->addWidget(buildLocation(column));
    cards->addWidget(new GroupSettingsCard(m_businessId, client, tr, column));
    cards->addWidget(new ChannelSettingsCard(m_businessId, client, tr, column));
    auto* supplier = new settings::SupplierBotWidget(m_businessId, client, tr, column);
    cards->addWidget(supplier);
    auto* buttonsCard = new SectionCard(tr, QStringLiteral("Bot tugmalari"), column);
    buttonsCard->setObjectName(QStringLiteral("botButtonsCard"));
    buttonsCard->titleLabel()->hide();
    m_buttons = new BotButtonsEditor(tr, m_businessId, buttonsCard);
    buttonsCard->body()->addWidget(m_buttons);
    cards->addWidget(buttonsCard);
    cards->addStretch();
    m_scroll->setWidget(canvas);
    m_body->addWidget(m_scroll);
    outer->addWidget(m_body, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("telegramSettingsBottomBar"));
    auto* bottomRow = insetRow(bottom, 16, 10);
    const SettingsFooter buttons = addSettingsFooter(
        *bottomRow, tr, QStringLiteral("telegramSettings"), [this] { leave(false); }, [this] { save(); }, bottom);
    m_cancel = buttons.cancel;
    m_saveButton = buttons.save;
    outer->addWidget(bottom);

    connect(m_form, &BotSettingsForm::bookingFlagsChanged, this, &TelegramSettingsPage::syncDefaultButtons);
    m_form->reportAiTextFailuresOn(m_failure);
    followLanguage(*m_saveButton, tr, [this] { render(); });
    load();
}

TelegramSettingsPage::~TelegramSettingsPage() = default;

QWidget* TelegramSettingsPage::buildLocation(QWidget* parent) {
    auto* card = new SectionCard(m_tr, QStringLiteral("Lokatsiya (Geo-joylashuv)"), parent);
    card->setObjectName(QStringLiteral("botLocationCard"));
    card->body()->addWidget(
        noteLabel(m_tr, QStringLiteral("botLocationLine"),
                  QStringLiteral("Mijozlarga 'Bizning manzil' tugmasi orqali yuboriladigan lokatsiya."), card));
    auto* pick = new QPushButton(card);
    pick->setObjectName(QStringLiteral("botLocationPick"));
    AppStyle::setIcon(*pick, QStringLiteral("map"), QColor(0x0A84FF), 18);
    bindText(*pick, m_tr, QStringLiteral("Xaritadan belgilash"));
    pick->setMinimumHeight(40);
    connect(pick, &QPushButton::clicked, this, [this] { pickLocation(); });
    card->body()->addWidget(pick);
    m_locationStatus = noteLabel(m_tr, QStringLiteral("botLocationNone"), QStringLiteral("Manzil belgilanmagan"), card);
    m_locationStatus->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(m_locationStatus);
    m_locationSet = new QWidget(card);
    auto* row = flushRow(m_locationSet);
    auto* tick = iconGlyph(m_locationSet, QStringLiteral("check_circle"), QColor(0x16A34A), 18);
    row->addWidget(tick);
    m_locationText = plainLabel(QString(), m_locationSet, QStringLiteral("botLocationText"));
    row->addWidget(m_locationText, 1);
    auto* clear = tippedToolButton(m_locationSet, QStringLiteral("botLocationClear"), QStringLiteral("close"),
                                   QColor(0xDC2626), 16, m_tr, QStringLiteral("Tozalash"));
    connect(clear, &QToolButton::clicked, this, &TelegramSettingsPage::clearLocation);
    row->addWidget(clear);
    card->body()->addWidget(m_locationSet);
    followLanguage(*m_locationText, m_tr, [this] { renderLocation(); });
    return card;
}

void TelegramSettingsPage::renderLocation() {
    const bool set = !m_latitude.isEmpty() && !m_longitude.isEmpty();
    m_locationStatus->setVisible(!set);
    m_locationSet->setVisible(set);
    m_locationText->setText(m_tr.text(QStringLiteral("Belgilangan: ")) + m_latitude + QStringLiteral(", ") +
                            m_longitude);
}

void TelegramSettingsPage::clearLocation() {
    m_latitude.clear();
    m_longitude.clear();
    renderLocation();
}

void TelegramSettingsPage::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    m_refresh->setEnabled(!m_loading);
    m_cancel->setEnabled(!m_saving);
    m_saveButton->setEnabled(!m_saving && !m_loading);
    m_saveButton->setText(m_saving ? QStringLiteral("…") : m_tr.text(QStringLiteral("Saqlash")));
}

void TelegramSettingsPage::syncDefaultButtons() {
    m_buttons->setDefaultButtonShow(QStringLiteral("DEFAULT_PRODUCTS"), m_form->productsVisible());
    m_buttons->setDefaultButtonShow(QStringLiteral("DEFAULT_APPOINTMENT"), m_form->bookingEnabled());
    m_buttons->setDefaultButtonWebApp(!m_form->bookingByChat());
}

QCoro::Task<void> TelegramSettingsPage::load() {
    const QPointer<TelegramSettingsPage> self(this);
    m_loading = true;
    m_loadFailure.clear();
    m_failure->hide();
    render();
    try {
        const QList<BotButtonDto> buttons = co_await m_buttonService->fetch(m_businessId);
        if (!self)
            co_return;
        const bool promptsRead = co_await m_form->readStored();
        if (!self)
            co_return;
        if (!promptsRead)
            m_loadFailure = m_failure->text();
        m_buttons->setButtons(buttons);
        syncDefaultButtons();
        const std::optional<boost::json::object> binding = co_await m_binding->getBinding(m_businessId);
        if (!self)
            co_return;
        m_latitude = binding ? bindingText(*binding, "latitude") : QString();
        m_longitude = binding ? bindingText(*binding, "longitude") : QString();
        m_lockMode = binding ? bindingSwitch(*binding, "lockMode", true) : true;
        renderLocation();
    } catch (...) {
        if (!self)
            co_return;
        m_loadFailure = showReadFailure(*m_failure, m_tr, std::current_exception());
        m_buttons->setButtons({});
    }
    m_loading = false;
    render();
    Q_EMIT loadFinished();
}

QCoro::Task<void> TelegramSettingsPage::save() {
    const QPointer<TelegramSettingsPage> self(this);
    if (!m_form->maySave(m_loading || m_saving, loadFailed()))
        co_return;
    if (!m_form->validate()) {
        showBotNotice(this, m_tr.text(QStringLiteral("Formani to‘ldiring")), true);
        co_return;
    }
    m_saving = true;
    render();
    bool saved = false;
    std::exception_ptr failure;
    try {
        co_await m_form->writeSettings();
        if (!self)
            co_return;
        const Coordinates location = readCoordinates(m_latitude, m_longitude);
        if (location.first || location.second) {
            // The location alone, with the lock mode as it was read.
            BindingUpsert change;
            change.lockMode = m_lockMode;
            change.latitude = location.first;
            change.longitude = location.second;
            co_await m_binding->upsertBinding(m_businessId, change);
            if (!self)
                co_return;
        }
        if (m_form->aiEnabled()) {
            co_await m_form->savePrompts();
            if (!self)
                co_return;
        }
        saved = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const QString text = m_tr.text(QStringLiteral("Xatolik: ")) + failureDescription(failure);
        co_await showBotNotice(this, text, true);
    }
    if (self && saved) {
        // Each button on its own: what the server took stays taken (a deleted id is not
        // deleted again, a created button keeps its id), and the rest can be saved again.
        std::exception_ptr buttonFailure;
        const QList<qint64> deleted = m_buttons->deletedIds();
        for (const qint64 id : deleted) {
            try {
                co_await m_buttonService->remove(id);
                if (self)
                    m_buttons->forgetDeleted(id);
            } catch (...) {
                buttonFailure = std::current_exception();
            }
            if (!self)
                co_return;
        }
        const QList<BotButtonDto> buttons = m_buttons->buttons();
        for (int index = 0; index < buttons.size(); ++index) {
            BotButtonDto button = buttons[index];
            button.ordinal = index;
            if (button.buttonKey == u"DEFAULT_PRODUCTS")
                button.show = m_form->productsVisible();
            if (button.buttonKey == u"DEFAULT_APPOINTMENT") {
                button.show = m_form->bookingEnabled();
                button.webApp = !m_form->bookingByChat();
            }
            try {
                if (!button.id) {
                    const BotButtonDto created = co_await m_buttonService->create(button);
                    if (self && created.id)
                        m_buttons->setSavedId(index, *created.id);
                } else {
                    co_await m_buttonService->update(*button.id, button);
                }
            } catch (...) {
                buttonFailure = std::current_exception();
            }
            if (!self)
                co_return;
        }
        saved = !buttonFailure;
        const QString text = buttonFailure ? m_tr.text(QStringLiteral("Xatolik: Tugmalar saqlanmadi: ")) +
                                                 failureDescription(buttonFailure)
                                           : m_tr.text(QStringLiteral("Saqlandi"));
        co_await showBotNotice(this, text, !saved);
    }
    if (!self)
        co_return;
    m_saving = false;
    render();
    Q_EMIT saveFinished(saved);
    if (saved)
        leave(true);
}

QCoro::Task<void> TelegramSettingsPage::pickLocation() {
    const QPointer<TelegramSettingsPage> self(this);
    const Coordinates start = readCoordinates(m_latitude, m_longitude);
    QCoro::Task<std::optional<GeoPoint>> picking =
        MapSelectionPage::pick(this, m_tr, m_tilesBase, start.first, start.second);
    const std::optional<GeoPoint> point = co_await std::move(picking);
    if (!self || !point)
        co_return;
    m_latitude = coordinateText(point->latitude);
    m_longitude = coordinateText(point->longitude);
    renderLocation();
}

void TelegramSettingsPage::leave(bool saved) {
    if (isSignalConnected(QMetaMethod::fromSignal(&TelegramSettingsPage::closeRequested))) {
        Q_EMIT closeRequested();
        return;
    }
    toolkit::router::Router* router = nearestRouter(this);
    if (!router)
        return;
    if (router->canPop()) {
        router->pop(saved ? std::any(true) : std::any());
        return;
    }
    const QPointer<TelegramSettingsPage> self(this);
    QTimer::singleShot(0, router, [self, router] {
        if (self)
            router->go(QStringLiteral("/socialdash"));
    });
}

}  // namespace kavsar::messenger_bot
