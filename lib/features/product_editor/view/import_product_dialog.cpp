#include "features/product_editor/view/import_product_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/product_editor/service/product_import.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace kavsar::product_editor {

namespace {

Q_LOGGING_CATEGORY(lcProductImport, "kavsar.products.import")

constexpr std::chrono::seconds kImportFlushTime{2};

QCoro::Task<QString> chooseProductSpreadsheet(QWidget* context) {
    auto* dialog = new QFileDialog(context, QString(), QString(), QStringLiteral("Excel (*.xlsx)"));
    dialog->setObjectName(QStringLiteral("importFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    auto chosen = std::make_shared<QString>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString& file) { *chosen = file; });
    DialogResult closed{dialog};
    dialog->open();
    co_await closed;
    co_return std::move(*chosen);
}

// A failed answer by its status line's phrase, else the server's words, else its status.
template <typename Failure>
QString answerWords(const Failure& failure) {
    const QByteArray phrase = failure.reasonPhrase().trimmed();
    if (!phrase.isEmpty())
        return QString::fromUtf8(phrase);
    return failure.shownWords().value_or(shownReason(failure));
}

QString importErrorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ServerRefusal& error) {
        return answerWords(error);
    } catch (const ServerFault& error) {
        return answerWords(error);
    } catch (const HttpFailure& error) {
        return error.message();
    } catch (const PlainException& error) {
        return error.message();
    } catch (...) {
        return shownReason(std::current_exception());
    }
}

}  // namespace

ImportProductDialog::ImportProductDialog(ApiClient& client, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent), m_client(client), m_tr(tr), m_chooseFile(chooseProductSpreadsheet) {
    setObjectName(QStringLiteral("importProductDialog"));
    setTitle(tr.text(QStringLiteral("Excel orqali import qilish")));
    setMinimumWidth(380);
    QVBoxLayout* layout = content();

    m_branches = new QComboBox(this);
    m_branches->setObjectName(QStringLiteral("importBranch"));
    m_branches->setPlaceholderText(tr.text(QStringLiteral("import.choose_branch")));
    m_branches->setAccessibleName(m_branches->placeholderText());
    connect(m_branches, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_selectedBranchId = m_branches->itemData(index).toString();
    });
    layout->addWidget(m_branches);

    m_fileButton = new QPushButton(AppStyle::icon(QStringLiteral("attach_file"), AppColors::blue, 18),
                                   tr.text(QStringLiteral("import.choose_file")), this);
    m_fileButton->setObjectName(QStringLiteral("importFileButton"));
    connect(m_fileButton, &QPushButton::clicked, this, [this] { pickFile(); });
    layout->addWidget(m_fileButton);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("importProgress"));
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_percent = plainLabel(QString(), this, QStringLiteral("importPercent"));
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);

    m_notice = plainLabel(QString(), this, QStringLiteral("importNotice"), LabelWrap::Words);
    m_notice->hide();
    layout->addWidget(m_notice);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), this);
    m_cancel->setObjectName(QStringLiteral("importCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(m_cancel);
    m_import = new QPushButton(tr.text(QStringLiteral("import.start")), this);
    m_import->setObjectName(QStringLiteral("importStart"));
    m_import->setMinimumWidth(120);
    connect(m_import, &QPushButton::clicked, this, [this] { runImport(); });
    auto* inside = new QHBoxLayout(m_import);
    inside->setContentsMargins(12, 4, 12, 4);
    m_spinner = busyBar(m_import, QStringLiteral("importSpinner"));
    m_spinner->setMaximumHeight(8);
    inside->addWidget(m_spinner);
    actions->addWidget(m_import);
    layout->addLayout(actions);

    setUploading(false);
    loadBranches();
}

QString ImportProductDialog::progressText(const Tr& tr, double share) {
    return tr.text(QStringLiteral("import.uploaded_share")).arg(QString::number(share * 100, 'f', 1));
}

void ImportProductDialog::setUploading(bool uploading) {
    m_uploading = uploading;
    m_bar->setVisible(uploading);
    m_percent->setVisible(uploading);
    m_cancel->setEnabled(!uploading);
    m_import->setEnabled(!uploading);
    m_import->setText(uploading ? QString() : m_tr.text(QStringLiteral("import.start")));
    m_spinner->setVisible(uploading);
}

void ImportProductDialog::setProgress(double share) {
    m_progress = share;
    m_bar->setValue(int(share * 1000));
    m_percent->setText(progressText(m_tr, share));
}

void ImportProductDialog::showFlush(const QString& message, bool isError, std::function<void()> then) {
    m_notice->setText(message);
    m_notice->setProperty("failed", isError);
    repolish(*m_notice);
    m_notice->show();
    // Each notice has its own timer; an earlier one's end hides only its own text.
    auto* timer = new QTimer(m_notice);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer, message, then = std::move(then)] {
        timer->deleteLater();
        if (m_notice->text() == message)
            m_notice->hide();
        if (then)
            then();
    });
    timer->start(kImportFlushTime);
}

