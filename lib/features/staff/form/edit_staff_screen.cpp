#include "features/staff/form/edit_staff_screen.h"

#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/staff/models/staff_entry.h"
#include "features/staff/service/hr_requests.h"
#include "features/staff/service/staff_service.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/fields/phone_text_field.h"
#include "kit/images/pick_image.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/custom_dropdown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"

#include <QDateTime>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>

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
    auto* column = flushColumn(this);
    column->addWidget(m_body);
    m_body->addWidget(progressRing(m_body, QStringLiteral("editStaffProgress")));

    const StaffFormTexts texts{QStringLiteral("edit"),
                               QStringLiteral("Ism"),
                               QStringLiteral("Familiya"),
                               QStringLiteral("Foydalanuvchi nomi"),
                               QStringLiteral("Yangi parol (ixtiyoriy)"),
                               QStringLiteral("Telefon raqam"),
                               QStringLiteral("Kirish vaqti"),
                               QStringLiteral("Chiqish vaqti"),
                               QStringLiteral("Saqlash"),
                               QStringLiteral("saveStaffButton")};
    m_form = StaffForm::build(
        m_body, tr, texts, {}, [this] { updateStaffData(); }, {},
        [this, &tr](QWidget* page) {
            m_hikvision =
                new CustomTextField(tr, QStringLiteral("Hikvision ID (Face ID)"), QStringLiteral("face"), page);
            m_hikvision->setObjectName(QStringLiteral("editHikvision"));
            m_hikvision->setKeyboard(FieldKeyboard::number);
            return m_hikvision;
        });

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
    if (m_services.sessionDrafts) {
        m_services.sessionDrafts->watch(this, staffEditDraftKey(m_employeeId), [this]() -> std::optional<QString> {
            if (!m_opened)
                return std::nullopt;
            const StaffDraft now = typed();
            if (now == *m_opened)
                return std::nullopt;
            return now.toText();
        });
    }
    fetchStaffData();
}

EditStaffScreen::~EditStaffScreen() = default;

void EditStaffScreen::setBusy(bool busy) {
    m_busy = busy;
    m_body->setCurrentIndex(busy ? 0 : m_record ? 1 : 2);
}

void EditStaffScreen::refused(const ServerRefusal& refusal) {
    const Tr& tr = m_services.tr;
    // A 200 whose "success" is not true says in its message why the employee was not saved.
    if (refusal.statusCode() != 200) {
        notice(tr.text(QStringLiteral("Server xatosi: ")) + QString::number(refusal.statusCode().value_or(0)));
        return;
    }
    const std::optional<QString>& message = refusal.serverMessage();
    if (message == QStringLiteral("HIKVISION ID ALREADY EXISTS")) {
        m_hikvision->setErrorText(tr.text(QStringLiteral("Bu ID band! Boshqa xodimga biriktirilgan.")));
        notice(tr.text(QStringLiteral("Xatolik: Hikvision ID band")));
        return;
    }
    notice(message.value_or(tr.text(QStringLiteral("Xatolik yuz berdi"))));
}

