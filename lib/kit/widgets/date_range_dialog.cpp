#include "kit/widgets/date_range_dialog.h"

#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar {

QCoro::Task<std::optional<std::pair<QDate, QDate>>> pickDateRange(QWidget* context, QDate earliest, QDate latest,
                                                                  std::pair<QDate, QDate> initial,
                                                                  QString displayFormat) {
    auto* picker = new AppDialog(QCoreApplication::translate("DateRangeDialog", "Davrni tanlang"), context);
    picker->setObjectName(QStringLiteral("dateRangePicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    auto* first = new QDateEdit(picker);
    auto* last = new QDateEdit(picker);
    first->setObjectName(QStringLiteral("firstDate"));
    last->setObjectName(QStringLiteral("lastDate"));
    for (QDateEdit* edit : {first, last}) {
        edit->setCalendarPopup(true);
        edit->setDateRange(earliest, latest);
        edit->setDisplayFormat(displayFormat);
        picker->content()->addWidget(edit);
    }
    first->setDate(initial.first);
    last->setDate(initial.second);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, picker);
    QObject::connect(buttons, &QDialogButtonBox::accepted, picker, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, picker, &QDialog::reject);
    picker->content()->addWidget(buttons);
    // Read when the dialog finishes, before it deletes itself.
    auto chosen = std::make_shared<std::optional<std::pair<QDate, QDate>>>();
    QObject::connect(picker, &QDialog::accepted, picker, [chosen, first, last] {
        *chosen = std::pair(std::min(first->date(), last->date()), std::max(first->date(), last->date()));
    });
    DialogResult closed{picker};
    picker->open();
    co_await closed;
    co_return std::move(*chosen);
}

QCoro::Task<std::optional<QDate>> pickDay(QWidget* context, QDate earliest, QDate latest, QDate initial,
                                          DayPickerNames names) {
    auto* dialog = new AppDialog(QString(), context);
    dialog->setObjectName(names.dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    QVBoxLayout* layout = dialog->content();
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(names.calendar);
    calendar->setDateRange(earliest, latest);
    calendar->setSelectedDate(initial);
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    if (!names.ok.isEmpty())
        buttons->button(QDialogButtonBox::Ok)->setObjectName(names.ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    const QPointer<QCalendarWidget> chosen(calendar);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !chosen)
        co_return std::nullopt;
    const QDate day = chosen->selectedDate();
    co_return day;
}

}  // namespace kavsar
