#pragma once

// The form of one course: its name, description, picture and link. The picked picture is
// uploaded only when the course is saved, and a new course needs one.

#include "core/page_fwd.h"
#include "features/courses/course_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QFileInfo>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar::courses {

// Picks one picture file; none when the user cancelled.
using CoursePicturePicker = std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget*)>;

class EditCourseDialog : public AppDialog {
    Q_OBJECT

public:
    // `onSaved` runs after the server took the course.
    EditCourseDialog(ApiClient& client, const Tr& tr, std::optional<CourseDto> course, std::function<void()> onSaved,
                     CoursePicturePicker picker = {}, QWidget* parent = nullptr);

    bool isEdit() const { return m_course.has_value(); }
    bool saving() const { return m_saving; }
    const std::optional<QString>& pickedFile() const { return m_pickedFile; }

    QCoro::Task<void> _pickFile();
    QCoro::Task<void> save();
    // The picture line: the picked file's name, the existing photo's id, or "Rasm tanlanmadi".
    QString pictureText() const;

private:
    void showPicture();
    void notice(bool success, const QString& message);
    bool validate();

    ApiClient& m_client;
    const Tr& m_tr;
    std::optional<CourseDto> m_course;
    std::function<void()> m_onSaved;
    CoursePicturePicker m_picker;
    CourseService m_courseService;
    FileUploadService m_fileUploadService;
    std::optional<QString> m_pickedFile;
    std::optional<QString> m_existingPhotoId;
    bool m_saving = false;
    QLineEdit* m_name;
    QLabel* m_nameError;
    QLineEdit* m_description;
    QLabel* m_pictureLine;
    QVBoxLayout* m_preview;
    QLineEdit* m_link;
    QLabel* m_linkError;
    QPushButton* m_saveButton;
};

}  // namespace kavsar::courses
