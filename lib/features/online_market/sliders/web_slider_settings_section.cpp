#include "features/online_market/sliders/web_slider_settings_section.h"

#include "core/api_client/both_answers.h"
#include "core/translation/tr.h"
#include "features/online_market/widgets/market_common.h"
#include "features/online_market/widgets/market_picture.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::online_market {

namespace {

constexpr qsizetype kMaxSlides = 3;
constexpr int kCardGap = 12;
constexpr int kRowWidth = 720;

QString slideText(const boost::json::object& map, std::string_view key, const QString& fallback = {}) {
    const boost::json::value* value = map.if_contains(key);
    if (!value || value->is_null())
        return fallback;
    return toolkit::json::anyAsText(*value, key);
}

// The badges in the editor's order, with their labels.
const QList<std::pair<QString, QString>>& slideBadges() {
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("DISCOUNT"), QStringLiteral("Skidka")},
        {QStringLiteral("NEW"), QStringLiteral("online_market.badge_new")},
        {QStringLiteral("SALE"), QStringLiteral("Rosprodaja")},
    };
    return list;
}

}  // namespace

_SliderDraft _SliderDraft::fromMap(const boost::json::object& map) {
    _SliderDraft draft;
    draft.imageId = slideText(map, "imageId");
    draft.imageUrl = slideText(map, "imageUrl");
    draft.badge = slideText(map, "badge", QStringLiteral("NEW"));
    draft.productId = slideText(map, "productId");
    draft.productName = slideText(map, "productName");
    return draft;
}

QList<OnlineProduct> onlineProductsOf(const QList<boost::json::object>& products) {
    QList<OnlineProduct> list;
    for (const boost::json::object& product : products)
        list.append({slideText(product, "id"), slideText(product, "name")});
    return list;
}

QString _badgeLabel(const QString& badge) {
    for (const auto& [value, label] : slideBadges()) {
        if (value == badge)
            return label;
    }
    return QStringLiteral("online_market.badge_new");
}

