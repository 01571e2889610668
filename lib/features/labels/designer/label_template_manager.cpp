#include "features/labels/designer/label_template_manager.h"

#include "core/storage/persistent_storage.h"
#include "features/labels/designer/models/object_member.h"
#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::labels {

LabelTemplate LabelTemplate::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader in(value, "label template");
    LabelTemplate out;
    out.id = in.text("id");
    out.name = in.text("name");
    readObjectMember(in, "templateJson", out.templateJson);
    return out;
}

boost::json::object LabelTemplate::toJson() const {
    boost::json::object out;
    toolkit::json::put(out, "id", id);
    toolkit::json::put(out, "name", name);
    toolkit::json::put(out, "templateJson", templateJson);
    return out;
}

LabelTemplateManager::LabelTemplateManager(const PersistentStorage& storage, Clock now)
    : m_storage(storage), m_now(now ? std::move(now) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); })) {}

QCoro::Task<QList<LabelTemplate>> LabelTemplateManager::getTemplates() const {
    QCoro::Task<std::optional<QString>> reading = m_storage.read(QString::fromLatin1(kLabelTemplatesKey));
    const std::optional<QString> text = co_await std::move(reading);
    if (!text)
        co_return QList<LabelTemplate>{};
    co_return toolkit::json::readList<LabelTemplate>(toolkit::json::parse(text->toUtf8()), kLabelTemplatesKey);
}

QCoro::Task<void> LabelTemplateManager::store(QList<LabelTemplate> templates) const {
    const QString text = QString::fromUtf8(toolkit::json::toBytes(toolkit::json::toValue(templates)));
    QCoro::Task<void> writing = m_storage.write(QString::fromLatin1(kLabelTemplatesKey), text);
    co_await std::move(writing);
}

QCoro::Task<void> LabelTemplateManager::saveTemplate(QString name, boost::json::object templateJson) const {
    QCoro::Task<QList<LabelTemplate>> reading = getTemplates();
    QList<LabelTemplate> templates = co_await std::move(reading);
    LabelTemplate saved{QString::number(m_now()), name, std::move(templateJson)};
    auto same = std::find_if(templates.begin(), templates.end(), [&name](const LabelTemplate& t) { return t.name == name; });
    if (same != templates.end())
        *same = std::move(saved);
    else
        templates.append(std::move(saved));
    QCoro::Task<void> writing = store(std::move(templates));
    co_await std::move(writing);
}

QCoro::Task<void> LabelTemplateManager::deleteTemplate(QString id) const {
    QCoro::Task<QList<LabelTemplate>> reading = getTemplates();
    QList<LabelTemplate> templates = co_await std::move(reading);
    templates.removeIf([&id](const LabelTemplate& t) { return t.id == id; });
    QCoro::Task<void> writing = store(std::move(templates));
    co_await std::move(writing);
}

}  // namespace kavsar::labels
