#include "shell/sign_in/identity/auth_dialog.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/translated_text.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcAuth, "kavsar.login.identity")

constexpr std::chrono::milliseconds kNoticeTime{4000};

QString textOf(const SignUpServices& services, const char* key) {
    return services.tr ? services.tr->text(QString::fromLatin1(key)) : QString::fromLatin1(key);
}

// A button of buildAuthButton under another label.
void setAuthButtonLabel(QPushButton& button, const QString& label) {
    if (auto* text = button.findChild<QLabel*>(QStringLiteral("authButtonLabel")))
        text->setText(label);
    button.setAccessibleName(label);
}

void openRegistrationLater(QPointer<QWidget> caller, std::function<void(ExtraMap)> open, ExtraMap extras) {
    QTimer::singleShot(0, [caller, open = std::move(open), extras = std::move(extras)] {
        if (caller && open) {
            open(extras);
        }
    });
}

QCoro::Task<void> runGoogle(QPointer<QWidget> caller, SignUpServices services, QString categoryId, bool aiMode) {
    try {
        QCoro::Task<std::optional<GoogleIdentity>> signingIn = services.providers->signInWithGoogle();
        const std::optional<GoogleIdentity> identity = co_await signingIn;
        if (!identity) {
            co_return;
        }
        openRegistrationLater(
            caller, services.openRegistration,
            registrationExtras(categoryId, identity->displayName, chatIdOfGoogleUid(identity->uid), aiMode));
    } catch (const std::exception& error) {
        qCWarning(lcAuth).noquote() << QStringLiteral("❌ Google Sign-In xatosi: ") + QString::fromUtf8(error.what());
        notifyFailure(caller, textOf(services, "Google kirishda xatolik: ") + shownReason(error), services.tr);
    }
}

QCoro::Task<void> runApple(QPointer<QWidget> caller, SignUpServices services, QString categoryId, bool aiMode) {
    try {
        QCoro::Task<AppleIdentity> signingIn = services.providers->signInWithApple();
        const AppleIdentity identity = co_await signingIn;
        openRegistrationLater(
            caller, services.openRegistration,
            registrationExtras(categoryId, identity.givenName, chatIdOfAppleUser(identity.userIdentifier), aiMode));
    } catch (const std::exception& error) {
        qCWarning(lcAuth).noquote() << QStringLiteral("❌ Apple ID xatosi: ") + QString::fromUtf8(error.what());
        notifyFailure(caller, textOf(services, "Apple kirishda xatolik: ") + shownReason(error), services.tr);
    }
}

void openTelegram(QPointer<QWidget> caller, const SignUpServices& services, const QString& categoryId, bool aiMode) {
    QWidget* window = caller ? caller->window() : nullptr;
    auto* page = new TelegramAuthPage(
        services.telegram, services.openUrl,
        [open = services.openRegistration, categoryId, aiMode](const TelegramLoginResult& result) {
            if (open) {
                open(registrationExtras(categoryId, result.username, result.id, aiMode));
            }
        },
        window, services.tr);
    page->setObjectName(QStringLiteral("telegramAuthPage"));
    page->setWindowFlag(Qt::Window);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(420, 320);
    page->show();
}

}  // namespace

ExtraMap registrationExtras(const QString& categoryId, const QString& initialUsername,
                            std::optional<qint64> initialChatId, bool aiMode) {
    ExtraMap extras;
    extras.insert(QStringLiteral("categoryId"), categoryId);
    extras.insert(QStringLiteral("initialUsername"), initialUsername);
    extras.insert(QStringLiteral("initialChatId"), initialChatId ? std::any(*initialChatId) : std::any());
    extras.insert(QStringLiteral("aiMode"), aiMode);
    return extras;
}

QPushButton* buildAuthButton(const QString& icon, const QString& label, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 6, 12, 6);
    QLabel* badge = plainLabel(icon, button, QStringLiteral("authButtonBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(30, 30);
    auto* divider = new QFrame(button);
    divider->setFrameShape(QFrame::VLine);
    divider->setObjectName(QStringLiteral("authButtonDivider"));
    QLabel* text = plainLabel(label, button, QStringLiteral("authButtonLabel"));
    row->addWidget(badge);
    row->addWidget(divider);
    row->addWidget(text, 1);
    button->setAccessibleName(label);
    return button;
}

QDialog* showAuthDialog(QWidget* context, const SignUpServices& services, const QString& categoryId, bool aiMode) {
    auto* dialog = new AppDialog(textOf(services, "login_method_select"), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("authMethodDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setFixedWidth(400);

    QVBoxLayout* layout = dialog->content();
    QPushButton* telegram = buildAuthButton(QStringLiteral("✈"), textOf(services, "login_telegram"), dialog);
    telegram->setObjectName(QStringLiteral("telegramButton"));
    QPushButton* google = buildAuthButton(QStringLiteral("G"), textOf(services, "login_google"), dialog);
    google->setObjectName(QStringLiteral("googleButton"));
    QPushButton* apple = buildAuthButton(QStringLiteral(""), textOf(services, "login_apple"), dialog);
    apple->setObjectName(QStringLiteral("appleButton"));
    layout->addWidget(telegram);
    layout->addWidget(google);
    layout->addWidget(apple);
    if (services.tr) {
        const Tr* tr = services.tr;
        followLanguage(*dialog, *tr, [dialog, tr, telegram, google, apple] {
            dialog->setTitle(tr->text(QStringLiteral("login_method_select")));
            setAuthButtonLabel(*telegram, tr->text(QStringLiteral("login_telegram")));
            setAuthButtonLabel(*google, tr->text(QStringLiteral("login_google")));
            setAuthButtonLabel(*apple, tr->text(QStringLiteral("login_apple")));
        });
    }

    QPointer<QWidget> caller(context);
    QObject::connect(telegram, &QPushButton::clicked, dialog, [dialog, caller, services, categoryId, aiMode] {
        dialog->accept();
        QTimer::singleShot(
            0, [caller, services, categoryId, aiMode] { openTelegram(caller, services, categoryId, aiMode); });
    });
    QObject::connect(google, &QPushButton::clicked, dialog, [dialog, caller, services, categoryId, aiMode] {
        dialog->accept();
        if (services.providers) {
            runGoogle(caller, services, categoryId, aiMode);
        }
    });
    QObject::connect(apple, &QPushButton::clicked, dialog, [dialog, caller, services, categoryId, aiMode] {
        dialog->accept();
        if (services.providers) {
            runApple(caller, services, categoryId, aiMode);
        }
    });
    dialog->show();
    return dialog;
}

void notifyFailure(QWidget* context, const QString& message, const Tr* tr) {
    if (context && context->window()) {
        AppNotice::show(context, message, kNoticeTime);
        return;
    }
    QTimer::singleShot(0, [message, tr] {
        const auto translated = [tr](const QString& key) { return tr ? tr->text(key) : key; };
        auto* dialog = new AppDialog(translated(QStringLiteral("Xabar")));
        dialog->setObjectName(QStringLiteral("notifyDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QVBoxLayout* layout = dialog->content();
        QLabel* text = plainLabel(message, dialog, LabelWrap::Words);
        auto* buttons = new QDialogButtonBox(dialog);
        QPushButton* ok = buttons->addButton(translated(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
        layout->addWidget(text);
        layout->addWidget(buttons);
        dialog->show();
    });
}

}  // namespace kavsar
