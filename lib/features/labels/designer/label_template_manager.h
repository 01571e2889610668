#pragma once

// The named label templates, kept as one compact JSON list under "label_templates_list_v1"
// in the order they were first saved.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar {
class PersistentStorage;
}

namespace kavsar::labels {

inline constexpr const char* kLabelTemplatesKey = "label_templates_list_v1";

struct LabelTemplate {
    QString id;  // the saving time in epoch milliseconds, as text
    QString name;
    boost::json::object templateJson;

    static LabelTemplate fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const LabelTemplate&) const = default;
};

class LabelTemplateManager {
public:
    using Clock = std::function<qint64()>;  // epoch milliseconds

    explicit LabelTemplateManager(const PersistentStorage& storage, Clock now = {});

    // A stored text that is not a JSON list of template objects fails (JsonParseError or
    // JsonTypeError); saving and deleting then write nothing.
    QCoro::Task<QList<LabelTemplate>> getTemplates() const;
    // A template of the same name (exactly) is replaced in its place, with a new id.
    QCoro::Task<void> saveTemplate(QString name, boost::json::object templateJson) const;
    QCoro::Task<void> deleteTemplate(QString id) const;

private:
    QCoro::Task<void> store(QList<LabelTemplate> templates) const;

    const PersistentStorage& m_storage;
    Clock m_now;
};

}  // namespace kavsar::labels
