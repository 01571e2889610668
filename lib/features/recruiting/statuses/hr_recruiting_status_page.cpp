#include "features/recruiting/statuses/hr_recruiting_status_page.h"

#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/data_colours.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::recruiting {

namespace {

QLineEdit* statusField(const Tr& tr, QVBoxLayout* form, QWidget* parent, const QString& labelKey, const QString& value,
                       const QString& objectName) {
    auto* label = plainLabel(QString(), parent, objectName + QStringLiteral("Label"));
    // The colour's label gives, as its example, the colour a status saved without one gets.
    followLanguage(*label, tr, [label, &tr, labelKey] {
        label->setText(tr.text(labelKey).replace(QStringLiteral("{colour}"), StatusPalette::recruiting()));
    });
    form->addWidget(label);
    auto* field = new QLineEdit(value, parent);
    field->setObjectName(objectName);
    form->addWidget(field);
    return field;
}

// The status's colour as its bar's ground.
QString colourBarSheet(const QColor& colour) {
    return QStringLiteral("background:%1;").arg(colour.name(QColor::HexArgb));
}

}  // namespace

RecruitingStatusDto statusFromDialog(const std::optional<RecruitingStatusDto>& edited, const QString& businessId,
                                     const QString& name, const QString& colour, const QString& order, bool big) {
    RecruitingStatusDto status = edited.value_or(RecruitingStatusDto{});
    if (!edited) {
        status.id.clear();
        status.numberOfApplications = 0;
        status.originalName.reset();
    }
    bool ok = false;
    const qint64 sort = order.trimmed().toLongLong(&ok, 10);
    status.sort = ok ? sort : (edited ? edited->sort : 1);
    status.name = name.trimmed();
    const QString trimmedColour = colour.trimmed();
    status.color = trimmedColour.isEmpty() ? StatusPalette::recruiting() : trimmedColour;
    status.increase = big;
    status.businessId = businessId;
    return status;
}

