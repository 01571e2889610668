#include "features/product_editor/widgets/text_scan_dialog.h"

#include "core/translation/tr.h"

#include "features/product_editor/bloc/edit_product_bloc.h"
#include "kit/images/pick_image.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/dialog_buttons.h"
#include "toolkit/text_recognition/latin_text.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>


#include <stdexcept>
#include <string>

namespace kavsar::product_editor {

namespace {

// What a run of the recogniser gives back from its worker thread: the text, or why there is
// none (the worker does not throw: QtConcurrent would hand the failure back as a bare
// std::exception without its text).
struct LatinTextRead {
    QString text;
    std::string failure;
};

// Runs on a worker thread.
LatinTextRead readLatinTextOf(const QString& file) {
    const QImage picture(file);
    if (picture.isNull())
        return {{}, "the picture cannot be read"};
    try {
        return {toolkit::text::readLatinText(picture), {}};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
}

}  // namespace

QStringList recognisedTextLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.trimmed().split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

QCoro::Task<QString> recogniseLatinText(QString file) {
    QFuture<LatinTextRead> reading = QtConcurrent::run([file] { return readLatinTextOf(file); });
    auto done = qCoro(reading).waitForFinished();
    co_await std::move(done);
    const LatinTextRead read = reading.result();
    if (!read.failure.empty())
        throw std::runtime_error(read.failure);
    co_return std::move(read.text);
}

TextScanSources desktopTextScanSources() {
    TextScanSources sources;
    sources.takePhoto = [](QWidget* context) -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(context);
        const std::optional<QFileInfo> picked = co_await picking;
        if (!picked)
            co_return std::nullopt;
        co_return picked->filePath();
    };
    sources.recognise = [](QString file) { return recogniseLatinText(std::move(file)); };
    return sources;
}

TextScanDialog::TextScanDialog(const QStringList& lines, const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Skan qilingan matn")), parent), m_lines(new QListWidget(this)) {
    setObjectName(QStringLiteral("textScanDialog"));
    setMaximumWidth(368);
    m_lines->setObjectName(QStringLiteral("textScanLines"));
    m_lines->setFixedHeight(250);
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, m_lines);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Rows rather than texts: two equal lines can both be ticked.
    auto order = std::make_shared<QList<int>>();
    connect(m_lines, &QListWidget::itemChanged, this, [this, order](QListWidgetItem* item) {
        const int row = m_lines->row(item);
        order->removeAll(row);
        if (item->checkState() == Qt::Checked)
            order->append(row);
        m_chosen.clear();
        for (int chosen : *order)
            m_chosen.append(m_lines->item(chosen)->text());
    });
    content()->addWidget(m_lines);
    QPushButton* choose = addCancelAndConfirm(
        *this, *content(), {tr.text(QStringLiteral("Bekor qilish")), QStringLiteral("textScanCancel")},
        {tr.text(QStringLiteral("textScan.choose")), QStringLiteral("textScanChoose")});
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
}

QCoro::Task<void> showTextScanDialog(QWidget* context, QLineEdit* nameField, EditProductBloc& bloc, const Tr& tr,
                                     TextScanSources sources) {
    const QPointer<QWidget> caller(context);
    const QPointer<QLineEdit> field(nameField);
    const QPointer<EditProductBloc> form(&bloc);
    QStringList lines;
    try {
        QCoro::Task<std::optional<QString>> taking = sources.takePhoto(context);
        const std::optional<QString> photo = co_await taking;
        if (!photo || !caller)
            co_return;
        QCoro::Task<QString> reading = sources.recognise(*photo);
        const QString text = co_await reading;
        lines = recognisedTextLines(text);
    } catch (...) {
        co_return;
    }
    if (!caller)
        co_return;
    QWidget* window = caller->window();
    if (lines.isEmpty()) {
        auto* none = new AppDialog(tr.text(QStringLiteral("Matn topilmadi")), window);
        none->setObjectName(QStringLiteral("textScanNothing"));
        none->setAttribute(Qt::WA_DeleteOnClose);
        auto* note =
            new QLabel(tr.text(QStringLiteral("Kamera orqali matn aniqlanmadi. Iltimos, boshqa surat oling.")), none);
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        none->content()->addWidget(note);
        none->open();
        co_return;
    }
    auto* dialog = new TextScanDialog(lines, tr, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<TextScanDialog> shown(dialog);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !shown || !field || !form)
        co_return;
    const QString name = shown->chosenText();
    field->setText(name);
    form->add(ProductNameChanged{name});
}

}  // namespace kavsar::product_editor
