#pragma once

#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QTimer;

namespace kavsar {
class UrlOpener;
}

namespace kavsar {

// One card of the demo-links dialog; `title` and `description` are translation keys, `icon`
// the name of a compiled-in icon.
struct DemoLinkItem {
    QString title;
    QString description;
    QString icon;
    QString url;
    QColor startColor;
    QColor endColor;

    bool operator==(const DemoLinkItem&) const = default;
};

// Where the six demo links lead. The two messenger links are redirect links of the server:
// its base address, "r/" and a link code.
struct DemoLinkTargets {
    QString telegramBotCode;
    QString telegramChannelCode;
    QString instagramPage;
    QString instagramDirect;
    QString facebookPage;
    QString facebookMessenger;

    // The deployment settings' links; a link without a setting is empty.
    static DemoLinkTargets fromDeployment();
};

// The six links in their fixed order, the redirect links joined to `apiBase`; a link whose
// target is empty is left out.
QList<DemoLinkItem> demoLinks(const QUrl& apiBase, const DemoLinkTargets& targets);

// One audience of the "videos" section of a translation file.
struct VideoInfo {
    QString key;
    QString title;
    QString url;
    QStringList notes;

    bool operator==(const VideoInfo&) const = default;
};

// The audiences of a translation file's text, in file order. Entries that are not objects
// are skipped; any failure (not JSON, no "videos" object, a "title" or "url" that is not
// text) gives the empty list.
QList<VideoInfo> readAudiences(const QByteArray& translationFile);

// Shows the demo-links dialog over `context`'s window and completes when it is closed.
// Tapping a card opens its address through `opener` (web links only) and keeps the dialog.
QCoro::Task<void> showDemoLinksDialog(QWidget* context, QList<DemoLinkItem> links, const Tr& tr, UrlOpener& opener);

// Opens the demo-links dialog with its links.
class DemoLinksButton : public QPushButton {
    Q_OBJECT

public:
    DemoLinksButton(QList<DemoLinkItem> links, const Tr& tr, UrlOpener& opener,
                    const QString& label = QStringLiteral("Demo linklar"), QWidget* parent = nullptr);

private:
    QList<DemoLinkItem> m_links;
    const Tr& m_tr;
    UrlOpener& m_opener;
};

// Whom the program is for: the audiences of the current language's translation file, each
// with its video and its points, and the demo links below the list. The caller shows it
// (a click outside closes it) and awaits it with DialogResult.
class WhoIsThisForDialog : public AppDialog {
    Q_OBJECT

public:
    // `translationsDirectory` holds "<language>.json"; `playerFactory` makes the embedded
    // player (none: the video is offered in the browser).
    WhoIsThisForDialog(Tr& tr, UrlOpener& opener, QList<DemoLinkItem> links, QWidget* parent = nullptr,
                       QString translationsDirectory = Tr::defaultDirectory(), VideoPlayerFactory playerFactory = {});
    ~WhoIsThisForDialog() override;

    const QList<VideoInfo>& audiences() const { return m_videos; }
    // The selected audience's key; none while the list shows.
    std::optional<QString> selected() const { return m_selected; }

    void selectAudience(const QString& key);
    void backToList();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadAudiences();
    void rebuildList();
    void stopAudience();
    void autoScrollTick();

    Tr& m_tr;
    UrlOpener& m_opener;
    QList<DemoLinkItem> m_links;
    QString m_directory;
    VideoPlayerFactory m_playerFactory;
    QList<VideoInfo> m_videos;
    std::optional<QString> m_selected;

    QPushButton* m_back = nullptr;
    QStackedWidget* m_body = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_playerFrame = nullptr;
    QPointer<QWidget> m_player;
    QScrollArea* m_notes = nullptr;
    QTimer* m_autoScroll = nullptr;
};

}  // namespace kavsar
