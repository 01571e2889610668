#include "features/product_editor/widgets/web_category_dropdown.h"

#include "core/api_client/newest_answer.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/translated_text.h"

#include "core/repositories/failure_text.h"
#include "core/repositories/web_category_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/images/image_source.h"
#include "kit/images/picture_paint.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/sub_line_delegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::product_editor {

namespace {

enum WebCategoryPage { webCategoryLoading, webCategoryFailed, webCategoryNone, webCategoryLoaded };

constexpr int kWebCategoryThumb = 38;
constexpr int kWebCategoryFadeMs = 180;

QLabel* webCategoryLabel(const Tr& tr, const QString& key, QWidget* parent, const char* look) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    bindText(*label, tr, key);
    label->setWordWrap(true);
    label->setProperty("editorText", QString::fromLatin1(look));
    return label;
}

// A box tinted with the colour the sheet gives `tone`, with the icon and the text beside it.
QWidget* webCategoryMessage(const QString& icon, const char* tone, QLabel* text, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("webCategoryMessage"));
    box->setProperty("tone", QString::fromLatin1(tone));
    auto* row = new QHBoxLayout(box);
    auto* mark = new QLabel(box);
    mark->setPixmap(QIcon(icon).pixmap(20, 20));
    row->addWidget(mark, 0, Qt::AlignTop);
    text->setParent(box);
    row->addWidget(text, 1);
    return box;
}

// The small grey line under an entry's name: its description trimmed, nothing when blank.
QString webCategoryEntryLine(const std::optional<QString>& description) {
    return description ? description->trimmed() : QString();
}

// A picture cut to fill the entry's square, with round corners.
QPixmap webCategoryThumb(const QImage& image) {
    QPixmap thumb(kWebCategoryThumb, kWebCategoryThumb);
    thumb.fill(Qt::transparent);
    QPainter painter(&thumb);
    clipToRoundedBox(painter, QRectF(thumb.rect()), 8);
    drawImageCovering(painter, QRectF(thumb.rect()), image);
    return thumb;
}

// The light blue square with the entry's icon, for an entry without a picture.
QPixmap webCategorySquare(const QString& icon) {
    QPixmap square(kWebCategoryThumb, kWebCategoryThumb);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xDB, 0xEA, 0xFE));
    painter.drawRoundedRect(QRectF(square.rect()), 8, 8);
    AppStyle::icon(icon, QColor(0x33, 0x7A, 0xFF), 20).paint(&painter, QRect(9, 9, 20, 20));
    return square;
}

}  // namespace

std::optional<QString> WebCategoryDropdown::pictureOf(const std::optional<QString>& thumbnailImage,
                                                      const std::optional<QString>& bannerImage) {
    if (std::optional<QString> thumbnail = normalizeId(thumbnailImage))
        return thumbnail;
    return normalizeId(bannerImage);
}

