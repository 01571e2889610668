#pragma once

// The server's tutorial courses, read in the interface language, and the upload of their
// pictures.

#include "core/page_fwd.h"
#include "features/courses/course_dto.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace kavsar::courses {

class CourseService {
public:
    explicit CourseService(ApiClient& client) : m_client(client) {}

    // GET "course" in the language of `tr`; anything but a 200 with "success" true fails with
    // the plain error "Failed to load courses: " and the server's message, or its status.
    QCoro::Task<QList<CourseDto>> getAllCourses(const Tr& tr);
    // True for a 200 with "success" true.
    QCoro::Task<bool> addCourse(CourseDto dto);
    QCoro::Task<bool> editCourse(QString id, CourseDto dto);
    QCoro::Task<bool> deleteCourse(QString id);

private:
    ApiClient& m_client;
};

class FileUploadService {
public:
    explicit FileUploadService(ApiClient& client) : m_client(client) {}

    // Stores the file as an attachment (the multipart field "file", under the last segment of
    // its path) and gives its id; none when nobody is signed in (nothing is sent) or the
    // server did not answer 200 with an id. A file that cannot be read fails.
    QCoro::Task<std::optional<QString>> uploadFileToServer(QString filePath);

private:
    ApiClient& m_client;
};

// The courses getAllCourses reads, or the failure that kept them from being read.
struct CoursesReading {
    QList<CourseDto> courses;
    std::exception_ptr failure;
};
QCoro::Task<CoursesReading> readAllCourses(CourseService& service, const Tr& tr);

// The text after the last "/" of a path, the whole path when it holds none.
QString fileNameOf(const QString& path);

// What the course screens say of a failure: a plain error's message; for others the reason a
// user may be told (never a reader's or a type's text).
QString failureMessage(std::exception_ptr failure);

}  // namespace kavsar::courses
