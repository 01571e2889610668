#include "features/staff/roles/add_role_page.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/server_request.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/purchases/editor/view/labeled_divider.h"
#include "features/staff/service/hr_requests.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::staff {

namespace {

const QColor kRoleNoticeBlue = QColor::fromRgba(0xFF1976D2);

// The texts of an answer's "object" list; a list that is not all texts fails the load.
QStringList codesOf(const boost::json::value& list) {
    return QStringList(toolkit::json::readList<QString>(list, "permission codes"));
}

// What the page tells of a load that failed: a 200 whose "success" is not true holds no
// permissions; any other failure is told with its reason.
QString loadFailure(const Tr& tr, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NoStoredToken&) {
        return tr.text(QStringLiteral("Token mavjud emas!"));
    } catch (const ServerRefusal& refusal) {
        if (refusal.statusCode() == 200)
            return tr.text(QStringLiteral("Ruxsatlarni yuklashda xatolik!"));
    } catch (const std::exception&) {
    }
    return tr.text(QStringLiteral("Xatolik yuz berdi: ")) + shownReason(failure, tr);
}

}  // namespace

AddRolePage::AddRolePage(HrServices services, QString businessId, std::optional<QString> id,
                         std::optional<QString> name, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_businessId(std::move(businessId)),
      m_id(std::move(id)),
      m_body(new QStackedWidget(this)),
      m_name(new CustomTextField(m_services.tr, QStringLiteral("rollar.role_name"), QStringLiteral("badge"))),
      m_description(
          new CustomTextField(m_services.tr, QStringLiteral("rollar.description"), QStringLiteral("description"))),
      m_searchField(
          new CustomTextField(m_services.tr, QStringLiteral("rollar.search_permission"), QStringLiteral("search"))),
      m_cards(new QVBoxLayout),
      m_save(new StyledSubmitButton(m_services.tr, QStringLiteral("rollar.save"), [this] { submitRole(); })) {
    setObjectName(QStringLiteral("addRolePage"));
    auto* column = flushColumn(this);
    column->addWidget(m_body);
    m_body->addWidget(progressRing(m_body, QStringLiteral("addRoleProgress")));

    auto* form = new QWidget(m_body);
    auto* fields = insetColumn(form, 16, 12, 10);
    m_name->setObjectName(QStringLiteral("roleNameField"));
    m_description->setObjectName(QStringLiteral("roleDescriptionField"));
    m_searchField->setObjectName(QStringLiteral("permissionSearchField"));
    fields->addWidget(m_name);
    fields->addWidget(m_description);
    fields->addWidget(m_searchField);
    QScrollArea* scroll = framelessScroll(form, QStringLiteral("permissionCards"));
    auto* inner = new QWidget(scroll);
    m_cards->setParent(nullptr);
    inner->setLayout(m_cards);
    m_cards->setSpacing(12);
    scroll->setWidget(inner);
    fields->addWidget(scroll, 1);
    m_save->setParent(form);
    m_save->setObjectName(QStringLiteral("saveRoleButton"));
    fields->addWidget(m_save);
    m_body->addWidget(form);
    m_body->setCurrentIndex(1);

    connect(m_searchField, &CustomTextField::edited, this, [this](const QString& text) {
        m_search = text.toLower();
        applySearch();
    });

    // The cards are made with their texts; a language change makes them anew, the choices kept.
    connect(&m_services.tr, &Tr::languageChanged, this, [this] {
        if (m_loads == 0)
            buildCards();
    });
    if (m_id) {
        m_name->setText(name.value_or(QString()));
        fetchRolePermissions();
    }
    fetchPermissions();
    if (m_loads == 0)
        buildCards();
}

AddRolePage::~AddRolePage() = default;

void AddRolePage::loadStarted() {
    ++m_loads;
    m_body->setCurrentIndex(0);
}

void AddRolePage::loadEnded(const QString& error) {
    if (!error.isEmpty())
        showErrorDialog(error);
    if (--m_loads > 0)
        return;
    // Switches come only once both loads are in, so none is moved to be overwritten later.
    buildCards();
    m_body->setCurrentIndex(1);
}

QCoro::Task<void> AddRolePage::fetchPermissions() {
    QPointer<AddRolePage> self(this);
    loadStarted();
    QString error;
    try {
        auto asking = requestAllowedCodes(m_services.client, m_businessId);
        const ServerAnswer answer = co_await asking;
        if (!self)
            co_return;
        m_model.applyAllowed(answer.read([&answer] { return codesOf(answer.object()); }));
    } catch (const std::exception&) {
        error = loadFailure(m_services.tr, std::current_exception());
    }
    if (self)
        loadEnded(error);
}

QCoro::Task<void> AddRolePage::fetchRolePermissions() {
    QPointer<AddRolePage> self(this);
    loadStarted();
    QString error;
    try {
        auto asking = requestRole(m_services.client, *m_id);
        const ServerAnswer answer = co_await asking;
        if (!self)
            co_return;
        if (!answer.object().is_object()) {
            error = text(QStringLiteral("Ruxsatlarni yuklashda xatolik!"));
        } else {
            LoadedRole loaded{answer.object().get_object()};
            const boost::json::value* permissions = loaded.json.if_contains("permissions");
            m_model.setSelected(
                answer.read([permissions] { return permissions ? codesOf(*permissions) : QStringList(); }));
            m_description->setText(loaded.description());
            m_loaded = std::move(loaded);
        }
    } catch (const std::exception&) {
        error = loadFailure(m_services.tr, std::current_exception());
    }
    if (self)
        loadEnded(error);
}

void AddRolePage::buildCards() {
    retireLayoutItems(*m_cards);
    m_rows.clear();
    const Tr& tr = m_services.tr;
    const QStringList selected = m_model.selected();
    for (const auto& [category, codes] : categorizedPermissions()) {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("permissionCard"));
        card->setProperty("category", category);
        auto* column = insetColumn(card, 12, 10);
        // A help icon where the category has an explanation in the interface texts.
        const QString tooltipKey = permissionCategoryTooltipKey(category);
        const QString coloredKey = permissionCategoryColoredTooltipKey(category);
        std::optional<QString> plain;
        std::optional<QString> colored;
        if (tr.text(tooltipKey) != tooltipKey)
            plain = tooltipKey;
        if (plain && tr.text(coloredKey) != coloredKey)
            colored = coloredKey;
        auto* header = new purchases::LabeledDivider(tr, permissionCategoryTitleKey(category), plain, colored,
                                                     QStringLiteral(":/images/infomali.png"), card);
        header->setObjectName(QStringLiteral("permissionCategoryHeader"));
        column->addWidget(header);
        for (const QString& code : codes) {
            auto* row = new QWidget(card);
            row->setObjectName(QStringLiteral("permissionRow"));
            auto* line = insetRow(row, 0, 4);
            const QString key = permissionLabelKey(code);
            QLabel* label = plainLabel(tr.text(key), row, QStringLiteral("permissionName"));
            line->addWidget(label, 1);
            auto* toggle = new ToggleSwitch(row);
            toggle->setObjectName(QStringLiteral("permissionSwitch"));
            toggle->setProperty("code", code);
            toggle->setChecked(selected.contains(code));
            line->addWidget(toggle);
            auto* state = plainLabel(QString(), row, QStringLiteral("permissionState"));
            line->addWidget(state);
            auto* lock = new QLabel(row);
            lock->setObjectName(QStringLiteral("permissionLock"));
            line->insertWidget(line->count() - 1, lock);
            const auto showState = [state, lock, toggle, &tr] {
                const bool on = toggle->isChecked();
                AppStyle::setIcon(*lock, on ? QStringLiteral("lock_open") : QStringLiteral("lock"),
                                  on ? AppColors::blue : AppColors::red, 16);
                state->setText(
                    tr.text(on ? QStringLiteral("rollar.yes_permission") : QStringLiteral("rollar.no_permission")));
                state->setProperty("granted", on);
                repolish(*state);
            };
            showState();
            connect(toggle, &ToggleSwitch::toggled, state, showState);
            connect(toggle, &ToggleSwitch::clicked, this, [this, code](bool on) { togglePermission(code, on); });
            column->addWidget(row);
            m_rows[code].append({row, toggle, label->text().toLower()});
        }
        m_cards->addWidget(card);
    }
    m_cards->addStretch(1);
    applySearch();
}