_SliderEditorDialog::_SliderEditorDialog(WebSettingsService& service, const Tr& tr, QList<OnlineProduct> products,
                                         std::optional<_SliderDraft> initial, SliderFilePicker picker, QWidget* parent)
    : AppDialog(tr.text(initial ? QStringLiteral("Sliderni tahrirlash") : QStringLiteral("Slider qo‘shish")), parent),
      m_service(service),
      m_tr(tr),
      m_products(std::move(products)),
      m_picker(std::move(picker)) {
    setObjectName(QStringLiteral("sliderEditorDialog"));
    m_badge = initial ? initial->badge : QStringLiteral("NEW");
    if (initial) {
        m_imageId = initial->imageId;
        m_imageUrl = initial->imageUrl;
        m_productId = initial->productId;
        m_initialName = initial->productName;
    }
    QVBoxLayout* column = content();
    column->setSpacing(12);
    m_imageArea = new QPushButton(this);
    m_imageArea->setObjectName(QStringLiteral("sliderImageArea"));
    m_imageArea->setFixedSize(520, 520 * 7 / 16);
    m_imageArea->setFlat(true);
    auto* areaColumn = flushColumn(m_imageArea);
    m_picture = new MarketPicture(QSize(520, 520 * 7 / 16), PictureFit::cover, QStringLiteral("add_photo_alternate"),
                                  12, m_imageArea);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    areaColumn->addWidget(m_picture);
    m_imageHint = new QLabel(m_imageArea);
    m_imageHint->setObjectName(QStringLiteral("sliderImageHint"));
    m_imageHint->setAlignment(Qt::AlignCenter);
    m_imageHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    bindText(*m_imageHint, tr, QStringLiteral("Slider rasmini tanlang"));
    m_imageHint->setGeometry(0, m_imageArea->height() - 40, m_imageArea->width(), 30);
    connect(m_imageArea, &QPushButton::clicked, this, [this] { _pickImage(); });
    column->addWidget(m_imageArea);
    auto* badgeLabel = new QLabel(tr.text(QStringLiteral("Pinned belgi")), this);
    column->addWidget(badgeLabel);
    m_badgeBox = new QComboBox(this);
    m_badgeBox->setObjectName(QStringLiteral("sliderBadge"));
    for (const auto& [value, label] : slideBadges())
        m_badgeBox->addItem(tr.text(label), value);
    m_badgeBox->setCurrentIndex(std::max(0, m_badgeBox->findData(m_badge)));
    if (m_badgeBox->findData(m_badge) < 0)
        m_badgeBox->setCurrentIndex(-1);
    connect(m_badgeBox, &QComboBox::activated, this,
            [this](int index) { m_badge = m_badgeBox->itemData(index).toString(); });
    column->addWidget(m_badgeBox);
    auto* productLabel = new QLabel(tr.text(QStringLiteral("Online mahsulot")), this);
    column->addWidget(productLabel);
    m_product = new QComboBox(this);
    m_product->setObjectName(QStringLiteral("sliderProduct"));
    m_product->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_product->setMinimumContentsLength(20);
    for (const OnlineProduct& product : m_products) {
        const QString label = product.name.isEmpty() ? product.id : product.name;
        m_product->addItem(m_product->fontMetrics().elidedText(label, Qt::ElideRight, 480), product.id);
    }
    m_product->setCurrentIndex(m_productId ? m_product->findData(*m_productId) : -1);
    connect(m_product, &QComboBox::activated, this, [this](int index) {
        m_productId = m_product->itemData(index).toString();
        refresh();
    });
    column->addWidget(m_product);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), this);
    cancel->setObjectName(QStringLiteral("sliderEditorCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_done = new QPushButton(tr.text(QStringLiteral("Tayyor")), this);
    m_done->setObjectName(QStringLiteral("sliderEditorDone"));
    m_done->setProperty("role", QStringLiteral("primary"));
    connect(m_done, &QPushButton::clicked, this, &_SliderEditorDialog::finish);
    buttons->addWidget(m_done);
    column->addLayout(buttons);
    refresh();
}

void _SliderEditorDialog::refresh() {
    m_picture->setSource(m_imageUrl.value_or(QString()));
    m_imageHint->setVisible(!m_imageUrl && !m_uploading);
    m_imageArea->setEnabled(!m_uploading);
    m_done->setEnabled(m_imageId && !m_imageId->isEmpty() && m_productId && !m_productId->isEmpty() && !m_uploading);
}

void _SliderEditorDialog::finish() {
    if (!m_done->isEnabled())
        return;
    _SliderDraft draft;
    draft.imageId = *m_imageId;
    draft.imageUrl = m_imageUrl.value_or(QString());
    draft.badge = m_badge;
    draft.productId = *m_productId;
    // A product gone from the first 500 of the catalogue keeps the name the slide had.
    draft.productName = m_initialName;
    for (const OnlineProduct& product : m_products) {
        if (product.id == *m_productId) {
            draft.productName = product.name;
            break;
        }
    }
    m_result = draft;
    accept();
}

QCoro::Task<void> _SliderEditorDialog::_pickImage() {
    if (m_uploading)
        co_return;
    const QPointer<_SliderEditorDialog> self(this);
    auto picking = m_picker(this);
    const std::optional<QFileInfo> file = co_await picking;
    if (!self || !file || m_uploading)
        co_return;
    m_uploading = true;
    refresh();
    try {
        auto uploading = m_service.uploadSliderImage(*file);
        const UploadedPicture picture = co_await uploading;
        if (!self)
            co_return;
        m_imageId = picture.id;
        m_imageUrl = picture.url;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Rasm yuklashda xatolik: ")) + failureText(error),
                        QColor(0x32, 0x32, 0x32), NoticeBar::Edge::Bottom, std::chrono::seconds(3),
                        QStringLiteral("sliderNotice"));
    }
    m_uploading = false;
    refresh();
}

