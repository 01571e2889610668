#include "features/messenger_bot/binding/view/binding_card.h"

#include "core/translation/tr.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

QString bindingText(const boost::json::object& binding, std::string_view key) {
    const boost::json::value* value = binding.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value, key) : QString();
}

bool bindingSwitch(const boost::json::object& binding, std::string_view key, bool fallback) {
    const boost::json::value* value = binding.if_contains(key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_bool())
        throw toolkit::json::JsonTypeError(std::string(key), "boolean", toolkit::json::kindName(*value));
    return value->as_bool();
}

BindingCard::BindingCard(const Tr& tr, ApiClient& client, QString businessId, const QString& name, const QString& title,
                         QString savedText, AiSwitch switchAi, QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_binding(client),
      m_savedText(std::move(savedText)),
      m_switchAi(switchAi) {
    setObjectName(name);
    setProperty("botSectionCard", true);
    auto* column = paddedColumn(this, 12, 10);
    auto* heading = new QHBoxLayout;
    auto* icon = iconGlyph(this, QStringLiteral("settings"), QColor(0x1F2340), 18);
    heading->addWidget(icon);
    QLabel* titleLabel = plainLabel(QString(), this);
    titleLabel->setProperty("botText", "cardTitle");
    bindText(*titleLabel, tr, title);
    heading->addWidget(titleLabel, 1);
    column->addLayout(heading);
    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, name + QStringLiteral("Spinner")));
    auto* form = new QWidget(m_body);
    m_fields = flushColumn(form);
    m_fields->setSpacing(10);
    m_body->addWidget(form);
    column->addWidget(m_body);
}

void BindingCard::finish(QAbstractButton* aiSwitch, const QString& tutorialName, const QString& tutorialLink) {
    m_ai = aiSwitch;
    m_failure = errorNote(m_tr, objectName() + QStringLiteral("LoadFailure"), {}, this);
    m_fields->addWidget(m_failure);
    auto* row = new QHBoxLayout;
    if (QWidget* tutorial = tutorialButton(m_tr, tutorialName, tutorialLink, this))
        row->addWidget(tutorial, 1);
    m_save = roleButton(QString(), this, objectName() + QStringLiteral("Save"), ButtonRole::primary);
    AppStyle::setIcon(*m_save, QStringLiteral("upload"), Qt::white, 18);
    row->addWidget(m_save, 1);
    m_fields->addLayout(row);
    followLanguage(*m_save, m_tr, [this] { render(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_ai, &QAbstractButton::clicked, this, [this](bool on) { toggleAi(on); });
    load();
}

void BindingCard::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    m_save->setText(m_tr.text(m_saving ? QStringLiteral("Saqlanmoqda...") : QStringLiteral("Saqlash")));
    m_save->setEnabled(!m_saving && !m_loading && !m_loadFailed);
    m_ai->setEnabled(!m_toggling && !m_loadFailed);
}

QCoro::Task<void> BindingCard::load() {
    const QPointer<BindingCard> self(this);
    render();
    try {
        const std::optional<boost::json::object> stored = co_await m_binding.getBinding(m_businessId);
        if (self && stored)
            fill(*stored);
    } catch (...) {
        if (self) {
            m_loadFailed = true;
            showReadFailure(*m_failure, m_tr, std::current_exception());
        }
    }
    if (!self)
        co_return;
    m_loading = false;
    render();
    Q_EMIT loaded();
}

QCoro::Task<void> BindingCard::save() {
    if (m_saving || m_loading || m_loadFailed)
        co_return;
    const QPointer<BindingCard> self(this);
    m_saving = true;
    render();
    bool saved = false;
    try {
        QCoro::Task<boost::json::object> upsert = m_binding.upsertBinding(m_businessId, change());
        co_await std::move(upsert);
        saved = true;
        if (self)
            showBotNotice(this, m_tr.text(m_savedText), false);
    } catch (...) {
        if (self)
            showBotNotice(this, m_tr.text(QStringLiteral("Xato: ")) + failureDescription(std::current_exception()),
                          true);
    }
    if (!self)
        co_return;
    m_saving = false;
    render();
    Q_EMIT saveFinished(saved);
}

QCoro::Task<void> BindingCard::toggleAi(bool on) {
    if (m_toggling)
        co_return;
    const QPointer<BindingCard> self(this);
    m_toggling = true;
    render();
    std::exception_ptr failure;
    try {
        QCoro::Task<void> toggled = (m_binding.*m_switchAi)(m_businessId, on);
        co_await std::move(toggled);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_toggling = false;
    if (failure) {
        m_ai->setChecked(!on);
        showBotNotice(this, m_tr.text(QStringLiteral("Xato: ")) + failureDescription(failure), true);
    }
    render();
}

}  // namespace kavsar::messenger_bot