void EditStaffScreen::notice(const QString& message) {
    NoticeBar::show(this, QString(), message, NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
}

QCoro::Task<void> EditStaffScreen::fetchStaffData() {
    QPointer<EditStaffScreen> self(this);
    setBusy(true);
    try {
        auto asking = requestEmployee(m_services.client, m_employeeId);
        const ServerAnswer answer = co_await asking;
        if (!self)
            co_return;
        if (answer.object().is_object()) {
            if (m_services.sessionDrafts && !m_keptLookedFor) {
                m_keptLookedFor = true;
                auto taking = m_services.sessionDrafts->takeDraft(staffEditDraftKey(m_employeeId));
                const std::optional<QString> kept = co_await taking;
                if (!self)
                    co_return;
                if (kept)
                    m_kept = StaffDraft::fromText(*kept);
            }
            m_record = answer.object().get_object();
            populateFormFields();
            const QString businessId = memberText(*m_record, "businessId").value_or(QString());
            fetchRoles(businessId);
            fetchAllBranches(businessId);
        } else {
            qCWarning(lcEditStaff).noquote() << "Error: the answer holds no employee";
        }
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error:" << shownReason(failure);
    }
    if (self)
        setBusy(false);
}

void EditStaffScreen::populateFormFields() {
    const boost::json::object& record = *m_record;
    const auto text = [&record](const char* key) { return memberText(record, key).value_or(QString()); };
    StaffDraft stored;
    stored.firstName = text("firstName");
    stored.lastName = text("lastName");
    stored.username = text("username");
    stored.phoneNumber = text("phoneNumber");
    stored.arrivalTime = text("arrivalTime");
    stored.leaveTime = text("leaveTime");
    stored.hikvisionId = text("hikvisionId");
    stored.roleId = memberText(record, "roleId");
    if (const boost::json::value* own = record.if_contains("branches")) {
        for (const ChoicePair& branch : readChoicePairs(*own))
            stored.branchIds.append(branch.value);
    }
    if (!m_opened)
        m_opened = stored;
    const StaffDraft& shown = m_kept ? *m_kept : stored;
    m_form.show(shown);
    m_roleId = shown.roleId;
    m_hikvision->setText(shown.hikvisionId);
    m_form.password->setText(QString());
    renderPhoto();
}

StaffDraft EditStaffScreen::typed() const {
    // Until the business's branches are read the form has no choice of its own to show.
    const QStringList branchIds =
        m_branchesLoaded ? m_chosenBranchIds : (m_kept ? m_kept->branchIds : m_opened->branchIds);
    StaffDraft draft = m_form.typed(m_roleId, branchIds);
    draft.hikvisionId = m_hikvision->text();
    return draft;
}

QCoro::Task<void> EditStaffScreen::fetchRoles(QString businessId) {
    QPointer<EditStaffScreen> self(this);
    try {
        auto asking = requestRoles(m_services.client, businessId);
        const ServerAnswer answer = co_await asking;
        if (!self)
            co_return;
        m_roles = answer.read([&answer] { return readChoicePairs(answer.object()); });
        renderChoices();
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error roles:" << shownReason(failure);
    }
}

QCoro::Task<void> EditStaffScreen::fetchAllBranches(QString businessId) {
    QPointer<EditStaffScreen> self(this);
    try {
        auto asking = requestBranchList(m_services.client, businessId);
        const ServerAnswer answer = co_await asking;
        if (!self)
            co_return;
        m_branches = answer.read([&answer] { return readChoicePairs(answer.object()); });
        m_chosenBranchIds.clear();
        if (m_kept) {
            // Only what this business still has is chosen again.
            for (const QString& id : std::as_const(m_kept->branchIds)) {
                if (std::any_of(m_branches.cbegin(), m_branches.cend(),
                                [&id](const ChoicePair& branch) { return branch.value == id; }))
                    m_chosenBranchIds.append(id);
            }
            m_kept.reset();
        } else if (const boost::json::value* own = m_record->if_contains("branches")) {
            for (const ChoicePair& branch : readChoicePairs(*own))
                m_chosenBranchIds.append(branch.value);
        }
        m_branchesLoaded = true;
        renderChoices();
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error branches:" << shownReason(failure);
    }
}

void EditStaffScreen::renderChoices() {
    retireLayoutItems(*m_form.choices);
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
    m_form.choices->addWidget(choice);
    for (const ChoicePair& branch : std::as_const(m_branches)) {
        CustomCheckboxTile* tile = branchChoiceTile(branch.value, branch.label, m_chosenBranchIds);
        tile->setObjectName(QStringLiteral("editBranchTile"));
        m_form.choices->addWidget(tile);
    }
}

void EditStaffScreen::renderPhoto() {
    retireLayoutItems(*m_form.photoRow);
    const QString stored = m_record ? memberText(*m_record, "photoId").value_or(QString()) : QString();
    auto* tile = new ImagePickerTile(m_services.tr, m_photo, &m_services.images, stored, [this] { pickImage(); });
    tile->setObjectName(QStringLiteral("editPhotoTile"));
    m_form.photoRow->addWidget(tile);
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
            notice(m_services.tr.text(QStringLiteral("❌ Rasm tanlashda xatolik: ")) + shownReason(failure));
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
        EditStaffFields fields;
        if (m_photo) {
            try {
                const QString sentName = QStringLiteral("profile_%1.jpg").arg(QDateTime::currentMSecsSinceEpoch());
                auto uploading = m_service->uploadImage(*m_photo, sentName);
                fields.uploadedPhotoId = co_await uploading;
            } catch (const std::exception& failure) {
                qCWarning(lcEditStaff).noquote() << "photo upload failed:" << shownReason(failure);
            }
            if (!self)
                co_return;
        }
        fields.firstName = m_form.firstName->text();
        fields.lastName = m_form.lastName->text();
        fields.username = m_form.username->text();
        fields.newPassword = m_form.password->text();
        fields.phoneNumber = m_form.phone->text();
        fields.arrivalTime = m_form.arrival->text();
        fields.leaveTime = m_form.leave->text();
        fields.roleId = m_roleId;
        fields.chosenBranchIds = m_chosenBranchIds;
        fields.businessBranches = m_branches;
        fields.hikvisionId = m_hikvision->text();
        auto saving = saveEmployee(m_services.client, m_employeeId, editStaffBody(*m_record, fields));
        co_await saving;
        if (!self)
            co_return;
        setBusy(false);
        if (PageStack* stack = PageStack::of(this))
            stack->close(this, true);
        co_return;
    } catch (const ServerRefusal& refusal) {
        if (self)
            refused(refusal);
    } catch (const std::exception& failure) {
        qCWarning(lcEditStaff).noquote() << "Error updating staff:" << shownReason(failure);
        if (self)
            notice(tr.text(QStringLiteral("Tizim xatoligi")));
    }
    if (self)
        setBusy(false);
}

}  // namespace kavsar::staff
