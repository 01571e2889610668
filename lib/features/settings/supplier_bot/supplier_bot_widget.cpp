#include "features/settings/supplier_bot/supplier_bot_widget.h"

#include "core/translation/tr.h"
#include "features/settings/supplier_bot/supplier_bot_service.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::settings {

namespace {

constexpr std::chrono::milliseconds kBotNoticeTime{3000};

}  // namespace

SupplierBotWidget::SupplierBotWidget(QString businessId, ApiClient& client, Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_businessId(std::move(businessId)),
      m_tr(tr),
      m_service(std::make_unique<SupplierBotService>(client)) {
    setObjectName(QStringLiteral("supplierBotWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    auto* header = new QHBoxLayout;
    header->addWidget(iconGlyph(this, QStringLiteral("local_shipping"), QColor(0x25, 0x63, 0xEB), 24));
    auto* words = new QVBoxLayout;
    auto* title = new QLabel(this);
    makeBold(*title);
    bindText(*title, tr, QStringLiteral("Ta'minotchi Telegram boti"));
    auto* line = new QLabel(this);
    line->setProperty("muted", true);
    bindText(*line, tr, QStringLiteral("Ta'minotchilar bilan ishlovchi bot tokenini boshqaring"));
    words->addWidget(title);
    words->addWidget(line);
    header->addLayout(words, 1);
    column->addLayout(header);
    auto* row = new QHBoxLayout;
    m_token = new QLineEdit(this);
    m_token->setObjectName(QStringLiteral("supplierBotToken"));
    m_token->setEchoMode(QLineEdit::Password);
    m_token->addAction(AppStyle::icon(QStringLiteral("key"), QColor(0x6B, 0x72, 0x80), 18), QLineEdit::LeadingPosition);
    bindPlaceholder(*m_token, tr, QStringLiteral("Telegram Bot Token (BotFather)"));
    row->addWidget(m_token, 1);
    m_save = translatedButton(tr, QStringLiteral("Saqlash"), this, QStringLiteral("supplierBotSave"),
                              QStringLiteral("primary"));
    row->addWidget(m_save);
    column->addLayout(row);
    connect(m_save, &QPushButton::clicked, this, [this] { saveToken(); });
    render();
    loadToken();
}

SupplierBotWidget::~SupplierBotWidget() = default;

void SupplierBotWidget::render() {
    m_save->setEnabled(!m_saving);
    m_save->setIcon(m_saving ? AppStyle::icon(QStringLiteral("hourglass_empty"), Qt::white, 18)
                             : AppStyle::icon(QStringLiteral("save"), Qt::white, 18));
}

QCoro::Task<void> SupplierBotWidget::loadToken() {
    QPointer<SupplierBotWidget> self(this);
    const std::optional<QString> token = co_await m_service->fetchBotToken(m_businessId);
    if (!self)
        co_return;
    if (token)
        m_token->setText(*token);
    Q_EMIT tokenLoaded();
}

QCoro::Task<void> SupplierBotWidget::saveToken() {
    QPointer<SupplierBotWidget> self(this);
    if (m_saving)
        co_return;
    m_saving = true;
    render();
    const QString token = m_token->text().trimmed();
    const bool saved = co_await m_service->saveBotToken(m_businessId, token);
    if (!self)
        co_return;
    m_saving = false;
    render();
    if (saved)
        kavsar::NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Bot muvaffaqiyatli saqlandi va ulandi!")),
                                kavsar::NoticeBar::kGreen, kavsar::NoticeBar::Edge::Top, kBotNoticeTime,
                                QStringLiteral("supplierBotNotice"));
    else
        kavsar::NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Xatolik yuz berdi!")),
                                kavsar::NoticeBar::kRed, kavsar::NoticeBar::Edge::Top, kBotNoticeTime,
                                QStringLiteral("supplierBotNotice"));
    Q_EMIT saveFinished(saved);
}

}  // namespace kavsar::settings
