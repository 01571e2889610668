#include "features/staff/details/staff_details_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "kit/images/cached_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "shell/router/placeholder_page.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::staff {

namespace {

Q_LOGGING_CATEGORY(lcStaffDetails, "kavsar.staff.details")

QWidget* infoCard(const Tr& tr, const QString& labelKey, const QString& value, QWidget* parent, const char* name) {
    auto* card = new QWidget(parent);
    auto* column = flushColumn(card);
    auto* label = plainLabel(QString(), card, QStringLiteral("staffDetailsCardCaption"));
    bindText(*label, tr, labelKey);
    column->addWidget(label, 0, Qt::AlignCenter);
    QLabel* shown = plainLabel(value, card, QString::fromLatin1(name));
    shown->setProperty("staffDetailsCardValue", true);
    column->addWidget(shown, 0, Qt::AlignCenter);
    return card;
}

// A time of the day in bold after its sign (arrival or leave) on the row of hours.
void addHourOf(QHBoxLayout& hours, QWidget* body, const QString& icon, const QColor& colour, const QString& time,
               const QString& objectName) {
    hours.addWidget(iconGlyph(body, icon, colour, 20));
    QLabel* shown = plainLabel(time, body, objectName);
    shown->setProperty("staffDetailsHour", true);
    hours.addWidget(shown);
}

}  // namespace

QString StaffDetailsPage::getGender(const Tr& tr, const boost::json::object& entry) {
    const boost::json::value* sex = entry.if_contains("sex");
    if (!sex || !sex->is_bool())
        return tr.text(QStringLiteral("hr_manager.not_available"));
    return tr.text(sex->get_bool() ? QStringLiteral("hr_manager.male") : QStringLiteral("hr_manager.female"));
}

QString StaffDetailsPage::ownAttachmentId(const QString& baseUrl, const QString& address) {
    const QString prefix = baseUrl + QStringLiteral("attachment/download/");
    if (!address.startsWith(prefix))
        return {};
    const QString id = QUrl::fromPercentEncoding(address.mid(prefix.size()).toUtf8());
    if (id.isEmpty() || id.contains(u'/') || id.contains(u'?') || id == u"." || id == u"..")
        return {};
    return id;
}

