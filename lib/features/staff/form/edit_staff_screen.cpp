#include "features/staff/form/edit_staff_screen.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/staff/models/staff_entry.h"
#include "features/staff/service/hr_requests.h"
#include "features/staff/service/staff_http.h"
#include "features/staff/service/staff_service.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/fields/phone_text_field.h"
#include "kit/images/pick_image.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/custom_dropdown.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/notice_bar.h"

#include <QDateTime>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::staff {

namespace {

Q_LOGGING_CATEGORY(lcEditStaff, "kavsar.staff.edit")

}  // namespace

EditStaffScreen::EditStaffScreen(HrServices services, QString employeeId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_employeeId(std::move(employeeId)),
      m_service(std::make_unique<StaffService>(m_services.client)),
      m_body(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("editStaffScreen"));
    const Tr& tr = m_services.tr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    m_body->addWidget(progressRing(m_body, QStringLiteral("editStaffProgress")));

    QScrollArea* scroll = framelessScroll(m_body);
    auto* form = new QWidget(scroll);
    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(16, 12, 16, 16);
    fields->setSpacing(10);
    m_firstName = new CustomTextField(tr, QStringLiteral("Ism"), QStringLiteral("person"), form);
    m_firstName->setObjectName(QStringLiteral("editFirstName"));
    m_lastName = new CustomTextField(tr, QStringLiteral("Familiya"), QStringLiteral("person"), form);
    m_lastName->setObjectName(QStringLiteral("editLastName"));
    m_username = new CustomTextField(tr, QStringLiteral("Foydalanuvchi nomi"), QStringLiteral("account_circle"), form);
    m_username->setObjectName(QStringLiteral("editUsername"));
    m_password = new CustomTextField(tr, QStringLiteral("Yangi parol (ixtiyoriy)"), QStringLiteral("lock"), form);
    m_password->setObjectName(QStringLiteral("editPassword"));
    m_password->setObscured(true);
    m_phone = new PhoneTextField(tr.text(QStringLiteral("Telefon raqam")), {}, form);
    m_phone->setObjectName(QStringLiteral("editPhone"));
    m_arrival = new TimePickerTextField(tr, QStringLiteral("Kirish vaqti"), QStringLiteral("login"), form);
    m_arrival->setObjectName(QStringLiteral("editArrival"));
    m_leave = new TimePickerTextField(tr, QStringLiteral("Chiqish vaqti"), QStringLiteral("logout"), form);
    m_leave->setObjectName(QStringLiteral("editLeave"));
    m_hikvision = new CustomTextField(tr, QStringLiteral("Hikvision ID (Face ID)"), QStringLiteral("face"), form);
    m_hikvision->setObjectName(QStringLiteral("editHikvision"));
    m_hikvision->setKeyboard(FieldKeyboard::number);
    for (QWidget* field :
         {static_cast<QWidget*>(m_firstName), static_cast<QWidget*>(m_lastName), static_cast<QWidget*>(m_username),
          static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_phone)})
        fields->addWidget(field);
    auto* hours = new QHBoxLayout;
    hours->addWidget(m_arrival, 1);
    hours->addWidget(m_leave, 1);
    fields->addLayout(hours);
    m_choices = new QVBoxLayout;
    fields->addLayout(m_choices);
    fields->addWidget(m_hikvision);
    m_photoRow = new QVBoxLayout;
    fields->addLayout(m_photoRow);
    auto* save = new StyledSubmitButton(
        tr, QStringLiteral("Saqlash"), [this] { updateStaffData(); }, form);
    save->setObjectName(QStringLiteral("saveStaffButton"));
    fields->addWidget(save);
    fields->addStretch(1);
    scroll->setWidget(form);
    m_body->addWidget(scroll);

    // Shown when the record could not be read: the form has nothing to show without it.
    auto* failed = new QWidget(m_body);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    QLabel* text = plainLabel(tr.text(QStringLiteral("Hodim ma'lumotlarini yuklab bo'lmadi")), failed,
                              QStringLiteral("editStaffLoadFailed"));
    text->setAlignment(Qt::AlignCenter);
    failedColumn->addWidget(text);
    auto* retry = new QPushButton(tr.text(QStringLiteral("Qayta urinish")), failed);
    retry->setObjectName(QStringLiteral("editStaffRetry"));
    failedColumn->addWidget(retry, 0, Qt::AlignCenter);
    failedColumn->addStretch(1);
    m_body->addWidget(failed);
    connect(retry, &QPushButton::clicked, this, [this] { fetchStaffData(); });

    renderChoices();
    renderPhoto();
    fetchStaffData();
}

