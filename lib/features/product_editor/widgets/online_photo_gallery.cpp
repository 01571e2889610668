#include "features/product_editor/widgets/online_photo_gallery.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace kavsar::product_editor {

namespace {

constexpr int kGalleryPhotoLimit = 3;
constexpr int kGalleryMaxWidth = 1800;

QLabel* galleryText(const Tr& tr, const QString& key, QWidget* parent, const char* look = nullptr) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    bindText(*label, tr, key);
    label->setWordWrap(true);
    if (look)
        label->setProperty("editorText", QString::fromLatin1(look));
    return label;
}

}  // namespace

OnlinePhotoGallery::Grid OnlinePhotoGallery::gridFor(Place place, int width) {
    Grid grid;
    if (place == Place::hybridForm) {
        grid.columns = width >= 420 ? 3 : 2;
        grid.tileWidth = (width - 10 * (grid.columns - 1)) / grid.columns;
        grid.tileHeight = 126;
    } else {
        grid.columns = width >= 520 ? 3 : 2;
        grid.tileWidth = grid.columns == 3 ? (width - 20) / 3 : (width - 10) / 2;
        grid.tileHeight = 132;
    }
    grid.tileWidth = std::max(grid.tileWidth, 1);
    return grid;
}

QString OnlinePhotoGallery::reducedPicture(const QString& path, int maxWidth, int quality, const QString& folder) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() <= maxWidth)
        return path;
    const QImage picture = reader.read();
    if (picture.isNull())
        return path;
    const QString reduced =
        folder + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg");
    if (!picture.scaledToWidth(maxWidth, Qt::SmoothTransformation).save(reduced, "JPEG", quality))
        return path;
    return reduced;
}

OnlinePhotoGallery::OnlinePhotoGallery(Place place, ProductFormContext context, ApiClient& client, QWidget* parent)
    : ProductFormControl(context, parent),
      m_place(place),
      m_pictures(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_reduced(std::make_unique<QTemporaryDir>()) {
    setObjectName(QStringLiteral("onlinePhotoGallery"));
    const bool hybrid = place == Place::hybridForm;
    const Tr& tr = context.tr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* reference = new QFrame(this);
    reference->setObjectName(QStringLiteral("onlineReferenceBox"));
    auto* referenceColumn = new QVBoxLayout(reference);
    referenceColumn->addWidget(galleryText(tr, QStringLiteral("Mahsulotning asl rasmi"), reference, "bold"));
    referenceColumn->addWidget(
        galleryText(tr,
                    hybrid ? QStringLiteral("Bu rasm asosida keyinchalik AI rasmlar yaratish mumkin.")
                           : QStringLiteral("AI aynan shu mahsulot asosida 3 xil rasm yaratadi. Bu rasm 3 ta online "
                                            "slotga kirmaydi."),
                    reference, "muted"));
    m_referenceThumb = new QWidget(reference);
    m_referenceThumb->setObjectName(QStringLiteral("onlineReferenceThumb"));
    m_referenceThumb->setFixedSize(120, 90);
    auto* thumbLayout = new QVBoxLayout(m_referenceThumb);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    referenceColumn->addWidget(m_referenceThumb);
    auto* referenceButtons = new QHBoxLayout;
    m_camera =
        translatedButton(tr, QStringLiteral("gallery.camera"), reference, QStringLiteral("onlineReferenceCamera"));
    m_camera->setIcon(AppStyle::icon(QStringLiteral("photo_camera"), AppColors::blue, 18));
    m_gallery =
        translatedButton(tr, QStringLiteral("gallery.pictures"), reference, QStringLiteral("onlineReferenceGallery"));
    m_gallery->setIcon(AppStyle::icon(QStringLiteral("photo_library"), AppColors::blue, 18));
    referenceButtons->addWidget(m_camera);
    referenceButtons->addWidget(m_gallery);
    referenceButtons->addStretch();
    referenceColumn->addLayout(referenceButtons);
    column->addWidget(reference);
    // No camera on this build: the photo of the product comes from the computer's pictures.
    connect(m_camera, &QPushButton::clicked, this,
            [this] { AppToast::errorToast(this, this->context().tr.text(QStringLiteral("Kamera topilmadi"))); });
    connect(m_gallery, &QPushButton::clicked, this, [this] { pickReference(); });

    if (hybrid) {
        column->addWidget(galleryText(tr, QStringLiteral("Web sahifada chiqadigan 3 tagacha rasm qo‘shing."), this));
        column->addWidget(galleryText(tr, QStringLiteral("Birinchi rasm mahsulotning asosiy rasmi sifatida saqlanadi."),
                                      this, "muted"));
    } else {
        column->addWidget(galleryText(
            tr, QStringLiteral("Web sahifada slider ko‘rinishida chiqadigan 3 tagacha rasm qo‘shing."), this));
    }
    m_tiles = new QWidget(this);
    m_tiles->setObjectName(QStringLiteral("onlinePhotoTiles"));
    m_tileGrid = new QGridLayout(m_tiles);
    m_tileGrid->setContentsMargins(0, 0, 0, 0);
    m_tileGrid->setSpacing(10);
    m_tileGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_tiles);

    m_generate = new QPushButton(this);
    m_generate->setObjectName(QStringLiteral("onlinePhotoGenerate"));
    m_generate->setProperty("role", QStringLiteral("primary"));
    column->addWidget(m_generate);
    connect(m_generate, &QPushButton::clicked, this, [this] { bloc().add(GenerateOnlineProductPhotos{}); });
    follow();
    connect(&tr, &Tr::languageChanged, this, [this] {
        render(bloc().state(), bloc().state());
        rebuildTiles();
    });
}

