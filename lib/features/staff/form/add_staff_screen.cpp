#include "features/staff/form/add_staff_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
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

#include <QLabel>

#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kavsar::staff {

namespace {

constexpr std::chrono::milliseconds kAddStaffNotice(3000);
constexpr std::chrono::milliseconds kStaffAddedNotice(2000);

// The service's own words for a refusal without the server's message, shown translated.
bool ownFallback(const QString& message) {
    return message == u"Failed to create staff" || message == u"Network error";
}

}  // namespace

AddStaffScreen::AddStaffScreen(HrServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_service(m_services.client), m_body(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("addStaffScreen"));
    auto* column = flushColumn(this);
    column->addWidget(m_body);
    m_body->addWidget(progressRing(m_body, QStringLiteral("addStaffProgress")));
    buildForm();
    setBusy(true);
    // The lists load once the page is on its way to the screen.
    QTimer::singleShot(0, this, [this] { fetchInitialData(); });
}

void AddStaffScreen::setBusy(bool busy) {
    m_busy = busy;
    m_body->setCurrentIndex(busy ? 0 : 1);
}

void AddStaffScreen::notice(const QString& message, std::chrono::milliseconds duration) {
    NoticeBar::show(this, QString(), message, NoticeBar::kRed, NoticeBar::Edge::Top, duration);
}

void AddStaffScreen::buildForm() {
    const Tr& tr = m_services.tr;
    const StaffFormTexts texts{QStringLiteral("staff"), QStringLiteral("first_name"), QStringLiteral("last_name"),
                               QStringLiteral("username"), QStringLiteral("password"),
                               // Named for what it holds: "hr_manager.phone" is the word of the call button.
                               QStringLiteral("phone_number"), QStringLiteral("hr_manager.arrival_time"),
                               QStringLiteral("hr_manager.leave_time"), QStringLiteral("hr_manager.submit_staff"),
                               QStringLiteral("submitStaffButton")};
    m_form = StaffForm::build(
        m_body, tr, texts, [this](const QString& text) { checkPhone(text); }, [this] { this->submit(); },
        [this, &tr](QWidget* page) {
            m_birthday = new BirthdayTextField(tr, QStringLiteral("hr_manager.birthday"), page);
            m_birthday->setObjectName(QStringLiteral("staffBirthday"));
            return m_birthday;
        },
        {});
    connect(m_form.username, &CustomTextField::edited, this, [this](const QString& text) { checkUsername(text); });
    m_body->setCurrentIndex(1);
    renderChoices();
    renderPhoto();
    m_opened = typed();
    if (m_services.sessionDrafts) {
        m_services.sessionDrafts->watch(this, QString::fromLatin1(kNewStaffDraftKey),
                                        [this]() -> std::optional<QString> {
                                            const StaffDraft now = typed();
                                            if (now == m_opened)
                                                return std::nullopt;
                                            return now.toText();
                                        });
    }
}

StaffDraft AddStaffScreen::typed() const {
    StaffDraft draft = m_form.typed(m_roleId, m_chosenBranchIds);
    draft.birthday = m_birthday->text();
    return draft;
}

void AddStaffScreen::showKept(const StaffDraft& kept) {
    m_form.show(kept);
    m_birthday->setText(kept.birthday);
    // Only what this business still offers is chosen again.
    const QList<RoleModel> offered = assignableRoles(m_roles);
    if (std::any_of(offered.cbegin(), offered.cend(),
                    [&kept](const RoleModel& role) { return kept.roleId && role.id == *kept.roleId; }))
        m_roleId = kept.roleId;
    m_chosenBranchIds.clear();
    for (const QString& id : kept.branchIds) {
        if (std::any_of(m_branches.cbegin(), m_branches.cend(),
                        [&id](const BranchModel& branch) { return branch.id == id; }))
            m_chosenBranchIds.append(id);
    }
    // A sign-in name or phone taken meanwhile is said as if it had just been typed.
    if (!kept.username.isEmpty())
        checkUsername(kept.username);
    if (!kept.phoneNumber.isEmpty())
        checkPhone(kept.phoneNumber);
}

void AddStaffScreen::renderChoices() {
    retireLayoutItems(*m_form.choices);
    const Tr& tr = m_services.tr;
    const QList<RoleModel> offered = assignableRoles(m_roles);
    if (offered.isEmpty()) {
        QLabel* none = plainLabel(tr.text(QStringLiteral("hr_manager.add_role_first")), nullptr,
                                  QStringLiteral("staffNoRoles"), LabelWrap::Words);
        m_form.choices->addWidget(none);
    } else {
        QList<CustomDropdown<QString>::Entry> entries;
        for (const RoleModel& role : offered)
            entries.append({role.id, role.name});
        auto* choice = new CustomDropdown<QString>(
            tr.text(QStringLiteral("hr_manager.select_role")), m_roleId, entries,
            [this](const QString& id) { m_roleId = id; }, QStringLiteral("work"));
        choice->setObjectName(QStringLiteral("staffRoleChoice"));
        m_form.choices->addWidget(choice);
    }
    for (const BranchModel& branch : std::as_const(m_branches)) {
        CustomCheckboxTile* tile = branchChoiceTile(branch.id, branch.name, m_chosenBranchIds);
        tile->setObjectName(QStringLiteral("staffBranchTile"));
        m_form.choices->addWidget(tile);
    }
}

