#include "features/courses/edit_course_dialog.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/courses/cached_image_url.h"
#include "kit/images/pick_image.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::courses {

namespace {

Q_LOGGING_CATEGORY(lcCourseDialog, "kavsar.courses.dialog")

constexpr int kPreviewSide = 150;

// Adds `field` to `column` under the translation of `label`, and under it the hidden line that
// says `missing` when the field is left empty, named after the field ("<name>Error"). Returns
// the line.
QLabel* addRequiredField(QVBoxLayout& column, const Tr& tr, const QString& label, QLineEdit& field,
                         const QString& missing) {
    QWidget* parent = field.parentWidget();
    column.addWidget(translatedLabel(tr, label, parent, {}));
    column.addWidget(&field);
    QLabel* line = translatedLabel(tr, missing, parent, field.objectName() + QStringLiteral("Error"));
    line->setProperty("courseFieldError", true);
    line->hide();
    column.addWidget(line);
    return line;
}

}  // namespace

EditCourseDialog::EditCourseDialog(ApiClient& client, const Tr& tr, std::optional<CourseDto> course,
                                   std::function<void()> onSaved, CoursePicturePicker picker, QWidget* parent)
    : AppDialog(QString(), parent),
      m_client(client),
      m_tr(tr),
      m_course(std::move(course)),
      m_onSaved(std::move(onSaved)),
      m_picker(picker ? std::move(picker) : CoursePicturePicker(pickImageFromGallery)),
      m_courseService(client),
      m_fileUploadService(client) {
    setObjectName(QStringLiteral("editCourseDialog"));
    setMinimumWidth(460);
    followLanguage(*this, tr, [this] {
        setTitle(m_tr.text(isEdit() ? QStringLiteral("Kursni tahrirlash") : QStringLiteral("Kurs qo‘shish")));
    });
    if (m_course)
        m_existingPhotoId = m_course->photoId;
    QVBoxLayout* column = content();
    column->setSpacing(8);
    m_name = new QLineEdit(m_course ? m_course->name : QString(), this);
    m_name->setObjectName(QStringLiteral("courseName"));
    m_nameError =
        addRequiredField(*column, tr, QStringLiteral("Nomi"), *m_name, QStringLiteral("Nomi kiritilishi shart"));
    column->addWidget(translatedLabel(tr, QStringLiteral("Tavsif"), this, {}));
    m_description = new QLineEdit(m_course ? m_course->description.value_or(QString()) : QString(), this);
    m_description->setObjectName(QStringLiteral("courseDescription"));
    column->addWidget(m_description);
    auto* pictureRow = new QHBoxLayout;
    m_pictureLine = plainLabel(QString(), this, QStringLiteral("coursePictureLine"), LabelWrap::Words);
    pictureRow->addWidget(m_pictureLine, 1);
    QPushButton* pick = translatedButton(tr, QStringLiteral("Rasm tanlash"), this, QStringLiteral("coursePickPicture"));
    connect(pick, &QPushButton::clicked, this, [this] { _pickFile(); });
    pictureRow->addWidget(pick);
    column->addLayout(pictureRow);
    m_preview = flushColumn();
    column->addLayout(m_preview);
    m_link = new QLineEdit(m_course ? m_course->link : QString(), this);
    m_link->setObjectName(QStringLiteral("courseLink"));
    m_linkError = addRequiredField(*column, tr, QStringLiteral("Kurs URL"), *m_link,
                                   QStringLiteral("Kurs URL kiritilishi shart"));
    m_saveButton =
        roleButton(this, QStringLiteral("courseSave"), tr,
                   isEdit() ? QStringLiteral("courses.update") : QStringLiteral("Qo‘shish"), ButtonRole::primary);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_saveButton);
    followLanguage(*m_pictureLine, tr, [this] { m_pictureLine->setText(pictureText()); });
    showPicture();
}

QString EditCourseDialog::pictureText() const {
    if (m_pickedFile)
        return fileNameOf(*m_pickedFile);
    if (m_existingPhotoId)
        return m_tr.text(QStringLiteral("courses.existing_picture"));
    return m_tr.text(QStringLiteral("Rasm tanlanmadi"));
}

