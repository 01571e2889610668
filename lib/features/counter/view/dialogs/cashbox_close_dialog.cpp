#include "features/counter/view/dialogs/cashbox_close_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/bold_font.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/button_row.h"

#include "features/counter/bloc/cashbox_service.h"
#include "kit/style/dialog_result.h"
#include "shell/cash_desk/widgets/shift_report_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::counter {

namespace {

// "Kassa hisoboti": shown only while the window is still there.
void showReportError(QWidget* window, const Tr& tr, const QString& message) {
    if (!window)
        return;
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Kassa hisoboti")), window);
    dialog->setObjectName(QStringLiteral("cashboxErrorDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = dialog->content();
    auto* text = plainLabel(message, dialog, LabelWrap::Words);
    text->setObjectName(QStringLiteral("cashboxErrorMessage"));
    column->addWidget(text);
    auto* close = new QPushButton(tr.text(QStringLiteral("Yopish")), dialog);
    close->setObjectName(QStringLiteral("cashboxErrorClose"));
    column->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
}

QCoro::Task<void> previewReport(QPointer<QWidget> window, QPointer<TradeWindowBloc> bloc, ApiClient& client,
                                const Tr& tr, const AppNumberFormatter& money, bool all) {
    const std::optional<BranchModel> branch = bloc->state().branch;
    if (!branch || branch->id.isEmpty()) {
        showReportError(window, tr, tr.text(QStringLiteral("Filial aniqlanmadi")));
        co_return;
    }
    CashboxService service(client);
    boost::json::object report;
    if (all) {
        auto reading = service.getCurrentAllCashboxReport(branch->id);
        report = co_await reading;
    } else {
        auto reading = service.getCurrentCashboxReport(branch->id);
        report = co_await reading;
    }
    if (!window || !bloc)
        co_return;
    if (report.empty()) {
        showReportError(window, tr,
                        tr.text(all ? QStringLiteral("Filialda ochiq kassalar yoki hisobot ma'lumotlari topilmadi")
                                    : QStringLiteral("Sizda ochiq kassa yoki hisobot ma'lumotlari topilmadi")));
        co_return;
    }
    auto* dialog = new CashboxReportDialog(report, all, tr, money, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const QPointer<CashboxReportDialog> alive(dialog);
    const bool accepted = co_await opening;
    // Resumed while the dialog finishes, so a confirmed one is still there to read.
    if (!accepted || !window || !bloc || !alive)
        co_return;
    const QString comment = alive->comment();
    std::optional<QString> description;
    if (!comment.isEmpty())
        description = comment;
    if (all)
        bloc->add(CloseAllCashboxRequested{description, report});
    else
        bloc->add(CloseCashboxRequested{description, report});
}

}  // namespace

CashboxModeDialog::CashboxModeDialog(const Tr& tr, QWidget* parent) : AppDialog(QString(), parent), m_tr(tr) {
    setObjectName(QStringLiteral("cashboxModeDialog"));
    setTitle(QStringLiteral("🔒 ") + tr.text(QStringLiteral("Kassani yopish rejimi")));
    QVBoxLayout* column = content();
    auto* question = plainLabel(tr.text(QStringLiteral("Kassani qanday yopishni tanlang:")), this, LabelWrap::Words);
    makeBold(*question);
    column->addWidget(question);
    column->addWidget(plainLabel(tr.text(QStringLiteral("• Shaxsiy: Faqat sizning savdolaringiz yopiladi.")), this,
                                 LabelWrap::Words));
    column->addWidget(
        plainLabel(tr.text(QStringLiteral("• Umumiy: Filialdagi barcha xodimlarning savdolari birlashtirib yopiladi.")),
                   this, LabelWrap::Words));
    const auto [cancel, personal, all] =
        addButtonRow(*column, this,
                     {{tr.text(QStringLiteral("Bekor qilish")), QStringLiteral("cashboxModeCancel")},
                      {tr.text(QStringLiteral("Shaxsiy hisobot")), QStringLiteral("cashboxModePersonal")},
                      {tr.text(QStringLiteral("Umumiy hisobot (Barcha)")), QStringLiteral("cashboxModeAll")}});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(personal, &QPushButton::clicked, this, [this] { done(Personal); });
    connect(all, &QPushButton::clicked, this, &CashboxModeDialog::confirmAll);
}

void CashboxModeDialog::confirmAll() {
    auto* confirm = new AppDialog(m_tr.text(QStringLiteral("Diqqat!")), this);
    confirm->setObjectName(QStringLiteral("cashboxConfirmDialog"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = confirm->content();
    column->addWidget(plainLabel(m_tr.text(QStringLiteral("Avval barcha xodimlarning kassa hisobotini ko'rasiz. Yopish "
                                                          "faqat keyingi tasdiqlash tugmasidan so'ng bajariladi.")),
                                 confirm, LabelWrap::Words));
    const auto [no, view] =
        addButtonRow(*column, confirm,
                     {{m_tr.text(QStringLiteral("Yo'q")), QStringLiteral("cashboxConfirmNo")},
                      {m_tr.text(QStringLiteral("Hisobotni ko'rish")), QStringLiteral("cashboxConfirmView")}});
    connect(no, &QPushButton::clicked, confirm, &QDialog::reject);
    connect(view, &QPushButton::clicked, this, [this, confirm] {
        confirm->accept();
        done(All);
    });
    confirm->open();
}

CashboxReportDialog::CashboxReportDialog(const boost::json::object& report, bool all, const Tr& tr,
                                         const AppNumberFormatter& money, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("cashboxReportDialog"));
    setTitle(tr.text(QStringLiteral("Kassa hisoboti")));
    // The report as the cash-desk history shows it, with the comment box in its body.
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("cashboxComment"));
    m_comment->setPlaceholderText(tr.text(QStringLiteral("Ixtiyoriy izoh yozing...")));
    m_comment->setFixedHeight(m_comment->fontMetrics().lineSpacing() * 2 + 16);
    QVBoxLayout* column = content();
    column->addWidget(new ShiftReportView(report, nullptr, money, m_comment, this), 1);
    auto* confirm = new QPushButton(QStringLiteral("🔒 ") + tr.text(all ? QStringLiteral("Tasdiqlab umumiy yopish")
                                                                       : QStringLiteral("Tasdiqlab yopish")),
                                    this);
    confirm->setObjectName(QStringLiteral("cashboxReportConfirm"));
    column->addWidget(confirm);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
}

QString CashboxReportDialog::comment() const {
    return m_comment->toPlainText().trimmed();
}

QCoro::Task<void> showCashboxCloseDialog(QWidget* context, TradeWindowBloc& bloc, ApiClient& client, const Tr& tr,
                                         const AppNumberFormatter& money) {
    const QPointer<QWidget> window(context ? context->window() : nullptr);
    const QPointer<TradeWindowBloc> counter(&bloc);
    auto* mode = new CashboxModeDialog(tr, context);
    mode->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{mode};
    mode->open();
    const int choice = co_await closed;
    if (!window || !counter)
        co_return;
    if (choice == CashboxModeDialog::Personal || choice == CashboxModeDialog::All)
        previewReport(window, counter, client, tr, money, choice == CashboxModeDialog::All);
}

}  // namespace kavsar::counter
