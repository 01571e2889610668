#include "features/settings/business/business_category_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/settings/hub/upload_file_part.h"
#include "features/settings/widgets/row_actions.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::settings {

namespace {

QString categoryText(const boost::json::object& category, std::string_view key) {
    const boost::json::value* value = category.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->as_string()) : QString();
}

std::optional<QString> categoryImage(const boost::json::object& category, std::string_view key) {
    const QString id = categoryText(category, key);
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

// A preview of the stored picture (by its attachment id) or of a picked file, 100 units high.
class CategoryPreview : public QLabel {
public:
    CategoryPreview(ImageSource& images, const QString& name, QWidget* parent) : QLabel(parent), m_images(images) {
        setObjectName(name);
        setFixedHeight(100);
        setAlignment(Qt::AlignCenter);
        hide();
        connect(&m_images, &ImageSource::loaded, this, [this](const QString& id, const QImage& image) {
            if (id == m_storedId && !m_file)
                showImage(image);
        });
    }

    void showStored(const std::optional<QString>& id) {
        m_storedId = id.value_or(QString());
        if (!id)
            return;
        show();
        if (std::optional<QImage> image = m_images.cached(*id))
            showImage(*image);
        else
            m_images.request(*id);
    }
    // A picked file, or none: the preview then shows nothing.
    void showFile(const std::optional<QString>& path) {
        m_file = path;
        if (!path) {
            clear();
            hide();
            return;
        }
        showImage(QImage(*path));
        show();
    }

private:
    void showImage(const QImage& image) {
        setPixmap(QPixmap::fromImage(image.scaledToHeight(100, Qt::SmoothTransformation)));
    }

    ImageSource& m_images;
    QString m_storedId;
    std::optional<QString> m_file;
};

struct CategoryForm {
    std::optional<QString> banner;
    std::optional<QString> thumbnail;
};

// The list is the body of a success; an error answer's body is none, whatever it holds.
Accepts categoriesAccepts() {
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    return accepts;
}

}  // namespace

struct BusinessCategoryPage::CategoryDraft {
    QString name;
    QString description;
    std::optional<QString> banner;
    std::optional<QString> thumbnail;
    std::optional<QString> id;
    std::optional<QString> storedBanner;
    std::optional<QString> storedThumbnail;
};

BusinessCategoryPage::BusinessCategoryPage(ApiClient& client, Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_images(std::make_unique<ImageSource>(
          [client = &client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); })),
      m_categories(std::make_unique<boost::json::array>()) {
    setObjectName(QStringLiteral("businessCategoryPage"));
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(this);
    scaleFont(*title, 1.3, true);
    bindText(*title, tr, QStringLiteral("Business Categories"));
    markPageTitle(*title, AppColors::text);
    header->addWidget(title, 1);
    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("categoryAdd"));
    add->setIcon(AppStyle::icon(QStringLiteral("add"), QColor(0x25, 0x63, 0xEB), 26));
    add->setIconSize(QSize(26, 26));
    bindToolTip(*add, tr, QStringLiteral("Add Category"));
    header->addWidget(add);
    column->addLayout(header);
    QScrollArea* scroll = framelessScroll(this);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setAlignment(Qt::AlignTop);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    connect(add, &QToolButton::clicked, this, [this] { showAddEditDialog(std::nullopt); });
    fetchCategories();
}

BusinessCategoryPage::~BusinessCategoryPage() = default;

qsizetype BusinessCategoryPage::categoryCount() const {
    return qsizetype(m_categories->size());
}

QCoro::Task<void> BusinessCategoryPage::fetchCategories() {
    QPointer<BusinessCategoryPage> self(this);
    try {
        QCoro::Task<ServerAnswer> calling =
            sendRequest(m_client, ServerRequest::get(QStringLiteral("business-category"), {}, categoriesAccepts()));
        const ServerAnswer answer = co_await calling;
        if (!self)
            co_return;
        const boost::json::array* list = answer.body().if_array();
        if (!list)
            throw std::runtime_error("the categories are not a list");
        for (const boost::json::value& entry : *list) {
            if (!entry.is_object())
                throw std::runtime_error("a category is not an object");
        }
        *m_categories = *list;
        m_failure = nullptr;
        render();
    } catch (const std::exception& error) {
        // A refusal's body is no list, whatever it holds: the failure is shown instead.
        logFailure(QStringLiteral("business categories not loaded"), error);
        if (!self)
            co_return;
        m_failure = std::current_exception();
        render();
        co_return;
    }
    Q_EMIT categoriesShown();
}

