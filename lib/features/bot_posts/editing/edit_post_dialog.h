#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::bot_posts {

class BotBroadcastService;

// Changes a post the bot has sent: its text, picture, poll or quiz options and its buttons.
// Accepted, it holds the server's updated record; cancelled, nothing is changed.
class EditPostDialog : public AppDialog {
    Q_OBJECT

public:
    EditPostDialog(BotBroadcastService& service, const boost::json::object& post, const Tr& tr,
                   QWidget* parent = nullptr);
    ~EditPostDialog() override;

    // The updated record after an accepted save.
    const boost::json::object* updated() const;
    bool saving() const;
    bool uploading() const;
    // Where "Yangi rasm tanlash" takes its file from (the system file picker unless set).
    void setFilePicker(std::function<QCoro::Task<std::optional<QString>>()> picker);

private:
    struct State;
    void redraw();
    QCoro::Task<void> pickPhoto();
    QCoro::Task<void> save();
    void refreshActions();

    std::unique_ptr<State> m_state;
};

// Opens the dialog and finishes with the updated record, or none when cancelled.
QCoro::Task<std::optional<boost::json::object>> showEditPostDialog(QWidget* page, BotBroadcastService& service,
                                                                   boost::json::object post, const Tr& tr);

}  // namespace kavsar::bot_posts
