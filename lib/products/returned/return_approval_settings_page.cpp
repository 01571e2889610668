#include "products/returned/return_approval_settings_page.h"

#include "api_client/api_client.h"
#include "app_ui/app_colors.h"
#include "app_ui/app_style.h"
#include "app_ui/plain_label.h"
#include "products/stock_requests/stock_requests.h"
#include "toolkit/json/json.h"
#include "ui_custom/app_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::products {

namespace {

constexpr int kNoticeTime = 3000;

const QStringList kActionLabels{QStringLiteral("Ko‘rish"), QStringLiteral("Tasdiqlash"), QStringLiteral("Rad etish"),
                                QStringLiteral("Qayta yuborish"), QStringLiteral("O‘chirish")};

// The answer a rights page accepts: a status below 400 with a body it can read. A refusal
// of the server (4xx) is a failure with its message, not a result.
const boost::json::object& acceptedBody(const HttpResponse& response) {
    if (response.status >= 400 || !response.data.is_object())
        throw std::runtime_error(
            answerMessage(response.data).value_or(QStringLiteral("Xatolik: %1").arg(response.status)).toStdString());
    return response.data.as_object();
}

std::vector<boost::json::object> objectsIn(const boost::json::value* list) {
    std::vector<boost::json::object> copied;
    if (list && list->is_array()) {
        for (const boost::json::value& element : list->as_array())
            copied.push_back(element.is_object() ? element.as_object() : boost::json::object());
    }
    return copied;
}

std::vector<boost::json::object> audiencesOf(const boost::json::object& body) {
    const boost::json::value* object = body.if_contains("object");
    if (!object || !object->is_string() || toolkit::json::toQString(object->as_string()).trimmed().isEmpty())
        return {};
    const boost::json::value config = toolkit::json::parse(std::string_view(object->as_string()));
    if (!config.is_object())
        throw std::runtime_error("return approval configuration is not an object");
    return objectsIn(config.as_object().if_contains("audiences"));
}

boost::json::array textArray(const QStringList& texts) {
    boost::json::array array;
    for (const QString& text : texts)
        array.push_back(boost::json::value(toolkit::json::toJsonString(text)));
    return array;
}

QString textOf(const boost::json::object& object, std::string_view key) {
    return shownValue(object.if_contains(key));
}

}  // namespace

const QStringList& ReturnApprovalSettingsPage::actionCodes() {
    static const QStringList codes{QStringLiteral("VIEW"), QStringLiteral("APPROVE"), QStringLiteral("REJECT"),
                                   QStringLiteral("RESUBMIT"), QStringLiteral("DELETE")};
    return codes;
}

QString staffName(const boost::json::object& member) {
    QStringList parts;
    for (const char* key : {"firstName", "lastName"}) {
        const QString part = textOf(member, key);
        if (!part.trimmed().isEmpty())
            parts << part;
    }
    if (!parts.isEmpty())
        return parts.join(u' ');
    if (const boost::json::value* username = member.if_contains("username"); username && !username->is_null())
        return shownValue(username);
    return QStringLiteral("Noma’lum");
}

ReturnApprovalSettingsPage::ReturnApprovalSettingsPage(ApiClient& client, QString businessId, QWidget* parent)
    : QWidget(parent), m_client(client), m_businessId(std::move(businessId)), m_noticeTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("returnApprovalSettingsPage"));
    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Qaytarishlarni tasdiqlash huquqlari"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    titleRow->addWidget(title, 1);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("returnRightsAdd"));
    m_add->setToolTip(QStringLiteral("Qaytarish huquqi"));
    AppStyle::setIcon(*m_add, QStringLiteral("person_add"), AppColors::text, 22);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("returnRightsSave"));
    AppStyle::setIcon(*m_save, QStringLiteral("save"), AppColors::text, 18);
    m_save->setText(QStringLiteral("Saqlash"));
    titleRow->addWidget(m_add);
    titleRow->addWidget(m_save);
    layout->addLayout(titleRow);
    m_progress = new QLabel(QStringLiteral("…"), this);
    m_progress->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_progress);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    m_list = new QVBoxLayout(body);
    m_list->setAlignment(Qt::AlignTop);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    m_notice = plainLabel(QString(), this, QStringLiteral("returnRightsNotice"));
    layout->addWidget(m_notice);
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::clear);
    connect(m_add, &QPushButton::clicked, this, &ReturnApprovalSettingsPage::addAudience);
    connect(m_save, &QPushButton::clicked, this, &ReturnApprovalSettingsPage::save);
    renderButtons();
    renderAudiences();
    load();
}

