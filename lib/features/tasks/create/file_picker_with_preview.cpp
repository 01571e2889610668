#include "features/tasks/create/file_picker_with_preview.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::tasks {

QCoro::Task<QStringList> pickFilesWithDialog(QWidget* context) {
    auto* dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("taskFilesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QPointer<QFileDialog> alive(dialog);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !alive)
        co_return QStringList{};
    co_return alive->selectedFiles();
}

QString fileTileIcon(const QString& fileName) {
    const QString name = fileName.toLower();
    const auto endsWith = [&name](std::initializer_list<const char*> endings) {
        for (const char* ending : endings) {
            if (name.endsWith(QLatin1String(ending)))
                return true;
        }
        return false;
    };
    if (endsWith({".jpg", ".jpeg", ".png", ".gif"}))
        return {};
    if (endsWith({".pdf"}))
        return QStringLiteral("picture_as_pdf");
    if (endsWith({".doc", ".docx"}))
        return QStringLiteral("description");
    if (endsWith({".xls", ".xlsx"}))
        return QStringLiteral("table_chart");
    if (endsWith({".zip", ".rar"}))
        return QStringLiteral("folder_zip");
    return QStringLiteral("insert_drive_file");
}

FilePickerWithPreview::FilePickerWithPreview(const Tr& tr, PickFiles pick, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_pick(std::move(pick)) {
    setObjectName(QStringLiteral("filePickerWithPreview"));
    auto* column = flushColumn(this);
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("taskSelectFiles"));
    AppStyle::setIcon(*button, QStringLiteral("attach_file"), Qt::black, 18);
    bindText(*button, tr, QStringLiteral("file_upload.select_files"));
    column->addWidget(button);
    m_strip = new QScrollArea(this);
    m_strip->setFixedHeight(70);
    m_strip->setWidgetResizable(true);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* tiles = new QWidget(m_strip);
    m_tiles = flushRow(tiles);
    m_strip->setWidget(tiles);
    m_strip->hide();
    column->addWidget(m_strip);
    connect(button, &QPushButton::clicked, this, [this] { pickFiles(); });
}

QCoro::Task<void> FilePickerWithPreview::pickFiles() {
    const QPointer<FilePickerWithPreview> self(this);
    QCoro::Task<QStringList> picking = m_pick(this);
    const QStringList picked = co_await picking;
    if (!self || picked.isEmpty())
        co_return;
    bool added = false;
    for (const QString& path : picked) {
        if (m_files.contains(path))
            continue;
        m_files.append(path);
        added = true;
    }
    if (!added)
        co_return;
    render();
    Q_EMIT filesChanged(m_files);
}

void FilePickerWithPreview::setTileState(const QString& path, TileState state) {
    if (m_states.value(path, TileState::plain) == state)
        return;
    m_states.insert(path, state);
    render();
}

void FilePickerWithPreview::render() {
    while (QLayoutItem* item = m_tiles->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    for (const QString& path : std::as_const(m_files))
        m_tiles->addWidget(buildFileThumbnail(path));
    m_tiles->addStretch();
    m_strip->setVisible(!m_files.isEmpty());
}

QWidget* FilePickerWithPreview::buildFileThumbnail(const QString& path) {
    auto* tile = new QFrame(m_strip->widget());
    tile->setObjectName(QStringLiteral("taskFileTile"));
    tile->setFixedSize(60, 60);
    tile->setToolTip(QFileInfo(path).fileName());
    const TileState state = m_states.value(path, TileState::plain);
    tile->setProperty("uploadState", state == TileState::failed      ? QStringLiteral("failed")
                                     : state == TileState::uploading ? QStringLiteral("uploading")
                                                                     : QString());
    if (state == TileState::failed) {
        tile->setToolTip(QFileInfo(path).fileName() + m_tr.text(QStringLiteral(" — yuklanmadi")));
    }
    auto* picture = new QLabel(tile);
    picture->setGeometry(5, 5, 50, 50);
    picture->setAlignment(Qt::AlignCenter);
    const QString icon = fileTileIcon(QFileInfo(path).fileName());
    if (icon.isEmpty())
        picture->setPixmap(QPixmap(path).scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        AppStyle::setIcon(*picture, icon, QColor(0x42, 0x42, 0x42), 36);
    auto* remove = new QToolButton(tile);
    remove->setObjectName(QStringLiteral("taskFileRemove"));
    remove->setToolTip(m_tr.text(QStringLiteral("O‘chirish")));
    remove->setGeometry(40, 0, 20, 20);
    AppStyle::setIcon(*remove, QStringLiteral("close"), Qt::white, 14);
    connect(remove, &QToolButton::clicked, this, [this, path] {
        m_files.removeAll(path);
        m_states.remove(path);
        QMetaObject::invokeMethod(
            this, [this] { render(); }, Qt::QueuedConnection);
        Q_EMIT filesChanged(m_files);
    });
    return tile;
}

}  // namespace kavsar::tasks
