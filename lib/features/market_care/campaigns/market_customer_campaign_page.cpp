#include "features/market_care/campaigns/market_customer_campaign_page.h"

#include "core/translation/tr.h"
#include "features/market_care/reviews/care_widgets.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/multi_line_input.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/time_of_day_dialog.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <exception>
#include <memory>

namespace kavsar::market_care {

namespace {

// The badge in its tone on a faint ground of the same.
QString historyBadgeSheet(const QColor& tone) {
    return QStringLiteral(
               "QLabel { color: %1; background: %2; border-radius: 9px; padding: 2px 10px; "
               "font-weight: bold; }")
        .arg(tone.name(), QColor(tone.red(), tone.green(), tone.blue(), 30).name(QColor::HexArgb));
}

QLabel* campaignText(const Tr& tr, const QString& key, QWidget* parent, const QString& name = {}) {
    auto* label = plainLabel(QString(), parent, name, LabelWrap::Words);
    bindText(*label, tr, key);
    return label;
}

QString campaignProductId(const boost::json::object& product) {
    const boost::json::value* id = product.if_contains("id");
    if (!id || id->is_null())
        return {};
    if (id->is_string())
        return toolkit::json::toQString(id->get_string());
    try {
        return toolkit::json::anyAsText(*id);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<QString> campaignProductName(const boost::json::object& product) {
    const boost::json::value* name = product.if_contains("name");
    if (!name || name->is_null())
        return std::nullopt;
    if (name->is_string())
        return toolkit::json::toQString(name->get_string());
    try {
        return toolkit::json::anyAsText(*name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Collects the first failure of the loads that run side by side.
struct CampaignLoadState {
    std::exception_ptr firstFailure;
};

template <typename T>
QCoro::Task<std::optional<T>> campaignSettle(QCoro::Task<T> task, std::shared_ptr<CampaignLoadState> state) {
    try {
        T value = co_await task;
        co_return value;
    } catch (...) {
        if (!state->firstFailure)
            state->firstFailure = std::current_exception();
    }
    co_return std::nullopt;
}

QPushButton* campaignChip(const QString& value, QWidget* parent) {
    auto* chip = new QPushButton(parent);
    chip->setObjectName(QStringLiteral("campaignChip_") + value);
    chip->setProperty("careChip", true);
    chip->setProperty("value", value);
    chip->setCheckable(true);
    return chip;
}

}  // namespace

MarketCustomerCampaignPage::MarketCustomerCampaignPage(ApiClient& client, const Tr& tr, QString businessId,
                                                       CampaignFilePicker pickFile, CampaignTimePicker pickTime,
                                                       QWidget* parent)
    : QWidget(parent),
      m_campaignService(client),
      m_categoryService(client),
      m_settingsService(std::make_shared<online_market::WebSettingsService>(client)),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_pickFile(pickFile ? std::move(pickFile) : CampaignFilePicker(pickImageFromGallery)),
      m_pickTimeDialog(pickTime ? std::move(pickTime) : CampaignTimePicker([&tr](QWidget* context, QTime start) {
          return pickTimeOfDay(context, tr, QStringLiteral("market_campaigns.time_label"), QStringLiteral("campaign"),
                               start);
      })) {
    setObjectName(QStringLiteral("marketCustomerCampaignPage"));
    auto* column = flushColumn(this, 0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("careAppBar"));
    auto* barRow = insetRow(bar, 16, 6);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = new QLabel(bar);
    title->setObjectName(QStringLiteral("marketCampaignTitle"));
    title->setFont(careBold(*this, 1.2));
    bindText(*title, tr, QStringLiteral("market_campaigns.title"));
    markPageTitle(*title, QColor(0x1F, 0x29, 0x37));
    titles->addWidget(title);
    auto* subtitle = new QLabel(bar);
    subtitle->setProperty("muted", true);
    bindText(*subtitle, tr, QStringLiteral("market_campaigns.subtitle"));
    titles->addWidget(subtitle);
    barRow->addLayout(titles, 1);
    m_refresh = careRefreshButton(tr, QStringLiteral("marketCampaignRefresh"), bar);
    connect(m_refresh, &QToolButton::clicked, this, [this] { _load(); });
    barRow->addWidget(m_refresh);
    column->addWidget(bar);

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    m_spinner = progressRing(m_stack, QStringLiteral("marketCampaignLoading"));
    m_stack->addWidget(m_spinner);
    m_scroll = framelessScroll(m_stack, QStringLiteral("marketCampaignScroll"));
    auto* canvas = new QWidget(m_scroll);
    canvas->setObjectName(QStringLiteral("careCanvas"));
    auto* centre = insetRow(canvas, QMargins(16, 12, 16, 24));
    auto* holder = new QWidget(canvas);
    holder->setMaximumWidth(920);
    auto* body = flushColumn(holder, 14);
    body->addWidget(_introCard(holder));
    body->addWidget(_composerCard(holder));

    auto* historyHeader = new QHBoxLayout;
    auto* historyTexts = new QVBoxLayout;
    historyTexts->setSpacing(1);
    auto* historyTitle = campaignText(tr, QStringLiteral("market_campaigns.history_title"), holder);
    historyTitle->setFont(careBold(*this, 1.1));
    historyTexts->addWidget(historyTitle);
    auto* historyLine = campaignText(tr, QStringLiteral("market_campaigns.history_line"), holder);
    historyLine->setProperty("muted", true);
    historyTexts->addWidget(historyLine);
    historyHeader->addLayout(historyTexts, 1);
    m_historyCount = plainLabel(QString(), holder, QStringLiteral("campaignHistoryCount"));
    m_historyCount->setProperty("careBadge", true);
    historyHeader->addWidget(m_historyCount, 0, Qt::AlignVCenter);
    body->addLayout(historyHeader);

    m_errorCard = new QFrame(holder);
    m_errorCard->setObjectName(QStringLiteral("campaignErrorCard"));
    auto* errorRow = insetRow(m_errorCard, 14, 10);
    m_errorCardText = plainLabel(QString(), m_errorCard, QStringLiteral("campaignErrorText"), LabelWrap::Words);
    errorRow->addWidget(m_errorCardText, 1);
    QPushButton* retry =
        translatedButton(tr, QStringLiteral("Qayta urinish"), m_errorCard, QStringLiteral("campaignRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { _load(); });
    errorRow->addWidget(retry);
    body->addWidget(m_errorCard);
    m_emptyHistory = campaignText(tr, QStringLiteral("market_campaigns.history_empty"), holder,
                                  QStringLiteral("campaignHistoryEmpty"));
    m_emptyHistory->setAlignment(Qt::AlignCenter);
    m_emptyHistory->setProperty("muted", true);
    body->addWidget(m_emptyHistory);
    m_historyList = new QVBoxLayout;
    m_historyList->setSpacing(10);
    body->addLayout(m_historyList);
    body->addStretch();
    centre->addStretch();
    centre->addWidget(holder, 100);
    centre->addStretch();
    m_scroll->setWidget(canvas);
    m_stack->addWidget(m_scroll);

    followLanguage(*this, tr, [this] {
        for (int i = 0; i < m_dayChoice->count(); ++i)
            m_dayChoice->setItemText(i, m_tr.text(QStringLiteral("market_campaigns.") + weekdays()[i].toLower()));
        m_dayChoice->setPlaceholderText(m_tr.text(QStringLiteral("market_campaigns.day_hint")));
        m_title->setPlaceholderText(m_tr.text(QStringLiteral("market_campaigns.title_hint")));
        m_text->box()->setPlaceholderText(m_tr.text(QStringLiteral("market_campaigns.text_hint")));
        fillProducts();
        fillCategories();
        render();
        renderHistory();
    });
    _load();
}

MarketCustomerCampaignPage::~MarketCustomerCampaignPage() = default;

const QStringList& MarketCustomerCampaignPage::weekdays() {
    static const QStringList days{QStringLiteral("MONDAY"),   QStringLiteral("TUESDAY"), QStringLiteral("WEDNESDAY"),
                                  QStringLiteral("THURSDAY"), QStringLiteral("FRIDAY"),  QStringLiteral("SATURDAY"),
                                  QStringLiteral("SUNDAY")};
    return days;
}

QWidget* MarketCustomerCampaignPage::_introCard(QWidget* parent) {
    const CareIntro intro = careIntroCard(QStringLiteral("campaignIntro"), QStringLiteral("campaign"), parent);
    auto* title = campaignText(m_tr, QStringLiteral("market_campaigns.intro_title"), intro.card);
    title->setFont(careBold(*this, 1.15));
    intro.texts->addWidget(title);
    intro.texts->addWidget(campaignText(m_tr, QStringLiteral("market_campaigns.intro_text"), intro.card));
    return intro.card;
}

QWidget* MarketCustomerCampaignPage::_sectionHeader(int number, const QString& title, const QString& hint,
                                                    QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = insetRow(header, QMargins(0, 6, 0, 0), 10);
    auto* badge = plainLabel(QString::number(number), header, QStringLiteral("campaignSectionNumber"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(26, 26);
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* heading = campaignText(m_tr, title, header);
    heading->setFont(careBold(*this));
    texts->addWidget(heading);
    auto* line = campaignText(m_tr, hint, header);
    line->setProperty("muted", true);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    return header;
}

QWidget* MarketCustomerCampaignPage::_composerCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("campaignComposer"));
    card->setProperty("careCard", true);
    auto* column = insetColumn(card, QMargins(18, 16, 18, 18), 10);
    auto* tag = campaignText(m_tr, QStringLiteral("market_campaigns.composer_tag"), card);
    tag->setObjectName(QStringLiteral("campaignComposerTag"));
    column->addWidget(tag);
    auto* heading = campaignText(m_tr, QStringLiteral("market_campaigns.composer_title"), card);
    heading->setFont(careBold(*this, 1.15));
    column->addWidget(heading);
    auto* line = campaignText(m_tr, QStringLiteral("market_campaigns.composer_text"), card);
    line->setProperty("muted", true);
    column->addWidget(line);

    // 1. The title and the text.
    column->addWidget(_sectionHeader(1, QStringLiteral("market_campaigns.s1_title"),
                                     QStringLiteral("market_campaigns.s1_hint"), card));
    column->addWidget(campaignText(m_tr, QStringLiteral("market_campaigns.title_label"), card));
    m_title = new QLineEdit(card);
    m_title->setObjectName(QStringLiteral("campaignTitleField"));
    m_title->setMaxLength(180);
    column->addWidget(m_title);
    m_titleCounter = plainLabel(QString(), card, QStringLiteral("campaignTitleCounter"));
    m_titleCounter->setAlignment(Qt::AlignRight);
    m_titleCounter->setProperty("muted", true);
    column->addWidget(m_titleCounter);
    column->addWidget(campaignText(m_tr, QStringLiteral("market_campaigns.text_label"), card));
    m_text = new LimitedTextBox(2000, 3, 5, card);
    m_text->setObjectName(QStringLiteral("campaignTextField"));
    column->addWidget(m_text);
    connect(m_title, &QLineEdit::textChanged, this,
            [this] { m_titleCounter->setText(QStringLiteral("%1 / 180").arg(m_title->text().size())); });
    connect(m_title, &QLineEdit::returnPressed, this, [this] { m_text->box()->setFocus(); });
    m_titleCounter->setText(QStringLiteral("0 / 180"));

    // 2. The picture.
    column->addWidget(_sectionHeader(2, QStringLiteral("market_campaigns.s2_title"),
                                     QStringLiteral("market_campaigns.s2_hint"), card));
    m_attachment = new TapFrame([this] { _pickImage(); }, card);
    m_attachment->setObjectName(QStringLiteral("campaignAttachment"));
    m_attachment->setProperty("careTile", true);
    auto* tileRow = insetRow(m_attachment, 12, 10, 12);
    m_attachmentIcon = new QLabel(m_attachment);
    tileRow->addWidget(m_attachmentIcon);
    auto* tileTexts = new QVBoxLayout;
    tileTexts->setSpacing(0);
    m_attachmentTitle = plainLabel(QString(), m_attachment, QStringLiteral("campaignAttachmentTitle"));
    m_attachmentTitle->setFont(careBold(*this));
    tileTexts->addWidget(m_attachmentTitle);
    m_attachmentLine = plainLabel(QString(), m_attachment, QStringLiteral("campaignAttachmentLine"));
    m_attachmentLine->setProperty("muted", true);
    tileTexts->addWidget(m_attachmentLine);
    tileRow->addLayout(tileTexts, 1);
    m_removeImage = new QToolButton(m_attachment);
    m_removeImage->setObjectName(QStringLiteral("campaignRemoveImage"));
    AppStyle::setIcon(*m_removeImage, QStringLiteral("close"), QColor(0xB4, 0x23, 0x18), 18);
    bindToolTip(*m_removeImage, m_tr, QStringLiteral("market_campaigns.remove_image"));
    connect(m_removeImage, &QToolButton::clicked, this, [this] {
        m_imageId.reset();
        m_imageName.clear();
        render();
    });
    tileRow->addWidget(m_removeImage);
    column->addWidget(m_attachment);

    // 3. What opens on a tap.
    column->addWidget(_sectionHeader(3, QStringLiteral("market_campaigns.s3_title"),
                                     QStringLiteral("market_campaigns.s3_hint"), card));
    // A row of chips, one a value; a tap hands the chip's value to `choose`.
    const auto chipRow = [&](std::initializer_list<const char*> values,
                             void (MarketCustomerCampaignPage::*choose)(const QString&), QList<QPushButton*>& chips) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        for (const char* value : values) {
            QPushButton* chip = campaignChip(QString::fromLatin1(value), card);
            connect(chip, &QPushButton::clicked, this,
                    [this, chip, choose] { (this->*choose)(chip->property("value").toString()); });
            row->addWidget(chip);
            chips.append(chip);
        }
        row->addStretch();
        column->addLayout(row);
    };
    chipRow({"NONE", "PRODUCT", "CATEGORY"}, &MarketCustomerCampaignPage::setTarget, m_targetChips);
    const auto dropdown = [&](const QString& labelKey, const QString& name, QComboBox*& choice) {
        auto* box = new QWidget(card);
        auto* boxColumn = flushColumn(box, 2);
        boxColumn->addWidget(campaignText(m_tr, labelKey, box));
        choice = new QComboBox(box);
        choice->setObjectName(name);
        boxColumn->addWidget(choice);
        column->addWidget(box);
        return box;
    };
    m_productBox =
        dropdown(QStringLiteral("market_campaigns.product_label"), QStringLiteral("campaignProduct"), m_product);
    connect(m_product, &QComboBox::activated, this,
            [this](int index) { m_productId = m_product->itemData(index).toString(); });
    m_categoryBox =
        dropdown(QStringLiteral("market_campaigns.category_label"), QStringLiteral("campaignCategory"), m_category);
    connect(m_category, &QComboBox::activated, this,
            [this](int index) { m_categoryId = m_category->itemData(index).toString(); });

    // 4. When it goes.
    column->addWidget(_sectionHeader(4, QStringLiteral("market_campaigns.s4_title"),
                                     QStringLiteral("market_campaigns.s4_hint"), card));
    chipRow({"IMMEDIATE", "WEEKLY"}, &MarketCustomerCampaignPage::setSchedule, m_scheduleChips);
    m_weekly = new QWidget(card);
    m_weekly->setObjectName(QStringLiteral("campaignWeekly"));
    auto* weeklyColumn = flushColumn(m_weekly);
    auto* weeklyRow = new QHBoxLayout;
    weeklyRow->setSpacing(10);
    auto* dayBox = new QVBoxLayout;
    dayBox->setSpacing(2);
    dayBox->addWidget(campaignText(m_tr, QStringLiteral("market_campaigns.day_label"), m_weekly));
    m_dayChoice = new QComboBox(m_weekly);
    m_dayChoice->setObjectName(QStringLiteral("campaignDay"));
    for (const QString& day : weekdays())
        m_dayChoice->addItem(QString(), day);
    m_dayChoice->setCurrentIndex(m_dayChoice->findData(m_day));
    connect(m_dayChoice, &QComboBox::activated, this,
            [this](int index) { m_day = m_dayChoice->itemData(index).toString(); });
    dayBox->addWidget(m_dayChoice);
    weeklyRow->addLayout(dayBox, 1);
    m_timeTile = new QPushButton(m_weekly);
    m_timeTile->setObjectName(QStringLiteral("campaignTimeTile"));
    m_timeTile->setProperty("careTimeTile", true);
    auto* timeColumn = insetColumn(m_timeTile, 12, 4, 0);
    auto* timeLabel = campaignText(m_tr, QStringLiteral("market_campaigns.time_label"), m_timeTile);
    timeLabel->setProperty("muted", true);
    timeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    timeColumn->addWidget(timeLabel);
    m_timeText = plainLabel(QString(), m_timeTile, QStringLiteral("campaignTimeText"));
    m_timeText->setFont(careBold(*this));
    m_timeText->setAttribute(Qt::WA_TransparentForMouseEvents);
    timeColumn->addWidget(m_timeText);
    m_timeTile->setMinimumHeight(52);
    connect(m_timeTile, &QPushButton::clicked, this, [this] { _pickTime(); });
    weeklyRow->addWidget(m_timeTile, 1, Qt::AlignBottom);
    weeklyColumn->addLayout(weeklyRow);
    auto* note = campaignText(m_tr, QStringLiteral("market_campaigns.time_note"), m_weekly);
    note->setProperty("muted", true);
    weeklyColumn->addWidget(note);
    column->addWidget(m_weekly);

    m_send = new QPushButton(card);
    m_send->setObjectName(QStringLiteral("campaignSend"));
    m_send->setProperty("role", QStringLiteral("primary"));
    m_send->setMinimumHeight(44);
    connect(m_send, &QPushButton::clicked, this, [this] { _send(); });
    column->addWidget(m_send);
    return card;
}

QWidget* MarketCustomerCampaignPage::_historyCard(const MarketCustomerCampaignItem& item, QWidget* parent) {
    const bool weekly = item.scheduleType == u"WEEKLY";
    const QColor tone = weekly ? QColor(0x1D, 0x4E, 0xD8) : QColor(0x04, 0x78, 0x57);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("campaignHistoryCard"));
    card->setProperty("careCard", true);
    auto* row = insetRow(card, 14, 12, 12);
    auto* icon = iconGlyph(card, weekly ? QStringLiteral("repeat") : QStringLiteral("check_circle"), tone, 26);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = plainLabel(QString(), card, QStringLiteral("campaignHistoryTitle"));
    title->setFont(careBold(*this));
    title->setText(QFontMetrics(title->font()).elidedText(item.title, Qt::ElideRight, 560));
    title->setToolTip(item.title);
    texts->addWidget(title);
    const QString target =
        item.productName    ? m_tr.text(QStringLiteral("market_campaigns.product_line")) + *item.productName
        : item.categoryName ? m_tr.text(QStringLiteral("market_campaigns.category_line")) + *item.categoryName
                            : m_tr.text(QStringLiteral("market_campaigns.main_page"));
    auto* body =
        plainLabel(target + u'\n' + item.message, card, QStringLiteral("campaignHistoryBody"), LabelWrap::Words);
    body->setProperty("muted", true);
    body->setMaximumHeight(QFontMetrics(body->font()).lineSpacing() * 3 + 2);
    texts->addWidget(body);
    row->addLayout(texts, 1);
    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    auto* badge = plainLabel(
        m_tr.text(weekly ? QStringLiteral("market_campaigns.planned") : QStringLiteral("market_campaigns.sent")), card,
        QStringLiteral("campaignHistoryBadge"));
    badge->setStyleSheet(historyBadgeSheet(tone));
    side->addWidget(badge, 0, Qt::AlignRight);
    auto* delivered = plainLabel(m_tr.text(QStringLiteral("market_campaigns.delivered"))
                                     .replace(QStringLiteral("{count}"), QString::number(item.deliveredCount)),
                                 card, QStringLiteral("campaignHistoryDelivered"));
    delivered->setProperty("muted", true);
    side->addWidget(delivered, 0, Qt::AlignRight);
    side->addStretch();
    row->addLayout(side);
    return card;
}

void MarketCustomerCampaignPage::setTarget(const QString& target) {
    m_target = target;
    if (target != u"PRODUCT")
        m_productId.reset();
    if (target != u"CATEGORY")
        m_categoryId.reset();
    fillProducts();
    fillCategories();
    render();
}

void MarketCustomerCampaignPage::setSchedule(const QString& schedule) {
    m_schedule = schedule;
    render();
}

QCoro::Task<void> MarketCustomerCampaignPage::_load() {
    const QPointer<MarketCustomerCampaignPage> self(this);
    // Only the latest load is applied: an older answer never replaces what a newer one brought.
    const LatestLoad::Ticket ticket = m_loads.start();
    m_loading = true;
    m_error.reset();
    render();
    auto state = std::make_shared<CampaignLoadState>();
    auto history = campaignSettle(m_campaignService.list(m_businessId), state);
    auto categories = campaignSettle(m_categoryService.getCategories(m_businessId), state);
    auto products = campaignSettle(m_settingsService->fetchOnlineProducts(m_businessId), state);
    std::optional<QList<MarketCustomerCampaignItem>> historyResult = co_await history;
    std::optional<QList<online_market::ManagedWebCategory>> categoryResult = co_await categories;
    std::optional<QList<boost::json::object>> productResult = co_await products;
    if (!self || !m_loads.isNewest(ticket))
        co_return;
    if (state->firstFailure) {
        try {
            std::rethrow_exception(state->firstFailure);
        } catch (const std::exception& error) {
            m_error = careFailureText(error);
        } catch (...) {
            m_error = m_tr.text(QStringLiteral("market_campaigns.load_failed"));
        }
    } else {
        m_history = std::move(*historyResult);
        m_categories = std::move(*categoryResult);
        m_products = std::move(*productResult);
        fillProducts();
        fillCategories();
        renderHistory();
    }
    m_loading = false;
    render();
}

void MarketCustomerCampaignPage::fillProducts() {
    const QSignalBlocker quiet(m_product);
    m_product->clear();
    m_product->setPlaceholderText(m_tr.text(QStringLiteral("market_campaigns.product_hint")));
    const QFontMetrics metrics(m_product->font());
    for (const boost::json::object& product : std::as_const(m_products)) {
        const QString name =
            campaignProductName(product).value_or(m_tr.text(QStringLiteral("market_campaigns.unnamed_product")));
        m_product->addItem(metrics.elidedText(name, Qt::ElideRight, 520), campaignProductId(product));
    }
    // The choice shows only while an entry carries its id; otherwise the hint does.
    m_product->setCurrentIndex(m_productId ? m_product->findData(*m_productId) : -1);
}

void MarketCustomerCampaignPage::fillCategories() {
    const QSignalBlocker quiet(m_category);
    m_category->clear();
    m_category->setPlaceholderText(m_tr.text(QStringLiteral("market_campaigns.category_hint")));
    for (const online_market::ManagedWebCategory& category : std::as_const(m_categories))
        m_category->addItem(category.name, category.id);
    m_category->setCurrentIndex(m_categoryId ? m_category->findData(*m_categoryId) : -1);
}

QCoro::Task<void> MarketCustomerCampaignPage::_pickTime() {
    const QPointer<MarketCustomerCampaignPage> self(this);
    auto picking = m_pickTimeDialog(this, m_time);
    const std::optional<QTime> chosen = co_await picking;
    if (!self || !chosen || !chosen->isValid())
        co_return;
    m_time = *chosen;
    render();
}

QCoro::Task<void> MarketCustomerCampaignPage::_pickImage() {
    if (m_uploading)
        co_return;
    const QPointer<MarketCustomerCampaignPage> self(this);
    auto picking = m_pickFile(this);
    const std::optional<QFileInfo> file = co_await picking;
    if (!self || !file || m_uploading)
        co_return;
    m_uploading = true;
    render();
    try {
        const std::shared_ptr<online_market::WebSettingsService> service = m_settingsService;
        auto uploading = service->uploadSliderImage(*file);
        const online_market::UploadedPicture picture = co_await uploading;
        if (!self)
            co_return;
        m_imageId = picture.id;
        m_imageName = file->fileName();
        showMessage(m_tr.text(QStringLiteral("market_campaigns.image_attached")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showMessage(careFailureText(error), true);
    }
    m_uploading = false;
    render();
}

QCoro::Task<void> MarketCustomerCampaignPage::_send() {
    if (m_sending || m_uploading)
        co_return;
    if (m_title->text().trimmed().isEmpty() || m_text->text().trimmed().isEmpty()) {
        showMessage(m_tr.text(QStringLiteral("market_campaigns.need_texts")), true);
        co_return;
    }
    if (m_target == u"PRODUCT" && (!m_productId || m_productId->isEmpty())) {
        showMessage(m_tr.text(QStringLiteral("market_campaigns.product_hint")), true);
        co_return;
    }
    if (m_target == u"CATEGORY" && (!m_categoryId || m_categoryId->isEmpty())) {
        showMessage(m_tr.text(QStringLiteral("market_campaigns.category_hint")), true);
        co_return;
    }
    const QPointer<MarketCustomerCampaignPage> self(this);
    m_sending = true;
    render();
    MarketCustomerCampaignDraft draft;
    draft.title = m_title->text();
    draft.message = m_text->text();
    draft.imageId = m_imageId;
    if (m_target == u"PRODUCT")
        draft.productId = m_productId;
    if (m_target == u"CATEGORY")
        draft.categoryId = m_categoryId;
    draft.scheduleType = m_schedule;
    const bool weekly = m_schedule == u"WEEKLY";
    if (weekly) {
        draft.dayOfWeek = m_day;
        draft.sendTime = m_time.toString(QStringLiteral("HH:mm"));
    }
    try {
        auto creating = m_campaignService.create(m_businessId, draft);
        co_await creating;
        if (!self)
            co_return;
        m_title->clear();
        m_text->setText(QString());
        m_imageId.reset();
        m_imageName.clear();
        setTarget(QStringLiteral("NONE"));
        showMessage(m_tr.text(weekly ? QStringLiteral("market_campaigns.saved_weekly")
                                     : QStringLiteral("market_campaigns.sent_now")));
        auto reloading = _load();
        co_await reloading;
        if (!self)
            co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showMessage(careFailureText(error), true);
    }
    m_sending = false;
    render();
}

void MarketCustomerCampaignPage::showMessage(const QString& text, bool error) {
    showCareMessage(this, text, error);
}

void MarketCustomerCampaignPage::render() {
    m_refresh->setEnabled(!m_loading);
    m_stack->setCurrentWidget(m_loading && m_history.isEmpty() ? m_spinner : static_cast<QWidget*>(m_scroll));
    m_errorCard->setVisible(m_error.has_value());
    m_errorCardText->setText(m_error.value_or(QString()));
    m_emptyHistory->setVisible(m_history.isEmpty() && !m_error);
    m_historyCount->setText(m_tr.text(QStringLiteral("market_campaigns.count"))
                                .replace(QStringLiteral("{count}"), QString::number(m_history.size())));
    renderChoices();
}

void MarketCustomerCampaignPage::renderChoices() {
    const bool attached = m_imageId.has_value();
    AppStyle::setIcon(*m_attachmentIcon,
                      m_uploading ? QStringLiteral("hourglass_top")
                      : attached  ? QStringLiteral("image")
                                  : QStringLiteral("add_photo_alternate"),
                      QColor(0x33, 0x7A, 0xFF), 26);
    m_attachment->setEnabled(!m_uploading);
    if (attached) {
        m_attachmentTitle->setText(
            QFontMetrics(m_attachmentTitle->font()).elidedText(m_imageName, Qt::ElideMiddle, 480));
        m_attachmentLine->setText(m_tr.text(QStringLiteral("market_campaigns.image_attached")));
    } else {
        m_attachmentTitle->setText(m_tr.text(QStringLiteral("market_campaigns.pick_image")));
        m_attachmentLine->setText(m_tr.text(QStringLiteral("market_campaigns.image_formats")));
    }
    m_removeImage->setVisible(attached && !m_uploading);
    const QHash<QString, QString> chipKeys{
        {QStringLiteral("NONE"), QStringLiteral("market_campaigns.target_none")},
        {QStringLiteral("PRODUCT"), QStringLiteral("market_campaigns.target_product")},
        {QStringLiteral("CATEGORY"), QStringLiteral("market_campaigns.target_category")},
        {QStringLiteral("IMMEDIATE"), QStringLiteral("market_campaigns.immediate")},
        {QStringLiteral("WEEKLY"), QStringLiteral("market_campaigns.weekly")},
    };
    for (QPushButton* chip : std::as_const(m_targetChips)) {
        const QString value = chip->property("value").toString();
        chip->setText(m_tr.text(chipKeys.value(value)));
        chip->setChecked(value == m_target);
    }
    for (QPushButton* chip : std::as_const(m_scheduleChips)) {
        const QString value = chip->property("value").toString();
        chip->setText(m_tr.text(chipKeys.value(value)));
        chip->setChecked(value == m_schedule);
    }
    m_productBox->setVisible(m_target == u"PRODUCT");
    m_categoryBox->setVisible(m_target == u"CATEGORY");
    const bool weekly = m_schedule == u"WEEKLY";
    m_weekly->setVisible(weekly);
    m_dayChoice->setCurrentIndex(m_dayChoice->findData(m_day));
    m_timeText->setText(m_time.toString(QStringLiteral("HH:mm")));
    m_send->setEnabled(!m_sending && !m_uploading);
    if (m_sending) {
        AppStyle::setIcon(*m_send, QStringLiteral("hourglass_top"), Qt::white, 18);
        m_send->setText(m_tr.text(QStringLiteral("market_campaigns.sending")));
    } else {
        AppStyle::setIcon(*m_send, weekly ? QStringLiteral("save") : QStringLiteral("send"), Qt::white, 18);
        m_send->setText(m_tr.text(weekly ? QStringLiteral("market_campaigns.save_weekly")
                                         : QStringLiteral("market_campaigns.send_now")));
    }
}

void MarketCustomerCampaignPage::renderHistory() {
    retireLayoutItems(*m_historyList);
    QWidget* host = m_emptyHistory->parentWidget();
    for (const MarketCustomerCampaignItem& item : std::as_const(m_history))
        m_historyList->addWidget(_historyCard(item, host));
}

}  // namespace kavsar::market_care
