#include "features/staff/dismissal/dismissal_dialogs.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/staff/service/dismissal_service.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/tap_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar::staff {

namespace {

constexpr std::chrono::milliseconds kDismissalNoticeTime(3000);
const QColor kLaneRed = QColor::fromRgba(0xFFE53935);
const QColor kLaneGreen = QColor::fromRgba(0xFF43A047);

QPlainTextEdit* reasonField(const Tr& tr, const QString& hint, QWidget* parent, const char* name) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(tr.text(hint));
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 16);
    return field;
}

}  // namespace

AppDialog* showWarningDialog(const Tr& tr, QWidget* context, SendWarning confirmed) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Qattiq ogohlantirish")), context);
    dialog->setObjectName(QStringLiteral("warningDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitleIcon(QStringLiteral("warning"), AppColors::orange);
    dialog->content()->addWidget(plainLabel(
        tr.text(QStringLiteral("Xodimga hayfsan (qattiq ogohlantirish) berilmoqda. Xodim tizimda aktiv qoladi.")),
        dialog, LabelWrap::Words));
    dialog->content()->addWidget(plainLabel(tr.text(QStringLiteral("Sabab")), dialog));
    QPlainTextEdit* reason = reasonField(tr, QStringLiteral("Qoida buzilish sababi..."), dialog, "warningReason");
    dialog->content()->addWidget(reason);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), dialog);
    cancel->setObjectName(QStringLiteral("warningCancel"));
    auto* confirm = new QPushButton(tr.text(QStringLiteral("Tasdiqlash")), dialog);
    confirm->setObjectName(QStringLiteral("warningConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    dialog->content()->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AppDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog,
                     [dialog, confirm, reason, confirmed = std::move(confirmed)] {
                         // Blanks count as a reason: the text is sent as typed.
                         const QString text = reason->toPlainText();
                         if (text.isEmpty())
                             return;
                         submitForm(*dialog, *confirm, [confirmed, text] { return confirmed(text); });
                     });
    dialog->open();
    return dialog;
}

DismissalDialogContent::DismissalDialogContent(HrServices services, QString employeeId, QString employeeName,
                                               std::function<void()> dismissed, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_employeeId(std::move(employeeId)),
      m_dismissed(std::move(dismissed)),
      m_service(std::make_unique<DismissalService>(m_services.client)),
      m_reason(nullptr),
      m_confirm(nullptr) {
    setObjectName(QStringLiteral("dismissalDialogContent"));
    const Tr& tr = m_services.tr;
    auto* column = flushColumn(this);
    QLabel* title = plainLabel(tr.text(QStringLiteral("Hodimni bo'shatish")) + QStringLiteral(":\n") + employeeName,
                               this, QStringLiteral("dismissalTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* hint =
        plainLabel(tr.text(QStringLiteral("Bo'shatish yo'lagini tanlang:")), this, QStringLiteral("dismissalHint"));
    column->addWidget(hint);
    auto* lanes = new QHBoxLayout;
    m_red = buildSelectionCard(kLaneRed, tr.text(QStringLiteral("Salbiy sabab")), QStringLiteral("warning"),
                               tr.text(QStringLiteral("Qizil yo'lak")), QStringLiteral("RED"));
    m_green = buildSelectionCard(kLaneGreen, tr.text(QStringLiteral("Ijobiy sabab")), QStringLiteral("check_circle"),
                                 tr.text(QStringLiteral("Ko'k yo'lak")), QStringLiteral("GREEN"));
    lanes->addWidget(m_red, 1);
    lanes->addWidget(m_green, 1);
    column->addLayout(lanes);
    column->addWidget(plainLabel(tr.text(QStringLiteral("Sabab (Izoh)")), this));
    m_reason = reasonField(tr, QStringLiteral("Nima sababdan bo'shatilyapti?"), this, "dismissalReason");
    column->addWidget(m_reason);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), this);
    cancel->setObjectName(QStringLiteral("dismissalCancel"));
    m_confirm = new QPushButton(tr.text(QStringLiteral("Tasdiqlash")), this);
    m_confirm->setObjectName(QStringLiteral("dismissalConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<AppDialog*>(window()))
            dialog->reject();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] { submit(); });
    chooseLane({});
}

DismissalDialogContent::~DismissalDialogContent() = default;

QFrame* DismissalDialogContent::buildSelectionCard(const QColor& colour, const QString& subtitle, const QString& sign,
                                                   const QString& title, const QString& lane) {
    auto* card = new TapFrame([this, lane] { chooseLane(lane); }, this);
    card->setObjectName(QStringLiteral("dismissalLane") + lane);
    auto* column = new QVBoxLayout(card);
    QLabel* glyph = iconGlyph(card, sign, colour, 32);
    column->addWidget(glyph, 0, Qt::AlignCenter);
    QLabel* heading = plainLabel(title, card, QStringLiteral("dismissalLaneTitle"));
    column->addWidget(heading, 0, Qt::AlignCenter);
    QLabel* caption = plainLabel(subtitle, card, QStringLiteral("dismissalLaneCaption"));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption, 0, Qt::AlignCenter);
    return card;
}

