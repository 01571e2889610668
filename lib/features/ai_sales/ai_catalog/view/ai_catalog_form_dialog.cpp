#include "features/ai_sales/ai_catalog/view/ai_catalog_form_dialog.h"

#include "core/translation/tr.h"
#include "features/ai_sales/common/picture_loader.h"
#include "kit/style/app_style.h"
#include "kit/style/number_reader.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::ai_sales {

namespace {

constexpr int kMaxPictures = 3;

// A label over a field, with an optional grey help line under it.
void addCatalogField(QVBoxLayout* column, const Tr& tr, const QString& labelKey, QWidget* field,
                     const QString& helpKey = {}) {
    auto* label = textLabel(QString(), field->parentWidget(), true);
    bindText(*label, tr, labelKey);
    column->addWidget(label);
    column->addWidget(field);
    if (helpKey.isEmpty())
        return;
    auto* help = textLabel(QString(), field->parentWidget(), false, -1, true);
    help->setProperty("aiMuted", true);
    bindText(*help, tr, helpKey);
    column->addWidget(help);
}

QPlainTextEdit* linesField(QWidget* parent, int minLines, int maxLines, const QString& objectName) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(objectName);
    field->setTabChangesFocus(true);
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * minLines + 14);
    field->setMaximumHeight(line * maxLines + 14);
    return field;
}

// One 96 × 82 thumbnail with a round "×" in its corner.
QWidget* mediaThumb(QWidget* picture, const QString& objectName, std::function<void()> onRemove, QWidget* parent) {
    auto* thumb = new QWidget(parent);
    thumb->setObjectName(objectName);
    thumb->setFixedSize(96, 82);
    picture->setParent(thumb);
    picture->setGeometry(0, 0, 96, 82);
    auto* remove = new QToolButton(thumb);
    remove->setObjectName(QStringLiteral("aiCatalogThumbRemove"));
    remove->setText(QStringLiteral("×"));
    remove->setToolTip(QStringLiteral("×"));

    remove->setGeometry(70, 4, 22, 22);
    QObject::connect(remove, &QToolButton::clicked, thumb, std::move(onRemove));
    return thumb;
}

// A picture from disk, cut to fill its box.
class LocalPicture : public QWidget {
public:
    LocalPicture(const QString& path, QWidget* parent) : QWidget(parent), m_image(path) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_image.isNull()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(0xFFF3F4F6));
            painter.drawRoundedRect(rect(), 8, 8);
            return;
        }
        paintCovering(painter, rect(), m_image, 8);
    }

private:
    QImage m_image;
};

}  // namespace

QList<QString> splitCatalogKeywords(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,;\\r\\n]"));
    QList<QString> keywords;
    QSet<QString> seen;
    for (const QString& piece : text.split(separators)) {
        const QString keyword = piece.trimmed();
        if (keyword.isEmpty() || seen.contains(keyword.toLower()))
            continue;
        seen.insert(keyword.toLower());
        keywords.append(keyword);
    }
    return keywords;
}

QStringList visibleCatalogImageIds(const AiCatalogItem& item, const QStringList& removedIds) {
    QStringList ids;
    for (const QString& id : item.imageIds) {
        if (!removedIds.contains(id) && ids.size() < kMaxPictures)
            ids.append(id);
    }
    return ids;
}

QStringList visibleCatalogImageUrls(const AiCatalogItem& item, const QStringList& removedIds) {
    QStringList urls;
    const qsizetype count = qMin(item.imageIds.size(), item.imageUrls.size());
    for (qsizetype index = 0; index < count && urls.size() < kMaxPictures; ++index) {
        if (!removedIds.contains(item.imageIds[index]))
            urls.append(item.imageUrls[index]);
    }
    return urls;
}

