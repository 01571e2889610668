#include "shell/profile/view/edit_profile_dialog.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "shell/profile/service/profile_service.h"
#include "shell/profile/widgets/profile_avatar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcEditProfile, "kavsar.profile")

constexpr int kMaximumWidth = 500;
constexpr int kPhotoRadius = 50;

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    return label;
}

// A password box with an eye button at its end that shows or hides the text.
QLineEdit* passwordBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    QAction* eye = box->addAction(AppStyle::icon(QStringLiteral("visibility_off"), AppColors::mutedText, 20),
                                  QLineEdit::TrailingPosition);
    eye->setObjectName(name + QStringLiteral("Eye"));
    eye->setCheckable(true);
    QObject::connect(eye, &QAction::toggled, box, [box, eye](bool shown) {
        box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(AppStyle::icon(shown ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                    AppColors::mutedText, 20));
    });
    return box;
}

}  // namespace

EditProfileDialog::EditProfileDialog(ApiClient& client, const Tr& tr, EditProfileInputs inputs, QWidget* parent)
    : AppDialog(QString(), parent),
      m_client(client),
      m_tr(tr),
      m_inputs(std::move(inputs)),
      m_photoId(m_inputs.photoId) {
    setObjectName(QStringLiteral("editProfileDialog"));
    setTitle(tr.text(QStringLiteral("edit_profile")));
    setMaximumWidth(kMaximumWidth);
    setModal(true);

    QVBoxLayout* outer = content();

    QScrollArea* scroll = framelessScroll(this);
    auto* content = new QWidget(scroll);
    auto* form = paddedColumn(content, 16);

    m_photo = new ProfileAvatar(client, kPhotoRadius, content);
    m_photo->setObjectName(QStringLiteral("editProfilePhoto"));
    m_photo->setPhotoUrl(m_inputs.photoUrl);
    connect(m_photo, &ProfileAvatar::clicked, this, [this] { changePhoto(); });
    form->addWidget(m_photo, 0, Qt::AlignHCenter);

    auto addField = [&](const QString& key, QLineEdit* box) {
        form->addWidget(fieldLabel(tr.text(key), content));
        form->addWidget(box);
    };
    m_firstName = new QLineEdit(m_inputs.firstName, content);
    m_firstName->setObjectName(QStringLiteral("firstNameField"));
    addField(QStringLiteral("first_name"), m_firstName);
    m_lastName = new QLineEdit(m_inputs.lastName, content);
    m_lastName->setObjectName(QStringLiteral("lastNameField"));
    addField(QStringLiteral("last_name"), m_lastName);
    m_login = new QLineEdit(m_inputs.login, content);
    m_login->setObjectName(QStringLiteral("loginField"));
    m_login->setEnabled(false);
    addField(QStringLiteral("username"), m_login);
    m_newPassword = passwordBox(QStringLiteral("newPasswordField"), content);
    addField(QStringLiteral("new_password"), m_newPassword);
    m_confirmation = passwordBox(QStringLiteral("confirmPasswordField"), content);
    addField(QStringLiteral("confirm_new_password"), m_confirmation);
    m_mismatch = new QLabel(tr.text(QStringLiteral("Parollar mos emas")), content);
    m_mismatch->setObjectName(QStringLiteral("passwordMismatch"));
    m_mismatch->setAlignment(Qt::AlignLeft);
    m_mismatch->hide();
    form->addWidget(m_mismatch);
    form->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(tr.text(QStringLiteral("save")), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    outer->addLayout(buttons);

    connect(m_newPassword, &QLineEdit::textChanged, this, &EditProfileDialog::validatePasswords);
    connect(m_confirmation, &QLineEdit::textChanged, this, &EditProfileDialog::validatePasswords);
    validatePasswords();
}

void EditProfileDialog::validatePasswords() {
    const QString password = m_newPassword->text();
    const QString confirmation = m_confirmation->text();
    const bool bothGiven = !password.isEmpty() && !confirmation.isEmpty();
    m_passwordsDiffer = bothGiven && password != confirmation;
    m_canSave = bothGiven && password == confirmation;
    m_mismatch->setVisible(m_passwordsDiffer);
    m_confirmation->setProperty("mismatch", m_passwordsDiffer);
    repolish(*m_confirmation);
    updateSaveButton();
}

void EditProfileDialog::updateSaveButton() {
    m_save->setEnabled(m_canSave && !m_saving);
}

QCoro::Task<void> EditProfileDialog::changePhoto() {
    const QPointer<EditProfileDialog> self(this);
    const std::shared_ptr<ProfileService> service = m_inputs.service;
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(this);
    const std::optional<QFileInfo> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    std::optional<QString> id;
    try {
        QCoro::Task<std::optional<QString>> uploading = service->uploadImageToServer(picked->filePath());
        id = co_await std::move(uploading);
    } catch (const std::exception& error) {
        qCWarning(lcEditProfile).noquote() << QStringLiteral("Rasm yuklashda xato: %1").arg(error.what());
        co_return;
    }
    if (!self || !id)
        co_return;
    m_photoId = id;
    const QString url = m_client.getImageUrl(*id);
    m_photo->setPhotoUrl(url);
    if (m_inputs.onPhotoUrl)
        m_inputs.onPhotoUrl(url);
    if (m_inputs.onPhotoId)
        m_inputs.onPhotoId(*id);
}

QCoro::Task<void> EditProfileDialog::save() {
    if (!m_canSave || m_saving)
        co_return;
    const QPointer<EditProfileDialog> self(this);
    const std::shared_ptr<ProfileService> service = m_inputs.service;
    m_saving = true;
    updateSaveButton();
    // Worded before the wait: the language may change while the answer is out.
    const QString phrase = m_tr.text(QStringLiteral("Profilni yangilashda xato"));
    QString failure = phrase;
    bool saved = false;
    try {
        QCoro::Task<bool> updating =
            service->updateUserProfile(m_firstName->text(), m_lastName->text(), m_newPassword->text(), m_photoId,
                                       m_confirmation->text(), m_login->text());
        saved = co_await std::move(updating);
    } catch (const std::exception&) {
        failure = failureText(phrase, std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    m_saving = false;
    updateSaveButton();
    if (!saved) {
        // The form stays filled for another try; the user is told why it did not go.
        AppToast::errorToast(this, failure);
        co_return;
    }
    if (m_inputs.afterSave)
        m_inputs.afterSave();
    accept();
}

EditProfileDialog* showEditProfileDialog(QWidget* context, ApiClient& client, const Tr& tr, EditProfileInputs inputs) {
    auto* dialog = new EditProfileDialog(client, tr, std::move(inputs), context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace kavsar