WebSliderSettingsSection::WebSliderSettingsSection(ApiClient& client, const Tr& tr, QString businessId,
                                                   SliderFilePicker picker, QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_picker(picker ? std::move(picker) : SliderFilePicker(pickImageFromGallery)) {
    setObjectName(QStringLiteral("webSliderSection"));
    auto* column = flushColumn(this);
    m_spinner = progressRing(this, QStringLiteral("sliderLoading"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_body = new QWidget(this);
    auto* body = flushColumn(m_body, 12);
    auto* header = new QHBoxLayout;
    auto* tile = iconGlyph(m_body, QStringLiteral("view_carousel"), QColor(0x33, 0x7A, 0xFF), 24);
    header->addWidget(tile);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(m_body);
    makeBold(*title);
    bindText(*title, tr, QStringLiteral("Bosh sahifa sliderlari"));
    texts->addWidget(title);
    auto* line = new QLabel(m_body);
    line->setProperty("muted", true);
    line->setWordWrap(true);
    bindText(*line, tr, QStringLiteral("3 tagacha reklama rasmi, belgi va mahsulot biriktiring."));
    texts->addWidget(line);
    header->addLayout(texts, 1);
    m_add = new QPushButton(m_body);
    m_add->setObjectName(QStringLiteral("sliderAdd"));
    AppStyle::setIcon(*m_add, QStringLiteral("add_photo_alternate"), QColor(0x33, 0x7A, 0xFF), 18);
    connect(m_add, &QPushButton::clicked, this, [this] { _edit(); });
    header->addWidget(m_add);
    body->addLayout(header);
    m_empty = new QLabel(m_body);
    m_empty->setObjectName(QStringLiteral("sliderEmpty"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setProperty("marketNote", true);
    bindText(*m_empty, tr, QStringLiteral("Slider qo‘shilmagan. Web order sahifasi hozirgi ko‘rinishda qoladi."));
    body->addWidget(m_empty);
    m_cards = new QWidget(m_body);
    m_grid = new QGridLayout(m_cards);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kCardGap);
    body->addWidget(m_cards);
    m_saveButton = new QPushButton(m_body);
    m_saveButton->setObjectName(QStringLiteral("sliderSave"));
    m_saveButton->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*m_saveButton, QStringLiteral("save"), Qt::white, 18);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { _save(); });
    body->addWidget(m_saveButton, 0, Qt::AlignLeft);
    column->addWidget(m_body);
    m_body->hide();
    followLanguage(*this, tr, [this] { redraw(); });
    _load();
}

QCoro::Task<void> WebSliderSettingsSection::_load() {
    const QPointer<WebSliderSettingsSection> self(this);
    auto slides = m_service.fetchSliders(m_businessId);
    auto products = m_service.fetchOnlineProducts(m_businessId);
    auto reading = bothAnswers(std::move(slides), std::move(products));
    std::exception_ptr failure;
    std::pair<QList<boost::json::object>, QList<boost::json::object>> maps;
    try {
        maps = co_await reading;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (failure) {
        _message(m_tr.text(QStringLiteral("Sliderlarni yuklashda xatolik: ")) + failureText(failure), true);
    } else {
        for (const boost::json::object& map : maps.first)
            m_sliders.append(_SliderDraft::fromMap(map));
        m_products = onlineProductsOf(maps.second);
        m_loaded = true;
    }
    redraw();
}

QCoro::Task<void> WebSliderSettingsSection::_save() {
    if (m_saving || !m_loaded)
        co_return;
    const QPointer<WebSliderSettingsSection> self(this);
    m_saving = true;
    redraw();
    QList<SliderEntry> list;
    for (const _SliderDraft& slide : std::as_const(m_sliders))
        list.append({slide.imageId, slide.productId, slide.badge});
    try {
        auto saving = m_service.saveSliders(m_businessId, list);
        const QList<boost::json::object> stored = co_await saving;
        if (!self)
            co_return;
        m_sliders.clear();
        for (const boost::json::object& map : stored)
            m_sliders.append(_SliderDraft::fromMap(map));
        _message(m_tr.text(QStringLiteral("Web sliderlar saqlandi ✅")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _message(m_tr.text(QStringLiteral("Sliderlarni saqlashda xatolik: ")) + failureText(error), true);
    }
    m_saving = false;
    redraw();
}

QCoro::Task<void> WebSliderSettingsSection::_edit(std::optional<qsizetype> index) {
    if (!index && m_sliders.size() >= kMaxSlides) {
        _message(m_tr.text(QStringLiteral("Maksimum 3 ta slider qo‘shish mumkin")), true);
        co_return;
    }
    const QPointer<WebSliderSettingsSection> self(this);
    std::optional<_SliderDraft> initial;
    if (index && *index >= 0 && *index < m_sliders.size())
        initial = m_sliders[*index];
    auto* dialog = new _SliderEditorDialog(m_service, m_tr, m_products, initial, m_picker, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<_SliderEditorDialog> editor(dialog);
    dialog->open();
    DialogResult closed{dialog};
    co_await closed;
    if (!self || !editor)
        co_return;
    const std::optional<_SliderDraft> slide = editor->result();
    if (!slide)
        co_return;
    if (!index)
        m_sliders.append(*slide);
    else if (*index < m_sliders.size())
        m_sliders[*index] = *slide;
    redraw();
}

void WebSliderSettingsSection::remove(qsizetype index) {
    if (index < 0 || index >= m_sliders.size())
        return;
    m_sliders.removeAt(index);
    redraw();
}

void WebSliderSettingsSection::_message(const QString& text, bool error) {
    NoticeBar::show(this, QString(), text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Bottom,
                    std::chrono::seconds(3), QStringLiteral("sliderNotice"));
}

void WebSliderSettingsSection::redraw() {
    m_spinner->setVisible(m_loading);
    m_body->setVisible(!m_loading);
    m_add->setText(m_tr.text(QStringLiteral("Qo‘shish (")) + QString::number(m_sliders.size()) + QStringLiteral("/3)"));
    m_add->setEnabled(m_sliders.size() < kMaxSlides);
    m_empty->setVisible(m_sliders.isEmpty());
    m_saveButton->setText(
        m_tr.text(m_saving ? QStringLiteral("Saqlanmoqda...") : QStringLiteral("Sliderlarni saqlash")));
    m_saveButton->setEnabled(!m_saving && m_loaded);
    for (QWidget* card : std::as_const(m_cardWidgets))
        card->deleteLater();
    m_cardWidgets.clear();
    for (qsizetype index = 0; index < m_sliders.size(); ++index) {
        const _SliderDraft& slide = m_sliders[index];
        auto* card = new QFrame(m_cards);
        card->setObjectName(QStringLiteral("sliderCard%1").arg(index));
        card->setProperty("marketTile", true);
        auto* cardColumn = paddedColumn(card, 8);
        auto* picture = new MarketPicture(QSize(0, 0), PictureFit::cover, QStringLiteral("image"), 10, card);
        picture->setMinimumHeight(90);
        cardColumn->addWidget(picture);
        auto* badge = new QLabel(m_tr.text(_badgeLabel(slide.badge)), picture);
        badge->setObjectName(QStringLiteral("sliderBadgeLabel"));
        badge->move(8, 8);
        auto* nameRow = new QHBoxLayout;
        auto* name = plainLabel(slide.productName, card, QStringLiteral("sliderProductName"), LabelWrap::Words);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        makeBold(*name);
        nameRow->addWidget(name, 1);
        auto* edit = new QToolButton(card);
        edit->setObjectName(QStringLiteral("sliderEdit"));
        AppStyle::setIcon(*edit, QStringLiteral("edit"), QColor(0x33, 0x7A, 0xFF), 18);
        edit->setToolTip(m_tr.text(QStringLiteral("Tahrirlash")));
        connect(edit, &QToolButton::clicked, this, [this, index] { _edit(index); });
        nameRow->addWidget(edit);
        auto* remove = new QToolButton(card);
        remove->setObjectName(QStringLiteral("sliderRemove"));
        AppStyle::setIcon(*remove, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 18);
        remove->setToolTip(m_tr.text(QStringLiteral("O‘chirish")));
        // The card goes with the list it shows; its own click must end first.
        connect(remove, &QToolButton::clicked, this, [this, index] {
            QMetaObject::invokeMethod(
                this, [this, index] { this->remove(index); }, Qt::QueuedConnection);
        });
        nameRow->addWidget(remove);
        cardColumn->addLayout(nameRow);
        picture->setSource(slide.imageUrl);
        m_cardWidgets.append(card);
    }
    arrange();
}

void WebSliderSettingsSection::arrange() {
    for (QWidget* card : std::as_const(m_cardWidgets))
        m_grid->removeWidget(card);
    const bool row = width() >= kRowWidth;
    const int cardWidth = row ? (width() - 2 * kCardGap) / 3 : width();
    for (qsizetype index = 0; index < m_cardWidgets.size(); ++index) {
        QWidget* card = m_cardWidgets[index];
        card->setFixedWidth(std::max(cardWidth, 120));
        if (auto* picture = card->findChild<MarketPicture*>())
            picture->setFixedHeight(std::max(cardWidth - 16, 104) * 7 / 16);
        if (row)
            m_grid->addWidget(card, 0, static_cast<int>(index), Qt::AlignLeft | Qt::AlignTop);
        else
            m_grid->addWidget(card, static_cast<int>(index), 0, Qt::AlignLeft | Qt::AlignTop);
    }
}

void WebSliderSettingsSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        arrange();
}

}  // namespace kavsar::online_market
