#include "features/recruiting/card/resume_analysis.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace kavsar::recruiting {

namespace {

using toolkit::json::presentValue;

std::optional<QString> resumeText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    return value ? std::optional<QString>(resumeTextForm(*value)) : std::nullopt;
}

std::optional<QString> resumeTextOr(const boost::json::object& object, std::string_view key,
                                    std::string_view fallbackKey) {
    std::optional<QString> text = resumeText(object, key);
    return text ? text : resumeText(object, fallbackKey);
}

std::optional<qint64> resumeInt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    return value ? tryParseResumeInt(*value) : std::nullopt;
}

std::optional<QString> resumeEvidence(const boost::json::object& object) {
    const boost::json::value* value = presentValue(object, "candidate_evidence");
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return toolkit::json::toQString(value->get_string());
    QStringList parts;
    if (value->is_array()) {
        for (const boost::json::value& item : value->get_array())
            parts.append(resumeTextForm(item));
        return parts.join(QStringLiteral(", "));
    }
    if (value->is_object()) {
        for (const auto& entry : value->get_object())
            parts.append(toolkit::json::toQString(entry.key()) + QStringLiteral(": ") + resumeTextForm(entry.value()));
        return parts.join(QStringLiteral(", "));
    }
    return std::nullopt;
}

}  // namespace

QString resumeTextForm(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::string:
        return toolkit::json::toQString(value.get_string());
    case boost::json::kind::int64:
        return QString::number(value.get_int64());
    case boost::json::kind::uint64:
        return QString::number(value.get_uint64());
    case boost::json::kind::double_: {
        const double number = value.get_double();
        if (!std::isfinite(number))
            return QStringLiteral("null");
        return QString::fromStdString(toolkit::json::formatDecimal(number));
    }
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null:
        return QStringLiteral("null");
    case boost::json::kind::array: {
        QStringList items;
        for (const boost::json::value& item : value.get_array())
            items.append(resumeTextForm(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case boost::json::kind::object: {
        QStringList items;
        for (const auto& entry : value.get_object())
            items.append(toolkit::json::toQString(entry.key()) + QStringLiteral(": ") + resumeTextForm(entry.value()));
        return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    }
    return {};
}

std::optional<qint64> tryParseResumeInt(const boost::json::value& value) {
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64())
        return value.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max())
                   ? std::optional<qint64>(qint64(value.get_uint64()))
                   : std::nullopt;
    if (value.is_double()) {
        const double number = std::trunc(value.get_double());
        if (!std::isfinite(number) || std::fabs(number) > 9.0e18)
            return std::nullopt;
        return qint64(number);
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 number = toolkit::json::toQString(value.get_string()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    return std::nullopt;
}

ResumeVariant parseSingleVariant(const boost::json::object& object) {
    ResumeVariant variant;
    variant.vacancy = resumeTextOr(object, "vacancy", "vacancy_name");
    if (const boost::json::value* candidate = presentValue(object, "candidate"); candidate && candidate->is_object()) {
        const boost::json::object& person = candidate->get_object();
        variant.fullName = resumeTextOr(person, "full_name", "name");
        variant.age = resumeInt(person, "age");
        variant.city = resumeText(person, "city");
        variant.phone = resumeText(person, "phone");
    }
    if (!variant.fullName)
        variant.fullName = resumeText(object, "full_name");
    if (!variant.age)
        variant.age = resumeInt(object, "age");
    if (!variant.city)
        variant.city = resumeText(object, "city");
    if (!variant.phone)
        variant.phone = resumeText(object, "phone");
    if (const boost::json::value* match = presentValue(object, "overall_match_percent"); match && match->is_number()) {
        const double percent = match->to_number<double>();
        if (std::isfinite(percent))
            variant.overallMatchPercent = percent;
    }
    if (const boost::json::value* list = presentValue(object, "requirements"); list && list->is_array()) {
        for (const boost::json::value& item : list->get_array()) {
            if (!item.is_object())
                continue;
            const boost::json::object& row = item.get_object();
            variant.requirements.append({resumeText(row, "requirement").value_or(QString()), resumeText(row, "type"),
                                         resumeInt(row, "score_percent")});
        }
    }
    if (const boost::json::value* list = presentValue(object, "answers"); list && list->is_array()) {
        for (const boost::json::value& item : list->get_array()) {
            if (!item.is_object())
                continue;
            const boost::json::object& row = item.get_object();
            variant.answers.append({resumeText(row, "question").value_or(QString()),
                                    resumeText(row, "answer").value_or(QString()), resumeText(row, "short_answer")});
        }
    }
    variant.strengths = resumeText(object, "strengths");
    variant.risks = resumeTextOr(object, "risk", "risks");
    variant.recommendation = resumeText(object, "recommendation");
    variant.summary = resumeText(object, "summary");
    variant.shortReview = resumeText(object, "qa_short");
    variant.candidateFacts = resumeEvidence(object);
    return variant;
}

QList<ResumeVariant> parseResumeVariants(const boost::json::value& decoded) {
    QList<ResumeVariant> variants;
    if (const boost::json::object* single = decoded.if_object()) {
        variants.append(parseSingleVariant(*single));
    } else if (const boost::json::array* list = decoded.if_array()) {
        for (const boost::json::value& item : *list) {
            if (const boost::json::object* object = item.if_object())
                variants.append(parseSingleVariant(*object));
        }
    }
    return variants;
}

}  // namespace kavsar::recruiting
