#include "features/org_structure/settings/chart_options_sidebar.h"

#include "core/translation/tr.h"
#include "features/org_structure/live/chart_controller.h"
#include "features/org_structure/live/org_chart_view.h"
#include "features/org_structure/settings/chart_export.h"
#include "features/org_structure/widgets/org_dialogs.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace kavsar::org_structure {

namespace {

const QColor kPanelPrimary = QColor::fromRgba(0xFF337AFF);

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

struct SliderSpec {
    QString key;
    double low;
    double high;
    int steps;
    double value;
    std::function<QString(double)> shown;
    std::function<void(double)> set;
    QString name;
};

// A titled slider of `steps` equal steps between its ends, its value shown beside the title.
QWidget* sliderRow(QWidget* parent, const Tr& tr, const SliderSpec& spec) {
    auto* row = new QWidget(parent);
    auto* column = insetColumn(row, 0, 2);
    auto* top = new QHBoxLayout;
    QLabel* title = plainLabel(QString(), row);
    bindText(*title, tr, spec.key);
    QLabel* value = plainLabel(spec.shown(spec.value), row, spec.name + QStringLiteral("Value"));
    value->setProperty("chartSliderValue", true);
    top->addWidget(title, 1);
    top->addWidget(value);
    column->addLayout(top);
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(spec.name);
    slider->setRange(0, spec.steps);
    const double share = (spec.value - spec.low) / (spec.high - spec.low);
    slider->setValue(static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * spec.steps)));
    column->addWidget(slider);
    QObject::connect(slider, &QSlider::valueChanged, row, [spec, value](int step) {
        const double chosen = spec.low + step * (spec.high - spec.low) / spec.steps;
        value->setText(spec.shown(chosen));
        spec.set(chosen);
    });
    return row;
}

QWidget* switchRow(QWidget* parent, const Tr& tr, const QString& key, const QString& subtitleKey, bool on,
                   const QString& name, std::function<void(bool)> set) {
    auto* row = new QWidget(parent);
    auto* layout = insetRow(row, 0, 2);
    auto* texts = new QVBoxLayout;
    QLabel* title = plainLabel(QString(), row);
    bindText(*title, tr, key);
    QLabel* subtitle = plainLabel(QString(), row, QStringLiteral("chartSwitchSubtitle"), LabelWrap::Words);
    bindText(*subtitle, tr, subtitleKey);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    auto* box = new QCheckBox(row);
    box->setObjectName(name);
    box->setChecked(on);
    layout->addWidget(box);
    QObject::connect(box, &QCheckBox::toggled, row, std::move(set));
    return row;
}

QComboBox* choiceRow(QWidget* parent, QVBoxLayout* column, const Tr& tr, const QString& key, const QString& name) {
    QLabel* title = plainLabel(QString(), parent);
    bindText(*title, tr, key);
    column->addWidget(title);
    auto* choice = new QComboBox(parent);
    choice->setObjectName(name);
    column->addWidget(choice);
    return choice;
}

QToolButton* actionButton(QWidget* parent, const Tr& tr, const QString& icon, const QString& key, const QString& name,
                          std::function<void()> act) {
    QToolButton* button = iconToolButton(parent, name, icon, kPanelPrimary, 22, tr, key);
    QObject::connect(button, &QToolButton::clicked, button, std::move(act));
    return button;
}

}  // namespace

const QList<std::pair<QString, QList<qreal>>>& ChartOptionsSidebar::presets() {
    static const QList<std::pair<QString, QList<qreal>>> list{
        {QStringLiteral("Standard"), {8, 4}},          {QStringLiteral("Dots"), {1, 3}},
        {QStringLiteral("Long-Short"), {12, 3, 4, 3}}, {QStringLiteral("Morse"), {2, 2, 6, 2, 2, 6}},
        {QStringLiteral("Railroad"), {10, 5, 2, 5}},
    };
    return list;
}