QString ReturnApprovalSettingsPage::notice() const {
    return m_notice->text();
}

void ReturnApprovalSettingsPage::toast(const QString& text, bool error) {
    m_notice->setText(text);
    m_notice->setStyleSheet(QStringLiteral("color: white; padding: 8px; background: %1;")
                                .arg(error ? QStringLiteral("#D32F2F") : QStringLiteral("#388E3C")));
    m_noticeTimer->start(kNoticeTime);
}

void ReturnApprovalSettingsPage::renderButtons() {
    m_save->setEnabled(m_loaded && !m_saving);
    m_progress->setVisible(m_loading);
}

void ReturnApprovalSettingsPage::load() {
    QPointer<ReturnApprovalSettingsPage> self(this);
    [](QPointer<ReturnApprovalSettingsPage> self, ApiClient& client, QString businessId) -> QCoro::Task<void> {
        try {
            QCoro::Task<QList<BranchModel>> readingBranches = client.userStorage().fetchBranches();
            const QList<BranchModel> branches = co_await readingBranches;
            if (!self)
                co_return;
            self->m_branches.clear();
            for (const BranchModel& branch : branches)
                self->m_branches.push_back(boost::json::object{{"id", toolkit::json::toJsonString(branch.id)},
                                                               {"name", toolkit::json::toJsonString(branch.name)}});
            QueryItems query{{QStringLiteral("businessId"), businessId}};
            if (!branches.isEmpty())
                query.append({QStringLiteral("branchId"), branches.first().id});
            // Both requests leave at once; the lists change only when both have come.
            QCoro::Task<HttpResponse> options =
                client.http().send(apiRequest("GET", QStringLiteral("v1/workflow/config-options"), query));
            QCoro::Task<HttpResponse> config =
                client.http().send(apiRequest("GET", QStringLiteral("business/") + pathSegment(businessId) +
                                                         QStringLiteral("/return-approval-config")));
            // Each awaited on its own, so the second is never left running when the first failed.
            std::optional<HttpResponse> optionsAnswer;
            std::optional<HttpResponse> configAnswer;
            std::exception_ptr failed;
            try {
                optionsAnswer = co_await options;
            } catch (...) {
                failed = std::current_exception();
            }
            try {
                configAnswer = co_await config;
            } catch (...) {
                if (!failed)
                    failed = std::current_exception();
            }
            if (!self)
                co_return;
            if (failed)
                std::rethrow_exception(failed);
            const boost::json::object& optionsBody = acceptedBody(*optionsAnswer);
            std::vector<boost::json::object> audiences = audiencesOf(acceptedBody(*configAnswer));
            const boost::json::value* object = optionsBody.if_contains("object");
            const boost::json::object* found = object ? object->if_object() : nullptr;
            self->m_roles = objectsIn(found ? found->if_contains("roles") : nullptr);
            self->m_staff = objectsIn(found ? found->if_contains("users") : nullptr);
            self->m_audiences = std::move(audiences);
            self->m_loaded = true;
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            const HttpFailure* failure = dynamic_cast<const HttpFailure*>(&error);
            self->toast(failure ? failure->message() : QString::fromUtf8(error.what()), true);
        }
        self->m_loading = false;
        self->renderButtons();
        self->renderAudiences();
    }(self, m_client, m_businessId);
}