void BusinessCategoryPage::render() {
    retireLayoutItems(*m_rows);
    if (m_failure) {
        m_rows->addWidget(loadFailureView(
            m_tr, m_failure, [this] { fetchCategories(); }, m_rows->parentWidget()));
        return;
    }
    for (const boost::json::value& entry : *m_categories) {
        const boost::json::object& category = entry.as_object();
        const QString id = categoryText(category, "id");
        auto* row = new QWidget(m_rows->parentWidget());
        row->setObjectName(QStringLiteral("categoryRow"));
        auto* line = new QHBoxLayout(row);
        if (const std::optional<QString> thumbnail = categoryImage(category, "thumbnailImage")) {
            auto* picture = new CachedImage(*m_images, *thumbnail, 6, 50, 50, row);
            picture->setObjectName(QStringLiteral("categoryThumbnail"));
            picture->setFixedSize(50, 50);
            line->addWidget(picture);
        }
        auto* words = new QVBoxLayout;
        QLabel* name = plainLabel(categoryText(category, "name"), row, QStringLiteral("categoryName"));
        makeBold(*name);
        QLabel* description = plainLabel(categoryText(category, "description"), row, LabelWrap::Words);
        words->addWidget(name);
        words->addWidget(description);
        line->addLayout(words, 1);
        const RowActions actions = addRowActions(*row, *line, m_tr, QStringLiteral("category"),
                                                 QColor(0x25, 0x63, 0xEB), QStringLiteral("Edit Category"));
        m_rows->addWidget(row);
        connect(actions.edit, &QToolButton::clicked, this, [this, category] { showAddEditDialog(category); });
        connect(actions.remove, &QToolButton::clicked, this, [this, id] { deleteCategory(id); });
    }
}

QCoro::Task<void> BusinessCategoryPage::deleteCategory(QString id) {
    QPointer<BusinessCategoryPage> self(this);
    try {
        QCoro::Task<ServerAnswer> sending =
            sendRequest(m_client, ServerRequest::remove(QStringLiteral("business-category/") + pathSegment(id), {},
                                                        Accepts::anySuccessStatus()));
        co_await sending;
    } catch (const std::exception&) {
        // A failed delete does not reload.
        co_return;
    }
    if (self)
        co_await fetchCategories();
}

QCoro::Task<QString> BusinessCategoryPage::uploadImage(QString path) {
    MultipartForm form{uploadFilePart("file", path)};
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Envelope;
    ServerRequest request =
        ServerRequest::post(QStringLiteral("attachment/upload"), std::move(form), std::move(accepts));
    request.headers = {{"Content-Type", "multipart/form-data"}};
    QCoro::Task<ServerAnswer> calling = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await calling;
    const QString id =
        answer.read([&answer] { return toolkit::json::Reader(answer.requiredObject(), "object").anyAsText("id"); });
    if (id.isEmpty())
        throw ServerFault(std::nullopt, std::nullopt, QStringLiteral("the upload answer holds no id"));
    co_return id;
}

