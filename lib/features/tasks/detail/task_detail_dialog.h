#pragma once

#include "features/tasks/detail/attachment_store.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <functional>
#include <memory>

namespace kavsar {
class ImageSource;
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::tasks {

// One task as the server describes it in full: the summary with its employees and completion,
// the dates with the time left, each goal's completion, the attached files (saved into the
// attachment store and opened there, programs saved but never launched) and the number of
// products planned. It only reads the record.
class TaskDetailDialog : public AppDialog {
    Q_OBJECT

public:
    // The bonus is written in the chosen number format, anew when it changes.
    TaskDetailDialog(boost::json::object record, const Tr& tr, const NumberFormatStore& formats,
                     AttachmentStore attachments, QWidget* parent = nullptr, std::function<qint64()> now = {});
    ~TaskDetailDialog() override;

    const boost::json::object& record() const { return m_record; }
    // Saves the entry's file and opens it; a failure shows "Faylni ochishda xatolik: " and its text.
    void downloadAndOpenFile(const boost::json::object& entry);

private:
    QWidget* buildSummary(QWidget* parent);
    QWidget* buildFiles(const boost::json::array& files, QWidget* parent);
    void showPicture(QLabel& avatar, const QString& photoId);

    boost::json::object m_record;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    AttachmentStore m_attachments;
    std::unique_ptr<ImageSource> m_pictures;
};

}  // namespace kavsar::tasks
