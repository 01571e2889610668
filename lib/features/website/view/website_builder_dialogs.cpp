#include "features/website/view/website_builder_dialogs.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::website {

namespace {

constexpr int kTile = 160;
constexpr int kGap = 10;

bool fetchable(const QUrl& url) {
    return (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) && !url.host().isEmpty();
}

void showBroken(QLabel& tile) {
    AppStyle::setIcon(tile, QStringLiteral("hide_image"), QColor(0x90, 0x99, 0xA8), 40);
}

}  // namespace

AssetLibraryDialog::AssetLibraryDialog(const Tr& tr, QList<WebsiteRecord> assets, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Asset library — rasmlarni tanlang")), parent),
      m_tr(tr),
      m_assets(std::move(assets)),
      m_network(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("websiteAssetLibrary"));
    QScrollArea* scroll = framelessScroll(this);
    scroll->setFixedSize(520, 420);
    auto* canvas = new QWidget(scroll);
    auto* grid = new QGridLayout(canvas);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kGap);
    for (qsizetype index = 0; index < m_assets.size(); ++index) {
        const WebsiteRecord& asset = m_assets[index];
        const QString id = recordText(asset, "id");
        auto* tile = new QToolButton(canvas);
        tile->setObjectName(QStringLiteral("websiteAssetTile"));
        tile->setProperty("assetId", id);
        tile->setFixedSize(kTile, kTile);
        auto* picture = new QLabel(tile);
        picture->setGeometry(0, 0, kTile, kTile);
        picture->setAlignment(Qt::AlignCenter);
        picture->setWordWrap(true);
        picture->setTextFormat(Qt::PlainText);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QUrl address(recordText(asset, "publicUrl"));
        if (address.isEmpty()) {
            const QString fileName = recordText(asset, "fileName");
            picture->setMargin(8);
            picture->setMaximumHeight(kTile);
            picture->setText(fileName.isEmpty() ? tr.text(QStringLiteral("Rasm")) : fileName);
            picture->setObjectName(QStringLiteral("websiteAssetName"));
            // At most two lines of the name.
            picture->setFixedHeight(qMin(kTile, 2 * picture->fontMetrics().lineSpacing() + 16));
            picture->move(0, (kTile - picture->height()) / 2);
        } else if (!fetchable(address)) {
            showBroken(*picture);
        } else {
            // Pictures of the site are public: fetched without the bearer token.
            QNetworkReply* reply = m_network->get(QNetworkRequest(address));
            const QPointer<QLabel> target(picture);
            connect(reply, &QNetworkReply::finished, this, [reply, target] {
                reply->deleteLater();
                if (!target)
                    return;
                QImage image;
                if (reply->error() != QNetworkReply::NoError || !image.loadFromData(reply->readAll())) {
                    showBroken(*target);
                    return;
                }
                const QImage cover =
                    image.scaled(kTile, kTile, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
                target->setPixmap(QPixmap::fromImage(
                    cover.copy((cover.width() - kTile) / 2, (cover.height() - kTile) / 2, kTile, kTile)));
            });
        }
        auto* mark = new QLabel(tile);
        mark->setObjectName(QStringLiteral("websiteAssetCheck"));
        AppStyle::setIcon(*mark, QStringLiteral("check_circle"), QColor(0x16, 0xA3, 0x4A), 26);
        mark->setGeometry(kTile - 32, 6, 26, 26);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->hide();
        m_marks.append(mark);
        connect(tile, &QToolButton::clicked, this, [this, id] { toggle(id); });
        grid->addWidget(tile, static_cast<int>(index / 3), static_cast<int>(index % 3));
    }
    grid->setRowStretch(static_cast<int>(m_assets.size() / 3) + 1, 1);
    scroll->setWidget(canvas);
    content()->addWidget(scroll);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = translatedButton(tr, QStringLiteral("Bekor qilish"), this, QStringLiteral("websiteAssetCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_add = roleButton(QString(), this, QStringLiteral("websiteAssetAdd"), ButtonRole::primary);
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_add);
    content()->addLayout(buttons);
    followLanguage(*this, tr, [this] {
        setTitle(m_tr.text(QStringLiteral("Asset library — rasmlarni tanlang")));
        refresh();
    });
}

void AssetLibraryDialog::toggle(const QString& assetId) {
    if (!m_selected.remove(assetId))
        m_selected.insert(assetId);
    refresh();
}

void AssetLibraryDialog::refresh() {
    for (qsizetype index = 0; index < m_assets.size(); ++index)
        m_marks[index]->setVisible(m_selected.contains(recordText(m_assets[index], "id")));
    m_add->setText(m_tr.text(QStringLiteral("Chatga qo‘shish (")) + QString::number(m_selected.size()) + u')');
    m_add->setEnabled(!m_selected.isEmpty());
}

QStringList AssetLibraryDialog::chosenUrls() const {
    QStringList urls;
    for (const WebsiteRecord& asset : m_assets) {
        if (m_selected.contains(recordText(asset, "id")))
            urls.append(recordText(asset, "publicUrl"));
    }
    return urls;
}

VideoUrlDialog::VideoUrlDialog(const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Video URL qo‘shish")), parent) {
    setObjectName(QStringLiteral("websiteVideoDialog"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("websiteVideoField"));
    m_field->setMinimumWidth(420);
    bindPlaceholder(*m_field, tr, QStringLiteral("YouTube video havolasini yuboring"));
    content()->addWidget(m_field);
    QPushButton* add =
        addCancelPrimaryRow(content(), this, tr, {QStringLiteral("websiteVideoCancel"), QStringLiteral("Bekor qilish")},
                            {QStringLiteral("websiteVideoAdd"), QStringLiteral("Qo‘shish")});
    connect(add, &QPushButton::clicked, this, &QDialog::accept);
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("Video URL qo‘shish"))); });
    m_field->setFocus();
}

QString VideoUrlDialog::link() const {
    return m_field->text().trimmed();
}

}  // namespace kavsar::website