QList<qreal> ChartOptionsSidebar::resizedPattern(const QList<qreal>& pattern, int count) {
    QList<qreal> resized = pattern.mid(0, count);
    while (resized.size() < count)
        resized << 4;
    return resized;
}

ChartOptionsSidebar::ChartOptionsSidebar(ChartConfig& config, ChartController& chart, OrgChartView& viewer,
                                         const Tr& tr, SidebarActions actions, std::shared_ptr<ChartPrinter> printer,
                                         QWidget* parent)
    : QFrame(parent),
      m_config(config),
      m_chart(&chart),
      m_viewer(&viewer),
      m_tr(tr),
      m_actions(std::move(actions)),
      m_printer(std::move(printer)),
      m_scroll(framelessScroll(this)) {
    setObjectName(QStringLiteral("chartOptionsSidebar"));
    auto* outer = paddedColumn(this, 12);
    auto* header = new QHBoxLayout;
    QLabel* tune = iconGlyph(this, QStringLiteral("tune"), kPanelPrimary, 22);
    QLabel* title =
        translatedLabel(tr, QStringLiteral("org_chart.opt.title"), this, QStringLiteral("chartOptionsTitle"));
    header->addWidget(tune);
    header->addWidget(title, 1);
    outer->addLayout(header);
    outer->addWidget(m_scroll, 1);
    rebuild();
}

void ChartOptionsSidebar::changed(bool reshape) {
    if (m_actions.onConfigChanged)
        m_actions.onConfigChanged();
    if (reshape && !m_rebuildQueued) {
        // After the control that asked has finished its signal.
        m_rebuildQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_rebuildQueued = false;
            rebuild();
        });
    }
}

void ChartOptionsSidebar::rebuild() {
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto* body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("chartOptionsBody"));
    auto* column = insetColumn(body, QMargins(0, 0, 4, 0), 6);
    group(column, QStringLiteral("org_chart.opt.group_layout"));
    buildLayout(column);
    buildAppearance(column);
    group(column, QStringLiteral("org_chart.opt.group_navigation"));
    buildFocus(column);
    buildControllerActions(column);
    buildScale(column);
    buildKeyboard(column);
    group(column, QStringLiteral("org_chart.opt.group_interaction"));
    buildInteraction(column);
    buildAnimation(column);
    buildInteractive(column);
    group(column, QStringLiteral("org_chart.opt.group_export"));
    buildActions(column);
    column->addStretch();
    m_scroll->setWidget(body);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void ChartOptionsSidebar::group(QVBoxLayout* column, const QString& key) {
    QLabel* title = translatedLabel(m_tr, key, column->parentWidget(), QStringLiteral("chartOptionsGroup"));

    column->addWidget(title);
}

QWidget* ChartOptionsSidebar::section(QVBoxLayout* column, const QString& key, const QString& icon) {
    QWidget* parent = column->parentWidget();
    auto* header = new QToolButton(parent);
    header->setObjectName(QStringLiteral("chartSection_") + key.section(QLatin1Char('.'), -1));
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setCheckable(true);
    header->setProperty("chartSectionHeader", true);
    AppStyle::setIcon(*header, icon, kPanelPrimary, 20);
    bindText(*header, m_tr, key);
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("chartSectionBody"));
    const bool open = m_open.contains(key);
    header->setChecked(open);
    body->setVisible(open);
    connect(header, &QToolButton::toggled, body, [this, body, key](bool shown) {
        body->setVisible(shown);
        if (shown)
            m_open.insert(key);
        else
            m_open.remove(key);
    });
    column->addWidget(header);
    column->addWidget(body);
    return body;
}

std::function<void(double)> ChartOptionsSidebar::keeps(qreal ChartConfig::*figure, void (ChartController::*show)(qreal),
                                                       bool dashed) {
    return [this, figure, show, dashed](double value) {
        if (show && m_chart)
            (m_chart.data()->*show)(value);
        m_config.*figure = value;
        if (dashed)
            m_config.updateDashedArrowStyle();
        changed();
    };
}

