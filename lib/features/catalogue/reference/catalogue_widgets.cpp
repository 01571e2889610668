#include "features/catalogue/reference/catalogue_widgets.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/style/share_file.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::catalogue {

QCoro::Task<bool> confirmDialog(QWidget* context, QString title, QStringList lines, QString cancelText,
                                QString okText) {
    auto* dialog = new AppDialog(title, context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("confirmDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* layout = dialog->content();
    layout->addWidget(plainLabel(lines.join(u'\n'), dialog, QStringLiteral("confirmText"), LabelWrap::Words));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(cancelText, dialog);
    cancel->setObjectName(QStringLiteral("confirmCancel"));
    auto* ok = new QPushButton(okText, dialog);
    ok->setObjectName(QStringLiteral("confirmOk"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AppDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &AppDialog::accept);
    QCoro::Task<bool> answering = openUntilAccepted(dialog);
    const bool accepted = co_await answering;
    co_return accepted;
}

QCoro::Task<bool> confirmDeleteDialog(QWidget* context, const Tr& tr) {
    const QStringList lines{tr.text(QStringLiteral("Siz rostan ham")), tr.text(QStringLiteral("o'chirmoqchimisiz!"))};
    QCoro::Task<bool> asking = confirmDialog(context, tr.text(QStringLiteral("O'chirish")), lines,
                                             tr.text(QStringLiteral("Bekor qilish")), tr.text(QStringLiteral("Ok")));
    const bool confirmed = co_await asking;
    co_return confirmed;
}

LabelledField::LabelledField(const QString& label, const QString& hint, const QString& startText,
                             const QString& objectName, std::function<void(const QString&)> edited, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(startText, this)) {
    auto* layout = flushColumn(this);
    layout->addWidget(plainLabel(label, this));
    m_edit->setObjectName(objectName);
    m_edit->setPlaceholderText(hint);
    m_edit->setClearButtonEnabled(true);
    layout->addWidget(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, [edited = std::move(edited)](const QString& text) { edited(text); });
}

QString decimalText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'g', 17);
    for (int digits = 1; digits < 17; ++digits) {
        const QString shorter = QString::number(value, 'g', digits);
        if (shorter.toDouble() == value) {
            text = shorter;
            break;
        }
    }
    if (text.contains(u'e') && std::fabs(value) < 1e21)
        text = QString::number(value, 'f', 0);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString exportFilePath(const QString& prefix, const QString& branchId) {
    QString safe;
    for (const QChar c : branchId)
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(prefix + safe + QStringLiteral(".xlsx"));
}

void saveExport(const QString& path, const QByteArray& bytes) {
    // An empty answer is no spreadsheet: it would replace an earlier export with nothing.
    if (bytes.isEmpty())
        throw PlainException(QStringLiteral("Fayl bo'sh qaytdi"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlainException(file.errorString());
}

namespace {

// A file offered through the share step; a copy that cannot be written says so.
QCoro::Task<void> shareCatalogueFile(QPointer<QWidget> window, QString path, QString text, QString failureTitle) {
    QString failure;
    try {
        QCoro::Task<void> sharing = shareFileFromDesktop(window, path, text);
        co_await sharing;
    } catch (const PlainException& error) {
        failure = error.message();
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception());
    }
    if (window && !failure.isEmpty())
        showCatalogueNotice(window, failureTitle, failure, false, 5000);
}

}  // namespace

void showCatalogueNotice(QWidget* context, const QString& title, const QString& text, bool success, int durationMs) {
    showCatalogueNotice(context, title, text, success, durationMs, NoticeButtons{});
}

void showCatalogueNotice(QWidget* context, const QString& title, const QString& text, bool success, int durationMs,
                         const NoticeButtons& buttons) {
    QFrame* bar =
        NoticeBar::show(context, title, text, success ? NoticeBar::kGreen : NoticeBar::kRed, NoticeBar::Edge::Top,
                        std::chrono::milliseconds(durationMs), QStringLiteral("catalogueNotice"));
    if (!bar || buttons.closeText.isEmpty())
        return;
    auto* row = new QHBoxLayout;
    row->addStretch();
    if (!buttons.sharePath.isEmpty()) {
        auto* share = new QPushButton(buttons.shareText, bar);
        share->setObjectName(QStringLiteral("catalogueNoticeShare"));
        QObject::connect(share, &QPushButton::clicked, bar,
                         [window = QPointer<QWidget>(bar->parentWidget()), path = buttons.sharePath, text,
                          failureTitle = buttons.shareFailureTitle] {
                             shareCatalogueFile(window, path, text, failureTitle);
                         });
        row->addWidget(share);
    }
    auto* close = new QPushButton(buttons.closeText, bar);
    close->setObjectName(QStringLiteral("catalogueNoticeClose"));
    QObject::connect(close, &QPushButton::clicked, bar, &QObject::deleteLater);
    row->addWidget(close);
    static_cast<QVBoxLayout*>(bar->layout())->addLayout(row);
    bar->adjustSize();
}

QWidget* referenceListBody(bool loading, const QString& loadingName, const QString& listName, qsizetype count,
                           const std::function<void(qsizetype index, QFrame* card)>& card, QWidget* parent) {
    if (loading)
        return progressRing(parent, loadingName);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(listName);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* layout = new QVBoxLayout(list);
    for (qsizetype i = 0; i < count; ++i) {
        auto* frame = new QFrame(list);
        frame->setFrameShape(QFrame::StyledPanel);
        card(i, frame);
        layout->addWidget(frame);
    }
    layout->addStretch();
    scroll->setWidget(list);
    return scroll;
}

void addEntryButtons(QBoxLayout* row, const EntryButtons& look, std::function<void()> onEdit,
                     std::function<void()> onDelete, QWidget* card) {
    QPushButton* edit = iconButton(catalogue::catalogue_icons::edit, look.editTooltip, look.editName, card);
    QObject::connect(edit, &QPushButton::clicked, card, std::move(onEdit));
    QPushButton* remove = iconButton(catalogue::catalogue_icons::remove, look.deleteTooltip, look.deleteName, card);
    QObject::connect(remove, &QPushButton::clicked, card, std::move(onDelete));
    row->addWidget(edit);
    row->addWidget(remove);
}

QLabel* numberedName(qsizetype index, const QString& name, const QString& objectName, QWidget* parent) {
    QLabel* label = plainLabel(QString::number(index + 1) + QStringLiteral(". ") + name, parent, objectName);
    label->setProperty("numberedName", true);
    return label;
}

QWidget* catalogueHeader(const QString& title, QPushButton* addButton, QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("catalogueHeader"));
    auto* layout = flushRow(header);
    auto* heading = plainLabel(title, header, QStringLiteral("pageTitle"));
    markPageTitle(*heading, AppColors::text);
    layout->addWidget(heading);
    layout->addStretch();
    addButton->setParent(header);
    layout->addWidget(addButton);
    return header;
}

QPushButton* addButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("+  ") + text, parent);
    button->setObjectName(objectName);
    button->setProperty("catalogueAdd", true);
    return button;
}

QPushButton* iconButton(const QString& iconPath, const QString& tooltip, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(QIcon(iconPath), QString(), parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setFlat(true);
    return button;
}

}  // namespace kavsar::catalogue
