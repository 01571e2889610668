#include "features/online_market/categories/web_category_dialogs.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/translation/tr.h"
#include "features/online_market/widgets/market_common.h"
#include "features/online_market/widgets/market_picture.h"
#include "features/online_market/widgets/market_section.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kavsar::online_market {

_ImagePickerBox::_ImagePickerBox(const Tr& tr, const QString& label, const WebCategoryService& service, int height,
                                 CategoryFilePicker picker, QWidget* parent)
    : QFrame(parent), m_service(service), m_picker(std::move(picker)) {
    setObjectName(QStringLiteral("imagePickerBox"));
    setProperty("marketTile", true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
    auto* column = flushColumn(this, 0);
    m_picture = new MarketPicture(QSize(0, height - 34), PictureFit::cover, QStringLiteral("image"), 10, this);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_picture);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("imagePickerStrip"));
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = insetRow(strip, 10, 4);
    auto* icon = iconGlyph(strip, QStringLiteral("image"), QColor(0x33, 0x7A, 0xFF), 16);
    row->addWidget(icon);
    auto* caption = marketLabel(tr, label, strip);
    makeBold(*caption);
    row->addWidget(caption, 1);
    auto* upload = iconGlyph(strip, QStringLiteral("upload"), QColor(0x33, 0x7A, 0xFF), 16);
    row->addWidget(upload);
    column->addWidget(strip);
}

void _ImagePickerBox::display(const std::optional<QString>& attachmentId, const std::optional<QFileInfo>& file) {
    if (file)
        m_picture->setSource(file->absoluteFilePath(), true);
    else if (attachmentId && !attachmentId->isEmpty())
        m_picture->setSource(m_service.imageUrl(*attachmentId));
    else
        m_picture->setSource(QString());
}

void _ImagePickerBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
        _pick();
}

QCoro::Task<void> _ImagePickerBox::_pick() {
    const QPointer<_ImagePickerBox> self(this);
    auto picking = m_picker(this);
    const std::optional<QFileInfo> file = co_await picking;
    if (self && file)
        Q_EMIT picked(*file);
}