std::optional<QString> WebCategoryDropdown::normalizeId(const std::optional<QString>& id) {
    if (!id)
        return std::nullopt;
    QString trimmed = id->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

WebCategoryDropdown::WebCategoryDropdown(WebCategoryRepository& repository, Tr& tr, std::optional<QString> categoryId,
                                         std::optional<QString> subCategoryId, Changed changed, QWidget* parent)
    : QWidget(parent),
      m_repository(repository),
      m_tr(tr),
      m_changed(std::move(changed)),
      m_categoryId(normalizeId(categoryId)),
      m_subCategoryId(normalizeId(subCategoryId)),
      m_stack(new QStackedWidget(this)),
      m_failure(plainLabel(QString(), this, QStringLiteral("webCategoryFailure"), LabelWrap::Words)),
      m_categoryBox(new QComboBox(this)),
      m_subCategoryBox(new QComboBox(this)),
      m_subCategoryField(new QWidget(this)),
      m_noSubCategory(webCategoryLabel(tr, QStringLiteral("Tanlangan kategoriyada subkategoriya yo‘q"), this, "muted")),
      m_pictures(new ImageSource(
          [&repository](QString path, ImageProgress) { return repository.downloadPicture(std::move(path)); }, this)) {
    setObjectName(QStringLiteral("webCategoryDropdown"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_stack);

    auto* loading = new QFrame(m_stack);
    loading->setObjectName(QStringLiteral("webCategoryLoading"));
    auto* loadingRow = new QHBoxLayout(loading);
    loadingRow->addWidget(progressRing(loading, QStringLiteral("webCategoryRing")));
    loadingRow->addWidget(webCategoryLabel(tr, QStringLiteral("Web kategoriyalar yuklanmoqda..."), loading, ""), 1);
    m_stack->insertWidget(webCategoryLoading, loading);

    m_stack->insertWidget(webCategoryFailed,
                          webCategoryMessage(catalogue::catalogue_icons::error, "error", m_failure, m_stack));
    auto* none = plainLabel(QString(), m_stack, QStringLiteral("webCategoryNone"), LabelWrap::Words);
    bindText(*none, tr,
             QStringLiteral("Bu biznes uchun web kategoriya topilmadi. Web sozlamalaridan kategoriya qo‘shing."));
    m_stack->insertWidget(webCategoryNone,
                          webCategoryMessage(catalogue::catalogue_icons::box, "warning", none, m_stack));

    auto* card = new QFrame(m_stack);
    card->setObjectName(QStringLiteral("webCategoryCard"));
    // The market's own category cards bear the same name: the picker's look is keyed to this.
    card->setProperty("webCategoryPicker", true);
    auto* column = new QVBoxLayout(card);
    auto* header = new QHBoxLayout;
    auto* shop = new QLabel(card);
    shop->setPixmap(QIcon(catalogue::catalogue_icons::store).pixmap(22, 22));
    header->addWidget(shop, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(webCategoryLabel(tr, QStringLiteral("Web katalog"), card, "bold"));
    titles->addWidget(
        webCategoryLabel(tr, QStringLiteral("Biznesingizga tegishli kategoriya tanlang"), card, "mutedSmall"));
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addWidget(webCategoryLabel(tr, QStringLiteral("productForm.select_category"), card, "strong"));
    m_categoryBox->setParent(card);
    m_categoryBox->setObjectName(QStringLiteral("webCategoryBox"));
    m_categoryBox->setMinimumHeight(40);
    column->addWidget(m_categoryBox);
    auto* subColumn = new QVBoxLayout(m_subCategoryField);
    subColumn->setContentsMargins(0, 0, 0, 0);
    subColumn->addWidget(
        webCategoryLabel(tr, QStringLiteral("productForm.select_subcategory"), m_subCategoryField, "strong"));
    m_subCategoryBox->setParent(m_subCategoryField);
    m_subCategoryBox->setObjectName(QStringLiteral("webSubCategoryBox"));
    m_subCategoryBox->setMinimumHeight(40);
    subColumn->addWidget(m_subCategoryBox);
    m_subCategoryField->setParent(card);
    column->addWidget(m_subCategoryField);
    m_noSubCategory->setParent(card);
    m_noSubCategory->setObjectName(QStringLiteral("webCategoryNoSub"));
    column->addWidget(m_noSubCategory);
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0x33, 0x7A, 0xFF, 40));
    card->setGraphicsEffect(shadow);
    for (QComboBox* box : {m_categoryBox, m_subCategoryBox}) {
        box->setIconSize(QSize(kWebCategoryThumb, kWebCategoryThumb));
        box->view()->setItemDelegate(new SubLineDelegate(box->view()));
    }
    m_stack->insertWidget(webCategoryLoaded, card);
    m_stack->setCurrentIndex(webCategoryLoading);

    connect(m_pictures, &ImageSource::loaded, this, &WebCategoryDropdown::showPictures);
    connect(m_pictures, &ImageSource::failed, this, [this](const QString& id) { m_missingPictures.insert(id); });
    connect(m_categoryBox, &QComboBox::activated, this, &WebCategoryDropdown::categoryChosen);
    connect(m_subCategoryBox, &QComboBox::activated, this, &WebCategoryDropdown::subCategoryChosen);
    runWhenFirstShown(*this, [this] {
        m_shown = true;
        load();
    });
}

void WebCategoryDropdown::setSelection(std::optional<QString> categoryId, std::optional<QString> subCategoryId) {
    categoryId = normalizeId(categoryId);
    subCategoryId = normalizeId(subCategoryId);
    if (categoryId == m_categoryId && subCategoryId == m_subCategoryId)
        return;
    m_categoryId = std::move(categoryId);
    m_subCategoryId = std::move(subCategoryId);
    if (m_shown)
        load();
}

QCoro::Task<void> WebCategoryDropdown::load() {
    m_stack->setCurrentIndex(webCategoryLoading);
    // A newer read replaces this one: only the last one asked for is shown.
    auto reading = newestAnswer(this, m_loads, m_repository.fetchWebCategories());
    std::optional<LoadAnswer<QList<WebCategoryModel>>> answer = co_await reading;
    if (!answer)
        co_return;
    if (answer->failed()) {
        // The server's reason or status, never the reader's text of an answer it could not read.
        m_failure->setText(
            failureText(m_tr.text(QStringLiteral("Web kategoriyalarni yuklashda xatolik")), answer->failure()));
        m_stack->setCurrentIndex(webCategoryFailed);
        co_return;
    }
    m_categories = std::move(answer->value());
    if (m_categories.isEmpty()) {
        m_stack->setCurrentIndex(webCategoryNone);
        co_return;
    }
    const WebCategoryModel* selected = nullptr;
    for (const WebCategoryModel& category : m_categories) {
        if (m_categoryId && category.id == *m_categoryId) {
            selected = &category;
            break;
        }
    }
    m_categoryId = selected ? std::optional(selected->id) : std::nullopt;
    m_subCategories = selected ? selected->subCategories : QList<WebSubCategoryModel>{};
    const bool subFound = m_subCategoryId && std::any_of(m_subCategories.cbegin(), m_subCategories.cend(),
                                                         [this](const WebSubCategoryModel& sub) {
                                                             return sub.id == *m_subCategoryId;
                                                         });
    if (!subFound)
        m_subCategoryId.reset();
    showCategories();
    m_stack->setCurrentIndex(webCategoryLoaded);
}

template <typename Entry>
void WebCategoryDropdown::fillBox(QComboBox* box, const QList<Entry>& entries, const QString& icon,
                                  const std::optional<QString>& selectedId) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (const Entry& entry : entries) {
        box->addItem(entryIcon(pictureOf(entry.thumbnailImage, entry.bannerImage), icon), entry.name, entry.id);
        box->setItemData(box->count() - 1, webCategoryEntryLine(entry.description), SubLineDelegate::SubLineRole);
        if (selectedId && entry.id == *selectedId)
            box->setCurrentIndex(box->count() - 1);
    }
    if (!selectedId)
        box->setCurrentIndex(-1);
}

