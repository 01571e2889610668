#include "features/learning/lessons/lesson_edit_dialog.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/service/learning_error.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::learning {

LessonEditDialog::LessonEditDialog(const Tr& tr, std::optional<LessonGet> lesson, ApiClient& client, QString businessId,
                                   QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_lesson(std::move(lesson)),
      m_client(client),
      m_businessId(std::move(businessId)) {
    setObjectName(QStringLiteral("lessonEditDialog"));
    const QString titleKey = m_lesson ? QStringLiteral("Darslikni tahrirlash") : QStringLiteral("Yangi darslik");
    followLanguage(*this, tr, [this, titleKey] { setTitle(m_tr.text(titleKey)); });
    setMinimumWidth(500);
    QVBoxLayout* column = content();

    m_name = new QLineEdit(m_lesson ? m_lesson->name : QString(), this);
    m_name->setObjectName(QStringLiteral("lessonName"));
    m_errors.append(addFieldWithError(*column, tr, QStringLiteral("Darslik nomi"), *m_name));

    auto* row = new QHBoxLayout;
    auto* roleColumn = new QVBoxLayout;
    roleColumn->addWidget(textLabel(tr, QStringLiteral("Lavozim"), this, QStringLiteral("lessonRoleLabel")));
    m_role = new QComboBox(this);
    m_role->setObjectName(QStringLiteral("lessonRole"));
    roleColumn->addWidget(m_role);
    m_rolesLoading = busyBar(this, QStringLiteral("lessonRolesLoading"));
    m_rolesLoading->setMaximumHeight(4);
    m_rolesLoading->hide();
    roleColumn->addWidget(m_rolesLoading);
    m_errors.append(fieldError(this, QStringLiteral("lessonRoleError")));
    roleColumn->addWidget(m_errors.last());
    row->addLayout(roleColumn, 2);
    auto* viewColumn = new QVBoxLayout;
    m_views = new QLineEdit(m_lesson ? QString::number(m_lesson->view) : QStringLiteral("1"), this);
    m_views->setObjectName(QStringLiteral("lessonViews"));
    m_views->setInputMethodHints(Qt::ImhDigitsOnly);
    m_errors.append(addFieldWithError(*viewColumn, tr, QStringLiteral("Ko'rish"), *m_views));
    row->addLayout(viewColumn, 1);
    column->addLayout(row);

    m_link = new QLineEdit(m_lesson ? m_lesson->link : QString(), this);
    m_link->setObjectName(QStringLiteral("lessonLink"));
    m_errors.append(addFieldWithError(*column, tr, QStringLiteral("Video/Material Link"), *m_link));

    m_description = new QPlainTextEdit(m_lesson ? m_lesson->description.value_or(QString()) : QString(), this);
    m_description->setObjectName(QStringLiteral("lessonDescription"));
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 2 + 16);
    m_errors.append(addFieldWithError(*column, tr, QStringLiteral("Izoh"), *m_description));

    column->addWidget(
        textLabel(tr, QStringLiteral("Fayl biriktirish (ixtiyoriy)"), this, QStringLiteral("lessonFileHeading")));
    m_fileBox = new QPushButton(this);
    m_fileBox->setObjectName(QStringLiteral("lessonFileBox"));
    m_fileBox->setMinimumHeight(80);
    AppStyle::setIcon(*m_fileBox, QStringLiteral("cloud_upload"), QColor(0x1565C0), 28);
    connect(m_fileBox, &QPushButton::clicked, this, [this] {
        if (!m_uploading)
            pickFile();
    });
    column->addWidget(m_fileBox);
    m_attachmentId = m_lesson ? m_lesson->attachmentId : std::nullopt;
    followLanguage(*this, tr, [this] { showFileBox(); });

    QPushButton* save = translatedButton(tr, QStringLiteral("learning.save_caps"), this, QStringLiteral("lessonSave"),
                                         QStringLiteral("primary"), QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &LessonEditDialog::submit);
    column->addWidget(save);
    loadRoles();
}

void LessonEditDialog::showFileBox() {
    QString first = m_tr.text(QStringLiteral("Fayl tanlash uchun bosing"));
    if (m_pickedName)
        first = *m_pickedName;
    else if (m_attachmentId)
        first = m_tr.text(QStringLiteral("Fayl mavjud "));
    m_fileBox->setText(m_uploading ? m_tr.text(QStringLiteral("learning.uploading"))
                                   : first + QLatin1Char('\n') + m_tr.text(QStringLiteral("Max: 2MB (.docx, .pdf)")));
    m_fileBox->setEnabled(!m_uploading);
}