void AddRolePage::applySearch() {
    for (const QList<Row>& rows : std::as_const(m_rows)) {
        for (const Row& row : rows) {
            // Only rows that change are touched: each change lays its card out again.
            const bool shown = m_search.isEmpty() || row.name.contains(m_search);
            if (row.row->isHidden() == shown)
                row.row->setVisible(shown);
        }
    }
}

void AddRolePage::syncSwitches() {
    const QStringList& selected = m_model.selected();
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        const bool on = selected.contains(it.key());
        for (const Row& row : it.value()) {
            if (row.toggle->isChecked() != on)
                row.toggle->setChecked(on);
        }
    }
}

void AddRolePage::togglePermission(const QString& code, bool granted) {
    const int added = m_model.toggle(code, granted);
    syncSwitches();
    if (added > 0)
        notice(countWords(m_services.tr, added, QStringLiteral("staff_roles.auto_added")), kRoleNoticeBlue);
}

QAbstractButton* AddRolePage::switchOf(const QString& code) const {
    const auto found = m_rows.constFind(code);
    return found == m_rows.cend() || found->isEmpty() ? nullptr : found->first().toggle;
}

bool AddRolePage::rowShown(const QString& code) const {
    const auto found = m_rows.constFind(code);
    return found != m_rows.cend() && !found->isEmpty() && !found->first().row->isHidden();
}