template <typename Entry>
void WebCategoryDropdown::refreshIcons(QComboBox* box, const QList<Entry>& entries, const QString& icon) {
    for (int i = 0; i < box->count() && i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        box->setItemIcon(i, entryIcon(pictureOf(entry.thumbnailImage, entry.bannerImage), icon));
    }
}

void WebCategoryDropdown::showCategories() {
    fillBox(m_categoryBox, m_categories, QStringLiteral("category"), m_categoryId);
    showSubCategories();
}

void WebCategoryDropdown::showSubCategories() {
    fillBox(m_subCategoryBox, m_subCategories, QStringLiteral("local_offer"), m_subCategoryId);
    // The list and the line take turns with a short cross-fade.
    QWidget* shown = m_subCategories.isEmpty() ? static_cast<QWidget*>(m_noSubCategory) : m_subCategoryField;
    const bool changed = shown->isHidden();
    m_subCategoryField->setVisible(!m_subCategories.isEmpty());
    m_noSubCategory->setVisible(m_subCategories.isEmpty());
    if (changed)
        fadeIn(shown);
}

void WebCategoryDropdown::fadeIn(QWidget* widget) {
    auto* opacity = new QGraphicsOpacityEffect(widget);
    opacity->setOpacity(0);
    widget->setGraphicsEffect(opacity);
    auto* fade = new QPropertyAnimation(opacity, "opacity", opacity);
    fade->setDuration(kWebCategoryFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Done: the effect goes, so the widget draws as before.
    connect(fade, &QPropertyAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
    fade->start();
}

QIcon WebCategoryDropdown::entryIcon(const std::optional<QString>& picture, const QString& icon) {
    if (picture) {
        if (const std::optional<QImage> image = m_pictures->cached(*picture))
            return QIcon(webCategoryThumb(*image));
        if (!m_missingPictures.contains(*picture))
            m_pictures->request(*picture);
    }
    return QIcon(webCategorySquare(icon));
}

void WebCategoryDropdown::showPictures() {
    refreshIcons(m_categoryBox, m_categories, QStringLiteral("category"));
    refreshIcons(m_subCategoryBox, m_subCategories, QStringLiteral("local_offer"));
}

void WebCategoryDropdown::categoryChosen(int index) {
    if (index < 0 || index >= m_categories.size())
        return;
    const WebCategoryModel& category = m_categories.at(index);
    m_categoryId = category.id;
    m_subCategoryId.reset();
    m_subCategories = category.subCategories;
    showSubCategories();
    if (m_changed)
        m_changed(m_categoryId, std::nullopt);
}

void WebCategoryDropdown::subCategoryChosen(int index) {
    if (index < 0 || index >= m_subCategories.size() || !m_categoryId)
        return;
    m_subCategoryId = m_subCategories.at(index).id;
    if (m_changed)
        m_changed(m_categoryId, m_subCategoryId);
}

}  // namespace kavsar::product_editor
