#include "features/stock/rights_audience.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "features/stock/stock_requests.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kavsar::stock {

namespace {

QString audienceDialogText(const boost::json::object& object, std::string_view key) {
    return shownValue(object.if_contains(key));
}

// Ticking adds to the end of a list, unticking takes out: lists keep the order of ticks.
void toggleInList(QStringList& list, const QString& value, bool on) {
    list.removeAll(value);
    if (on)
        list.append(value);
}

QLabel* boldHeading(const QString& text, QWidget* parent) {
    return plainLabel(text, parent, QStringLiteral("rightsAudienceHeading"));
}

}  // namespace

namespace {

// Every status below 400 carries the answer.
QList<int> rightsStatuses() {
    QList<int> statuses;
    for (int status = 100; status < 400; ++status)
        statuses.append(status);
    return statuses;
}

}  // namespace

// A refusal in the server's words, else "Xatolik: " and its status.
RefusalStep rightsRefused() {
    return [](const ServerRefusal& refusal) {
        throw PlainException(refusal.serverMessage().value_or(QStringLiteral("Xatolik: %1").arg(refusal.status())));
    };
}

ServerAnswer rightsAnswer(const HttpResponse& response) {
    return judgeAnswer(response, Accepts::envelope(rightsStatuses()), rightsRefused());
}

QCoro::Task<ServerAnswer> rightsRead(ApiClient& client, QString path, QueryItems query) {
    ServerRequest request = ServerRequest::get(std::move(path), std::move(query), Accepts::envelope(rightsStatuses()));
    request.refused = rightsRefused();
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    co_return co_await sending;
}

std::vector<boost::json::object> rightsObjects(const boost::json::value* list) {
    std::vector<boost::json::object> copied;
    if (list && list->is_array()) {
        for (const boost::json::value& element : list->as_array())
            copied.push_back(element.is_object() ? element.as_object() : boost::json::object());
    }
    return copied;
}

RightsOptions rightsOptions(const ServerAnswer& answer) {
    const boost::json::object* found = answer.object().if_object();
    return {rightsObjects(found ? found->if_contains("roles") : nullptr),
            rightsObjects(found ? found->if_contains("users") : nullptr)};
}

QCoro::Task<std::optional<QString>> sentRights(ApiClient& client, HttpRequest request, QString refused) {
    try {
        QCoro::Task<ServerAnswer> sending =
            callServer(client, std::move(request), Accepts::statusOnly(rightsStatuses()));
        co_await sending;
    } catch (const ServerRefusal& refusal) {
        co_return refusal.serverMessage().value_or(refused.arg(refusal.status()));
    } catch (const ServerFault&) {
        co_return shownReason(std::current_exception());
    }
    co_return std::nullopt;
}

boost::json::array jsonTexts(const QStringList& texts) {
    boost::json::array array;
    for (const QString& text : texts)
        array.push_back(boost::json::value(toolkit::json::toJsonString(text)));
    return array;
}