std::function<void(bool)> ChartOptionsSidebar::switches(bool ChartConfig::*flag, bool reshape) {
    return [this, flag, reshape](bool on) {
        m_config.*flag = on;
        changed(reshape);
    };
}

QComboBox* ChartOptionsSidebar::curveRow(QWidget* body, QVBoxLayout* rows, const QString& name,
                                         QEasingCurve ChartConfig::*curve) {
    QComboBox* choice = choiceRow(body, rows, m_tr, QStringLiteral("org_chart.opt.animation_curve"), name);
    for (const ChartUtils::CurveChoice& option : ChartUtils::curveChoices())
        choice->addItem(option.label, option.name);
    choice->setCurrentIndex(choice->findData(ChartUtils::getCurveName(m_config.*curve)));
    connect(choice, &QComboBox::activated, this, [this, choice, curve](int index) {
        m_config.*curve = ChartUtils::getCurveFromName(choice->itemData(index).toString());
        changed();
    });
    return choice;
}

void ChartOptionsSidebar::buildLayout(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.layout"), QStringLiteral("account_tree"));
    auto* rows = new QVBoxLayout(body);
    QComboBox* orientation =
        choiceRow(body, rows, m_tr, QStringLiteral("org_chart.opt.orientation"), QStringLiteral("chartOrientation"));
    orientation->addItem(m_tr.text(QStringLiteral("org_chart.opt.top_to_bottom")), 0);
    orientation->addItem(m_tr.text(QStringLiteral("org_chart.opt.left_to_right")), 1);
    orientation->setCurrentIndex(m_config.orientation == ChartOrientation::topToBottom ? 0 : 1);
    connect(orientation, &QComboBox::activated, this, [this](int index) {
        const ChartOrientation chosen = index == 0 ? ChartOrientation::topToBottom : ChartOrientation::leftToRight;
        if (m_chart)
            m_chart->setOrientation(chosen);
        m_config.orientation = chosen;
        changed();
    });
    const auto rounded = [](double value) { return QString::number(std::lround(value)); };
    rows->addWidget(sliderRow(
        body, m_tr,
        {QStringLiteral("org_chart.opt.node_spacing"), 10, 100, 9, m_config.nodeSpacing, rounded,
         keeps(&ChartConfig::nodeSpacing, &ChartController::setNodeSpacing), QStringLiteral("chartNodeSpacing")}));
    rows->addWidget(sliderRow(
        body, m_tr,
        {QStringLiteral("org_chart.opt.level_spacing"), 20, 200, 9, m_config.levelSpacing, rounded,
         keeps(&ChartConfig::levelSpacing, &ChartController::setLevelSpacing), QStringLiteral("chartLevelSpacing")}));
    QWidget* columns =
        sliderRow(body, m_tr,
                  {QStringLiteral("org_chart.opt.leaf_columns"), 1, 8, 7, double(m_config.leafColumnCount),
                   [](double value) { return QString::number(static_cast<int>(value)); },
                   [this](double value) {
                       const int count = static_cast<int>(value);
                       m_config.leafColumnCount = count;
                       if (m_chart)
                           m_chart->setLeafColumnCount(count);
                       changed();
                   },
                   QStringLiteral("chartLeafColumns")});
    bindToolTip(*columns, m_tr, QStringLiteral("org_chart.opt.leaf_columns_tip"));
    rows->addWidget(columns);
}

