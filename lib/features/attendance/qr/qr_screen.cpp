#include "features/attendance/qr/qr_screen.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/images/qr/qr_code.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::attendance {

namespace {

void qrNotice(QWidget* context, const QString& text) {
    NoticeBar::show(context, QString(), text, NoticeBar::kRed, NoticeBar::Edge::Bottom, std::chrono::milliseconds(3000),
                    QStringLiteral("qrScreenNotice"));
}

QByteArray base64Part(const QString& text) {
    const qsizetype comma = text.lastIndexOf(u',');
    return (comma >= 0 ? text.mid(comma + 1) : text).toLatin1();
}

}  // namespace

bool isBase64(const QString& text) {
    const QByteArray part = base64Part(text);
    for (const QChar c : text.mid(text.lastIndexOf(u',') + 1)) {
        if (c.unicode() > 127)
            return false;
    }
    if (part.isEmpty() || part.size() % 4 != 0)
        return false;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(part, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
}

QImage codePicture(const QString& code, const QString& text, int size) {
    if (!code.isEmpty() && isBase64(code)) {
        QImage picture;
        if (picture.loadFromData(QByteArray::fromBase64(base64Part(code))))
            return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return qrImage(text.toUtf8(), size, 0);
}

QString pictureFileName(const QString& caption) {
    QString name;
    for (const QChar c : caption) {
        if (c.category() == QChar::Other_Control || c == u'/' || c == u'\\' || c == u':')
            name += u'_';
        else
            name += c;
    }
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("qr") : name) + QStringLiteral(".png");
}

QRScreen::QRScreen(ApiClient& client, const Tr& tr, FileSharer share, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_share(std::move(share)) {
    setObjectName(QStringLiteral("QRScreen"));
    auto* column = flushColumn(this);
    QLabel* title = translatedLabel(m_tr, QStringLiteral("qrcodes.title"), this, QStringLiteral("qrScreenTitle"));
    markUnderShellTitleBar(*this, *title);
    markPageTitle(*title, AppColors::text);
    column->addWidget(title);
    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("qrScreenProgress")));
    QLabel* empty =
        translatedLabel(m_tr, QStringLiteral("qrcodes.no_branches"), m_body, QStringLiteral("qrScreenEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(empty);
    QScrollArea* scroll = framelessScroll(m_body);
    auto* list = new QWidget(scroll);
    m_list = paddedColumn(list, 16, 16);
    scroll->setWidget(list);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);
    followLanguage(*this, m_tr, [this] { render(); });
    fetchBranchQRCodes();
}

QCoro::Task<void> QRScreen::fetchBranchQRCodes() {
    QPointer<QRScreen> self(this);
    try {
        QCoro::Task<QList<BranchModel>> readingBranches = m_client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await readingBranches;
        if (!self)
            co_return;
        if (branches.isEmpty())
            throw PlainException(QStringLiteral("Sizga tegishli branchlar topilmadi."));
        QCoro::Task<QList<BranchQrCodes>> reading = fetchBranchQrCodes(m_client, branches);
        QList<BranchQrCodes> codes = co_await reading;
        if (!self)
            co_return;
        m_codes = std::move(codes);
        m_loading = false;
        render();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        m_codes.clear();
        m_loading = false;
        render();
        qrNotice(this,
                 m_tr.text(QStringLiteral("attendance.error_prefix")) + shownReason(std::current_exception(), m_tr));
    }
    Q_EMIT loaded();
}

QWidget* QRScreen::codeItem(QWidget* parent, const QString& captionKey, const QString& code, const QString& text,
                            const QString& name) {
    auto* item = new QWidget(parent);
    item->setObjectName(name);
    auto* column = new QVBoxLayout(item);
    const QString caption = m_tr.text(captionKey);
    QLabel* title = plainLabel(caption, item);
    title->setProperty("qrCaption", true);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* picture = plainLabel(QString(), item, name + QStringLiteral("Picture"));
    picture->setFixedSize(150, 150);
    picture->setPixmap(QPixmap::fromImage(codePicture(code, text, 150)));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto* share = new QPushButton(item);
    share->setObjectName(name + QStringLiteral("Share"));
    AppStyle::setIcon(*share, QStringLiteral("share"), QColor::fromRgb(0xFF1976D2), 18);
    share->setText(m_tr.text(QStringLiteral("qrcodes.share")));
    connect(share, &QPushButton::clicked, this, [this, caption, text] { shareQRCodeAsImage(caption, text); });
    column->addWidget(share, 0, Qt::AlignHCenter);
    return item;
}

void QRScreen::render() {
    deleteLayoutItems(*m_list);
    if (showReadPage(*m_body, {.busy = m_body->widget(0), .empty = m_body->widget(1)},
                     {.loading = m_loading, .empty = m_codes.isEmpty()}))
        return;
    QWidget* list = m_list->parentWidget();
    for (const BranchQrCodes& branch : std::as_const(m_codes)) {
        auto* heading = new QHBoxLayout;
        QLabel* house = iconGlyph(list, QStringLiteral("home"), QColor::fromRgb(0xFF1976D2), 22);
        heading->addWidget(house);
        QLabel* name = plainLabel(m_tr.text(QStringLiteral("qrcodes.branch_name")) + u' ' + branch.name, list,
                                  QStringLiteral("qrBranchName"));
        heading->addWidget(name, 1);
        m_list->addLayout(heading);
        auto* card = new QFrame(list);
        card->setObjectName(QStringLiteral("qrBranchCard"));
        auto* row = new QHBoxLayout(card);
        row->addWidget(codeItem(card, QStringLiteral("qrcodes.check_in_qr"), branch.qrCheckIn, branch.qrCheckInText,
                                QStringLiteral("qrCheckIn")));
        row->addWidget(codeItem(card, QStringLiteral("qrcodes.check_out_qr"), branch.qrCheckOut, branch.qrCheckOutText,
                                QStringLiteral("qrCheckOut")));
        m_list->addWidget(card);
    }
    m_list->addStretch(1);
    m_body->setCurrentIndex(2);
}

QCoro::Task<void> QRScreen::shareQRCodeAsImage(QString caption, std::optional<QString> text) {
    QPointer<QRScreen> self(this);
    if (!text) {
        qrNotice(this, m_tr.text(QStringLiteral("attendance.qr.nothing_to_share")));
        co_return;
    }
    try {
        const QImage picture = qrImage(text->toUtf8(), 300, 0);
        if (picture.isNull())
            throw PlainException(m_tr.text(QStringLiteral("attendance.qr.does_not_fit")));
        const QString path = QDir(QDir::tempPath()).filePath(pictureFileName(caption));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
            throw PlainException(file.errorString());
        QCoro::Task<void> sharing =
            m_share(this, path, caption + m_tr.text(QStringLiteral("attendance.qr.share_text")));
        co_await sharing;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        qrNotice(this,
                 m_tr.text(QStringLiteral("attendance.qr.share_failed")) + shownReason(std::current_exception(), m_tr));
    }
}

}  // namespace kavsar::attendance
