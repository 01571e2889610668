#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/lesson_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <optional>

namespace kavsar::learning {

// Adds or edits one lesson: it hands the lesson back to its opener when saved and sends
// nothing about it itself; a file attached here is uploaded at once.
class LessonEditDialog : public AppDialog {
    Q_OBJECT

public:
    LessonEditDialog(const Tr& tr, std::optional<LessonGet> lesson, ApiClient& client, QString businessId,
                     QWidget* parent = nullptr);

    // The lesson to send, once the dialog closed by saving.
    const std::optional<LessonDtoReq>& result() const { return m_result; }
    // Uploads `path` as the lesson's file (the file box's choice).
    QCoro::Task<void> attach(QString path);
    bool isUploading() const { return m_uploading; }

    // The largest file a lesson takes.
    static constexpr qint64 kMaxFileBytes = qint64(2) * 1024 * 1024;

private:
    QCoro::Task<void> loadRoles();
    QCoro::Task<void> pickFile();
    void submit();
    void showFileBox();

    const Tr& m_tr;
    std::optional<LessonGet> m_lesson;
    ApiClient& m_client;
    QString m_businessId;
    QList<RoleModel> m_roles;
    std::optional<QString> m_attachmentId;
    std::optional<QString> m_pickedName;
    bool m_uploading = false;
    std::optional<LessonDtoReq> m_result;

    QLineEdit* m_name;
    QComboBox* m_role;
    QProgressBar* m_rolesLoading;
    QLineEdit* m_views;
    QLineEdit* m_link;
    QPlainTextEdit* m_description;
    QPushButton* m_fileBox;
    QList<QLabel*> m_errors;  // name, role, views, link, description
};

}  // namespace kavsar::learning
