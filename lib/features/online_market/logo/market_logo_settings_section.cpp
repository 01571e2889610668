#include "features/online_market/logo/market_logo_settings_section.h"

#include "core/translation/tr.h"
#include "features/online_market/widgets/market_common.h"
#include "features/online_market/widgets/market_picture.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::online_market {

namespace {

constexpr int kPromptLimit = 1600;

std::optional<QString> logoIdIn(const boost::json::object& object) {
    const boost::json::value* id = object.if_contains("marketLogoId");
    if (!id || id->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*id, "marketLogoId");
}

}  // namespace

MarketLogoSettingsSection::MarketLogoSettingsSection(ApiClient& client, const Tr& tr, QString businessId,
                                                     std::optional<QString> marketLogoId, FilePicker picker,
                                                     QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_marketLogoId(marketLogoId),
      m_currentLogoId(_normalizeId(marketLogoId)),
      m_picker(picker ? std::move(picker) : FilePicker(pickImageFromGallery)) {
    setObjectName(QStringLiteral("marketLogoSection"));
    auto* column = flushColumn(this, 12);
    auto* intro = plainLabel(QString(), this, LabelWrap::Words);
    bindText(*intro, tr,
             QStringLiteral("Bu logo Velqora Market do‘konlar ro‘yxatida standart market ikonka o‘rnida ko‘rinadi. "
                            "Logo bo‘lmasa, standart ikonka saqlanib qoladi."));
    column->addWidget(intro);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    m_preview = new MarketPicture(QSize(116, 116), PictureFit::contain, QStringLiteral("storefront"), 14, this);
    m_preview->setObjectName(QStringLiteral("marketLogoPreview"));
    row->addWidget(m_preview);
    auto* buttons = new QVBoxLayout;
    m_upload = new QPushButton(this);
    m_upload->setObjectName(QStringLiteral("marketLogoUpload"));
    AppStyle::setIcon(*m_upload, QStringLiteral("upload"), QColor(0x33, 0x7A, 0xFF), 18);
    bindText(*m_upload, tr, QStringLiteral("Tayyor logo yuklash"));
    connect(m_upload, &QPushButton::clicked, this, [this] { _pickLogo(); });
    buttons->addWidget(m_upload);
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("marketLogoRemove"));
    m_remove->setFlat(true);
    AppStyle::setIcon(*m_remove, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 18);
    bindText(*m_remove, tr, QStringLiteral("Logoni o‘chirish"));
    connect(m_remove, &QPushButton::clicked, this, [this] { _removeLogo(); });
    buttons->addWidget(m_remove);
    buttons->addStretch();
    row->addLayout(buttons, 1);
    column->addLayout(row);
    auto* promptLabel = plainLabel(QString(), this);
    bindText(*promptLabel, tr, QStringLiteral("AI uchun logo tavsifi"));
    column->addWidget(promptLabel);
    m_prompt = new QPlainTextEdit(this);
    m_prompt->setObjectName(QStringLiteral("marketLogoPrompt"));
    const int line = m_prompt->fontMetrics().lineSpacing();
    m_prompt->setMinimumHeight(line * 2 + 16);
    m_prompt->setMaximumHeight(line * 5 + 16);
    followLanguage(*m_prompt, tr, [this] {
        m_prompt->setPlaceholderText(
            m_tr.text(QStringLiteral("Masalan: meva-sabzavot do‘koni uchun yashil va to‘q sariq rangli zamonaviy logo")));
    });
    column->addWidget(m_prompt);
    auto* helperRow = new QHBoxLayout;
    auto* helper = plainLabel(QString(), this, LabelWrap::Words);
    helper->setProperty("muted", true);
    bindText(*helper, tr, QStringLiteral("AI oq fonli kvadrat logo yaratadi. Nomi bo‘lsa, tavsifga yozing."));
    helperRow->addWidget(helper, 1);
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("marketLogoCounter"));
    m_counter->setProperty("muted", true);
    helperRow->addWidget(m_counter);
    column->addLayout(helperRow);
    connect(m_prompt, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_prompt->toPlainText();
        if (text.size() > kPromptLimit) {
            text.truncate(kPromptLimit);
            const QSignalBlocker quiet(m_prompt);
            m_prompt->setPlainText(text);
            m_prompt->moveCursor(QTextCursor::End);
        }
        m_counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kPromptLimit));
    });
    m_counter->setText(QStringLiteral("0/%1").arg(kPromptLimit));
    m_generate = new QPushButton(this);
    m_generate->setObjectName(QStringLiteral("marketLogoGenerate"));
    m_generate->setProperty("role", QStringLiteral("primary"));
    connect(m_generate, &QPushButton::clicked, this, [this] { _generateLogo(); });
    column->addWidget(m_generate);
    followLanguage(*this, tr, [this] { setBusy(m_busy); });
    showLogo();
}