void ChartOptionsSidebar::buildAppearance(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.appearance"), QStringLiteral("palette"));
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(sliderRow(body, m_tr,
                              {QStringLiteral("org_chart.opt.corner_radius"), 0, 20, 10, m_config.cornerRadius,
                               [](double value) { return QString::number(std::lround(value)); },
                               keeps(&ChartConfig::cornerRadius), QStringLiteral("chartCornerRadius")}));
    QComboBox* style =
        choiceRow(body, rows, m_tr, QStringLiteral("org_chart.opt.arrow_style"), QStringLiteral("chartArrowStyle"));
    style->addItem(m_tr.text(QStringLiteral("org_chart.opt.straight")), QStringLiteral("straight"));
    style->addItem(m_tr.text(QStringLiteral("org_chart.opt.dashed")), QStringLiteral("dashed"));
    style->setCurrentIndex(m_config.arrowStyle.dashed ? 1 : 0);
    connect(style, &QComboBox::activated, this, [this, style](int index) {
        m_config.arrowStyle = style->itemData(index).toString() == QLatin1String("dashed")
                                  ? ArrowStyle{true, m_config.dashPattern}
                                  : ArrowStyle{};
        changed(true);
    });
    if (!m_config.arrowStyle.dashed)
        return;
    QLabel* heading = translatedLabel(m_tr, QStringLiteral("org_chart.opt.dashed_options"), body,
                                      QStringLiteral("chartDashedHeading"));
    rows->addWidget(heading);
    QComboBox* type =
        choiceRow(body, rows, m_tr, QStringLiteral("org_chart.opt.pattern_type"), QStringLiteral("chartPatternType"));
    type->addItem(m_tr.text(QStringLiteral("org_chart.opt.pattern_simple")), QStringLiteral("simple"));
    type->addItem(m_tr.text(QStringLiteral("org_chart.opt.pattern_complex")), QStringLiteral("complex"));
    type->addItem(m_tr.text(QStringLiteral("org_chart.opt.pattern_dotted")), QStringLiteral("dotted"));
    type->setCurrentIndex(static_cast<int>(m_config.patternType()));
    connect(type, &QComboBox::activated, this, [this](int index) {
        static const QList<qreal> patterns[] = {{8, 4}, {15, 3, 3, 3}, {1, 3}};
        m_config.dashPattern = patterns[index];
        m_config.updateDashedArrowStyle();
        changed(true);
    });
    if (m_config.patternType() == DashPatternType::complex) {
        QComboBox* elements = choiceRow(body, rows, m_tr, QStringLiteral("org_chart.opt.pattern_elements"),
                                        QStringLiteral("chartPatternElements"));
        for (int pairs = 1; pairs <= 3; ++pairs)
            elements->addItem(QString::number(pairs) + m_tr.text(QStringLiteral("org_chart.opt.pairs")), pairs * 2);
        elements->setCurrentIndex(std::clamp(static_cast<int>(m_config.dashPattern.size()) / 2 - 1, 0, 2));
        connect(elements, &QComboBox::activated, this, [this, elements](int index) {
            const int count = elements->itemData(index).toInt();
            if (count == m_config.dashPattern.size())
                return;
            m_config.dashPattern = resizedPattern(m_config.dashPattern, count);
            m_config.updateDashedArrowStyle();
            changed(true);
        });
    }
    for (qsizetype i = 0; i < m_config.dashPattern.size(); ++i) {
        const bool dash = i % 2 == 0;
        const QString title =
            m_tr.text(dash ? QStringLiteral("org_chart.opt.dash") : QStringLiteral("org_chart.opt.gap")) +
            QStringLiteral(" %1 ").arg(i / 2 + 1) + m_tr.text(QStringLiteral("org_chart.opt.length"));
        rows->addWidget(
            sliderRow(body, m_tr,
                      {title, dash ? 1.0 : 0.5, dash ? 20.0 : 15.0, dash ? 19 : 14, m_config.dashPattern[i], oneDecimal,
                       [this, i](double value) {
                           if (i >= m_config.dashPattern.size())
                               return;
                           m_config.dashPattern[i] = value;
                           m_config.updateDashedArrowStyle();
                           changed();
                       },
                       QStringLiteral("chartPatternElement%1").arg(i)}));
    }
    rows->addWidget(
        sliderRow(body, m_tr,
                  {QStringLiteral("org_chart.opt.line_thickness"), 0.5, 5, 9, m_config.lineThickness, oneDecimal,
                   keeps(&ChartConfig::lineThickness, nullptr, true), QStringLiteral("chartLineThickness")}));
    QWidget* presetBody = section(column, QStringLiteral("org_chart.opt.pattern_presets"), QStringLiteral("style"));
    auto* presetRows = new QGridLayout(presetBody);
    for (qsizetype i = 0; i < presets().size(); ++i) {
        auto* button = new QPushButton(presets()[i].first, presetBody);
        button->setObjectName(QStringLiteral("chartPreset_") + presets()[i].first);
        presetRows->addWidget(button, static_cast<int>(i / 2), static_cast<int>(i % 2));
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_config.dashPattern = presets()[i].second;
            m_config.updateDashedArrowStyle();
            changed(true);
        });
    }
}

