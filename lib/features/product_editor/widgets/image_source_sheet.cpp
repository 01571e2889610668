#include "features/product_editor/widgets/image_source_sheet.h"

#include "core/translation/tr.h"

#include "kit/images/pick_image.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::product_editor {

namespace {

enum class PhotoSource { none, camera, gallery };

QCoro::Task<PhotoSource> askPhotoSource(QWidget* context, const Tr& tr) {
    auto* dialog =
        new AppDialog(tr.text(QStringLiteral("Rasm manbasini tanlang")), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("imageSourceSheet"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumWidth(368);
    auto* question = new QLabel(tr.text(QStringLiteral("Rasmni qayerdan yuklamoqchisiz?")), dialog);
    question->setTextFormat(Qt::PlainText);
    dialog->content()->addWidget(question);
    auto answer = std::make_shared<PhotoSource>(PhotoSource::none);
    const auto choice = [&](const QString& text, const char* name, PhotoSource source) {
        auto* button = new QPushButton(text, dialog);
        button->setObjectName(QString::fromLatin1(name));
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, answer, source] {
            *answer = source;
            dialog->accept();
        });
        dialog->content()->addWidget(button);
    };
    choice(QStringLiteral("📷 ") + tr.text(QStringLiteral("gallery.camera")), "imageSourceCamera", PhotoSource::camera);
    choice(QStringLiteral("🖼 ") + tr.text(QStringLiteral("gallery.pictures")), "imageSourceGallery",
           PhotoSource::gallery);
    dialog->open();
    DialogResult closed{dialog};
    co_await closed;
    co_return std::move(*answer);
}

}  // namespace

QCoro::Task<std::optional<QString>> showImageSourceActionSheet(QWidget* context, const Tr& tr) {
    const QPointer<QWidget> caller(context);
    QCoro::Task<PhotoSource> asking = askPhotoSource(context, tr);
    const PhotoSource source = co_await asking;
    if (!caller || source == PhotoSource::none)
        co_return std::nullopt;
    if (source == PhotoSource::camera) {
        AppToast::errorToast(caller, tr.text(QStringLiteral("Kamera topilmadi")));
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(caller);
    const std::optional<QFileInfo> picked = co_await picking;
    if (!picked)
        co_return std::nullopt;
    co_return picked->filePath();
}

}  // namespace kavsar::product_editor