std::optional<double> readCatalogPrice(const QString& text, const NumFormatConfig& format, bool* ok) {
    *ok = true;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QChar decimal = format.decimalSeparator.isEmpty() ? u'.' : format.decimalSeparator.front();
    const QChar group = format.groupSeparator.isEmpty() ? QChar() : format.groupSeparator.front();
    std::optional<double> price = parseNumber(trimmed, decimal, group);
    if (!price) {
        // A decimal comma reads as the point whatever the format.
        QString dotted = trimmed;
        dotted.replace(u',', u'.');
        price = toolkit::numbers::read(dotted, toolkit::numbers::Syntax{u'.', QChar(), false});
    }
    if (!price || *price <= 0) {
        *ok = false;
        return std::nullopt;
    }
    return toolkit::numbers::roundMoney(*price);
}

QString catalogPriceFieldText(double price, const NumFormatConfig& format) {
    QString text = QString::number(toolkit::numbers::roundMoney(price), 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!format.decimalSeparator.isEmpty())
        text.replace(u'.', format.decimalSeparator.front());
    return text;
}

AiCatalogFormDialog::AiCatalogFormDialog(const Tr& tr, PictureLoader& pictures,
                                         std::function<QString(const QString&)> mediaUrl, PickPictures pickPictures,
                                         NumFormatConfig format, QString businessId, std::optional<AiCatalogItem> item,
                                         QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_pictures(pictures),
      m_mediaUrl(std::move(mediaUrl)),
      m_pickPictures(std::move(pickPictures)),
      m_format(std::move(format)),
      m_businessId(std::move(businessId)),
      m_item(std::move(item)) {
    setObjectName(QStringLiteral("aiCatalogForm"));
    const QString titleKey =
        m_item ? QStringLiteral("AI katalogni tahrirlash") : QStringLiteral("AI katalogga qo‘shish");
    followLanguage(*this, tr, [this, titleKey] { setTitle(m_tr.text(titleKey)); });
    // The frame's layout sets the dialog's minimum from its content, so the width is given as
    // the size it opens at.
    setMaximumWidth(560);
    resize(560, 1);

    QScrollArea* scroll = framelessScroll(this);
    scroll->setMinimumHeight(460);
    auto* fields = new QWidget(scroll);
    auto* column = new QVBoxLayout(fields);
    column->setSpacing(6);

    m_name = new QLineEdit(fields);
    m_name->setObjectName(QStringLiteral("aiCatalogName"));
    addCatalogField(column, tr, QStringLiteral("Nomi"), m_name);
    m_keywords = linesField(fields, 2, 4, QStringLiteral("aiCatalogKeywords"));
    addCatalogField(column, tr, QStringLiteral("Kalit so‘zlar"), m_keywords,
                    QStringLiteral("Masalan: kurs, yetkazish, optom yoki har qatorda bittadan"));
    m_description = linesField(fields, 3, 6, QStringLiteral("aiCatalogDescription"));
    addCatalogField(column, tr, QStringLiteral("AI uchun tavsif"), m_description,
                    QStringLiteral("Mijozga tushunarli qilib mahsulot/xizmat foydasini yozing"));

    auto* priceRow = new QWidget(fields);
    auto* priceLine = flushRow(priceRow);
    m_price = new QLineEdit(priceRow);
    m_price->setObjectName(QStringLiteral("aiCatalogPrice"));
    m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* unit = textLabel(QString(), priceRow);
    bindText(*unit, tr, QStringLiteral("units.som_turned"));
    priceLine->addWidget(m_price, 1);
    priceLine->addWidget(unit);
    addCatalogField(column, tr, QStringLiteral("Narx"), priceRow);
    m_priceError = textLabel(QString(), fields);
    m_priceError->setObjectName(QStringLiteral("aiCatalogPriceError"));
    m_priceError->setProperty("aiError", true);
    m_priceError->hide();
    column->addWidget(m_priceError);

    m_actionCodes = new QComboBox(fields);
    m_actionCodes->setObjectName(QStringLiteral("aiCatalogActionCode"));
    for (const AiCatalogActionCode& code : aiCatalogActionCodes())
        m_actionCodes->addItem(QString(), code.code);
    followLanguage(*m_actionCodes, tr, [this] {
        for (int index = 0; index < m_actionCodes->count(); ++index)
            m_actionCodes->setItemText(index, m_tr.text(aiCatalogActionCodes()[index].label));
    });
    addCatalogField(column, tr, QStringLiteral("Mahsulot yoki xizmat turi"), m_actionCodes,
                    QStringLiteral("Oddiy mahsulotlar uchun birinchi variantni tanlang."));
    m_videoUrl = new QLineEdit(fields);
    m_videoUrl->setObjectName(QStringLiteral("aiCatalogVideoUrl"));
    addCatalogField(column, tr, QStringLiteral("Video URL"), m_videoUrl,
                    QStringLiteral("Ixtiyoriy: Instagram, Telegram, YouTube yoki boshqa video havola"));

    auto* mediaHeader = new QHBoxLayout;
    auto* mediaTitle = textLabel(QString(), fields, true);
    bindText(*mediaTitle, tr, QStringLiteral("Rasmlar"));
    m_mediaCounter = textLabel(QString(), fields);
    m_mediaCounter->setObjectName(QStringLiteral("aiCatalogMediaCounter"));
    mediaHeader->addWidget(mediaTitle);
    mediaHeader->addStretch(1);
    mediaHeader->addWidget(m_mediaCounter);
    column->addLayout(mediaHeader);
    m_mediaRow = new QHBoxLayout;
    m_mediaRow->setSpacing(8);
    column->addLayout(m_mediaRow);
    auto* mediaNote = textLabel(QString(), fields, false, -1, true);
    mediaNote->setProperty("aiMuted", true);
    bindText(*mediaNote, tr, QStringLiteral("Maksimum 3 ta rasm. Backend rasmlarni siqib, katalogga bog‘laydi."));
    column->addWidget(mediaNote);

    m_showPrice = new ToggleSwitch(fields);
    m_showPrice->setObjectName(QStringLiteral("aiCatalogShowPrice"));
    bindText(*m_showPrice, tr, QStringLiteral("AI narxni ko‘rsatsin"));
    m_active = new ToggleSwitch(fields);
    m_active->setObjectName(QStringLiteral("aiCatalogActive"));
    bindText(*m_active, tr, QStringLiteral("Faol"));
    column->addWidget(m_showPrice);
    column->addWidget(m_active);
    column->addStretch(1);
    scroll->setWidget(fields);
    content()->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    auto* cancel = textButton(tr, QStringLiteral("Bekor qilish"), {}, QStringLiteral("aiCatalogCancel"), this);
    auto* submit =
        textButton(tr, QStringLiteral("Saqlash"), {}, QStringLiteral("aiCatalogSave"), this, QStringLiteral("primary"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(submit);
    content()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &AiCatalogFormDialog::reject);
    connect(submit, &QPushButton::clicked, this, &AiCatalogFormDialog::save);
    connect(m_actionCodes, &QComboBox::activated, this,
            [this](int index) { m_actionCode = m_actionCodes->itemData(index).toString(); });

    m_showPrice->setChecked(true);
    m_active->setChecked(true);
    if (m_item) {
        m_name->setText(m_item->name);
        m_keywords->setPlainText(m_item->keywords.join(QStringLiteral(", ")));
        m_description->setPlainText(m_item->description.value_or(QString()));
        if (m_item->price)
            m_price->setText(catalogPriceFieldText(*m_item->price, m_format));
        m_actionCode = m_item->actionCode.value_or(QString());
        const int known = m_actionCodes->findData(m_actionCode);
        m_actionCodes->setCurrentIndex(known >= 0 ? known : 0);
        m_videoUrl->setText(m_item->videoUrl.value_or(QString()));
        m_showPrice->setChecked(m_item->showPrice);
        m_active->setChecked(m_item->active);
    }
    renderMedia();
}

int AiCatalogFormDialog::mediaCount() const {
    const int stored = m_item ? int(visibleCatalogImageIds(*m_item, m_removedIds).size()) : 0;
    return stored + int(m_newFiles.size());
}

void AiCatalogFormDialog::renderMedia() {
    retireLayoutItems(*m_mediaRow);
    QStringList ids;
    QStringList urls;
    if (m_item) {
        ids = visibleCatalogImageIds(*m_item, m_removedIds);
        urls = visibleCatalogImageUrls(*m_item, m_removedIds);
    }
    m_mediaCounter->setText(QString::number(urls.size() + m_newFiles.size()) + QStringLiteral("/3"));
    QWidget* host = m_mediaCounter->parentWidget();
    for (qsizetype index = 0; index < urls.size(); ++index) {
        const QString id = index < ids.size() ? ids[index] : QString();
        auto* picture = new RemotePicture(m_pictures, m_mediaUrl(urls[index]), 8);
        m_mediaRow->addWidget(mediaThumb(
            picture, QStringLiteral("aiCatalogStoredThumb"),
            [this, id] {
                m_removedIds.append(id);
                renderMedia();
            },
            host));
    }
    for (const QString& path : m_newFiles) {
        m_mediaRow->addWidget(mediaThumb(
            new LocalPicture(path, nullptr), QStringLiteral("aiCatalogNewThumb"),
            [this, path] {
                m_newFiles.removeOne(path);
                renderMedia();
            },
            host));
    }
    if (mediaCount() < kMaxPictures) {
        auto* add = new QPushButton(host);
        add->setObjectName(QStringLiteral("aiCatalogAddPicture"));
        add->setFixedSize(96, 82);
        add->setIcon(AppStyle::icon(QStringLiteral("add_photo_alternate"), QColor::fromRgba(0xFF2563EB), 24));
        bindText(*add, m_tr, QStringLiteral("Rasm"));
        connect(add, &QPushButton::clicked, this, [this] { pickImages(); });
        m_mediaRow->addWidget(add);
    }
    m_mediaRow->addStretch(1);
}

QCoro::Task<void> AiCatalogFormDialog::pickImages() {
    const int free = kMaxPictures - mediaCount();
    if (free <= 0 || !m_pickPictures)
        co_return;
    QPointer<AiCatalogFormDialog> self(this);
    QCoro::Task<QStringList> picking = m_pickPictures(this, true);
    const QStringList chosen = co_await picking;
    if (!self)
        co_return;
    // Only as many as there is room for, first come first.
    for (const QString& path : chosen) {
        if (mediaCount() >= kMaxPictures)
            break;
        m_newFiles.append(path);
    }
    renderMedia();
}

void AiCatalogFormDialog::save() {
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    bool priceOk = true;
    const std::optional<double> price = readCatalogPrice(m_price->text(), m_format, &priceOk);
    if (!priceOk) {
        m_priceError->setText(m_tr.text(QStringLiteral("Narx musbat son bo‘lishi kerak")));
        m_priceError->show();
        return;
    }
    m_priceError->hide();
    AiCatalogItem built;
    built.id = m_item ? m_item->id : QString();
    built.businessId = m_businessId;
    built.name = name;
    built.keywords = splitCatalogKeywords(m_keywords->toPlainText());
    const QString description = m_description->toPlainText().trimmed();
    built.description = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    built.price = price;
    const QString code = m_actionCode.trimmed();
    built.actionCode = code.isEmpty() ? std::nullopt : std::optional<QString>(code);
    built.showPrice = m_showPrice->isChecked();
    built.active = m_active->isChecked();
    if (m_item) {
        built.imageIds = visibleCatalogImageIds(*m_item, m_removedIds);
        built.imageUrls = visibleCatalogImageUrls(*m_item, m_removedIds);
    }
    const QString video = m_videoUrl->text().trimmed();
    built.videoUrl = video.isEmpty() ? std::nullopt : std::optional<QString>(video);
    m_result = AiCatalogFormResult{built, m_newFiles, m_removedIds};
    accept();
}

}  // namespace kavsar::ai_sales