StaffDetailsPage::StaffDetailsPage(HrServices services, StaffEntry entry, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_entry(std::move(entry)) {
    setObjectName(QStringLiteral("staffDetailsPage"));
    const Tr& tr = m_services.tr;
    const boost::json::object& json = m_entry.json;
    auto* column = flushColumn(this, 0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("staffDetailsHeader"));
    auto* headerColumn = paddedColumn(header, 16);
    auto* top = new QHBoxLayout;
    const QString attachment = ownAttachmentId(m_services.client.http().baseUrl().toString(QUrl::FullyEncoded),
                                               memberText(json, "profileImage").value_or(QString()));
    QWidget* avatar = nullptr;
    if (!attachment.isEmpty()) {
        avatar = new CachedImage(m_services.images, attachment, 32, 64, 64, header);
    } else {
        auto* sign = new QLabel(header);
        sign->setFixedSize(64, 64);
        sign->setAlignment(Qt::AlignCenter);
        sign->setProperty("placeholder", true);
        AppStyle::setIcon(*sign, QStringLiteral("person"), AppColors::white, 36);
        avatar = sign;
    }
    avatar->setObjectName(QStringLiteral("staffDetailsAvatar"));
    top->addWidget(avatar);
    auto* names = new QVBoxLayout;
    QLabel* name = plainLabel(m_entry.fullName(), header, QStringLiteral("staffDetailsName"));
    names->addWidget(name);
    QLabel* login = plainLabel(QStringLiteral("ID: ") + memberText(json, "username").value_or(QString()), header,
                               QStringLiteral("staffDetailsLogin"));
    names->addWidget(login);
    top->addLayout(names, 1);
    const auto iconButton = [header, &tr](const QString& icon, const char* objectName, const QString& tip) {
        return iconToolButton(header, QString::fromLatin1(objectName), icon, AppColors::white, 22, tr, tip);
    };
    QToolButton* call = iconButton(QStringLiteral("phone"), "staffDetailsCall", QStringLiteral("hr_manager.phone"));
    const QString phone = memberText(json, "phoneNumber").value_or(QString());
    connect(call, &QToolButton::clicked, this, [this, phone] { makePhoneCall(phone); });
    top->addWidget(call);
    // Video calls and messages are not offered yet: the buttons stand without an action.
    top->addWidget(iconButton(QStringLiteral("videocam"), "staffDetailsVideo", QStringLiteral("Video qo'ng'iroq")));
    top->addWidget(iconButton(QStringLiteral("chat"), "staffDetailsMessage", QStringLiteral("Xabar")));
    headerColumn->addLayout(top);
    auto* infos = new QHBoxLayout;
    const std::optional<qint64> birthday = memberMs(json, "birthday");
    QString age = calculateAge(birthday, QDateTime::currentDateTime());
    if (age.endsWith(QStringLiteral(" yrs")))
        age = age.chopped(4) + QLatin1Char(' ') + tr.text(QStringLiteral("yrs"));
    else
        age = tr.text(age);
    infos->addWidget(infoCard(tr, QStringLiteral("hr_manager.age"), age, header, "staffDetailsAge"));
    infos->addWidget(
        infoCard(tr, QStringLiteral("hr_manager.gender"), getGender(tr, json), header, "staffDetailsGender"));
    infos->addWidget(infoCard(tr, QStringLiteral("hr_manager.birthday"), tr.text(formatStaffDate(birthday)), header,
                              "staffDetailsBirthday"));
    headerColumn->addLayout(infos);
    column->addWidget(header);

    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* rows = insetColumn(body, 16, 12);
    auto* hours = new QHBoxLayout;
    addHourOf(*hours, body, QStringLiteral("login"), AppColors::blue,
              memberText(json, "arrivalTime").value_or(tr.text(QStringLiteral("N/A"))),
              QStringLiteral("staffDetailsArrival"));
    hours->addStretch(1);
    addHourOf(*hours, body, QStringLiteral("logout"), AppColors::red,
              memberText(json, "leaveTime").value_or(tr.text(QStringLiteral("N/A"))),
              QStringLiteral("staffDetailsLeave"));
    rows->addLayout(hours);
    auto* branchRow = new QHBoxLayout;
    auto* branchLabel = plainLabel(QString(), body, QStringLiteral("staffDetailsBranchesCaption"));
    bindText(*branchLabel, tr, QStringLiteral("hr_manager.branches"));
    // The names follow their caption on the same line; across the whole width they read as unrelated.
    branchRow->addWidget(branchLabel, 0, Qt::AlignTop);
    QString branchLine = branchNames(json.if_contains("branches"));
    if (branchLine == u"Filial topilmadi")
        branchLine = tr.text(branchLine);
    QLabel* branches = plainLabel(branchLine, body, QStringLiteral("staffDetailsBranches"), LabelWrap::Words);
    branchRow->addWidget(branches, 1);
    rows->addLayout(branchRow);
    if (m_services.page) {
        const PageArguments employee{{QStringLiteral("employeeId"), m_entry.id}};
        for (const char* panel : {"SalaryWidget", "AttendanceCalendar", "StaffScoreWidget"}) {
            const QString panelName = QString::fromLatin1(panel);
            std::unique_ptr<QWidget> shown = m_services.page(panelName, employee, panelName);
            // A panel of an area this build does not have is left out rather than named.
            if (qobject_cast<PlaceholderPage*>(shown.get()))
                continue;
            shown->setParent(body);
            shown->setMinimumHeight(160);
            rows->addWidget(shown.release());
        }
    }
    rows->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void StaffDetailsPage::makePhoneCall(const QString& number) {
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(number);
    if (!QDesktopServices::openUrl(link))
        qCWarning(lcStaffDetails).noquote() << "Could not launch" << number;
}

}  // namespace kavsar::staff