void AddStaffScreen::renderPhoto() {
    retireLayoutItems(*m_form.photoRow);
    auto* tile = new ImagePickerTile(m_services.tr, m_photo, nullptr, QString(), [this] { pickImage(); });
    tile->setObjectName(QStringLiteral("staffPhotoTile"));
    m_form.photoRow->addWidget(tile);
}

void AddStaffScreen::setPhoto(const QFileInfo& file) {
    m_photo = file;
    renderPhoto();
}

QCoro::Task<void> AddStaffScreen::fetchInitialData() {
    QPointer<AddStaffScreen> self(this);
    setBusy(true);
    try {
        auto roles = m_service.fetchRoles();
        QList<RoleModel> loadedRoles = co_await roles;
        if (!self)
            co_return;
        m_roles = std::move(loadedRoles);
        auto branches = m_service.fetchBranches();
        QList<BranchModel> loadedBranches = co_await branches;
        if (!self)
            co_return;
        m_branches = std::move(loadedBranches);
        if (m_services.sessionDrafts) {
            auto taking = m_services.sessionDrafts->takeDraft(QString::fromLatin1(kNewStaffDraftKey));
            const std::optional<QString> kept = co_await taking;
            if (!self)
                co_return;
            // What was typed meanwhile stays.
            if (const std::optional<StaffDraft> draft = kept ? StaffDraft::fromText(*kept) : std::nullopt;
                draft && typed() == m_opened)
                showKept(*draft);
        }
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        notice(m_services.tr.text(QStringLiteral("hr_manager.error"))
                   .replace(QStringLiteral("{error}"), shownReason(failure)),
               kAddStaffNotice);
    }
    renderChoices();
    setBusy(false);
}

QCoro::Task<void> AddStaffScreen::checkUsername(QString text) {
    QPointer<AddStaffScreen> self(this);
    // Only the answer about the newest text counts; an older one may arrive after it.
    const quint64 check = ++m_usernameCheck;
    auto asking = m_service.checkUsernameAvailable(text);
    const bool free = co_await asking;
    if (!self || check != m_usernameCheck)
        co_return;
    m_usernameAvailable = free;
    m_form.username->setErrorText(
        free ? std::nullopt : std::optional<QString>(m_services.tr.text(QStringLiteral("hr_manager.username_taken"))));
}

QCoro::Task<void> AddStaffScreen::checkPhone(QString text) {
    QPointer<AddStaffScreen> self(this);
    const quint64 check = ++m_phoneCheck;
    auto asking = m_service.checkPhoneAvailable(text);
    const bool free = co_await asking;
    if (!self || check != m_phoneCheck)
        co_return;
    m_phoneAvailable = free;
    m_form.phone->setErrorText(free ? QString() : m_services.tr.text(QStringLiteral("hr_manager.phone_taken")));
}

QCoro::Task<void> AddStaffScreen::pickImage() {
    QPointer<AddStaffScreen> self(this);
    auto picking = pickImageFromGallery(this);
    const std::optional<QFileInfo> picked = co_await picking;
    if (self && picked)
        setPhoto(*picked);
}

QCoro::Task<void> AddStaffScreen::submit() {
    if (m_busy || m_created)
        co_return;
    const Tr& tr = m_services.tr;
    if (!m_roleId || m_chosenBranchIds.isEmpty()) {
        notice(tr.text(QStringLiteral("hr_manager.role_branch_not_selected")), kAddStaffNotice);
        co_return;
    }
    QPointer<AddStaffScreen> self(this);
    setBusy(true);
    try {
        std::optional<QString> photoId;
        if (m_photo) {
            auto uploading = m_service.uploadImage(*m_photo);
            photoId = co_await uploading;
            if (!self)
                co_return;
        }
        CreateStaffDto dto{m_form.firstName->text(), m_form.lastName->text(), m_form.username->text(),
                           m_form.password->text(), m_form.phone->text(), m_form.arrival->text(), m_form.leave->text(),
                           m_birthday->text(), photoId, *m_roleId, m_chosenBranchIds,
                           // The signed-in business, which the layer fills in.
                           kBusinessIdSlot};
        auto creating = m_service.createStaff(std::move(dto));
        co_await creating;
        if (!self)
            co_return;
        m_created = true;
        setBusy(false);
        NoticeBar::show(this, QString(), tr.text(QStringLiteral("hr_manager.staff_added")), NoticeBar::kGreen,
                        NoticeBar::Edge::Top, kStaffAddedNotice);
        QTimer::singleShot(kStaffAddedNotice, this, [this] {
            if (PageStack* stack = PageStack::of(this))
                stack->close(this, true);
        });
        co_return;
    } catch (const BackendFailure& failure) {
        if (self)
            notice(ownFallback(failure.message()) ? tr.text(failure.message()) : failure.message(), kAddStaffNotice);
    } catch (const std::exception& failure) {
        if (self)
            notice(tr.text(QStringLiteral("hr_manager.error")).replace(QStringLiteral("{error}"), shownReason(failure)),
                   kAddStaffNotice);
    }
    if (self)
        setBusy(false);
}

}  // namespace kavsar::staff