void ChartOptionsSidebar::buildFocus(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.focus_node"), QStringLiteral("center_focus_strong"));
    auto* rows = new QVBoxLayout(body);
    QComboBox* node =
        choiceRow(body, rows, m_tr, QStringLiteral("org_chart.opt.select_node"), QStringLiteral("chartFocusNode"));
    if (m_chart) {
        for (const ChartItem& item : m_chart->items())
            node->addItem(item.name, item.id);
    }
    // A chosen node that is no longer on the chart is not offered.
    node->setCurrentIndex(m_config.focusNodeId ? node->findData(*m_config.focusNodeId) : -1);
    connect(node, &QComboBox::activated, this, [this, node](int index) {
        m_config.focusNodeId = node->itemData(index).toString();
        changed();
    });
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(sliderRow(body, m_tr,
                                 {QStringLiteral("org_chart.opt.zoom_level"), 0.8, 3.0, 9, m_config.focusZoomLevel,
                                  [](double value) { return QString::number(value, 'g', 2) + QStringLiteral("x"); },
                                  keeps(&ChartConfig::focusZoomLevel), QStringLiteral("chartFocusZoom")}),
                       1);
    QPushButton* go = translatedButton(m_tr, QStringLiteral("org_chart.opt.go"), body, QStringLiteral("chartFocusGo"));
    zoomRow->addWidget(go);
    rows->addLayout(zoomRow);
    connect(go, &QPushButton::clicked, this, [this, node] {
        if (!m_chart || node->currentIndex() < 0 || !m_config.focusNodeId)
            return;
        m_chart->centreNode(*m_config.focusNodeId, m_config.focusZoomLevel);
    });
}

void ChartOptionsSidebar::buildControllerActions(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.controller_actions"), QStringLiteral("gamepad"));
    auto* rows = new QVBoxLayout(body);
    const auto viewer = [this](auto act) {
        return [this, act] {
            if (m_viewer)
                act(*m_viewer);
        };
    };
    constexpr qreal turn = std::numbers::pi / 5;
    auto* first = new QHBoxLayout;
    first->addWidget(actionButton(body, m_tr, QStringLiteral("zoom_in"), QStringLiteral("org_chart.opt.zoom_in"),
                                  QStringLiteral("chartZoomIn"), viewer([](OrgChartView& v) { v.zoomBy(0.2); })));
    first->addWidget(actionButton(body, m_tr, QStringLiteral("zoom_out"), QStringLiteral("org_chart.opt.zoom_out"),
                                  QStringLiteral("chartZoomOut"), viewer([](OrgChartView& v) { v.zoomBy(-0.2); })));
    first->addWidget(actionButton(body, m_tr, QStringLiteral("rotate_left"),
                                  QStringLiteral("org_chart.opt.rotate_left"), QStringLiteral("chartRotateLeft"),
                                  viewer([turn](OrgChartView& v) { v.rotateBy(turn); })));
    first->addWidget(actionButton(body, m_tr, QStringLiteral("rotate_right"),
                                  QStringLiteral("org_chart.opt.rotate_right"), QStringLiteral("chartRotateRight"),
                                  viewer([turn](OrgChartView& v) { v.rotateBy(-turn); })));
    rows->addLayout(first);
    auto* second = new QHBoxLayout;
    second->addWidget(actionButton(body, m_tr, QStringLiteral("arrow_upward"), QStringLiteral("org_chart.opt.pan_up"),
                                   QStringLiteral("chartPanUp"), viewer([](OrgChartView& v) {
                                       v.panBy({0, -50});
                                   })));
    second->addWidget(actionButton(body, m_tr, QStringLiteral("arrow_downward"),
                                   QStringLiteral("org_chart.opt.pan_down"), QStringLiteral("chartPanDown"),
                                   viewer([](OrgChartView& v) {
                                       v.panBy({0, 50});
                                   })));
    second->addWidget(actionButton(body, m_tr, QStringLiteral("arrow_back"), QStringLiteral("org_chart.opt.pan_left"),
                                   QStringLiteral("chartPanLeft"), viewer([](OrgChartView& v) {
                                       v.panBy({-50, 0});
                                   })));
    second->addWidget(actionButton(body, m_tr, QStringLiteral("arrow_forward"),
                                   QStringLiteral("org_chart.opt.pan_right"), QStringLiteral("chartPanRight"),
                                   viewer([](OrgChartView& v) {
                                       v.panBy({50, 0});
                                   })));
    rows->addLayout(second);
    addListRow(*rows, QStringLiteral("center_focus_strong"), QStringLiteral("org_chart.opt.center_chart"),
               QStringLiteral("chartCentre"), viewer([](OrgChartView& v) { v.centreChart(); }));
    addListRow(*rows, QStringLiteral("restart_alt"), QStringLiteral("org_chart.opt.reset_transforms"),
               QStringLiteral("chartResetTransforms"), viewer([](OrgChartView& v) { v.resetTransforms(); }));
}