void ReturnApprovalSettingsPage::renderAudiences() {
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    if (m_loading)
        return;
    QLabel* purpose = plainLabel(QStringLiteral("Bu sozlama savdo va xarid qaytarishlarini kim ko‘rishi, tasdiqlashi, "
                                                "rad etishi va qayta yuborishini belgilaydi."),
                                 m_list->parentWidget(), LabelWrap::Words);
    m_list->addWidget(purpose);
    for (std::size_t index = 0; index < m_audiences.size(); ++index) {
        const boost::json::object& audience = m_audiences[index];
        auto* card = new QFrame(m_list->parentWidget());
        card->setObjectName(QStringLiteral("returnRightsAudience"));
        auto* row = new QHBoxLayout(card);
        auto* texts = new QVBoxLayout;
        const boost::json::value* roleName = audience.if_contains("roleName");
        const boost::json::value* all = audience.if_contains("allUsersInRole");
        texts->addWidget(
            plainLabel((roleName && !roleName->is_null() ? shownValue(roleName) : QStringLiteral("Lavozim")) +
                           (all && all->is_bool() && all->as_bool() ? QStringLiteral(" — barcha xodimlar")
                                                                    : QStringLiteral(" — tanlangan xodimlar")),
                       card, QStringLiteral("returnRightsTitle")));
        QStringList codes;
        if (const boost::json::value* actions = audience.if_contains("actions"); actions && actions->is_array()) {
            for (const boost::json::value& code : actions->as_array())
                codes << shownValue(&code);
        }
        texts->addWidget(plainLabel(codes.join(QStringLiteral(" • ")), card, QStringLiteral("returnRightsActions")));
        row->addLayout(texts, 1);
        auto* remove = new QPushButton(card);
        remove->setObjectName(QStringLiteral("returnRightsDelete_%1").arg(index));
        remove->setToolTip(QStringLiteral("O‘chirish"));
        remove->setFlat(true);
        AppStyle::setIcon(*remove, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 18);
        connect(remove, &QPushButton::clicked, this, [this, index] {
            if (index < m_audiences.size())
                m_audiences.erase(m_audiences.begin() + std::ptrdiff_t(index));
            QTimer::singleShot(0, this, &ReturnApprovalSettingsPage::renderAudiences);
        });
        row->addWidget(remove);
        m_list->addWidget(card);
    }
}