WebCategoryEditDialog::WebCategoryEditDialog(WebCategoryService& service, const Tr& tr, CategoryDialogSetup setup,
                                             CategoryFilePicker picker, QWidget* parent)
    : AppDialog(QString(), parent),
      m_service(service),
      m_tr(tr),
      m_setup(std::move(setup)),
      m_featured(m_setup.featured),
      m_bannerId(m_setup.bannerImage),
      m_thumbnailId(m_setup.thumbnailImage) {
    const bool sub = m_setup.subCategory;
    setObjectName(sub ? QStringLiteral("webSubCategoryDialog") : QStringLiteral("webCategoryDialog"));
    setTitle(tr.text(
        sub ? (_isEdit() ? QStringLiteral("Subkategoriyani tahrirlash") : QStringLiteral("Yangi subkategoriya"))
            : (_isEdit() ? QStringLiteral("Web kategoriyani tahrirlash") : QStringLiteral("Yangi web kategoriya"))));
    setTitleIcon(QStringLiteral("tune"), QColor(0x33, 0x7A, 0xFF));
    setMaximumWidth(sub ? 680 : 720);
    QVBoxLayout* column = content();
    column->setSpacing(10);
    auto* subtitle = plainLabel(QString(), this, QStringLiteral("webCategoryDialogSubtitle"), LabelWrap::Words);
    subtitle->setProperty("muted", true);
    followLanguage(*subtitle, tr, [this, subtitle] {
        subtitle->setText(m_setup.subCategory ? m_tr.text(QStringLiteral("Asosiy kategoriya: ")) + m_setup.parentName
                                              : m_tr.text(QStringLiteral(
                                                    "Saytda chiqadigan nom, izoh, banner va thumbnailni belgilang.")));
    });
    column->addWidget(subtitle);
    column->addWidget(
        marketLabel(tr, sub ? QStringLiteral("Subkategoriya nomi") : QStringLiteral("Kategoriya nomi"), this));
    m_name = new QLineEdit(m_setup.name, this);
    m_name->setObjectName(QStringLiteral("webCategoryName"));
    column->addWidget(m_name);
    m_nameError = plainLabel(QString(), this, QStringLiteral("webCategoryNameError"));
    m_nameError->hide();
    column->addWidget(m_nameError);
    column->addWidget(marketLabel(tr, QStringLiteral("Izoh"), this));
    m_description = new QPlainTextEdit(m_setup.description.value_or(QString()), this);
    m_description->setObjectName(QStringLiteral("webCategoryDescription"));
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 18);
    column->addWidget(m_description);
    m_generate = new QPushButton(this);
    m_generate->setObjectName(QStringLiteral("webCategoryGenerate"));
    connect(m_generate, &QPushButton::clicked, this, [this] { _generateImages(); });
    column->addWidget(m_generate, 0, Qt::AlignLeft);
    if (!sub) {
        auto* featuredRow = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        auto* title = marketLabel(tr, QStringLiteral("Featured qilib ko‘rsatish"), this);
        makeBold(*title);
        texts->addWidget(title);
        auto* note = marketLabel(
            tr, QStringLiteral("Saytda asosiy yoki tavsiya qilingan kategoriya sifatida ajralib turadi."), this);
        note->setProperty("muted", true);
        texts->addWidget(note);
        featuredRow->addLayout(texts, 1);
        m_featuredSwitch = new ToggleSwitch(this);
        m_featuredSwitch->setObjectName(QStringLiteral("webCategoryFeaturedSwitch"));
        m_featuredSwitch->setCheckable(true);
        m_featuredSwitch->setChecked(m_featured);
        connect(m_featuredSwitch, &QAbstractButton::toggled, this, [this](bool on) { m_featured = on; });
        featuredRow->addWidget(m_featuredSwitch);
        column->addLayout(featuredRow);
    }
    const int slotHeight = sub ? 140 : 150;
    m_slots = new QWidget(this);
    auto* slotRow = new QBoxLayout(QBoxLayout::LeftToRight, m_slots);
    slotRow->setContentsMargins(0, 0, 0, 0);
    slotRow->setSpacing(12);
    m_banner = new _ImagePickerBox(tr, QStringLiteral("Banner rasmi"), m_service, slotHeight, picker, m_slots);
    m_banner->setObjectName(QStringLiteral("bannerPicker"));
    m_thumbnail = new _ImagePickerBox(tr, QStringLiteral("Kichik rasm"), m_service, slotHeight, picker, m_slots);
    m_thumbnail->setObjectName(QStringLiteral("thumbnailPicker"));
    slotRow->addWidget(m_banner, 1);
    slotRow->addWidget(m_thumbnail, 1);
    connect(m_banner, &_ImagePickerBox::picked, this, &WebCategoryEditDialog::pickBanner);
    connect(m_thumbnail, &_ImagePickerBox::picked, this, &WebCategoryEditDialog::pickThumbnail);
    column->addWidget(m_slots);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_cancel = translatedButton(tr, QStringLiteral("Bekor qilish"), this, QStringLiteral("webCategoryCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(m_cancel);
    m_saveButton = new QPushButton(this);
    m_saveButton->setObjectName(QStringLiteral("webCategorySave"));
    m_saveButton->setProperty("role", QStringLiteral("primary"));
    // The form's own default button, so that the first button of the dialog (cancel, say) is
    // not the one drawn as the main action; Enter saves, as in the other forms.
    m_saveButton->setDefault(true);
    bindText(*m_saveButton, tr, QStringLiteral("Saqlash"));
    connect(m_saveButton, &QPushButton::clicked, this, [this] { _save(); });
    actions->addWidget(m_saveButton);
    column->addLayout(actions);
    followLanguage(*this, tr, [this] { refresh(); });
    resize(sub ? 680 : 720, sizeHint().height());
}

void WebCategoryEditDialog::pickBanner(const QFileInfo& file) {
    m_bannerFile = file;
    refresh();
}

void WebCategoryEditDialog::pickThumbnail(const QFileInfo& file) {
    m_thumbnailFile = file;
    refresh();
}

void WebCategoryEditDialog::refresh() {
    const bool busy = m_saving || m_generating;
    m_generate->setEnabled(!busy);
    m_generate->setText(m_tr.text(m_generating ? QStringLiteral("Rasmlar generatsiya qilinmoqda...")
                                               : QStringLiteral("Rasmlarni generatsiya qilish")));
    m_generate->setIcon(AppStyle::icon(m_generating ? QStringLiteral("hourglass_top") : QStringLiteral("auto_awesome"),
                                       QColor(0x33, 0x7A, 0xFF), 18));
    m_generate->setIconSize(QSize(18, 18));
    m_cancel->setEnabled(!busy);
    m_saveButton->setEnabled(!busy);
    m_saveButton->setIcon(
        AppStyle::icon(busy ? QStringLiteral("hourglass_top") : QStringLiteral("save"), Qt::white, 18));
    m_saveButton->setIconSize(QSize(18, 18));
    m_banner->display(m_bannerId, m_bannerFile);
    m_thumbnail->display(m_thumbnailId, m_thumbnailFile);
}

void WebCategoryEditDialog::resizeEvent(QResizeEvent* event) {
    AppDialog::resizeEvent(event);
    arrangeSlots();
}

void WebCategoryEditDialog::arrangeSlots() {
    auto* row = static_cast<QBoxLayout*>(m_slots->layout());
    const int sideBySide = m_setup.subCategory ? 540 : 560;
    row->setDirection(m_slots->width() >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void WebCategoryEditDialog::notice(const QString& text, const QColor& color, int seconds) {
    NoticeBar::show(this, QString(), text, color, NoticeBar::Edge::Top, std::chrono::seconds(seconds),
                    QStringLiteral("webCategoryNotice"));
}

QCoro::Task<void> WebCategoryEditDialog::_generateImages() {
    if (m_saving || m_generating)
        co_return;
    if (m_name->text().trimmed().isEmpty()) {
        notice(m_tr.text(m_setup.subCategory ? QStringLiteral("Avval subkategoriya nomini kiriting")
                                             : QStringLiteral("Avval kategoriya nomini kiriting")),
               NoticeBar::kOrange, 3);
        co_return;
    }
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QPointer<WebCategoryEditDialog> self(this);
    m_generating = true;
    refresh();
    try {
        auto generating = m_service.generateImages(m_setup.businessId, m_name->text(), m_description->toPlainText());
        const GeneratedWebCategoryImages images = co_await generating;
        if (!self)
            co_return;
        m_bannerId = images.bannerImage;
        m_thumbnailId = images.thumbnailImage;
        m_bannerFile.reset();
        m_thumbnailFile.reset();
        notice(m_tr.text(QStringLiteral("Banner va kichik rasm tayyorlandi")), NoticeBar::kGreen, 3);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        notice(m_tr.text(QStringLiteral("Rasm generatsiyasida xatolik: ")) + failureText(error), NoticeBar::kRed, 4);
    }
    m_generating = false;
    refresh();
}

QCoro::Task<void> WebCategoryEditDialog::_save() {
    if (m_saving || m_generating)
        co_return;
    const QString name = m_name->text().trimmed();
    m_nameError->setVisible(name.isEmpty());
    m_nameError->setText(m_tr.text(QStringLiteral("Nom kerak")));
    if (name.isEmpty())
        co_return;
    const QPointer<WebCategoryEditDialog> self(this);
    m_saving = true;
    refresh();
    try {
        std::optional<QString> banner = m_bannerId;
        std::optional<QString> thumbnail = m_thumbnailId;
        // A picked file replaces the slot's picture only once the server has taken it: an
        // upload without an id must not save the slot empty.
        if (m_bannerFile) {
            auto uploading = m_service.uploadImage(*m_bannerFile);
            banner = co_await uploading;
            if (!banner)
                throw PlainException(QStringLiteral("Rasm yuklanmadi"));
        }
        if (self && m_thumbnailFile) {
            auto uploading = m_service.uploadImage(*m_thumbnailFile);
            thumbnail = co_await uploading;
            if (!thumbnail)
                throw PlainException(QStringLiteral("Rasm yuklanmadi"));
        }
        if (!self)
            co_return;
        const QString description = m_description->toPlainText();
        if (m_setup.subCategory) {
            auto saving = _isEdit() ? m_service.editSubCategory(*m_setup.id, m_setup.businessId, m_setup.parentId, name,
                                                                description, banner, thumbnail)
                                    : m_service.createSubCategory(m_setup.businessId, m_setup.parentId, name,
                                                                  description, banner, thumbnail);
            co_await saving;
        } else {
            auto saving = _isEdit() ? m_service.editCategory(*m_setup.id, m_setup.businessId, name, description, banner,
                                                             thumbnail, m_featured)
                                    : m_service.createCategory(m_setup.businessId, name, description, banner, thumbnail,
                                                               m_featured);
            co_await saving;
        }
        if (!self)
            co_return;
        accept();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_saving = false;
        refresh();
        notice(m_tr.text(QStringLiteral("Saqlashda xatolik: ")) + failureText(error), NoticeBar::kRed, 3);
    }
}

namespace {

// What a category and a sub-category both bring to their editor.
template <typename Category>
void takeNamedPictures(CategoryDialogSetup& setup, const Category& category) {
    setup.id = category.id;
    setup.name = category.name;
    setup.description = category.description;
    setup.bannerImage = category.bannerImage;
    setup.thumbnailImage = category.thumbnailImage;
}

CategoryDialogSetup categorySetup(QString businessId, const std::optional<ManagedWebCategory>& category) {
    CategoryDialogSetup setup;
    setup.businessId = std::move(businessId);
    if (category) {
        takeNamedPictures(setup, *category);
        setup.featured = category->featured;
    }
    return setup;
}

CategoryDialogSetup subCategorySetup(QString businessId, QString categoryId, QString categoryName,
                                     const std::optional<ManagedWebSubCategory>& subCategory) {
    CategoryDialogSetup setup;
    setup.subCategory = true;
    setup.businessId = std::move(businessId);
    setup.parentId = std::move(categoryId);
    setup.parentName = std::move(categoryName);
    if (subCategory)
        takeNamedPictures(setup, *subCategory);
    return setup;
}

}  // namespace

_WebCategoryDialog::_WebCategoryDialog(WebCategoryService& service, const Tr& tr, QString businessId,
                                       std::optional<ManagedWebCategory> category, CategoryFilePicker picker,
                                       QWidget* parent)
    : WebCategoryEditDialog(service, tr, categorySetup(std::move(businessId), category), std::move(picker), parent) {}

_WebSubCategoryDialog::_WebSubCategoryDialog(WebCategoryService& service, const Tr& tr, QString businessId,
                                             QString categoryId, QString categoryName,
                                             std::optional<ManagedWebSubCategory> subCategory,
                                             CategoryFilePicker picker, QWidget* parent)
    : WebCategoryEditDialog(
          service, tr,
          subCategorySetup(std::move(businessId), std::move(categoryId), std::move(categoryName), subCategory),
          std::move(picker), parent) {}

}  // namespace kavsar::online_market