void ChartOptionsSidebar::buildScale(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.scale_settings"), QStringLiteral("zoom_out_map"));
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(sliderRow(body, m_tr,
                              {QStringLiteral("org_chart.opt.min_scale"), 0.1, 1.0, 9, m_config.minScale, oneDecimal,
                               keeps(&ChartConfig::minScale), QStringLiteral("chartMinScale")}));
    rows->addWidget(sliderRow(body, m_tr,
                              {QStringLiteral("org_chart.opt.max_scale"), 2, 10, 8, m_config.maxScale, oneDecimal,
                               keeps(&ChartConfig::maxScale), QStringLiteral("chartMaxScale")}));
}

void ChartOptionsSidebar::buildKeyboard(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.keyboard_controls"), QStringLiteral("keyboard"));
    auto* rows = new QVBoxLayout(body);
    const auto milliseconds = [](double value) { return QString::number(std::lround(value)) + QStringLiteral(" ms"); };
    const auto wholeMs = [this](int& field) {
        return [this, &field](double value) {
            field = static_cast<int>(std::lround(value));
            changed();
        };
    };
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.enable_keyboard"),
                              QStringLiteral("org_chart.opt.enable_keyboard_sub"), m_config.enableKeyboardControls,
                              QStringLiteral("chartKeyboardControls"),
                              switches(&ChartConfig::enableKeyboardControls, true)));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.invert_arrows"),
                              QStringLiteral("org_chart.opt.invert_arrows_sub"), m_config.invertArrowKeys,
                              QStringLiteral("chartInvertArrows"), switches(&ChartConfig::invertArrowKeys)));
    rows->addWidget(sliderRow(body, m_tr,
                              {QStringLiteral("org_chart.opt.pan_distance"), 5, 50, 9, m_config.keyboardPanDistance,
                               [](double value) { return QString::number(value, 'f', 0) + QStringLiteral(" px"); },
                               keeps(&ChartConfig::keyboardPanDistance), QStringLiteral("chartPanDistance")}));
    rows->addWidget(sliderRow(body, m_tr,
                              {QStringLiteral("org_chart.opt.zoom_factor"), 1.01, 1.5, 9, m_config.keyboardZoomFactor,
                               [](double value) { return QStringLiteral("x") + QString::number(value, 'f', 2); },
                               keeps(&ChartConfig::keyboardZoomFactor), QStringLiteral("chartZoomFactor")}));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.key_repeat"),
                              QStringLiteral("org_chart.opt.key_repeat_sub"), m_config.enableKeyRepeat,
                              QStringLiteral("chartKeyRepeat"), switches(&ChartConfig::enableKeyRepeat)));
    rows->addWidget(
        sliderRow(body, m_tr,
                  {QStringLiteral("org_chart.opt.repeat_delay"), 100, 1000, 9, double(m_config.keyRepeatInitialDelay),
                   milliseconds, wholeMs(m_config.keyRepeatInitialDelay), QStringLiteral("chartRepeatDelay")}));
    rows->addWidget(
        sliderRow(body, m_tr,
                  {QStringLiteral("org_chart.opt.repeat_interval"), 10, 200, 19, double(m_config.keyRepeatInterval),
                   milliseconds, wholeMs(m_config.keyRepeatInterval), QStringLiteral("chartRepeatInterval")}));
    QLabel* heading = plainLabel(QString(), body, QStringLiteral("chartKeyboardAnimationHeading"));
    bindText(*heading, m_tr, QStringLiteral("org_chart.opt.keyboard_animation"));
    rows->addWidget(heading);
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.animate_keyboard"),
                              QStringLiteral("org_chart.opt.animate_keyboard_sub"), m_config.animateKeyboardTransitions,
                              QStringLiteral("chartAnimateKeyboard"),
                              switches(&ChartConfig::animateKeyboardTransitions, true)));
    QWidget* duration = sliderRow(
        body, m_tr,
        {QStringLiteral("org_chart.opt.animation_duration"), 100, 800, 7, double(m_config.keyboardAnimationDuration),
         milliseconds, wholeMs(m_config.keyboardAnimationDuration), QStringLiteral("chartKeyboardDuration")});
    rows->addWidget(duration);
    QComboBox* curve = curveRow(body, rows, QStringLiteral("chartKeyboardCurve"), &ChartConfig::keyboardAnimationCurve);
    duration->setEnabled(m_config.animateKeyboardTransitions);
    curve->setEnabled(m_config.animateKeyboardTransitions);
}

