#include "kit/widgets/youtube_dialog_button.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr std::chrono::milliseconds kNoticeTime{4000};
constexpr int kFrameWidth = 270;  // the portrait frame is 9:16

VideoPlayerFactory& defaultPlayerFactory() {
    static VideoPlayerFactory factory;
    return factory;
}

QString openVideoText() {
    return QCoreApplication::translate("YouTubeDialogButton", "YouTube videoni ochish");
}

bool isVideoId(const QString& text) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    return id.match(text).hasMatch();
}

// Closes the dialog on a press anywhere outside it and swallows that press.
class OutsideClickCloser : public QObject {
public:
    explicit OutsideClickCloser(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == m_dialog)
            return false;
        m_dialog->reject();
        return true;
    }

private:
    QDialog* m_dialog;
};

// The stand-in's button, named again when the language changes while the dialog is open.
class OpenInBrowserButton : public QPushButton {
public:
    explicit OpenInBrowserButton(QWidget* parent)
        : QPushButton(AppStyle::icon(QStringLiteral("play"), AppColors::white, 18), openVideoText(), parent) {}

protected:
    void changeEvent(QEvent* event) override {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            setText(openVideoText());
    }
};

// In place of an embedded player: the video opened in the browser.
QWidget* browserStandIn(const QString& videoId, QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* layout = new QVBoxLayout(frame);
    layout->addStretch();
    auto* open = new OpenInBrowserButton(frame);
    open->setObjectName(QStringLiteral("youTubeOpenInBrowser"));
    // Built from the checked id, so the address is always this https page.
    const QUrl url(QStringLiteral("https://www.youtube.com/watch?v=") + videoId);
    QObject::connect(open, &QPushButton::clicked, frame, [url] { QDesktopServices::openUrl(url); });
    layout->addWidget(open, 0, Qt::AlignCenter);
    layout->addStretch();
    return frame;
}

}  // namespace

YouTubeDialogButton::YouTubeDialogButton(const QString& link, const QString& label, const QString& styleSheet,
                                         VideoPlayerFactory playerFactory, QWidget* parent)
    : QPushButton(AppStyle::icon(QStringLiteral("play"), AppColors::white, 18), label, parent),
      m_link(link),
      m_playerFactory(std::move(playerFactory)) {
    setToolTip(openVideoText());
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    connect(this, &QPushButton::clicked, this, [this] { showYouTubeDialog(this, m_link, m_playerFactory); });
}

std::optional<QString> YouTubeDialogButton::videoIdFromLink(const QString& link) {
    if (link.size() == 11 && !link.contains(QStringLiteral("http")))
        return isVideoId(link) ? std::optional<QString>(link) : std::nullopt;
    // The id ends where a character that cannot be part of it begins (or with the link).
    static const QRegularExpression forms(
        QStringLiteral("^https://(?:"
                       "(?:www\\.|m\\.|music\\.)?youtube\\.com/watch\\?v="
                       "|(?:www\\.|m\\.)?youtube\\.com/shorts/"
                       "|(?:www\\.|m\\.)?youtube(?:-nocookie)?\\.com/embed/"
                       "|youtu\\.be/"
                       ")([A-Za-z0-9_-]{11})(?:[^A-Za-z0-9_-].*)?$"));
    const QRegularExpressionMatch match = forms.match(link.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QCoro::Task<void> YouTubeDialogButton::showYouTubeDialog(QWidget* context, QString link,
                                                         VideoPlayerFactory playerFactory) {
    if (!playerFactory)
        playerFactory = defaultPlayerFactory();
    const std::optional<QString> videoId = videoIdFromLink(link);
    if (!videoId) {
        AppNotice::show(context, QCoreApplication::translate("YouTubeDialogButton", "Video URL noto'g'ri"),
                        kNoticeTime);
        co_return;
    }
    auto* dialog = new AppDialog(QStringLiteral("YouTube"), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("youTubeDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* layout = dialog->content();
    auto* frame = new QWidget(dialog);
    frame->setObjectName(QStringLiteral("youTubeFrame"));
    frame->setFixedSize(kFrameWidth, kFrameWidth * 16 / 9);
    auto* frameLayout = flushColumn(frame);
    frameLayout->addWidget(playerFactory ? playerFactory(*videoId, frame) : browserStandIn(*videoId, frame));
    layout->addWidget(frame);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* close =
        buttons->addButton(QCoreApplication::translate("YouTubeDialogButton", "Yopish"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("youTubeClose"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);

    auto* closer = new OutsideClickCloser(dialog);
    qApp->installEventFilter(closer);
    dialog->show();
    // The player is a child of the dialog, which deletes itself once closed.
    DialogResult closed{dialog};
    co_await closed;
}

void YouTubeDialogButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setToolTip(openVideoText());
}

void YouTubeDialogButton::setDefaultPlayerFactory(VideoPlayerFactory playerFactory) {
    defaultPlayerFactory() = std::move(playerFactory);
}

}  // namespace kavsar
