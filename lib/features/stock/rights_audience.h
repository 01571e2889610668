#pragma once

// What the two rights pages (who decides returns, who moves stock between branches) share:
// the check of their answers, where a refusal of the server is a failure and never an empty
// configuration, the copy of the options' roles and staff, the join of two requests sent at
// once, and the dialog that picks an audience: a role, all its staff or chosen staff, the
// branches and the actions.

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"

#include <boost/json/object.hpp>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace kavsar {
class ServerAnswer;
}  // namespace kavsar

namespace kavsar::stock {

// An answer a rights page takes: a status below 400 with an object. A refusal is thrown with
// the server's "message", else "Xatolik: " and the status; a proxy's page as a server fault.
ServerAnswer rightsAnswer(const HttpResponse& response);

// GET of a rights page's read, taken as rightsAnswer takes an answer.
QCoro::Task<ServerAnswer> rightsRead(ApiClient& client, QString path, QueryItems query);

// Sends a rights save. Why it was not taken, or none when it was: the server's "message", else
// `refused` with the status put in for %1; what is no answer of the server (a proxy's page) in
// plain words. A failure to send is thrown.
QCoro::Task<std::optional<QString>> sentRights(ApiClient& client, HttpRequest request, QString refused);

// The elements of a JSON list copied as objects (an element of another kind as an empty
// object); empty when the value is absent or no list.
std::vector<boost::json::object> rightsObjects(const boost::json::value* list);

// The roles and staff of an answer of GET "/v1/workflow/config-options".
struct RightsOptions {
    std::vector<boost::json::object> roles;
    std::vector<boost::json::object> staff;
};
RightsOptions rightsOptions(const ServerAnswer& answer);

boost::json::array jsonTexts(const QStringList& texts);

// What the audience dialog was closed with. Staff and branches keep the order of the ticks.
struct AudienceChoice {
    boost::json::object role;
    bool allStaff = true;
    QStringList staff;
    QStringList branches;
    QStringList actions;
};

struct AudienceDialogSetup {
    QString title;
    QString namePrefix;  // object names of the dialog's controls start with it
    QStringList actionCodes;
    QStringList actionLabels;
    QString actionsHeading;         // empty: none
    QString staffHeading;           // over the chosen staff; empty: none
    bool roleEmptiesStaff = false;  // choosing another role empties the chosen staff
    QString branchesHeading;
    QString branchesNote;
    std::function<QString(const boost::json::object&)> staffName;
    QString unknownStaff;                    // for a member `staffName` finds no name for
    bool usernameUnderName = false;          // "@" and the username under a staff member's name
    std::vector<boost::json::object> roles;  // at least one
    std::vector<boost::json::object> staff;
    std::vector<boost::json::object> branches;  // {"id", "name"}
};

// Shows the dialog, not awaited: it starts at the first role, all its staff, no branch and
// "VIEW". `added` receives the choice of "Qo‘shish";
// "Bekor qilish" closes it with nothing. Its own texts are in the interface language of `tr`
// and follow a change while it is open.
void openAudienceDialog(QWidget* parent, const Tr& tr, AudienceDialogSetup setup,
                        std::function<void(const AudienceChoice&)> added);

}  // namespace kavsar::stock
