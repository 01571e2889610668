#include "features/ai_sales/common/ai_sales_widgets.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace kavsar::ai_sales {

PickPictures desktopPicturePicker() {
    return [](QWidget* context, bool several) -> QCoro::Task<QStringList> {
        auto* dialog = new QFileDialog(context ? context->window() : nullptr);
        dialog->setObjectName(QStringLiteral("aiSalesPicturePicker"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.JPG *.JPEG *.PNG *.WEBP)"));
        dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        const QPointer<QFileDialog> alive(dialog);
        QCoro::Task<bool> opening = openUntilAccepted(dialog);
        const bool accepted = co_await opening;
        if (!accepted || !alive)
            co_return QStringList();
        co_return alive->selectedFiles();
    };
}

QCoro::Task<std::optional<QTime>> pickTimeOfDay(const Tr& tr, QWidget* context, QTime initial, QString objectName) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Vaqtni tanlang")), context ? context->window() : nullptr);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = new QTimeEdit(initial, dialog);
    field->setObjectName(objectName + QStringLiteral("Field"));
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    dialog->content()->addWidget(field);
    auto* buttons = new QHBoxLayout;
    auto* cancel = textButton(tr, QStringLiteral("Bekor qilish"), {}, objectName + QStringLiteral("Cancel"), dialog);
    auto* ok = textButton(tr, QStringLiteral("Tanlash"), {}, objectName + QStringLiteral("Ok"), dialog,
                          QStringLiteral("primary"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    dialog->content()->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    const QPointer<QTimeEdit> alive(field);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !alive)
        co_return std::nullopt;
    const QTime chosen = alive->time();
    co_return QTime(chosen.hour(), chosen.minute());
}

QString inkName(const QColor& color) {
    static const std::pair<QRgb, const char*> inks[] = {
        {0xFF16A34A, "green"}, {0xFF2563EB, "blue"},  {0xFFDC2626, "red"},   {0xFFF59E0B, "amber"},
        {0xFFEA580C, "orange"}, {0xFFDB2777, "pink"}, {0xFF6B7280, "grey"},  {0xFF475467, "slate"},
        {0xFF667085, "cancelled"}, {0xFF344054, "dark"}};
    for (const auto& [rgb, name] : inks) {
        if (color.rgba() == rgb)
            return QString::fromLatin1(name);
    }
    return {};
}

QLabel* makeChip(const QString& text, const QColor& color, QWidget* parent) {
    QLabel* chip = plainLabel(QString(), parent, QStringLiteral("aiSalesChip"));
    chip->setText(text);
    chip->setProperty("ink", inkName(color));
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QLabel* textLabel(const QString& text, QWidget* parent, bool bold, qreal pointsMore, bool wrap) {
    QLabel* label = plainLabel(QString(), parent);
    label->setText(text);
    label->setWordWrap(wrap);
    if (bold || pointsMore != 0) {
        QFont font = label->font();
        font.setBold(bold);
        if (pointsMore != 0)
            font.setPointSizeF(font.pointSizeF() + pointsMore);
        label->setFont(font);
    }
    return label;
}

QToolButton* iconButton(const Tr& tr, const QString& icon, const QColor& color, const QString& toolTipKey,
                        const QString& objectName, QWidget* parent) {
    QToolButton* button = iconToolButton(parent, objectName, icon, color, 20, tr, toolTipKey);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* textButton(const Tr& tr, const QString& key, const QString& icon, const QString& objectName,
                        QWidget* parent, const QString& role) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    if (!role.isEmpty())
        button->setProperty("role", role);
    if (!icon.isEmpty()) {
        const QColor color = role.isEmpty() ? QColor::fromRgba(0xFF2563EB) : QColor(Qt::white);
        button->setIcon(AppStyle::icon(icon, color, 18));
    }
    bindText(*button, tr, key);
    return button;
}

SectionCard::SectionCard(const Tr& tr, const QString& titleKey, const QString& subtitleKey, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("aiSalesSection"));

    auto* column = paddedColumn(this, 16, 10);
    m_titleRow = new QWidget(this);
    auto* row = flushRow(m_titleRow);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = textLabel(QString(), m_titleRow, true, 2);
    title->setObjectName(QStringLiteral("aiSalesSectionTitle"));
    bindText(*title, tr, titleKey);
    auto* subtitle = textLabel(QString(), m_titleRow, false, 0, true);
    subtitle->setProperty("aiMuted", true);
    bindText(*subtitle, tr, subtitleKey);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    column->addWidget(m_titleRow);
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body);
}

void SectionCard::setTrailing(QWidget* trailing) {
    trailing->setParent(m_titleRow);
    static_cast<QHBoxLayout*>(m_titleRow->layout())->addWidget(trailing, 0, Qt::AlignTop);
}

void showNotice(QWidget* page, const QString& text, bool error, bool atTop, std::chrono::milliseconds duration) {
    if (!page || !page->isVisible())
        return;
    NoticeBar::show(page, {}, text, error ? NoticeBar::kRed : NoticeBar::kGreen,
                    atTop ? NoticeBar::Edge::Top : NoticeBar::Edge::Bottom, duration, QStringLiteral("aiSalesNotice"),
                    error ? QStringLiteral("error") : QStringLiteral("check_circle"));
}

}  // namespace kavsar::ai_sales