OnlinePhotoGallery::~OnlinePhotoGallery() = default;

void OnlinePhotoGallery::resizeEvent(QResizeEvent* event) {
    ProductFormControl::resizeEvent(event);
    if (gridFor(m_place, event->size().width()) != m_shownGrid)
        rebuildTiles();
}

void OnlinePhotoGallery::render(const EditProductState& state, const EditProductState&) {
    const ProductUploadModel& record = state.uploadProductModel;
    const bool working = state.status == EditProductStatus::submitLoading;
    m_camera->setEnabled(!working);
    m_gallery->setEnabled(!working);
    if (m_place == Place::hybridForm) {
        m_generate->setText(context().tr.text(QStringLiteral("AI orqali rasmlar yaratish")));
        m_generate->setEnabled(!working);
    } else {
        m_generate->setText(context().tr.text(working ? QStringLiteral("Rasmlar tayyorlanmoqda...")
                                                      : QStringLiteral("AI orqali bo‘sh rasmlarni yaratish")));
        m_generate->setEnabled(!working && record.onlinePhotoIds.size() < kGalleryPhotoLimit);
    }
    if (record.referenceImageId != m_shownReference)
        rebuildReference(record.referenceImageId);
    if (record.onlinePhotoIds != m_shownPhotos || !m_shownGrid) {
        m_shownPhotos = record.onlinePhotoIds;
        rebuildTiles();
    }
}

void OnlinePhotoGallery::rebuildReference(const QString& referenceId) {
    m_shownReference = referenceId;
    QLayout* box = m_referenceThumb->layout();
    deleteLayoutItems(*box);
    m_referenceThumb->setVisible(!referenceId.isEmpty());
    if (referenceId.isEmpty())
        return;
    auto* picture = new CachedImage(*m_pictures, referenceId, 8, 90, 120, m_referenceThumb);
    picture->setObjectName(QStringLiteral("onlineReferencePicture"));
    box->addWidget(picture);
}

void OnlinePhotoGallery::rebuildTiles() {
    const Grid grid = gridFor(m_place, width());
    m_shownGrid = grid;
    // A tile's remove button may be the one whose click led here: the tile leaves the gallery
    // now and is deleted once that click is over.
    retireLayoutItems(*m_tileGrid);
    int at = 0;
    const auto place = [&](QWidget* tile) {
        tile->setFixedSize(grid.tileWidth, grid.tileHeight);
        m_tileGrid->addWidget(tile, at / grid.columns, at % grid.columns);
        ++at;
    };
    for (const QString& id : m_shownPhotos) {
        auto* tile = new QFrame(m_tiles);
        tile->setObjectName(QStringLiteral("onlinePhotoTile"));
        auto* picture = new CachedImage(*m_pictures, id, 10, grid.tileHeight, grid.tileWidth, tile);
        picture->setObjectName(QStringLiteral("onlinePhotoPicture"));
        picture->setGeometry(0, 0, grid.tileWidth, grid.tileHeight);
        auto* remove = new QToolButton(tile);
        remove->setObjectName(QStringLiteral("onlinePhotoRemove"));
        remove->setToolTip(context().tr.text(QStringLiteral("Rasmni olib tashlash")));
        remove->setProperty("photoId", id);
        AppStyle::setIcon(*remove, QStringLiteral("close"), AppColors::red, 14);
        remove->setFixedSize(24, 24);
        remove->move(grid.tileWidth - 28, 4);
        connect(remove, &QToolButton::clicked, this, [this, id] { bloc().add(OnlineProductPhotoRemoved{id}); });
        place(tile);
    }
    if (m_shownPhotos.size() < kGalleryPhotoLimit) {
        auto* add = new QPushButton(
            context().tr.text(QStringLiteral("gallery.add_photo")).arg(m_shownPhotos.size()).arg(kGalleryPhotoLimit),
            m_tiles);
        add->setObjectName(QStringLiteral("onlinePhotoAdd"));
        add->setIcon(AppStyle::icon(QStringLiteral("image"), AppColors::blue, 22));
        add->setIconSize(QSize(22, 22));
        connect(add, &QPushButton::clicked, this, [this] { pick(); });
        place(add);
    }
}

QCoro::Task<void> OnlinePhotoGallery::pick() {
    if (bloc().state().uploadProductModel.onlinePhotoIds.size() >= kGalleryPhotoLimit)
        co_return;
    const QPointer<OnlinePhotoGallery> self(this);
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(this);
    const std::optional<QFileInfo> picked = co_await picking;
    if (!self || !picked)
        co_return;
    bloc().add(OnlineProductPhotoAdded{reducedPicture(picked->filePath(), kGalleryMaxWidth, 88, m_reduced->path())});
}

QCoro::Task<void> OnlinePhotoGallery::pickReference() {
    const QPointer<OnlinePhotoGallery> self(this);
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(this);
    const std::optional<QFileInfo> picked = co_await picking;
    if (!self || !picked)
        co_return;
    bloc().add(
        ReferenceProductImageChanged{reducedPicture(picked->filePath(), kGalleryMaxWidth, 90, m_reduced->path())});
}

}  // namespace kavsar::product_editor
