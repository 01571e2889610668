#pragma once

#include <QString>
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class Tr;
}

namespace kavsar {

// The offer of the business's own mobile application: contact the maker on Telegram, or
// watch how it works.
class PersonalAppDialog : public AppDialog {
    Q_OBJECT

public:
    PersonalAppDialog(const Tr& tr, toolkit::channels::ChannelRegistry& channels, QWidget* parent = nullptr);

    // Plays a video link in the video dialog; a link without a video id says so instead.
    static QCoro::Task<void> showYouTubeDialog(QWidget* context, QString url);

private:
    QCoro::Task<void> contactUs();

    const Tr& m_tr;
    toolkit::channels::ChannelRegistry& m_channels;
};

}  // namespace kavsar