void DismissalDialogContent::chooseLane(const QString& lane) {
    if (!lane.isEmpty())
        m_lane = lane;
    // The sheet tints the chosen lane's card and gives the confirm button its colour.
    const auto restyle = [](QWidget& widget) { repolish(widget); };
    for (QFrame* card : {m_red, m_green}) {
        card->setProperty("chosen", card->objectName().endsWith(m_lane) && !m_lane.isEmpty());
        restyle(*card);
    }
    m_confirm->setProperty("lane", m_lane);
    restyle(*m_confirm);
}

QCoro::Task<void> DismissalDialogContent::submit() {
    if (m_submitting)
        co_return;
    const Tr& tr = m_services.tr;
    QWidget* over = toastContextOf(window());
    if (m_lane.isEmpty()) {
        NoticeBar::show(over, QString(), tr.text(QStringLiteral("Iltimos, bo'shatish turini tanlang")),
                        NoticeBar::kOrange, NoticeBar::Edge::Top, kDismissalNoticeTime);
        co_return;
    }
    const QString reason = m_reason->toPlainText();
    if (reason.trimmed().isEmpty()) {
        NoticeBar::show(over, QString(), tr.text(QStringLiteral("Iltimos, sababni yozing")), NoticeBar::kOrange,
                        NoticeBar::Edge::Top, kDismissalNoticeTime);
        co_return;
    }
    QPointer<DismissalDialogContent> self(this);
    QPointer<QWidget> notices(over);
    m_submitting = true;
    m_confirm->setEnabled(false);
    m_confirm->setText(QStringLiteral("…"));
    auto dismissing = m_service->dismissUser(m_employeeId, reason, m_lane);
    const bool done = co_await dismissing;
    if (!self)
        co_return;
    m_submitting = false;
    m_confirm->setEnabled(true);
    m_confirm->setText(tr.text(QStringLiteral("Tasdiqlash")));
    if (!done) {
        NoticeBar::show(notices ? notices.data() : this, QString(), tr.text(QStringLiteral("Xatolik yuz berdi")),
                        NoticeBar::kRed, NoticeBar::Edge::Top, kDismissalNoticeTime);
        co_return;
    }
    const std::function<void()> dismissed = m_dismissed;
    const QString message = tr.text(QStringLiteral("Hodim muvaffaqiyatli bo'shatildi"));
    if (auto* dialog = qobject_cast<AppDialog*>(window()))
        dialog->accept();
    if (dismissed)
        dismissed();
    if (notices)
        NoticeBar::show(notices, QString(), message, NoticeBar::kGreen, NoticeBar::Edge::Top, kDismissalNoticeTime);
}

AppDialog* showDismissDialog(const HrServices& services, QWidget* context, std::function<void()> dismissed,
                             const QString& employeeId, const QString& employeeName) {
    auto* dialog = new AppDialog(QString(), context);
    dialog->setObjectName(QStringLiteral("dismissalDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(
        new DismissalDialogContent(services, employeeId, employeeName, std::move(dismissed), dialog));
    dialog->open();
    return dialog;
}

}  // namespace kavsar::staff
