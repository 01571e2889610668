#include "features/audit/models/audit_question.h"

#include "core/api_client/http/api_path.h"
#include "toolkit/json/json.h"
#include "toolkit/json/object_lists.h"

#include <boost/json.hpp>

namespace kavsar::audit {

namespace {

boost::json::value fromVariant(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        boost::json::object object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = fromVariant(it.value());
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        boost::json::array array;
        for (const QVariant& element : value.toList())
            array.push_back(fromVariant(element));
        return array;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    default:
        return toolkit::json::toJsonString(value.toString());
    }
}

QVariant toVariant(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::object: {
        QVariantMap map;
        for (const auto& [key, member] : value.get_object())
            map.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), toVariant(member));
        return map;
    }
    case boost::json::kind::array: {
        QVariantList list;
        for (const boost::json::value& element : value.get_array())
            list.append(toVariant(element));
        return list;
    }
    case boost::json::kind::string:
        return toolkit::json::toQString(value.get_string());
    case boost::json::kind::bool_:
        return value.get_bool();
    case boost::json::kind::int64:
        return qlonglong(value.get_int64());
    case boost::json::kind::uint64:
        return qulonglong(value.get_uint64());
    case boost::json::kind::double_:
        return value.get_double();
    case boost::json::kind::null:
        break;
    }
    return QVariant::fromValue(nullptr);
}

boost::json::object optionJson(const AnswerOption& option) {
    boost::json::object object;
    toolkit::json::put(object, "answerType", option.answerType);
    toolkit::json::put(object, "recommendation", option.recommendation);
    object["score"] = option.score;
    object["attachmentId"] = option.attachmentId ? toolkit::json::toValue(*option.attachmentId) : nullptr;
    return object;
}

}  // namespace

QString jsonText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return toolkit::json::toQString(value->get_string());
    return QString::fromStdString(toolkit::json::toText(*value));
}

QString questionText(const boost::json::object& question) {
    return jsonText(question, "text");
}

QList<boost::json::object> questionOptions(const boost::json::object& question) {
    return toolkit::json::objectsUnder(question, "options");
}

std::optional<boost::json::object> exactOption(const boost::json::object& question, const QString& answer) {
    for (const boost::json::object& option : questionOptions(question)) {
        if (jsonText(option, "answerType") == answer)
            return option;
    }
    return std::nullopt;
}

QUrl attachmentAddress(const QUrl& apiBase, const QString& attachmentId) {
    QString base = apiBase.toString();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    try {
        return QUrl(base + QStringLiteral("/attachment/download/") + pathSegment(attachmentId));
    } catch (const InvalidPathSegment&) {
        return {};
    }
}

QList<boost::json::object> questionsFromVariant(const QVariantList& questions) {
    QList<boost::json::object> objects;
    for (const QVariant& question : questions) {
        if (question.typeId() == QMetaType::QVariantMap)
            objects.append(fromVariant(question).get_object());
    }
    return objects;
}

QVariantList questionsToVariant(const QList<boost::json::object>& questions) {
    QVariantList list;
    for (const boost::json::object& question : questions)
        list.append(toVariant(question));
    return list;
}

QuestionForm QuestionForm::fromQuestion(const boost::json::object& question) {
    QuestionForm form;
    form.text = questionText(question);
    for (const boost::json::object& option : questionOptions(question)) {
        const QString type = jsonText(option, "answerType");
        if (!answerTypes().contains(type))
            continue;
        AnswerOption& target = form.option(type);
        target.recommendation = jsonText(option, "recommendation");
        const boost::json::value* score = option.if_contains("score");
        target.score = score && score->is_int64()    ? score->get_int64()
                       : score && score->is_uint64() ? static_cast<qint64>(score->get_uint64())
                       : score && score->is_double() ? static_cast<qint64>(score->get_double())
                                                     : 0;
        const QString attachment = jsonText(option, "attachmentId");
        target.attachmentId = attachment.isEmpty() ? std::nullopt : std::optional<QString>(attachment);
    }
    return form;
}

AnswerOption& QuestionForm::option(const QString& answerType) {
    if (answerType == QLatin1String("NO"))
        return no;
    if (answerType == QLatin1String("AVERAGE"))
        return average;
    return yes;
}

boost::json::object QuestionForm::toBody(const QStringList& categoryIds) const {
    boost::json::object body;
    body["businessCategoryIds"] = toolkit::json::toValue(QList<QString>(categoryIds));
    toolkit::json::put(body, "text", text);
    body["options"] = boost::json::array{optionJson(yes), optionJson(no), optionJson(average)};
    return body;
}

}  // namespace kavsar::audit