void ChartOptionsSidebar::buildInteraction(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.interaction"), QStringLiteral("touch_app"));
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.enable_dragging"),
                              QStringLiteral("org_chart.opt.enable_dragging_sub"), m_config.enableDragging,
                              QStringLiteral("chartEnableDragging"), switches(&ChartConfig::enableDragging)));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.enable_zoom"),
                              QStringLiteral("org_chart.opt.enable_zoom_sub"), m_config.enableZoom,
                              QStringLiteral("chartEnableZoom"), switches(&ChartConfig::enableZoom)));
}

void ChartOptionsSidebar::buildAnimation(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.animation"), QStringLiteral("animation"));
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(
        sliderRow(body, m_tr,
                  {QStringLiteral("org_chart.opt.animation_duration"), 100, 1000, 9, double(m_config.animationDuration),
                   [](double value) { return QString::number(std::lround(value)) + QStringLiteral("ms"); },
                   [this](double value) {
                       m_config.animationDuration = static_cast<int>(std::lround(value));
                       changed();
                   },
                   QStringLiteral("chartAnimationDuration")}));
    curveRow(body, rows, QStringLiteral("chartAnimationCurve"), &ChartConfig::animationCurve);
}

void ChartOptionsSidebar::buildInteractive(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.interactive_controls"), QStringLiteral("open_with"));
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.enable_rotation"),
                              QStringLiteral("org_chart.opt.enable_rotation_sub"), m_config.enableRotation,
                              QStringLiteral("chartEnableRotation"), switches(&ChartConfig::enableRotation)));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.constrain_bounds"),
                              QStringLiteral("org_chart.opt.constrain_bounds_sub"), m_config.constrainBounds,
                              QStringLiteral("chartConstrainBounds"), switches(&ChartConfig::constrainBounds)));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.double_tap"),
                              QStringLiteral("org_chart.opt.double_tap_sub"), m_config.enableDoubleTapZoom,
                              QStringLiteral("chartDoubleTap"), switches(&ChartConfig::enableDoubleTapZoom)));
    rows->addWidget(
        sliderRow(body, m_tr,
                  {QStringLiteral("org_chart.opt.double_tap_factor"), 1.2, 4.0, 7, m_config.doubleTapZoomFactor,
                   oneDecimal, keeps(&ChartConfig::doubleTapZoomFactor), QStringLiteral("chartDoubleTapFactor")}));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.keyboard_switch"),
                              QStringLiteral("org_chart.opt.keyboard_switch_sub"), m_config.enableKeyboardControls,
                              QStringLiteral("chartKeyboardSwitch"),
                              switches(&ChartConfig::enableKeyboardControls, true)));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.ctrl_scroll"),
                              QStringLiteral("org_chart.opt.ctrl_scroll_sub"), m_config.enableCtrlScrollZoom,
                              QStringLiteral("chartCtrlScroll"), switches(&ChartConfig::enableCtrlScrollZoom)));
    rows->addWidget(switchRow(body, m_tr, QStringLiteral("org_chart.opt.enable_fling"),
                              QStringLiteral("org_chart.opt.enable_fling_sub"), m_config.enableFling,
                              QStringLiteral("chartEnableFling"), switches(&ChartConfig::enableFling)));
}

