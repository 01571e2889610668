#pragma once

// The pieces the two rights pages (who decides returns, who moves stock between branches)
// build alike: the title and the save button over the list, the branches as the audience
// dialog takes them, an audience made of the dialog's choice, an audience's title and its row
// with the remove button, and the name a staff member is listed under.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QList>
#include <QString>

class QHBoxLayout;

#include <vector>

namespace kavsar {
struct BranchModel;
}  // namespace kavsar

namespace kavsar::stock {

struct AudienceChoice;

// The page's bold title, in `tr`'s language.
QLabel* rightsTitle(QWidget* parent, const Tr& tr, const QString& key);
// The save button: its icon, then its text in `tr`'s language.
QPushButton* rightsSaveButton(QWidget* parent, const Tr& tr, const QString& objectName, const QString& key);

// The branches as {"id", "name"} objects.
std::vector<boost::json::object> branchObjects(const QList<BranchModel>& branches);

// The audience of the dialog's choice without its actions: "roleId", "roleName" (null when the
// role has none), "allUsersInRole", "userIds", "allowedBranchIds".
boost::json::object audienceOf(const AudienceChoice& chosen);

// "everyone" or "chosen" (each a text with %1) as the audience says, with the role's name put
// in, else `role`.
QString audienceTitle(const boost::json::object& audience, const QString& everyone, const QString& chosen,
                      const QString& role);

// Fills `row` with the audience's title and actions (object names `prefix` + "Title" and
// + "Actions") and its remove button, which is returned for the page to connect.
QPushButton* audienceRow(QHBoxLayout* row, QWidget* card, const QString& prefix, const QString& title,
                         const QString& actions, const QString& removeName, const QString& removeTip);

// First and last name (each trimmed, the blank ones left out), else the username, else empty.
QString staffPartsName(const boost::json::object& member);

}  // namespace kavsar::stock
