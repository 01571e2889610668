#pragma once

// One tutorial course as the server keeps it.

#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar::courses {

struct CourseDto {
    std::optional<QString> id;
    QString name;
    std::optional<QString> description;
    // The stored attachment that holds the picture.
    std::optional<QString> photoId;
    // The address of the course.
    QString link;

    // "id" and "photoId" of any kind become their text (null stays none); a missing "name" or
    // "link" is empty text.
    static CourseDto fromJson(const boost::json::value& value);
    // "id" always (null for a new course), "name", "description" only when not empty, the
    // picture as "photo": {"id": ...} only when there is one, "link".
    boost::json::object toJson() const;
    bool operator==(const CourseDto&) const = default;
};

}  // namespace kavsar::courses
