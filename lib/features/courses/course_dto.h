#pragma once

// One tutorial course as the server keeps it.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar::courses {

#define KAVSAR_COURSE_DTO_FIELDS(FIELD)                 \
    FIELD(std::optional<QString>, id, {})               \
    FIELD(QString, name, {})                            \
    FIELD(std::optional<QString>, description, {})      \
    /* The stored attachment that holds the picture. */ \
    FIELD(std::optional<QString>, photoId, {})          \
    /* The address of the course. */                    \
    FIELD(QString, link, {})

struct CourseDto {
    KAVSAR_COURSE_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    // Every value of any kind becomes its text (null stays none); a missing "name" or "link" is
    // empty text.
    static CourseDto fromJson(const boost::json::value& value);
    // "id" always (null for a new course), "name", "description" only when not empty, the
    // picture as "photo": {"id": ...} only when there is one, "link".
    boost::json::object toJson() const;
    bool operator==(const CourseDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CourseDto, (), KAVSAR_COURSE_DTO_FIELDS)

}  // namespace kavsar::courses