std::optional<QString> MarketLogoSettingsSection::_normalizeId(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed == u"null")
        return std::nullopt;
    return trimmed;
}

void MarketLogoSettingsSection::setMarketLogoId(const std::optional<QString>& marketLogoId) {
    if (marketLogoId == m_marketLogoId)
        return;
    m_marketLogoId = marketLogoId;
    m_currentLogoId = _normalizeId(marketLogoId);
    showLogo();
}

void MarketLogoSettingsSection::showLogo() {
    m_preview->setSource(m_currentLogoId ? m_service.downloadUrl(*m_currentLogoId) : QString());
    m_remove->setVisible(m_currentLogoId.has_value());
}

void MarketLogoSettingsSection::setBusy(bool busy) {
    m_busy = busy;
    m_upload->setEnabled(!busy);
    m_remove->setEnabled(!busy);
    m_prompt->setEnabled(!busy);
    m_generate->setEnabled(!busy);
    m_generate->setText(m_tr.text(busy ? QStringLiteral("Tayyorlanmoqda...") : QStringLiteral("AI orqali logo yaratish")));
    m_generate->setIcon(AppStyle::icon(busy ? QStringLiteral("hourglass_top") : QStringLiteral("auto_awesome"), Qt::white, 18));
    m_generate->setIconSize(QSize(18, 18));
}

void MarketLogoSettingsSection::_message(const QString& text, bool error) {
    NoticeBar::show(this, QString(), text, error ? NoticeBar::kRed : QColor(0x32, 0x32, 0x32), NoticeBar::Edge::Bottom,
                    std::chrono::seconds(3), QStringLiteral("marketLogoNotice"));
}

QCoro::Task<void> MarketLogoSettingsSection::_pickLogo() {
    if (m_busy)
        co_return;
    const QPointer<MarketLogoSettingsSection> self(this);
    auto picking = m_picker(this);
    const std::optional<QFileInfo> file = co_await picking;
    if (!self || !file || m_busy)
        co_return;
    setBusy(true);
    auto showing = _showStoredLogo(m_service.uploadMarketLogo(m_businessId, *file), QStringLiteral("Logo saqlandi ✅"),
                                   QStringLiteral("Logo yuklashda xatolik: "));
    co_await showing;
}

QCoro::Task<void> MarketLogoSettingsSection::_generateLogo() {
    if (m_busy)
        co_return;
    const QString description = m_prompt->toPlainText().trimmed();
    if (description.isEmpty()) {
        _message(m_tr.text(QStringLiteral("Avval logo uchun tavsif yozing")), true);
        co_return;
    }
    setBusy(true);
    auto showing = _showStoredLogo(m_service.generateMarketLogo(m_businessId, description),
                                   QStringLiteral("AI logo yaratildi va saqlandi ✅"),
                                   QStringLiteral("AI logo yaratishda xatolik: "));
    co_await showing;
}

QCoro::Task<void> MarketLogoSettingsSection::_showStoredLogo(QCoro::Task<boost::json::object> storing, QString doneKey,
                                                             QString failureKey) {
    const QPointer<MarketLogoSettingsSection> self(this);
    try {
        const boost::json::object object = co_await storing;
        if (!self)
            co_return;
        m_currentLogoId = _normalizeId(logoIdIn(object));
        showLogo();
        _message(m_tr.text(doneKey));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _message(m_tr.text(failureKey) + failureText(error), true);
    }
    setBusy(false);
}

QCoro::Task<void> MarketLogoSettingsSection::_removeLogo() {
    if (m_busy)
        co_return;
    const QPointer<MarketLogoSettingsSection> self(this);
    AppDialog* dialog = confirmDeletion(
        this, m_tr, m_tr.text(QStringLiteral("Logo o‘chirilsinmi?")),
        m_tr.text(QStringLiteral("Logo o‘chirilgandan keyin marketplace do‘konlar ro‘yxatida standart ikonka ko‘rsatiladi.")),
        {});
    DialogResult closed{dialog};
    const int answer = co_await closed;
    if (!self || answer != QDialog::Accepted || m_busy)
        co_return;
    setBusy(true);
    try {
        auto deleting = m_service.deleteMarketLogo(m_businessId);
        co_await deleting;
        if (!self)
            co_return;
        m_currentLogoId.reset();
        showLogo();
        _message(m_tr.text(QStringLiteral("Logo o‘chirildi")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _message(m_tr.text(QStringLiteral("Logo o‘chirishda xatolik: ")) + failureText(error), true);
    }
    setBusy(false);
}

}  // namespace kavsar::online_market
