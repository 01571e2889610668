#include "features/staff/models/staff_entry.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::staff {

std::optional<QString> memberText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    if (const boost::json::string* text = value->if_string())
        return toolkit::json::toQString(*text);
    try {
        return toolkit::json::anyAsText(*value, key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

StaffEntry StaffEntry::fromObject(boost::json::object object) {
    StaffEntry entry;
    entry.id = memberText(object, "id").value_or(QString());
    entry.firstName = memberText(object, "firstName").value_or(QString());
    entry.lastName = memberText(object, "lastName").value_or(QString());
    entry.photoId = memberText(object, "photoId").value_or(QString());
    entry.roleName = memberText(object, "roleName");
    entry.warned = memberText(object, "warningStatus") == QStringLiteral("RED");
    entry.warningDescription = memberText(object, "warningDescription").value_or(QString());
    entry.json = std::move(object);
    return entry;
}

QList<StaffEntry> readStaffList(const boost::json::value& list) {
    QList<StaffEntry> entries;
    const boost::json::array* array = list.if_array();
    if (!array)
        return entries;
    entries.reserve(static_cast<qsizetype>(array->size()));
    for (const boost::json::value& element : *array) {
        if (const boost::json::object* object = element.if_object())
            entries.append(StaffEntry::fromObject(*object));
    }
    return entries;
}

QList<StaffEntry> readStaffList(boost::json::value&& list) {
    QList<StaffEntry> entries;
    boost::json::array* array = list.if_array();
    if (!array)
        return entries;
    entries.reserve(static_cast<qsizetype>(array->size()));
    for (boost::json::value& element : *array) {
        if (boost::json::object* object = element.if_object())
            entries.append(StaffEntry::fromObject(std::move(*object)));
    }
    return entries;
}

QString branchNames(const boost::json::value* branches) {
    const boost::json::array* array = branches ? branches->if_array() : nullptr;
    if (!array || array->empty())
        return QStringLiteral("Filial topilmadi");
    QStringList names;
    for (const boost::json::value& element : *array) {
        const boost::json::object* branch = element.if_object();
        names << (branch ? memberText(*branch, "name").value_or(QString()) : QString());
    }
    return names.join(QStringLiteral(", "));
}

std::optional<qint64> memberMs(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return static_cast<qint64>(value->get_uint64());
    if (value->is_double() && std::isfinite(value->get_double()))
        return static_cast<qint64>(value->get_double());
    return std::nullopt;
}

QString formatStaffDate(std::optional<qint64> epochMs) {
    if (!epochMs)
        return QStringLiteral("Noma'lum");
    return QDateTime::fromMSecsSinceEpoch(*epochMs).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

QString firstBranchId(const boost::json::object& entry) {
    const boost::json::value* branches = entry.if_contains("branches");
    const boost::json::array* array = branches ? branches->if_array() : nullptr;
    if (!array || array->empty())
        return {};
    const boost::json::object* first = array->front().if_object();
    return first ? memberText(*first, "id").value_or(QString()) : QString();
}

SalaryBranch salaryBranchOf(const boost::json::object& entry) {
    if (const std::optional<QString> own = memberText(entry, "branchId"))
        return {SalaryBranch::Kind::direct, *own};
    const boost::json::value* branches = entry.if_contains("branches");
    const boost::json::array* array = branches ? branches->if_array() : nullptr;
    if (array && !array->empty())
        return {SalaryBranch::Kind::choose, {}};
    return {};
}

std::optional<QString> taskChatBranchOf(const boost::json::object& entry) {
    const QString own = memberText(entry, "branchId").value_or(QString());
    if (!own.isEmpty())
        return own;
    const boost::json::value* branches = entry.if_contains("branches");
    const boost::json::array* array = branches ? branches->if_array() : nullptr;
    if (array && !array->empty())
        return firstBranchId(entry);
    return std::nullopt;
}

QString calculateAge(std::optional<qint64> birthdayMs, const QDateTime& now) {
    if (!birthdayMs)
        return QStringLiteral("N/A");
    const QDate born = QDateTime::fromMSecsSinceEpoch(*birthdayMs).toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    int age = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --age;
    return QString::number(age) + QStringLiteral(" yrs");
}

}  // namespace kavsar::staff