void openAudienceDialog(QWidget* parent, const Tr& tr, AudienceDialogSetup setup,
                        std::function<void(const AudienceChoice&)> added) {
    auto shared = std::make_shared<const AudienceDialogSetup>(std::move(setup));
    const AudienceDialogSetup& given = *shared;
    const QString prefix = given.namePrefix;
    auto choice = std::make_shared<AudienceChoice>();
    choice->role = given.roles.front();
    choice->actions = {QStringLiteral("VIEW")};
    auto* dialog = new AppDialog(given.title, parent);
    dialog->setObjectName(prefix + QStringLiteral("Dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QScrollArea* scroll = framelessScroll(dialog);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    scroll->setWidget(body);
    dialog->content()->addWidget(scroll, 1);

    auto* role = new QComboBox(body);
    role->setObjectName(prefix + QStringLiteral("Role"));
    bindToolTip(*role, tr, QStringLiteral("Lavozim"));
    for (const boost::json::object& entry : given.roles)
        role->addItem(audienceDialogText(entry, "name"));
    QLabel* roleLabel = translatedLabel(tr, QStringLiteral("Lavozim"), body, QString());
    column->addWidget(roleLabel);
    column->addWidget(role);
    if (!given.actionsHeading.isEmpty())
        column->addWidget(boldHeading(given.actionsHeading, body));
    for (int i = 0; i < given.actionCodes.size(); ++i) {
        const QString code = given.actionCodes[i];
        auto* box = new QCheckBox(given.actionLabels.value(i), body);
        box->setObjectName(prefix + QStringLiteral("Action_") + code);
        box->setChecked(choice->actions.contains(code));
        QObject::connect(box, &QCheckBox::toggled, dialog,
                         [choice, code](bool on) { toggleInList(choice->actions, code, on); });
        column->addWidget(box);
    }
    auto* allStaff = new QCheckBox(body);
    bindText(*allStaff, tr, QStringLiteral("Lavozimdagi barcha xodimlar"));
    allStaff->setObjectName(prefix + QStringLiteral("AllStaff"));
    allStaff->setChecked(true);
    column->addWidget(allStaff);
    auto* staffBox = new QWidget(body);
    auto* staffLayout = new QVBoxLayout(staffBox);
    column->addWidget(staffBox);
    auto renderStaff = [staffBox, staffLayout, choice, shared, prefix] {
        while (QLayoutItem* item = staffLayout->takeAt(0)) {
            if (QWidget* old = item->widget())
                old->deleteLater();
            delete item;
        }
        staffBox->setVisible(!choice->allStaff);
        if (choice->allStaff)
            return;
        if (!shared->staffHeading.isEmpty())
            staffLayout->addWidget(boldHeading(shared->staffHeading, staffBox));
        const QString roleId = audienceDialogText(choice->role, "id");
        for (const boost::json::object& member : shared->staff) {
            if (audienceDialogText(member, "roleId") != roleId)
                continue;
            const QString id = audienceDialogText(member, "id");
            const QString name = shared->staffName(member);
            auto* box = new QCheckBox(name.isEmpty() ? shared->unknownStaff : name, staffBox);
            box->setObjectName(prefix + QStringLiteral("Staff_") + id);
            box->setChecked(choice->staff.contains(id));
            QObject::connect(box, &QCheckBox::toggled, staffBox,
                             [choice, id](bool on) { toggleInList(choice->staff, id, on); });
            staffLayout->addWidget(box);
            const boost::json::value* username = member.if_contains("username");
            if (shared->usernameUnderName && username && !username->is_null())
                staffLayout->addWidget(plainLabel(QStringLiteral("@") + shownValue(username), staffBox,
                                                  prefix + QStringLiteral("Username_") + id));
        }
    };
    QObject::connect(role, &QComboBox::currentIndexChanged, dialog, [choice, shared, renderStaff](int index) {
        choice->role = shared->roles[std::size_t(std::max(0, index))];
        if (shared->roleEmptiesStaff)
            choice->staff.clear();
        renderStaff();
    });
    QObject::connect(allStaff, &QCheckBox::toggled, dialog, [choice, renderStaff](bool on) {
        choice->allStaff = on;
        renderStaff();
    });
    renderStaff();
    column->addWidget(boldHeading(given.branchesHeading, body));
    QLabel* note = plainLabel(given.branchesNote, body, QStringLiteral("rightsAudienceNote"));
    column->addWidget(note);
    for (const boost::json::object& branch : given.branches) {
        const QString id = audienceDialogText(branch, "id");
        auto* box = new QCheckBox(audienceDialogText(branch, "name"), body);
        box->setObjectName(prefix + QStringLiteral("Branch_") + id);
        QObject::connect(box, &QCheckBox::toggled, dialog,
                         [choice, id](bool on) { toggleInList(choice->branches, id, on); });
        column->addWidget(box);
    }
    QPushButton* add = addCancelPrimaryRow(dialog->content(), dialog, tr,
                                           {prefix + QStringLiteral("DialogCancel"), QStringLiteral("Bekor qilish")},
                                           {prefix + QStringLiteral("DialogAdd"), QStringLiteral("Qo‘shish")});
    QObject::connect(add, &QPushButton::clicked, dialog, [dialog, choice, added = std::move(added)] {
        const AudienceChoice chosen = *choice;
        dialog->accept();
        added(chosen);
    });
    dialog->open();
}

}  // namespace kavsar::stock
