#include "shell/sign_in/business_category/business_category_dialog.h"

#include "core/api_client/api_client.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/tap_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar {

namespace {

const QStringList& highlightedNames() {
    static const QStringList names{QStringLiteral("Distrebuterlar uchun"), QStringLiteral("Ishlab chiqarish sohasi")};
    return names;
}

QString textOf(const boost::json::object& category, std::string_view key) {
    const boost::json::value* value = category.if_contains(key);
    if (!value || !value->is_string()) {
        return {};
    }
    return QString::fromUtf8(value->as_string().data(), qsizetype(value->as_string().size()));
}

}  // namespace

bool isHighlightedBusinessCategory(const boost::json::object& category) {
    return highlightedNames().contains(textOf(category, "name"));
}

QList<boost::json::object> orderBusinessCategories(const QList<boost::json::object>& categories) {
    QList<boost::json::object> ordered;
    QList<boost::json::object> highlighted;
    for (const boost::json::object& category : categories) {
        (isHighlightedBusinessCategory(category) ? highlighted : ordered).append(category);
    }
    ordered.append(highlighted);
    return ordered;
}

BusinessCategoryDialog::BusinessCategoryDialog(const QList<boost::json::object>& categories, ApiClient& client,
                                               std::function<QString(const QString&)> translate, QWidget* parent)
    : AppDialog(QString(), parent), m_images(std::make_unique<ImageSource>([&client](QString path, ImageProgress) {
          return client.downloadFile(std::move(path));
      })) {
    setObjectName(QStringLiteral("businessCategoryDialog"));
    // Without the translations a text shows its key, as the translations do for a missing one.
    const auto said = [&translate](const QString& key) { return translate ? translate(key) : key; };
    setModal(true);
    setMaximumSize(kMaxWidth, kMaxHeight);
    QVBoxLayout* layout = content();

    QScrollArea* scroll = framelessScroll(this);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(0);
    const QList<boost::json::object> ordered = orderBusinessCategories(categories);
    for (int i = 0; i < ordered.size(); ++i) {
        const boost::json::object category = ordered.at(i);
        if (i > 0) {
            auto* line = new QFrame(list);
            line->setFrameShape(QFrame::HLine);
            line->setObjectName(QStringLiteral("categoryDivider"));
            rows->addWidget(line);
        }
        const QPointer<BusinessCategoryDialog> self(this);
        auto* row = new TapFrame(
            [self, category] {
                if (self) {
                    self->m_chosen = category;
                    self->accept();
                }
            },
            list);
        row->setObjectName(QStringLiteral("categoryRow"));
        row->setProperty("index", i);
        const bool highlighted = isHighlightedBusinessCategory(category);
        row->setProperty("highlighted", highlighted);
        auto* rowLayout = new QHBoxLayout(row);
        const QString thumbnail = textOf(category, "thumbnailImage");
        if (thumbnail.isEmpty()) {
            auto* placeholder = new QLabel(QStringLiteral("▦"), row);
            placeholder->setObjectName(QStringLiteral("categoryIcon"));
            placeholder->setAlignment(Qt::AlignCenter);
            placeholder->setFixedSize(40, 40);
            rowLayout->addWidget(placeholder);
        } else {
            auto* picture = new CachedImage(*m_images, thumbnail, 20, 40, 40, row);
            picture->setObjectName(QStringLiteral("categoryPicture"));
            rowLayout->addWidget(picture);
        }
        QLabel* name = plainLabel(textOf(category, "name"), row, QStringLiteral("categoryName"));
        rowLayout->addWidget(name, 1);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto* cancel = new QPushButton(said(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_chosen.reset();
        reject();
    });
    layout->addWidget(cancel);
}

BusinessCategoryDialog::~BusinessCategoryDialog() = default;

QCoro::Task<std::optional<boost::json::object>> showCustomCategoryDialog(
    QList<boost::json::object> categories, QWidget* context, ApiClient& client,
    std::function<QString(const QString&)> translate) {
    auto* dialog = new BusinessCategoryDialog(categories, client, std::move(translate), context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<BusinessCategoryDialog> shown(dialog);
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    if (result != QDialog::Accepted || !shown) {
        co_return std::nullopt;
    }
    co_return shown->chosen();
}

}  // namespace kavsar