void ReturnApprovalSettingsPage::addAudience() {
    if (m_roles.empty()) {
        toast(QStringLiteral("Lavozimlar topilmadi"), true);
        return;
    }
    struct Choice {
        int role = 0;
        QStringList staff;
        QStringList branches;
        bool allStaff = true;
        QStringList actions{QStringLiteral("VIEW")};
    };
    auto choice = std::make_shared<Choice>();
    auto* dialog = new AppDialog(QStringLiteral("Qaytarish huquqi"), this);
    dialog->setObjectName(QStringLiteral("returnRightsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* role = new QComboBox(dialog);
    role->setObjectName(QStringLiteral("returnRightsRole"));
    role->setToolTip(QStringLiteral("Lavozim"));
    for (const boost::json::object& entry : m_roles)
        role->addItem(textOf(entry, "name"));
    dialog->content()->addWidget(role);
    // Ticking adds to the end of a list, unticking takes out: lists keep the order of ticks.
    auto toggle = [](QStringList& list, const QString& value, bool on) {
        list.removeAll(value);
        if (on)
            list.append(value);
    };
    for (int i = 0; i < actionCodes().size(); ++i) {
        auto* box = new QCheckBox(kActionLabels[i], dialog);
        box->setObjectName(QStringLiteral("returnRightsAction_") + actionCodes()[i]);
        box->setChecked(choice->actions.contains(actionCodes()[i]));
        const QString code = actionCodes()[i];
        connect(box, &QCheckBox::toggled, dialog,
                [choice, code, toggle](bool on) { toggle(choice->actions, code, on); });
        dialog->content()->addWidget(box);
    }
    auto* allStaff = new QCheckBox(QStringLiteral("Lavozimdagi barcha xodimlar"), dialog);
    allStaff->setObjectName(QStringLiteral("returnRightsAllStaff"));
    allStaff->setChecked(true);
    dialog->content()->addWidget(allStaff);
    auto* staffBox = new QWidget(dialog);
    auto* staffLayout = new QVBoxLayout(staffBox);
    dialog->content()->addWidget(staffBox);
    const std::vector<boost::json::object> staff = m_staff;
    const std::vector<boost::json::object> roles = m_roles;
    auto renderStaff = [staffBox, staffLayout, choice, staff, roles, toggle] {
        while (QLayoutItem* item = staffLayout->takeAt(0)) {
            if (QWidget* old = item->widget())
                old->deleteLater();
            delete item;
        }
        staffBox->setVisible(!choice->allStaff);
        const QString roleId = textOf(roles[std::size_t(choice->role)], "id");
        for (const boost::json::object& member : staff) {
            if (textOf(member, "roleId") != roleId)
                continue;
            const QString id = textOf(member, "id");
            auto* box = new QCheckBox(staffName(member), staffBox);
            box->setObjectName(QStringLiteral("returnRightsStaff_") + id);
            box->setChecked(choice->staff.contains(id));
            QObject::connect(box, &QCheckBox::toggled, staffBox,
                             [choice, id, toggle](bool on) { toggle(choice->staff, id, on); });
            staffLayout->addWidget(box);
        }
    };
    connect(role, &QComboBox::currentIndexChanged, dialog, [choice, renderStaff](int index) {
        choice->role = std::max(0, index);
        renderStaff();
    });
    connect(allStaff, &QCheckBox::toggled, dialog, [choice, renderStaff](bool on) {
        choice->allStaff = on;
        renderStaff();
    });
    renderStaff();
    QLabel* heading = plainLabel(QStringLiteral("Ruxsat beriladigan omborlar"), dialog);
    heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
    dialog->content()->addWidget(heading);
    dialog->content()->addWidget(plainLabel(QStringLiteral("Hech biri tanlanmasa — barcha omborlar"), dialog));
    for (const boost::json::object& branch : m_branches) {
        const QString id = textOf(branch, "id");
        auto* box = new QCheckBox(textOf(branch, "name"), dialog);
        box->setObjectName(QStringLiteral("returnRightsBranch_") + id);
        connect(box, &QCheckBox::toggled, dialog, [choice, id, toggle](bool on) { toggle(choice->branches, id, on); });
        dialog->content()->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Bekor qilish"), dialog);
    auto* add = new QPushButton(QStringLiteral("Qo‘shish"), dialog);
    add->setObjectName(QStringLiteral("returnRightsDialogAdd"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    dialog->content()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(add, &QPushButton::clicked, dialog, [this, dialog, choice, roles] {
        const boost::json::object& chosen = roles[std::size_t(choice->role)];
        boost::json::object audience;
        audience["roleId"] = chosen.contains("id") ? chosen.at("id") : boost::json::value(nullptr);
        audience["roleName"] = chosen.contains("name") ? chosen.at("name") : boost::json::value(nullptr);
        audience["allUsersInRole"] = choice->allStaff;
        audience["userIds"] = textArray(choice->staff);
        audience["allowedBranchIds"] = textArray(choice->branches);
        audience["actions"] = textArray(choice->actions);
        dialog->accept();
        m_audiences.push_back(std::move(audience));
        renderAudiences();
    });
    dialog->open();
}

void ReturnApprovalSettingsPage::save() {
    // Only a list that was read may replace the stored one.
    if (!m_loaded || m_saving)
        return;
    m_saving = true;
    renderButtons();
    boost::json::array audiences;
    for (const boost::json::object& audience : m_audiences)
        audiences.push_back(audience);
    boost::json::object config{{"audiences", std::move(audiences)}};
    QPointer<ReturnApprovalSettingsPage> self(this);
    [](QPointer<ReturnApprovalSettingsPage> self, ApiClient& client, QString businessId,
       boost::json::object config) -> QCoro::Task<void> {
        std::optional<QString> failure;
        try {
            QCoro::Task<std::optional<QString>> readingToken = storedAccessToken(client);
            const std::optional<QString> token = co_await readingToken;
            HttpRequest request = bearerRequest(
                "PUT",
                QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/return-approval-config"),
                token.value_or(QString()), {}, boost::json::value(std::move(config)));
            request.setHeader("Content-Type", "application/json");
            QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
            const HttpResponse response = co_await sending;
            if (response.status >= 400)
                failure = answerMessage(response.data).value_or(QStringLiteral("Xatolik: %1").arg(response.status));
        } catch (const HttpFailure& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!self)
            co_return;
        self->m_saving = false;
        self->renderButtons();
        if (failure)
            self->toast(*failure, true);
        else
            self->toast(QStringLiteral("Qaytarish huquqlari saqlandi"), false);
    }(self, m_client, m_businessId, std::move(config));
}

}  // namespace kavsar::products