HrRecruitingStatusPage::HrRecruitingStatusPage(RecruitingServices services, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_service(services.client),
      m_businessId(std::move(businessId)),
      m_scroll(framelessScroll(this)) {
    setObjectName(QStringLiteral("recruitingStatusPage"));
    const Tr& tr = m_services.tr;
    auto* column = flushColumn(this);
    auto* bar = insetRow(nullptr, QMargins(16, 8, 16, 0));
    QLabel* title = translatedLabel(tr, QStringLiteral("Recruiting status varonkasi"), this,
                                    QStringLiteral("recruitingStatusTitle"));
    markPageTitle(*title, QColor::fromRgba(0xFF111827));
    bar->addWidget(title, 1);
    QToolButton* refresh = tippedToolButton(this, QStringLiteral("recruitingStatusRefresh"), QStringLiteral("refresh"),
                                            QColor::fromRgba(0xFF111827), 22, tr, QStringLiteral("Yangilash"));
    connect(refresh, &QToolButton::clicked, this, [this] { load(); });
    bar->addWidget(refresh);
    column->addLayout(bar);
    m_scroll->setObjectName(QStringLiteral("recruitingStatusList"));
    column->addWidget(m_scroll, 1);
    QPushButton* add =
        roleButton(QStringLiteral("+"), this, QStringLiteral("recruitingStatusAdd"), ButtonRole::primary);
    bindToolTip(*add, tr, QStringLiteral("Yangi status"));
    connect(add, &QPushButton::clicked, this, [this] { openEditDialog(); });
    auto* foot = insetRow(nullptr, QMargins(16, 0, 16, 16));
    foot->addStretch(1);
    foot->addWidget(add);
    column->addLayout(foot);
    followLanguage(*this, tr, [this] { render(); });
    load();
}

void HrRecruitingStatusPage::snack(const QString& message) {
    NoticeBar::show(this, QString(), message, QColor::fromRgba(0xFF323232), NoticeBar::Edge::Bottom,
                    std::chrono::seconds(4), QStringLiteral("recruitingStatusSnack"));
}

QCoro::Task<void> HrRecruitingStatusPage::load() {
    m_loading = true;
    render();
    auto loading = newestAnswer(this, m_loads, m_service.getStatuses(m_businessId));
    std::optional<LoadAnswer<QList<RecruitingStatusDto>>> answer = co_await loading;
    if (!answer)
        co_return;
    if (answer->failed())
        snack(m_services.tr.text(QStringLiteral("Statuslarni yuklashda xatolik: ")) + shownReason(answer->failure()));
    else
        m_statuses = std::move(answer->value());
    m_loading = false;
    render();
}

void HrRecruitingStatusPage::render() {
    auto* body = new QWidget;
    auto* list = insetColumn(body, QMargins(16, 12, 16, 16), 8);
    if (m_loading)
        list->addWidget(progressRing(body, QStringLiteral("recruitingStatusProgress")), 0, Qt::AlignCenter);
    else
        for (const RecruitingStatusDto& status : std::as_const(m_statuses))
            list->addWidget(statusRow(status, body));
    list->addStretch(1);
    m_scroll->setWidget(body);
}

QWidget* HrRecruitingStatusPage::statusRow(const RecruitingStatusDto& status, QWidget* parent) {
    const Tr& tr = m_services.tr;
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("recruitingStatusRow"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    auto* colourBar = new QWidget(card);
    colourBar->setObjectName(QStringLiteral("recruitingStatusColour"));
    colourBar->setFixedSize(6, 40);
    const QColor colour = parseStatusColor(status.color);
    colourBar->setProperty("colour", colour.name(QColor::HexArgb));
    colourBar->setStyleSheet(colourBarSheet(colour));
    row->addWidget(colourBar);
    auto* texts = new QVBoxLayout;
    QLabel* name = plainLabel(status.name, card, QStringLiteral("recruitingStatusName"));
    texts->addWidget(name);
    texts->addWidget(plainLabel(tr.text(QStringLiteral("Sort: %1 • Nomzodlar: %2"))
                                    .arg(QString::number(status.sort), QString::number(status.numberOfApplications)),
                                card, QStringLiteral("recruitingStatusSubtitle")));
    row->addLayout(texts, 1);
    auto* size = new QToolButton(card);
    size->setObjectName(QStringLiteral("recruitingStatusSize"));
    AppStyle::setIcon(*size, status.increase ? QStringLiteral("crop_square") : QStringLiteral("crop_16_9"),
                      QColor::fromRgba(0xFF424242), 20);
    size->setProperty("big", status.increase);
    bindToolTip(*size, tr, QStringLiteral("Katta/kichik karta"));
    QToolButton* edit = tippedToolButton(card, QStringLiteral("recruitingStatusEdit"), QStringLiteral("edit"),
                                         QColor::fromRgba(0xFFF57C00), 20, tr, QStringLiteral("Statusni tahrirlash"));
    QToolButton* remove =
        tippedToolButton(card, QStringLiteral("recruitingStatusDelete"), QStringLiteral("delete_outline"),
                         QColor::fromRgba(0xFFD32F2F), 20, tr, QStringLiteral("O‘chirish"));
    for (QToolButton* button : {size, edit, remove})
        row->addWidget(button);
    const QString id = status.id;
    connect(size, &QToolButton::clicked, this, [this, id] { toggleBig(id); });
    connect(edit, &QToolButton::clicked, this, [this, status] { openEditDialog(status); });
    connect(remove, &QToolButton::clicked, this, [this, status] { confirmDelete(status); });
    return card;
}

void HrRecruitingStatusPage::openEditDialog(std::optional<RecruitingStatusDto> status) {
    const Tr& tr = m_services.tr;
    auto* dialog =
        new AppDialog(tr.text(status ? QStringLiteral("Statusni tahrirlash") : QStringLiteral("Yangi status")), this);
    dialog->setObjectName(QStringLiteral("recruitingStatusDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedWidth(400);
    QVBoxLayout* form = dialog->content();
    QLineEdit* name = statusField(tr, form, dialog, QStringLiteral("recruiting.status_name"),
                                  status ? status->name : QString(), QStringLiteral("recruitingStatusDialogName"));
    QLineEdit* colour = statusField(tr, form, dialog, QStringLiteral("recruiting.status_colour"),
                                    status ? status->color : StatusPalette::recruiting(),
                                    QStringLiteral("recruitingStatusDialogColour"));
    QLineEdit* order = statusField(tr, form, dialog, QStringLiteral("Tartib (sort)"),
                                   status ? QString::number(status->sort) : QStringLiteral("1"),
                                   QStringLiteral("recruitingStatusDialogOrder"));
    order->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* bigRow = new QHBoxLayout;
    auto* big = new ToggleSwitch(dialog);
    big->setObjectName(QStringLiteral("recruitingStatusDialogBig"));
    big->setCheckable(true);
    big->setChecked(status ? status->increase : true);
    bigRow->addWidget(big);
    QLabel* bigLabel = plainLabel(QString(), dialog, QStringLiteral("recruitingStatusDialogBigLabel"));
    bindText(*bigLabel, tr, QStringLiteral("Katta karta (increase)"));
    bigRow->addWidget(bigLabel, 1);
    form->addLayout(bigRow);
    QPushButton* save = addCancelPrimaryRow(
        form, dialog, tr, {QStringLiteral("recruitingStatusDialogCancel"), QStringLiteral("Bekor qilish")},
        {QStringLiteral("recruitingStatusDialogSave"), QStringLiteral("Saqlash")});
    connect(save, &QPushButton::clicked, dialog, [this, dialog, save, status, name, colour, order, big] {
        RecruitingStatusDto sent =
            statusFromDialog(status, m_businessId, name->text(), colour->text(), order->text(), big->isChecked());
        submitForm(*dialog, *save, [this, status, sent] { return saveStatus(status, sent); });
    });
    dialog->open();
}

QCoro::Task<std::optional<QString>> HrRecruitingStatusPage::saveStatus(std::optional<RecruitingStatusDto> edited,
                                                                       RecruitingStatusDto status) {
    QPointer<HrRecruitingStatusPage> self(this);
    std::optional<QString> failure;
    try {
        if (edited) {
            auto updating = m_service.updateStatus(edited->id, status);
            co_await updating;
        } else {
            auto creating = m_service.createStatus(status);
            co_await creating;
        }
    } catch (const std::exception& error) {
        failure = recruitingErrorText(error);
    }
    if (!self)
        co_return std::nullopt;
    // The dialog keeps what was typed and says why.
    if (failure)
        co_return m_services.tr.text(QStringLiteral("Saqlashda xatolik: ")) + *failure;
    load();
    co_return std::nullopt;
}

void HrRecruitingStatusPage::confirmDelete(const RecruitingStatusDto& status) {
    const Tr& tr = m_services.tr;
    if (status.originalName) {
        snack(tr.text(QStringLiteral("Bu default statusni o‘chirish mumkin emas")));
        return;
    }
    QPointer<HrRecruitingStatusPage> self(this);
    const QString id = status.id;
    AppDialog::confirm(
        this,
        {tr.text(QStringLiteral("O‘chirish")),
         tr.text(QStringLiteral("\"%1\" statusini o‘chirmoqchimisiz?")).arg(status.name),
         tr.text(QStringLiteral("Ha, o‘chir")), tr.text(QStringLiteral("recruiting.cancel_short")), true},
        [self, id] {
            if (self)
                self->removeStatus(id);
        });
}

QCoro::Task<void> HrRecruitingStatusPage::removeStatus(QString id) {
    return changeThenReload([this, id] { return m_service.deleteStatus(id); }, QStringLiteral("O‘chirishda xatolik: "));
}

QCoro::Task<void> HrRecruitingStatusPage::toggleBig(QString id) {
    return changeThenReload([this, id] { return m_service.changeStatusBig(id); },
                            QStringLiteral("O‘lchamni o‘zgartirishda xatolik: "));
}

QCoro::Task<void> HrRecruitingStatusPage::changeThenReload(std::function<QCoro::Task<void>()> change,
                                                           QString failurePrefix) {
    QPointer<HrRecruitingStatusPage> self(this);
    try {
        QCoro::Task<void> changing = change();
        co_await changing;
        if (self)
            load();
    } catch (const std::exception& error) {
        if (self)
            snack(m_services.tr.text(failurePrefix) + recruitingErrorText(error));
    }
}

}  // namespace kavsar::recruiting
