#include "features/role_dashboards/editor/dashboard_item_dialog.h"

#include "core/translation/tr.h"
#include "features/role_dashboards/editor/color_area.h"
#include "features/role_dashboards/editor/dashboard_editor_colours.h"
#include "features/role_dashboards/panels/zone_frame.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/material_colors.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace kavsar::role_dashboards {

namespace {

QLabel* itemDialogHeading(QWidget* parent, Tr& tr, const QString& key) {
    auto* heading = new QLabel(parent);
    makeBold(*heading);
    bindText(*heading, tr, key);
    return heading;
}

// A row that opens a picker when tapped: `lead`, the translation of `textKey`, then `trail`, on
// white in a thin frame.
ZoneFrame* itemDialogPickerRow(QWidget* parent, Tr& tr, const QString& objectName, const QString& textKey,
                               QWidget* lead, QWidget* trail) {
    auto* row = new ZoneFrame(parent);
    row->setObjectName(objectName);
    row->setLook(Qt::white, AppColors::border, 1);
    row->setCursor(Qt::PointingHandCursor);
    auto* line = insetRow(row, 10, 8);
    line->addWidget(lead);
    auto* text = new QLabel(row);
    bindText(*text, tr, textKey);
    line->addWidget(text, 1);
    line->addWidget(trail);
    return row;
}

QPixmap itemDialogCircle(QRgb color, int size) {
    QPixmap circle = AppStyle::transparentPixmap(size);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::border, 1));
    painter.setBrush(QColor::fromRgb(color));
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return circle;
}

QString itemDialogText(const DashboardObject& item, std::string_view key, const QString& fallback) {
    const boost::json::value* value = item.if_contains(key);
    return value && !value->is_null() ? fieldText(item, key) : fallback;
}

}  // namespace