QCoro::Task<void> AddRolePage::submitRole() {
    if (m_saving || m_loads > 0)
        co_return;
    const QString name = m_name->text().trimmed();
    const QString description = m_description->text().trimmed();
    if (name.isEmpty() || m_model.selected().isEmpty()) {
        notice(text(QStringLiteral("Barcha maydonlarni to‘ldiring!")), NoticeBar::kRed);
        co_return;
    }
    // An update sends back the stored role; without it the save would clear what it holds.
    if (m_id && !m_loaded) {
        notice(text(QStringLiteral("Lavozim ma'lumotlari yuklanmagan, saqlab bo'lmaydi")), NoticeBar::kRed);
        co_return;
    }
    QPointer<AddRolePage> self(this);
    const boost::json::object body =
        roleBody(name, m_model.selected(), description, businessOrSignedIn(m_businessId), m_loaded);
    m_saving = true;
    m_save->setEnabled(false);
    bool done = false;
    try {
        auto saving = saveRole(m_services.client, m_id, body);
        co_await saving;
        if (!self)
            co_return;
        done = true;
        notice(text(m_id ? QStringLiteral("Lavozim muvaffaqiyatli tahrirlandi")
                         : QStringLiteral("Lavozim muvaffaqiyatli qo‘shildi")),
               NoticeBar::kGreen);
    } catch (const NoStoredToken&) {
        if (self)
            notice(text(QStringLiteral("Token mavjud emas!")), NoticeBar::kRed);
    } catch (const ServerRefusal&) {
        if (self)
            notice(text(QStringLiteral("Lavozimni saqlashda xatolik yuz berdi")), NoticeBar::kRed);
    } catch (const std::exception&) {
        if (self)
            notice(text(QStringLiteral("Xatolik yuz berdi: ")) + shownReason(std::current_exception(), m_services.tr),
                   NoticeBar::kRed);
    }
    if (!self)
        co_return;
    if (done) {
        // The button stays off: the editor gives way to the staff list in a moment.
        QTimer::singleShot(500, this, [this] { Q_EMIT saved(); });
        co_return;
    }
    m_saving = false;
    m_save->setEnabled(true);
}

void AddRolePage::showErrorDialog(const QString& message) {
    auto* dialog = new AppDialog(m_services.tr.text(QStringLiteral("Xatolik")), this);
    dialog->setObjectName(QStringLiteral("roleErrorDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(plainLabel(message, dialog, QStringLiteral("roleErrorText"), LabelWrap::Words));
    QPushButton* ok = roleButton(m_services.tr.text(QStringLiteral("OK")), dialog, QStringLiteral("roleErrorOk"),
                                 ButtonRole::primary);
    connect(ok, &QPushButton::clicked, dialog, &AppDialog::accept);
    dialog->content()->addWidget(ok, 0, Qt::AlignRight);
    dialog->open();
}

QString AddRolePage::text(const QString& key) const {
    return m_services.tr.text(key);
}

void AddRolePage::notice(const QString& message, const QColor& colour) {
    NoticeBar::show(this, QString(), message, colour, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
}

}  // namespace kavsar::staff