void ChartOptionsSidebar::addListRow(QVBoxLayout& rows, const QString& icon, const QString& key, const QString& name,
                                     std::function<void()> act) {
    auto* button = new QPushButton(rows.parentWidget());
    button->setObjectName(name);
    AppStyle::setIcon(*button, icon, kPanelPrimary, 18);
    bindText(*button, m_tr, key);
    button->setProperty("chartListRow", true);
    connect(button, &QPushButton::clicked, this, std::move(act));
    rows.addWidget(button);
}

void ChartOptionsSidebar::buildActions(QVBoxLayout* column) {
    QWidget* body = section(column, QStringLiteral("org_chart.opt.actions"), QStringLiteral("bolt"));
    auto* rows = new QVBoxLayout(body);
    addListRow(*rows, QStringLiteral("add"), QStringLiteral("org_chart.opt.add_node"), QStringLiteral("chartAddNode"),
               [this] {
                   if (m_actions.onAddNode)
                       m_actions.onAddNode();
               });
    addListRow(*rows, QStringLiteral("save"), QStringLiteral("org_chart.opt.export_pdf"),
               QStringLiteral("chartExportPdf"), [this] { exportPdf(); });
    addListRow(*rows, QStringLiteral("save"), QStringLiteral("org_chart.opt.export_image"),
               QStringLiteral("chartExportImage"), [this] { exportImage(); });
    addListRow(*rows, QStringLiteral("restore"), QStringLiteral("org_chart.opt.reset_layout"),
               QStringLiteral("chartResetLayout"), [this] {
                   if (m_actions.onResetLayout)
                       m_actions.onResetLayout();
               });
}

void ChartOptionsSidebar::exportPdf() {
    runPdfExport();
}

QCoro::Task<void> ChartOptionsSidebar::runPdfExport() {
    if (!m_chart || !m_printer)
        co_return;
    const QImage image = m_chart->exportImage(m_config, kPanelPrimary);
    if (image.isNull())
        co_return;
    // The page that holds the panel outlives a redraw of the panel; the dialog belongs to it.
    QPointer<QWidget> owner(window());
    std::shared_ptr<ChartPrinter> printer = m_printer;
    auto writing = chartPdfOnWorker(image);
    const QByteArray pdf = co_await writing;
    if (!owner || pdf.isEmpty())
        co_return;
    printer->print(owner, pdf, image);
}

void ChartOptionsSidebar::exportImage() {
    if (!m_chart)
        return;
    const QImage image = m_chart->exportImage(m_config, kPanelPrimary);
    if (image.isNull())
        return;
    showImageDialog(this, m_tr, image);
}

}  // namespace kavsar::org_structure