void EditCourseDialog::showPicture() {
    m_pictureLine->setText(pictureText());
    retireLayoutItems(*m_preview);
    if (m_pickedFile) {
        auto* preview = new QLabel(this);
        preview->setObjectName(QStringLiteral("coursePreview"));
        preview->setFixedSize(kPreviewSide, kPreviewSide);
        QImageReader reader(*m_pickedFile);
        const QImage image = reader.read();
        if (!image.isNull())
            preview->setPixmap(QPixmap::fromImage(
                image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                    .copy(0, 0, kPreviewSide, kPreviewSide)));
        m_preview->addWidget(preview);
    } else if (m_existingPhotoId) {
        auto* preview = new CachedImageUrl(m_client, m_client.getImageUrl(*m_existingPhotoId), kPreviewSide,
                                           kPreviewSide, QStringLiteral("error"), this);
        preview->setObjectName(QStringLiteral("coursePreview"));
        m_preview->addWidget(preview);
    }
}

QCoro::Task<void> EditCourseDialog::_pickFile() {
    const QPointer<EditCourseDialog> self(this);
    QCoro::Task<std::optional<QFileInfo>> picking = m_picker(this);
    const std::optional<QFileInfo> file = co_await picking;
    if (!self)
        co_return;
    if (!file) {
        qCInfo(lcCourseDialog).noquote() << "❗ Rasm tanlanmadi yoki xatolik yuz berdi";
        co_return;
    }
    m_pickedFile = file->absoluteFilePath();
    showPicture();
}

bool EditCourseDialog::validate() {
    m_nameError->setVisible(m_name->text().isEmpty());
    m_linkError->setVisible(m_link->text().isEmpty());
    return !m_name->text().isEmpty() && !m_link->text().isEmpty();
}

QCoro::Task<void> EditCourseDialog::save() {
    const QPointer<EditCourseDialog> self(this);
    // One save at a time: a second press would upload the picture and add the course twice.
    if (m_saving || !validate())
        co_return;
    m_saving = true;
    m_saveButton->setEnabled(false);
    const auto settle = [this] {
        m_saving = false;
        m_saveButton->setEnabled(true);
    };
    try {
        std::optional<QString> photoId = m_existingPhotoId;
        if (m_pickedFile) {
            QCoro::Task<std::optional<QString>> uploading = m_fileUploadService.uploadFileToServer(*m_pickedFile);
            const std::optional<QString> uploaded = co_await uploading;
            if (!self)
                co_return;
            if (!uploaded) {
                settle();
                notice(false,
                       m_tr.text(QStringLiteral("Rasm yuklashda xato yuz berdi. Iltimos, qayta urinib ko‘ring.")));
                co_return;
            }
            photoId = uploaded;
        } else if (!photoId && !isEdit()) {
            settle();
            notice(false, m_tr.text(QStringLiteral("Iltimos, kurs uchun rasm tanlang.")));
            co_return;
        }
        CourseDto dto;
        dto.id = m_course ? m_course->id : std::nullopt;
        dto.name = m_name->text();
        dto.description = m_description->text().isEmpty() ? std::nullopt : std::optional(m_description->text());
        dto.photoId = photoId;
        dto.link = m_link->text();
        qCInfo(lcCourseDialog).noquote() << "📋 Kurs yuborilmoqda:"
                                         << QString::fromStdString(toolkit::json::toText(dto.toJson()));
        QCoro::Task<bool> sending = isEdit() ? m_courseService.editCourse(m_course->id.value_or(QString()), dto)
                                             : m_courseService.addCourse(dto);
        const bool saved = co_await sending;
        if (!self)
            co_return;
        settle();
        if (!saved) {
            notice(false, m_tr.text(isEdit() ? QStringLiteral("Kursni yangilashda xato")
                                             : QStringLiteral("Kurs qo‘shishda xato")));
            co_return;
        }
        if (m_onSaved)
            m_onSaved();
        notice(true, m_tr.text(isEdit() ? QStringLiteral("Kurs muvaffaqiyatli yangilandi")
                                        : QStringLiteral("Kurs muvaffaqiyatli qo‘shildi")));
        accept();
    } catch (const std::exception& error) {
        qCWarning(lcCourseDialog).noquote() << "📋 Kursni saqlab bo'lmadi:" << error.what();
        if (!self)
            co_return;
        settle();
        notice(false, m_tr.text(QStringLiteral("Xato: ")) + failureMessage(std::current_exception()));
    }
}

void EditCourseDialog::notice(bool success, const QString& message) {
    // The window's bar outlives the dialog, which closes right after a success.
    NoticeBar::show(parentWidget() ? parentWidget() : this, QString(), message,
                    success ? NoticeBar::kGreen : NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::seconds(3),
                    QStringLiteral("courseNotice"));
}

}  // namespace kavsar::courses
