#pragma once

#include <QPushButton>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar {

// Makes the player of one video (its 11-character id) inside the dialog's frame. Without one
// (none passed and none installed) the frame offers the video in the browser instead.
using VideoPlayerFactory = std::function<QWidget*(const QString& videoId, QWidget* parent)>;

// A red button with a play glyph before the label that plays a video help link in a dialog.
class YouTubeDialogButton : public QPushButton {
    Q_OBJECT

public:
    // `styleSheet` replaces the default look when given.
    YouTubeDialogButton(const QString& link, const QString& label, const QString& styleSheet = {},
                        VideoPlayerFactory playerFactory = {}, QWidget* parent = nullptr);

    // The video id of a link: an 11-character id given as it is, or the id in an https link
    // of the video platform (watch page of its main, mobile or music site, shorts, embed
    // also on the privacy-enhanced domain, short link); none otherwise.
    static std::optional<QString> videoIdFromLink(const QString& link);

    // Plays `link` in a dialog that closes by "Yopish" or a click outside it, and completes
    // when it has closed; a link without a video id shows "Video URL noto'g'ri" instead.
    static QCoro::Task<void> showYouTubeDialog(QWidget* context, QString link, VideoPlayerFactory playerFactory = {});

    // The player used where a caller passes none: the web view's, installed as the features
    // load (the web engine is not part of the first window).
    static void setDefaultPlayerFactory(VideoPlayerFactory playerFactory);

protected:
    // The tool tip is asked of the application's translators, as the dialog's texts are.
    void changeEvent(QEvent* event) override;

private:
    QString m_link;
    VideoPlayerFactory m_playerFactory;
};

}  // namespace kavsar