DashboardItemDialog::DashboardItemDialog(Tr& tr, const DashboardObject& item, const DashboardPageDefinition& entry,
                                         QWidget* parent)
    : AppDialog(tr.text(entry.title) + tr.text(QStringLiteral(" ko‘rinishini sozlash")), parent),
      m_tr(tr),
      m_entry(entry),
      m_iconName(itemDialogText(item, "icon", entry.iconName)),
      m_color(editedItemColor(item, entry.color)),
      m_title(new QLineEdit(this)) {
    setObjectName(QStringLiteral("dashboardItemDialog"));
    auto* scroll = framelessScroll(this);
    scroll->setFixedWidth(580);
    auto* body = new QWidget(scroll);
    body->setFixedWidth(560);
    auto* layout = flushColumn(body, 8);
    scroll->setWidget(body);
    content()->addWidget(scroll);

    layout->addWidget(itemDialogHeading(body, m_tr, QStringLiteral("Sahifa nomi")));
    m_title->setParent(body);
    m_title->setObjectName(QStringLiteral("dashboardItemTitle"));
    m_storedTitle = itemDialogText(item, "title", entry.title);
    m_shownTitle = shownCatalogueText(m_tr, m_storedTitle);
    m_title->setText(m_shownTitle);
    bindPlaceholder(*m_title, m_tr, QStringLiteral("Masalan: Savdo oynasi"));
    layout->addWidget(m_title);

    if (entry.pageKey == QLatin1String(kVideoTutorialKey)) {
        layout->addWidget(itemDialogHeading(body, m_tr, QStringLiteral("YouTube video URL")));
        m_videoUrl = new QLineEdit(body);
        m_videoUrl->setObjectName(QStringLiteral("dashboardItemVideoUrl"));
        m_videoUrl->addAction(AppStyle::icon(QStringLiteral("link"), AppColors::mutedText, 18),
                              QLineEdit::LeadingPosition);
        m_videoUrl->setPlaceholderText(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
        m_videoUrl->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        m_videoUrl->setText(itemDialogText(item, "videoUrl", QString()));
        layout->addWidget(m_videoUrl);
    }

    layout->addWidget(itemDialogHeading(body, m_tr, QStringLiteral("Ikonkani tanlang")));
    auto* iconSquare = new ZoneFrame(body);
    iconSquare->setLook(editor_colours::lightBlue, editor_colours::lightBlue, 1);
    iconSquare->setFixedSize(40, 40);
    iconSquare->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_iconShown = new QLabel(iconSquare);
    m_iconShown->setObjectName(QStringLiteral("dashboardItemIcon"));
    flushColumn(iconSquare)->addWidget(m_iconShown, 0, Qt::AlignCenter);
    ZoneFrame* iconRow =
        itemDialogPickerRow(body, m_tr, QStringLiteral("dashboardItemIconRow"), QStringLiteral("Ikonkani almashtirish"),
                            iconSquare, iconGlyph(body, QStringLiteral("chevron_right"), AppColors::mutedText, 20));
    connect(iconRow, &ZoneFrame::tapped, this, [this] { pickIcon(); });
    layout->addWidget(iconRow);

    layout->addWidget(itemDialogHeading(body, m_tr, QStringLiteral("Card rangi")));
    m_colorCircle = new QLabel(body);
    m_colorCircle->setObjectName(QStringLiteral("dashboardItemColorCircle"));
    m_paletteIcon = new QLabel(body);
    ZoneFrame* colorRow = itemDialogPickerRow(body, m_tr, QStringLiteral("dashboardItemColorRow"),
                                              QStringLiteral("Rangni vizual tanlash"), m_colorCircle, m_paletteIcon);
    connect(colorRow, &ZoneFrame::tapped, this, [this] { pickColor(); });
    layout->addWidget(colorRow);

    QPushButton* save = addCancelPrimaryRow(content(), this, m_tr,
                                            {QStringLiteral("dashboardItemCancel"), QStringLiteral("Bekor qilish")},
                                            {QStringLiteral("dashboardItemSave"), QStringLiteral("Saqlash")});
    connect(save, &QPushButton::clicked, this, &QDialog::accept);

    showIcon();
    showColor();
    m_title->setFocus();
}

DashboardItemEdit DashboardItemDialog::result() const {
    DashboardItemEdit edit;
    edit.title = m_title->text().trimmed();
    if (edit.title == m_shownTitle.trimmed())
        edit.title = m_storedTitle.trimmed();
    edit.icon = m_iconName;
    edit.color = m_color;
    if (m_videoUrl)
        edit.videoUrl = m_videoUrl->text().trimmed();
    return edit;
}

void DashboardItemDialog::showIcon() {
    AppStyle::setIcon(*m_iconShown, dashboardIcon(m_iconName, m_entry.icon), editor_colours::blue, 24);
    m_iconShown->setProperty("iconName", m_iconName);
}

void DashboardItemDialog::showColor() {
    m_colorCircle->setPixmap(itemDialogCircle(m_color, 24));
    m_colorCircle->setProperty("color", colorText(m_color));
    AppStyle::setIcon(*m_paletteIcon, QStringLiteral("palette"), QColor::fromRgb(m_color), 22);
}

QCoro::Task<void> DashboardItemDialog::pickIcon() {
    QPointer<DashboardItemDialog> self(this);
    QCoro::Task<std::optional<QString>> picking = pickDashboardIcon(this, m_tr, m_iconName, m_entry.icon);
    const std::optional<QString> chosen = co_await picking;
    if (!self || !chosen)
        co_return;
    m_iconName = *chosen;
    showIcon();
}

QCoro::Task<void> DashboardItemDialog::pickColor() {
    QPointer<DashboardItemDialog> self(this);
    QCoro::Task<std::optional<QRgb>> picking = pickDashboardColor(this, m_tr, m_color);
    const std::optional<QRgb> chosen = co_await picking;
    if (!self || !chosen)
        co_return;
    m_color = *chosen;
    showColor();
}

QCoro::Task<std::optional<QString>> pickDashboardIcon(QWidget* context, Tr& tr, QString current, QString fallbackIcon) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Ikonkani tanlang")), context);
    dialog->setObjectName(QStringLiteral("dashboardIconPicker"));
    auto* scroll = new QScrollArea(dialog);
    scroll->setFixedSize(360, 330);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* grid = new QWidget(scroll);
    auto* cells = new QGridLayout(grid);
    cells->setSpacing(8);
    cells->setContentsMargins(0, 0, 0, 0);
    auto chosen = std::make_shared<QString>();
    const QStringList& names = dashboardIconNames();
    for (int index = 0; index < names.size(); ++index) {
        const QString& name = names.at(index);
        const bool marked = name == current;
        auto* cell = new ZoneFrame(grid);
        cell->setObjectName(QStringLiteral("iconCell_") + name);
        cell->setFixedSize(50, 50);
        cell->setToolTip(name);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setProperty("marked", marked);
        cell->setLook(marked ? editor_colours::lightBlue : QColor(Qt::white),
                      marked ? editor_colours::blue : AppColors::border, marked ? 2 : 1);
        auto* cellLayout = flushColumn(cell);
        QLabel* glyph = iconGlyph(cell, dashboardIcon(name, fallbackIcon),
                                  marked ? editor_colours::blue : MaterialColors::blueGrey, 24);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        cellLayout->addWidget(glyph, 0, Qt::AlignCenter);
        QObject::connect(cell, &ZoneFrame::tapped, dialog, [dialog, chosen, name] {
            *chosen = name;
            dialog->accept();
        });
        cells->addWidget(cell, index / 6, index % 6);
    }
    scroll->setWidget(grid);
    dialog->content()->addWidget(scroll);
    QPushButton* close =
        translatedButton(tr, QStringLiteral("Yopish"), dialog, QStringLiteral("dashboardIconPickerClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->content()->addWidget(close, 0, Qt::AlignRight);
    QCoro::Task<bool> choosing = acceptedWhenClosed(dialog);
    const bool accepted = co_await choosing;
    if (!accepted || chosen->isEmpty())
        co_return std::nullopt;
    co_return std::move(*chosen);
}

QCoro::Task<std::optional<QRgb>> pickDashboardColor(QWidget* context, Tr& tr, QRgb initial) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Rangni tanlang")), context);
    dialog->setObjectName(QStringLiteral("dashboardColorDialog"));
    auto* area = new ColorArea(QColor::fromRgb(initial), dialog);
    dialog->content()->addWidget(area);
    auto* strip = new ZoneFrame(dialog);
    strip->setObjectName(QStringLiteral("dashboardColorStrip"));
    strip->setFixedHeight(44);
    strip->setLook(QColor::fromRgb(initial), QColor::fromRgb(initial), 1);
    QObject::connect(area, &ColorArea::colorChanged, strip,
                     [strip](const QColor& color) { strip->setLook(color, color, 1); });
    dialog->content()->addWidget(strip);
    QPushButton* choose = addCancelPrimaryRow(dialog->content(), dialog, tr,
                                              {QStringLiteral("dashboardColorCancel"), QStringLiteral("Bekor qilish")},
                                              {QStringLiteral("dashboardColorChoose"), QStringLiteral("Tanlash")});
    QObject::connect(choose, &QPushButton::clicked, dialog, &QDialog::accept);
    auto picked = std::make_shared<QRgb>(initial);
    QObject::connect(area, &ColorArea::colorChanged, dialog, [picked](const QColor& color) { *picked = color.rgb(); });
    QCoro::Task<bool> choosing = acceptedWhenClosed(dialog);
    const bool accepted = co_await choosing;
    if (!accepted)
        co_return std::nullopt;
    co_return std::move(*picked);
}

QCoro::Task<std::optional<DashboardItemEdit>> editDashboardItem(QWidget* context, Tr& tr, DashboardObject item,
                                                                DashboardPageDefinition entry) {
    auto* dialog = new DashboardItemDialog(tr, item, entry, context);
    auto confirmed = std::make_shared<std::optional<DashboardItemEdit>>();
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, confirmed] { *confirmed = dialog->result(); });
    QCoro::Task<bool> editing = acceptedWhenClosed(dialog);
    const bool accepted = co_await editing;
    if (!accepted)
        co_return std::nullopt;
    co_return std::move(*confirmed);
}

}  // namespace kavsar::role_dashboards