EditStaffScreen::~EditStaffScreen() = default;

void EditStaffScreen::setBusy(bool busy) {
    m_busy = busy;
    m_body->setCurrentIndex(busy ? 0 : m_record ? 1 : 2);
}

void EditStaffScreen::notice(const QString& message) {
    NoticeBar::show(this, QString(), message, NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
}

QCoro::Task<void> EditStaffScreen::fetchStaffData() {
    QPointer<EditStaffScreen> self(this);
    setBusy(true);
    try {
        auto needing = requireToken(m_services.client);
        co_await needing;
        auto asking = requestEmployee(m_services.client, m_employeeId);
        const HttpResponse response = co_await asking;
        if (!self)
            co_return;
        if (isSuccess(response) && answerObject(response).is_object()) {
            m_record = answerObject(response).get_object();
            populateFormFields();
            const QString businessId = memberText(*m_record, "businessId").value_or(QString());
            fetchRoles(businessId);
            fetchAllBranches(businessId);
        } else {
            qCWarning(lcEditStaff).noquote() << "Error: status" << response.status;
        }
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error:" << failureText(failure);
    }
    if (self)
        setBusy(false);
}

void EditStaffScreen::populateFormFields() {
    const boost::json::object& record = *m_record;
    const auto text = [&record](const char* key) { return memberText(record, key).value_or(QString()); };
    m_firstName->setText(text("firstName"));
    m_lastName->setText(text("lastName"));
    m_username->setText(text("username"));
    m_phone->setText(text("phoneNumber"));
    m_arrival->setText(text("arrivalTime"));
    m_leave->setText(text("leaveTime"));
    m_roleId = memberText(record, "roleId");
    m_hikvision->setText(text("hikvisionId"));
    m_password->setText(QString());
    renderPhoto();
}

QCoro::Task<void> EditStaffScreen::fetchRoles(QString businessId) {
    QPointer<EditStaffScreen> self(this);
    try {
        auto asking = requestRoles(m_services.client, businessId);
        const HttpResponse response = co_await asking;
        if (!self)
            co_return;
        if (!isSuccess(response))
            throw std::runtime_error("status " + std::to_string(response.status));
        m_roles = readChoicePairs(answerObject(response));
        renderChoices();
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error roles:" << failureText(failure);
    }
}

QCoro::Task<void> EditStaffScreen::fetchAllBranches(QString businessId) {
    QPointer<EditStaffScreen> self(this);
    try {
        auto asking = requestBranchList(m_services.client, businessId);
        const HttpResponse response = co_await asking;
        if (!self)
            co_return;
        if (!isSuccess(response))
            throw std::runtime_error("status " + std::to_string(response.status));
        m_branches = readChoicePairs(answerObject(response));
        m_chosenBranchIds.clear();
        if (const boost::json::value* own = m_record->if_contains("branches")) {
            for (const ChoicePair& branch : readChoicePairs(*own))
                m_chosenBranchIds.append(branch.value);
        }
        m_branchesLoaded = true;
        renderChoices();
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error branches:" << failureText(failure);
    }
}

void EditStaffScreen::renderChoices() {
    clearLayout(m_choices);
    QList<CustomDropdown<QString>::Entry> entries;
    bool chosenShown = false;
    for (const ChoicePair& role : std::as_const(m_roles)) {
        if (role.label.toLower() == QLatin1String("admin"))
            continue;
        entries.append({role.value, role.label});
        chosenShown = chosenShown || (m_roleId && *m_roleId == role.value);
    }
    // The stored role stays chosen even while the list does not offer it.
    auto* choice = new CustomDropdown<QString>(
        m_services.tr.text(QStringLiteral("Lavozim tanlang")), chosenShown ? m_roleId : std::nullopt, entries,
        [this](const QString& id) { m_roleId = id; }, QStringLiteral("work"));
    choice->setObjectName(QStringLiteral("editRoleChoice"));
    m_choices->addWidget(choice);
    for (const ChoicePair& branch : std::as_const(m_branches)) {
        CustomCheckboxTile* tile = branchChoiceTile(branch.value, branch.label, m_chosenBranchIds);
        tile->setObjectName(QStringLiteral("editBranchTile"));
        m_choices->addWidget(tile);
    }
}

void EditStaffScreen::renderPhoto() {
    clearLayout(m_photoRow);
    const QString stored = m_record ? memberText(*m_record, "photoId").value_or(QString()) : QString();
    auto* tile = new ImagePickerTile(m_services.tr, m_photo, &m_services.images, stored, [this] { pickImage(); });
    tile->setObjectName(QStringLiteral("editPhotoTile"));
    m_photoRow->addWidget(tile);
}

void EditStaffScreen::setPhoto(const QFileInfo& file) {
    m_photo = file;
    renderPhoto();
}

QCoro::Task<void> EditStaffScreen::pickImage() {
    QPointer<EditStaffScreen> self(this);
    try {
        auto picking = pickImageFromGallery(this);
        const std::optional<QFileInfo> picked = co_await picking;
        if (!self)
            co_return;
        if (!picked) {
            notice(m_services.tr.text(QStringLiteral("❌ Rasm tanlanmadi")));
            co_return;
        }
        setPhoto(*picked);
    } catch (const std::exception& failure) {
        if (self)
            notice(m_services.tr.text(QStringLiteral("❌ Rasm tanlashda xatolik: ")) + failureText(failure));
    }
}

QCoro::Task<void> EditStaffScreen::updateStaffData() {
    if (m_busy)
        co_return;
    const Tr& tr = m_services.tr;
    // Saving without the record or the business's branch list would overwrite the stored
    // employee with empty values and drop its branches.
    if (!m_record || !m_branchesLoaded) {
        notice(tr.text(QStringLiteral("Hodim ma'lumotlari to'liq yuklanmagan, saqlab bo'lmaydi")));
        co_return;
    }
    QPointer<EditStaffScreen> self(this);
    m_hikvision->setErrorText(std::nullopt);
    setBusy(true);
    try {
        auto needing = requireToken(m_services.client);
        co_await needing;
        EditStaffFields fields;
        if (m_photo) {
            try {
                const QString sentName = QStringLiteral("profile_%1.jpg").arg(QDateTime::currentMSecsSinceEpoch());
                auto uploading = m_service->uploadImage(*m_photo, sentName);
                fields.uploadedPhotoId = co_await uploading;
            } catch (const std::exception& failure) {
                qCWarning(lcEditStaff).noquote() << "photo upload failed:" << failureText(failure);
            }
            if (!self)
                co_return;
        }
        fields.firstName = m_firstName->text();
        fields.lastName = m_lastName->text();
        fields.username = m_username->text();
        fields.newPassword = m_password->text();
        fields.phoneNumber = m_phone->text();
        fields.arrivalTime = m_arrival->text();
        fields.leaveTime = m_leave->text();
        fields.roleId = m_roleId;
        fields.chosenBranchIds = m_chosenBranchIds;
        fields.businessBranches = m_branches;
        fields.hikvisionId = m_hikvision->text();
        auto saving = saveEmployee(m_services.client, m_employeeId, editStaffBody(*m_record, fields));
        const HttpResponse response = co_await saving;
        if (!self)
            co_return;
        if (response.status == 200 && isSuccess(response)) {
            setBusy(false);
            if (PageStack* stack = PageStack::of(this))
                stack->close(this, true);
            co_return;
        }
        if (response.status == 200) {
            const std::optional<QString> message = answerMessage(response);
            if (message == QStringLiteral("HIKVISION ID ALREADY EXISTS")) {
                m_hikvision->setErrorText(tr.text(QStringLiteral("Bu ID band! Boshqa xodimga biriktirilgan.")));
                notice(tr.text(QStringLiteral("Xatolik: Hikvision ID band")));
            } else {
                notice(message.value_or(tr.text(QStringLiteral("Xatolik yuz berdi"))));
            }
        } else {
            notice(tr.text(QStringLiteral("Server xatosi: ")) + QString::number(response.status));
        }
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error updating staff:" << failureText(failure);
        if (self)
            notice(tr.text(QStringLiteral("Tizim xatoligi")));
    }
    if (self)
        setBusy(false);
}

}  // namespace kavsar::staff