template <typename T>
QCoro::Task<std::optional<T>> ImportProductDialog::orToldFailure(QCoro::Task<T> task, const char* logLine,
                                                                 QString shownKey) {
    const QPointer<ImportProductDialog> self(this);
    std::optional<T> value;
    QString failure;
    try {
        value = co_await task;
    } catch (...) {
        failure = importErrorText(std::current_exception());
    }
    if (!self)
        co_return std::nullopt;
    if (!failure.isEmpty()) {
        qCWarning(lcProductImport).noquote() << logLine << failure;
        showFlush(m_tr.text(shownKey) + failure);
    }
    co_return value;
}

QCoro::Task<void> ImportProductDialog::loadBranches() {
    auto reading = orToldFailure(m_client.userStorage().fetchBranches(),
                                 "Filiallar yuklashda xatolik:", QStringLiteral("Filiallar yuklanmadi: "));
    const std::optional<QList<BranchModel>> branches = co_await reading;
    if (!branches)
        co_return;
    m_branchOptions = *branches;
    for (const BranchModel& branch : m_branchOptions)
        m_branches->addItem(branch.name, branch.id);
    m_branches->setCurrentIndex(-1);
}

QCoro::Task<void> ImportProductDialog::pickFile() {
    auto choosing =
        orToldFailure(m_chooseFile(this), "Fayl tanlashda xatolik:", QStringLiteral("Fayl tanlashda xatolik: "));
    const std::optional<QString> chosen = co_await choosing;
    if (!chosen || chosen->isEmpty())
        co_return;
    m_pickedFile = *chosen;
    m_fileButton->setText(QFileInfo(*chosen).fileName());
}

QCoro::Task<void> ImportProductDialog::runImport() {
    if (m_uploading)
        co_return;
    if (!m_selectedBranchId || m_pickedFile.isEmpty()) {
        showFlush(m_tr.text(QStringLiteral("Filial va fayl tanlanishi kerak!")));
        co_return;
    }
    const QPointer<ImportProductDialog> self(this);
    setUploading(true);
    setProgress(0);
    const QString branchId = *m_selectedBranchId;
    const QString path = m_pickedFile;
    QString failure;
    try {
        auto sending = uploadProductSpreadsheet(m_client, path, branchId, [self](qint64 sent, qint64 total) {
            if (self && total > 0)
                self->setProgress(double(sent) / double(total));
        });
        co_await sending;
    } catch (...) {
        failure = importErrorText(std::current_exception());
    }
    // Closed meanwhile: the upload went on, its outcome is no longer shown.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        showFlush(m_tr.text(QStringLiteral("import.error_prefix")) + failure);
    } else {
        setProgress(1);
        showFlush(m_tr.text(QStringLiteral("Import muvaffaqiyatli bajarildi!")), false, [self] {
            if (self && self->isVisible())
                self->accept();
        });
    }
    setUploading(false);
    // An accepted file is not sent a second time while the dialog says so and closes.
    if (failure.isEmpty())
        m_import->setEnabled(false);
}

QCoro::Task<bool> showImportProductDialog(QWidget* context, ApiClient& client, const Tr& tr,
                                          ImportProductDialog::FileChooser chooser) {
    auto* dialog = new ImportProductDialog(client, tr, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (chooser)
        dialog->setFileChooser(std::move(chooser));
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::product_editor