QCoro::Task<void> BusinessCategoryPage::showAddEditDialog(std::optional<boost::json::object> category) {
    QPointer<BusinessCategoryPage> self(this);
    auto* dialog =
        new AppDialog(m_tr.text(category ? QStringLiteral("Edit Category") : QStringLiteral("Add Category")), this);
    dialog->setObjectName(QStringLiteral("categoryDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(420);
    QVBoxLayout* content = dialog->content();
    auto* name = new QLineEdit(category ? categoryText(*category, "name") : QString(), dialog);
    name->setObjectName(QStringLiteral("categoryNameField"));
    name->setPlaceholderText(m_tr.text(QStringLiteral("business_category.name")));
    content->addWidget(name);
    auto* required = new QLabel(m_tr.text(QStringLiteral("business_category.required")), dialog);
    required->setObjectName(QStringLiteral("categoryNameRequired"));
    required->setProperty("error", true);
    required->setTextFormat(Qt::PlainText);
    required->hide();
    content->addWidget(required);
    auto* description = new QLineEdit(category ? categoryText(*category, "description") : QString(), dialog);
    description->setObjectName(QStringLiteral("categoryDescriptionField"));
    description->setPlaceholderText(m_tr.text(QStringLiteral("description")));
    content->addWidget(description);
    auto* bannerPreview = new CategoryPreview(*m_images, QStringLiteral("categoryBannerPreview"), dialog);
    const std::optional<QString> storedBanner = category ? categoryImage(*category, "bannerImage") : std::nullopt;
    const std::optional<QString> storedThumbnail = category ? categoryImage(*category, "thumbnailImage") : std::nullopt;
    bannerPreview->showStored(storedBanner);
    content->addWidget(bannerPreview);
    auto* pickBanner = new QPushButton(m_tr.text(QStringLiteral("Pick Banner Image")), dialog);
    pickBanner->setObjectName(QStringLiteral("categoryPickBanner"));
    content->addWidget(pickBanner);
    auto* thumbnailPreview = new CategoryPreview(*m_images, QStringLiteral("categoryThumbnailPreview"), dialog);
    thumbnailPreview->showStored(storedThumbnail);
    content->addWidget(thumbnailPreview);
    auto* pickThumbnail = new QPushButton(m_tr.text(QStringLiteral("Pick Thumbnail Image")), dialog);
    pickThumbnail->setObjectName(QStringLiteral("categoryPickThumbnail"));
    content->addWidget(pickThumbnail);
    auto* problem = new QLabel(dialog);
    problem->setObjectName(QStringLiteral("categoryProblem"));
    problem->setProperty("error", true);
    problem->setTextFormat(Qt::PlainText);
    problem->setWordWrap(true);
    problem->hide();
    content->addWidget(problem);
    QPushButton* save =
        addCancelAndConfirm(*dialog, *content, {m_tr.text(QStringLiteral("Cancel")), QStringLiteral("categoryCancel")},
                            {m_tr.text(QStringLiteral("save")), QStringLiteral("categorySave")});

    // Picked files belong to this dialog alone: another dialog starts with none.
    auto form = std::make_shared<CategoryForm>();
    auto pickInto = [dialog, form](CategoryPreview* preview, bool banner) {
        QPointer<AppDialog> open(dialog);
        auto picking = pickImageFromGallery(dialog);
        picking.then([open, form, preview, banner](std::optional<QFileInfo> picked) {
            if (!open)
                return;
            const std::optional<QString> path =
                picked ? std::optional<QString>(picked->absoluteFilePath()) : std::nullopt;
            (banner ? form->banner : form->thumbnail) = path;
            preview->showFile(path);
        });
    };
    connect(pickBanner, &QPushButton::clicked, dialog, [pickInto, bannerPreview] { pickInto(bannerPreview, true); });
    connect(pickThumbnail, &QPushButton::clicked, dialog,
            [pickInto, thumbnailPreview] { pickInto(thumbnailPreview, false); });
    const std::optional<QString> categoryId =
        category ? std::optional<QString>(categoryText(*category, "id")) : std::nullopt;
    connect(
        save, &QPushButton::clicked, dialog,
        [this, dialog, name, description, required, problem, save, form, categoryId, storedBanner, storedThumbnail] {
            required->setVisible(name->text().isEmpty());
            if (name->text().isEmpty())
                return;
            CategoryDraft draft{name->text(), description->text(), form->banner,   form->thumbnail,
                                categoryId,   storedBanner,        storedThumbnail};
            saveCategory(dialog, save, problem, std::move(draft));
        });
    dialog->open();
    DialogResult closed{dialog};
    co_await closed;
}

QCoro::Task<void> BusinessCategoryPage::saveCategory(QDialog* dialog, QPushButton* save, QLabel* problem,
                                                     CategoryDraft draft) {
    QPointer<BusinessCategoryPage> self(this);
    QPointer<QDialog> open(dialog);
    // One save at a time: the button waits for the answer.
    save->setEnabled(false);
    problem->hide();
    try {
        std::optional<QString> bannerId = draft.storedBanner;
        std::optional<QString> thumbnailId = draft.storedThumbnail;
        if (draft.banner) {
            auto uploading = uploadImage(*draft.banner);
            bannerId = co_await std::move(uploading);
        }
        if (draft.thumbnail && self) {
            auto uploading = uploadImage(*draft.thumbnail);
            thumbnailId = co_await std::move(uploading);
        }
        if (!self)
            co_return;
        boost::json::object body;
        body["name"] = toolkit::json::toValue(draft.name);
        body["description"] = toolkit::json::toValue(draft.description);
        body["bannerImageId"] = toolkit::json::toValue(bannerId);
        body["thumbnailImageId"] = toolkit::json::toValue(thumbnailId);
        // A refused save, or a proxy's page sent with a success, is not a saved category: the
        // dialog keeps what was typed and says why.
        ServerRequest request = draft.id
                                    ? ServerRequest::put(QStringLiteral("business-category/") + pathSegment(*draft.id),
                                                         boost::json::value(body), Accepts::anySuccessStatus())
                                    : ServerRequest::post(QStringLiteral("business-category"), boost::json::value(body),
                                                          Accepts::anySuccessStatus());
        QCoro::Task<ServerAnswer> calling = sendRequest(m_client, std::move(request));
        co_await calling;
        if (!self)
            co_return;
    } catch (const std::exception&) {
        if (!self || !open)
            co_return;
        problem->setText(m_tr.text(QStringLiteral("Saqlab bo'lmadi: ")) + shownReason(std::current_exception(), m_tr));
        problem->show();
        save->setEnabled(true);
        co_return;
    }
    if (open)
        open->accept();
    co_await fetchCategories();
}

}  // namespace kavsar::settings
