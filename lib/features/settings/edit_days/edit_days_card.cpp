#include "features/settings/edit_days/edit_days_card.h"

#include "core/translation/tr.h"
#include "features/settings/edit_days/edit_days_service.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::settings {

namespace {

constexpr std::chrono::milliseconds kEditDaysNoticeTime{3000};

}  // namespace

EditDaysCard::EditDaysCard(EditDaysService& service, Tr& tr, QWidget* parent)
    : QWidget(parent), m_service(service), m_tr(tr) {
    setObjectName(QStringLiteral("editDaysCard"));
    auto* row = paddedRow(this, 4, 12);
    row->addWidget(iconGlyph(this, QStringLiteral("edit_calendar"), QColor(0x25, 0x63, 0xEB), 24));
    auto* words = new QVBoxLayout;
    auto* title = new QLabel(this);
    makeBold(*title);
    bindText(*title, tr, QStringLiteral("edit_days"));
    m_subtitle = plainLabel(QString(), this, QStringLiteral("editDaysSubtitle"));
    words->addWidget(title);
    words->addWidget(m_subtitle);
    row->addLayout(words, 1);
    QToolButton* edit = iconToolButton(this, QStringLiteral("editDaysEdit"),
                                       AppStyle::icon(QStringLiteral("edit"), QColor(0x25, 0x63, 0xEB), 20), tr,
                                       QStringLiteral("update_days"));
    row->addWidget(edit);
    connect(edit, &QToolButton::clicked, this, [this] { showEditDialog(); });
    followLanguage(*this, tr, [this] { render(); });
    read();
}

QCoro::Task<void> EditDaysCard::read() {
    QPointer<EditDaysCard> self(this);
    const std::optional<qint64> days = co_await m_service.fetchEditDays();
    if (!self)
        co_return;
    m_editDay = days;
    m_reading = false;
    render();
    Q_EMIT editDayShown();
}

void EditDaysCard::render() {
    if (m_reading) {
        m_subtitle->setText(m_tr.text(QStringLiteral("loading")));
        return;
    }
    const QString number = m_editDay ? QString::number(*m_editDay) : m_tr.text(QStringLiteral("not_found"));
    m_subtitle->setText(m_tr.text(QStringLiteral("current_day")) + QStringLiteral(": ") + number);
}

QCoro::Task<void> EditDaysCard::showEditDialog() {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("update_days")), this);
    dialog->setObjectName(QStringLiteral("editDaysDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = lineField(dialog, QStringLiteral("editDaysField"), m_tr.text(QStringLiteral("enter_new_day")));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    dialog->content()->addWidget(field);
    QPushButton* save = addCancelAndConfirm(*dialog, *dialog->content(),
                                            {m_tr.text(QStringLiteral("cancel")), QStringLiteral("editDaysCancel")},
                                            {m_tr.text(QStringLiteral("save")), QStringLiteral("editDaysSave")});
    // Something that is not a number closes the form without sending; a number the
    // server did not take keeps it open with what was typed and says why.
    connect(save, &QPushButton::clicked, dialog, [this, dialog, save, field] {
        bool isNumber = false;
        const qint64 days = field->text().trimmed().toLongLong(&isNumber);
        if (!isNumber) {
            dialog->accept();
            return;
        }
        submitForm(*dialog, *save, [this, days] { return updateEditDay(days); });
    });
    dialog->open();
    DialogResult closed{dialog};
    co_await closed;
}

QCoro::Task<std::optional<QString>> EditDaysCard::updateEditDay(qint64 days) {
    QPointer<EditDaysCard> self(this);
    const bool updated = co_await m_service.updateEditDays(days);
    if (!self)
        co_return std::nullopt;
    if (!updated)
        co_return m_tr.text(QStringLiteral("edit_days_error"));
    m_editDay = days;
    render();
    kavsar::NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("edit_days_updated")), kavsar::NoticeBar::kGreen,
                            kavsar::NoticeBar::Edge::Bottom, kEditDaysNoticeTime, QStringLiteral("editDaysNotice"));
    co_return std::nullopt;
}

}  // namespace kavsar::settings
