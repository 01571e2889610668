#include "shell/sidebar/profile_editor_dialog.h"

#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/widgets/translated_text.h"
#include "shell/profile/service/profile_service.h"
#include "shell/sidebar/qirra_sidebar.h"

#include <QAction>
#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar {

namespace {

QLineEdit* field(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

// The eye button at the end of a password field.
void addEye(QLineEdit* edit, const QString& name) {
    edit->setEchoMode(QLineEdit::Password);
    QAction* eye = edit->addAction(AppStyle::icon(QStringLiteral("visibility_off"), AppColors::mutedText, 20),
                                   QLineEdit::TrailingPosition);
    eye->setObjectName(name);
    eye->setCheckable(true);
    QObject::connect(eye, &QAction::toggled, edit, [edit, eye](bool shown) {
        edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(AppStyle::icon(shown ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                    AppColors::mutedText, 20));
    });
}

std::optional<QString> unlessEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

ProfileEditorDialog::ProfileEditorDialog(QirraSidebar& sidebar, QWidget* parent)
    : AppDialog(QString(), parent), m_sidebar(sidebar) {
    setObjectName(QStringLiteral("profileEditorDialog"));
    const SidebarUser& user = m_sidebar.user();

    QVBoxLayout* layout = content();
    QLabel* title = titleLabel();
    title->setObjectName(QStringLiteral("profileEditorTitle"));

    m_avatar = new QToolButton(this);
    m_avatar->setObjectName(QStringLiteral("profileAvatar"));
    m_avatar->setFixedSize(80, 80);
    connect(m_avatar, &QToolButton::clicked, this, &ProfileEditorDialog::pickPhoto);
    layout->addWidget(m_avatar, 0, Qt::AlignHCenter);
    renderAvatar();

    auto* form = new QFormLayout;
    m_firstName = field(QStringLiteral("firstNameField"), user.firstName, this);
    m_lastName = field(QStringLiteral("lastNameField"), user.lastName, this);
    m_login = field(QStringLiteral("loginField"), user.username, this);
    m_login->setReadOnly(true);
    m_password = field(QStringLiteral("newPasswordField"), QString(), this);
    addEye(m_password, QStringLiteral("newPasswordEye"));
    m_confirmation = field(QStringLiteral("confirmPasswordField"), QString(), this);
    addEye(m_confirmation, QStringLiteral("confirmPasswordEye"));
    const std::pair<QString, QLineEdit*> rows[] = {
        {QStringLiteral("Ism"), m_firstName},
        {QStringLiteral("Familiya"), m_lastName},
        {QStringLiteral("Login (o‘zgartirib bo‘lmaydi)"), m_login},
        {QStringLiteral("Yangi parol"), m_password},
        {QStringLiteral("Yangi parolni tasdiqlang"), m_confirmation},
    };
    QList<std::pair<QString, QLabel*>> labels;
    for (const auto& [key, edit] : rows) {
        auto* label = new QLabel(this);
        form->addRow(label, edit);
        labels.append({key, label});
    }
    layout->addLayout(form);

    m_mismatch = new QLabel(this);
    m_mismatch->setObjectName(QStringLiteral("passwordMismatch"));
    m_mismatch->hide();
    layout->addWidget(m_mismatch);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    connect(m_save, &QPushButton::clicked, this, &ProfileEditorDialog::save);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    // Without the interface's language service the texts are shown once, as the side-bar words them.
    const auto showTexts = [this, labels, cancel] {
        setTitle(m_sidebar.text(QStringLiteral("Profilni tahrirlash")));
        for (const auto& [key, label] : labels)
            label->setText(m_sidebar.text(key));
        m_mismatch->setText(m_sidebar.text(QStringLiteral("Parollar mos emas")));
        cancel->setText(m_sidebar.text(QStringLiteral("Bekor qilish")));
        m_save->setText(m_sidebar.text(QStringLiteral("Saqlash")));
    };
    if (const Tr* language = m_sidebar.language())
        followLanguage(*this, *language, showTexts);
    else
        showTexts();

    connect(m_password, &QLineEdit::textChanged, this, &ProfileEditorDialog::recalcState);
    connect(m_confirmation, &QLineEdit::textChanged, this, &ProfileEditorDialog::recalcState);
    recalcState();
}

void ProfileEditorDialog::recalcState() {
    const QString a = m_password->text().trimmed();
    const QString b = m_confirmation->text().trimmed();
    m_passwordsDiffer = a != b;
    m_canSave = !a.isEmpty() && !b.isEmpty() && a == b;
    m_mismatch->setVisible(m_passwordsDiffer && !m_confirmation->text().isEmpty());
    m_save->setEnabled(m_canSave && !m_saving);
}

void ProfileEditorDialog::renderAvatar() {
    const QString photoUrl = m_sidebar.user().photoUrl;
    m_avatar->setProperty("photoUrl", photoUrl);
    if (photoUrl.isEmpty()) {
        // The application logo (compiled in with the profile screen's pictures).
        m_avatar->setIcon(QIcon(QStringLiteral(":/profil/app_logo.svg")));
        m_avatar->setIconSize(QSize(72, 72));
    }
    m_avatar->setToolTip(photoUrl);
}

QCoro::Task<void> ProfileEditorDialog::pickPhoto() {
    const QPointer<ProfileEditorDialog> self(this);
    const QPointer<QirraSidebar> sidebar(&m_sidebar);
    const std::optional<QFileInfo> file = co_await pickImageFromGallery(this);
    if (!self || !sidebar || !file) {
        co_return;
    }
    std::optional<QString> id;
    try {
        QCoro::Task<std::optional<QString>> upload =
            sidebar->profileService().uploadImageToServer(file->absoluteFilePath());
        id = co_await upload;
    } catch (const std::exception& error) {
        qWarning().noquote() << "❌ Rasm yuklashda xato: " << error.what();
        co_return;
    }
    if (!self || !sidebar || !id) {
        co_return;
    }
    sidebar->setUploadedPhoto(*id);
    renderAvatar();
}

QCoro::Task<void> ProfileEditorDialog::save() {
    if (m_saving || !m_canSave) {
        co_return;
    }
    const QPointer<ProfileEditorDialog> self(this);
    const QPointer<QirraSidebar> sidebar(&m_sidebar);
    m_saving = true;
    recalcState();
    const SidebarUser user = m_sidebar.user();
    // Worded before the wait: the dialog may be gone when the answer comes.
    const QString phrase = m_sidebar.text(QStringLiteral("Profilni yangilashda xato"));
    const Tr* language = m_sidebar.language();
    QString failure;
    bool saved = false;
    try {
        QCoro::Task<bool> update = m_sidebar.profileService().updateUserProfile(
            m_firstName->text(), m_lastName->text(), unlessEmpty(m_password->text()), user.photoId,
            unlessEmpty(m_confirmation->text()), user.username);
        saved = co_await update;
        if (!saved) {
            failure = phrase;
        }
    } catch (const std::exception&) {
        failure = language ? failureText(phrase, std::current_exception(), *language)
                           : failureText(phrase, std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (saved && sidebar) {
        co_await sidebar->fetchUserData();
        if (!self) {
            co_return;
        }
    }
    m_saving = false;
    recalcState();
    if (!saved) {
        AppToast::errorToast(this, failure);
        Q_EMIT saveFailed(failure);
        co_return;
    }
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QString key = QStringLiteral("Profil muvaffaqiyatli tahrirlandi");
    const QString told = sidebar ? sidebar->text(key) : key;
    accept();
    AppToast::successToast(window, told);
}

}  // namespace kavsar
