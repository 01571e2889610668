#include "features/stock/rights_page_parts.h"

#include "core/records/branch/branch_model.h"
#include "features/stock/rights_audience.h"
#include "features/stock/stock_requests.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/bin_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace kavsar::stock {

QLabel* rightsTitle(QWidget* parent, const Tr& tr, const QString& key) {
    QLabel* title = translatedLabel(tr, key, parent, QString());
    title->setObjectName(QStringLiteral("rightsTitle"));
    return title;
}

QPushButton* rightsSaveButton(QWidget* parent, const Tr& tr, const QString& objectName, const QString& key) {
    auto* save = new QPushButton(parent);
    save->setObjectName(objectName);
    // The icon first: setting it clears the button's text.
    AppStyle::setIcon(*save, QStringLiteral("save"), AppColors::text, 18);
    bindText(*save, tr, key);
    return save;
}

std::vector<boost::json::object> branchObjects(const QList<BranchModel>& branches) {
    std::vector<boost::json::object> objects;
    for (const BranchModel& branch : branches)
        objects.push_back(boost::json::object{{"id", toolkit::json::toJsonString(branch.id)},
                                              {"name", toolkit::json::toJsonString(branch.name)}});
    return objects;
}

boost::json::object audienceOf(const AudienceChoice& chosen) {
    const auto keyOfRole = [&chosen](std::string_view key) {
        const boost::json::value* value = chosen.role.if_contains(key);
        return value ? *value : boost::json::value(nullptr);
    };
    boost::json::object audience;
    audience["roleId"] = keyOfRole("id");
    audience["roleName"] = keyOfRole("name");
    audience["allUsersInRole"] = chosen.allStaff;
    audience["userIds"] = jsonTexts(chosen.staff);
    audience["allowedBranchIds"] = jsonTexts(chosen.branches);
    return audience;
}

QString audienceTitle(const boost::json::object& audience, const QString& everyone, const QString& chosen,
                      const QString& role) {
    const boost::json::value* roleName = audience.if_contains("roleName");
    const boost::json::value* all = audience.if_contains("allUsersInRole");
    return (all && all->is_bool() && all->as_bool() ? everyone : chosen)
        .arg(roleName && !roleName->is_null() ? shownValue(roleName) : role);
}

QPushButton* audienceRow(QHBoxLayout* row, QWidget* card, const QString& prefix, const QString& title,
                         const QString& actions, const QString& removeName, const QString& removeTip) {
    auto* texts = new QVBoxLayout;
    texts->addWidget(plainLabel(title, card, prefix + QStringLiteral("Title")));
    texts->addWidget(plainLabel(actions, card, prefix + QStringLiteral("Actions")));
    row->addLayout(texts, 1);
    QPushButton* remove = binButton(card, removeName, removeTip);
    row->addWidget(remove);
    return remove;
}

QString staffPartsName(const boost::json::object& member) {
    QStringList parts;
    for (const char* key : {"firstName", "lastName"}) {
        if (const QString part = shownValue(member.if_contains(key)).trimmed(); !part.isEmpty())
            parts << part;
    }
    if (!parts.isEmpty())
        return parts.join(u' ');
    return shownValue(member.if_contains("username"));
}

}  // namespace kavsar::stock