QCoro::Task<void> LessonEditDialog::loadRoles() {
    QPointer<LessonEditDialog> self(this);
    m_rolesLoading->show();
    m_role->hide();
    try {
        auto loading = getRolesByBusiness(m_businessId, m_client);
        QList<RoleModel> roles = co_await loading;
        if (!self)
            co_return;
        m_roles = std::move(roles);
        m_role->clear();
        for (const RoleModel& role : m_roles)
            m_role->addItem(role.name, role.id);
        m_role->setCurrentIndex(-1);
        if (m_lesson && !m_roles.isEmpty()) {
            const int found = m_role->findData(m_lesson->roleId);
            m_role->setCurrentIndex(found >= 0 ? found : 0);
        }
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }
    m_rolesLoading->hide();
    m_role->show();
}

QCoro::Task<void> LessonEditDialog::pickFile() {
    QPointer<LessonEditDialog> self(this);
    auto* chooser = new QFileDialog(this);
    chooser->setObjectName(QStringLiteral("lessonFileChooser"));
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setFileMode(QFileDialog::ExistingFile);
    const QPointer<QFileDialog> alive(chooser);
    QCoro::Task<bool> opening = openUntilAccepted(chooser);
    const bool accepted = co_await opening;
    if (!self || !accepted || !alive || alive->selectedFiles().isEmpty())
        co_return;
    auto attaching = attach(alive->selectedFiles().first());
    co_await attaching;
}

QCoro::Task<void> LessonEditDialog::attach(QString path) {
    QPointer<LessonEditDialog> self(this);
    const QFileInfo file(path);
    if (file.size() > kMaxFileBytes) {
        showBar(this, m_tr.text(QStringLiteral("Fayl hajmi 2 MB dan oshmasin")), NoticeBar::kRed,
                std::chrono::seconds(2));
        co_return;
    }
    m_uploading = true;
    showFileBox();
    try {
        auto uploading = uploadFileToServer(path, m_client);
        const std::optional<QString> id = co_await uploading;
        if (!self)
            co_return;
        if (id) {
            m_attachmentId = id;
            m_pickedName = file.fileName();
            showBar(this, m_tr.text(QStringLiteral("Fayl yuklandi")), NoticeBar::kGreen, std::chrono::seconds(2));
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showBar(this, m_tr.text(QStringLiteral("Xatolik: ")) + errorText(error, m_tr), NoticeBar::kRed,
                std::chrono::seconds(2));
    }
    m_uploading = false;
    showFileBox();
}

void LessonEditDialog::submit() {
    const QString required = m_tr.text(QStringLiteral("To‘ldiring"));
    bool valid = true;
    const auto check = [&valid, &required](QLabel* error, const QString& text) {
        setFieldError(*error, text.isEmpty() ? required : QString());
        valid = valid && !text.isEmpty();
    };
    check(m_errors[0], m_name->text());
    check(m_errors[2], m_views->text());
    check(m_errors[3], m_link->text());
    check(m_errors[4], m_description->toPlainText());
    // While the roles load, the choice is not there to check: the bar below says what is missing.
    const bool rolesLoading = !m_rolesLoading->isHidden();
    const bool roleChosen = !rolesLoading && m_role->currentIndex() >= 0;
    setFieldError(*m_errors[1], roleChosen || rolesLoading ? QString() : m_tr.text(QStringLiteral("learning.choose")));
    if (!valid || (!roleChosen && !rolesLoading))
        return;
    if (!roleChosen) {
        showBar(this, m_tr.text(QStringLiteral("Lavozimni tanlang")), NoticeBar::kRed, std::chrono::seconds(2));
        return;
    }
    LessonDtoReq lesson;
    lesson.name = m_name->text().trimmed();
    lesson.roleId = m_role->currentData().toString();
    lesson.link = m_link->text().trimmed();
    bool whole = false;
    const int views = m_views->text().trimmed().toInt(&whole);
    lesson.view = whole ? views : 0;
    lesson.attachmentId = m_attachmentId;
    const QString description = m_description->toPlainText().trimmed();
    if (!description.isEmpty())
        lesson.description = description;
    m_result = lesson;
    accept();
}

}  // namespace kavsar::learning
