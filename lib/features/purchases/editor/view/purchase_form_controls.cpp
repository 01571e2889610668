#include "features/purchases/editor/view/purchase_form_controls.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/number_reader.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QDateEdit>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::purchases {

std::optional<double> readPurchaseNumber(const NumberFormatStore& formats, const QString& text) {
    const NumFormatConfig config = formats.currentConfig();
    const QChar decimal = config.decimalSeparator.isEmpty() ? u'.' : config.decimalSeparator.front();
    const QChar group = config.groupSeparator.isEmpty() ? u' ' : config.groupSeparator.front();
    if (std::optional<double> value = parseNumber(text, decimal, group))
        return value;
    // A decimal comma counts whatever the format, where the comma does not group digits.
    if (group != u',' && text.contains(u',')) {
        QString normal = text;
        normal.replace(u',', decimal);
        return parseNumber(normal, decimal, group);
    }
    return std::nullopt;
}

// --- DollarToggleRow ------------------------------------------------------------------------

void DollarToggleRow::markPill(QPushButton& button, bool on) {
    button.setProperty("dollarPill", true);
    button.setProperty("dollar", on);
}

DollarToggleRow::DollarToggleRow(bool isBuyDollar, bool isSaleDollar, std::function<void(bool)> onBuyChanged,
                                 std::function<void(bool)> onSaleChanged, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("purchaseDollarToggleRow"));
    auto* row = flushRow(this);
    auto make = [this, row](const QString& objectName, const QString& icon, const QString& text, bool on,
                            std::function<void(bool)> changed) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(objectName);
        button->setIcon(AppStyle::icon(icon, on ? AppColors::white : AppColors::text, 18));
        markPill(*button, on);
        connect(button, &QPushButton::clicked, this, [changed = std::move(changed), on] {
            if (changed)
                changed(!on);
        });
        row->addWidget(button, 1);
        return button;
    };
    m_buy = make(QStringLiteral("lineBuyDollarSwitch"), QStringLiteral("attach_money"),
                 QStringLiteral("Harid narxi dollordami?"), isBuyDollar, std::move(onBuyChanged));
    m_sale = make(QStringLiteral("lineSaleDollarSwitch"), QStringLiteral("price_change"),
                  QStringLiteral("Sotish narxi dollordami?"), isSaleDollar, std::move(onSaleChanged));
}

// --- InfoPill -------------------------------------------------------------------------------

InfoPill::InfoPill(const QString& icon, const QString& label, const QString& value, QWidget* parent)
    : QFrame(parent), m_label(label), m_value(value) {
    setObjectName(QStringLiteral("purchaseInfoPill"));
    setMinimumWidth(140);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 18));
    setGraphicsEffect(shadow);
    auto* row = insetRow(this, {8, 6, 8, 6}, 8);
    auto* square = new QLabel(this);
    square->setObjectName(QStringLiteral("purchaseInfoPillIcon"));
    square->setFixedSize(34, 34);
    square->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*square, icon, AppColors::primary, 18);
    row->addWidget(square);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_caption = plainLabel(QString(), this, QStringLiteral("purchaseInfoPillCaption"));
    m_shown = plainLabel(QString(), this, QStringLiteral("purchaseInfoPillValue"));
    m_caption->setMinimumWidth(1);
    m_shown->setMinimumWidth(1);
    texts->addWidget(m_caption);
    texts->addWidget(m_shown);
    row->addLayout(texts, 1);
    elide();
}

void InfoPill::setValue(const QString& value) {
    if (value == m_value)
        return;
    m_value = value;
    elide();
}

void InfoPill::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    elide();
}

void InfoPill::elide() {
    // Before the first layout the labels have no width of their own yet: the whole text.
    const auto fit = [](QLabel* label, const QString& text) {
        const int width = label->width();
        label->setText(width > 1 ? label->fontMetrics().elidedText(text, Qt::ElideRight, width) : text);
    };
    fit(m_caption, m_label);
    fit(m_shown, m_value);
}

// --- ProductExpirationPill ------------------------------------------------------------------

QString ProductExpirationPill::format(const std::optional<QDateTime>& date) {
    if (!date || !date->isValid())
        return QStringLiteral("Tanlang");
    return date->toString(Qt::ISODate).section(u'T', 0, 0);
}

ProductExpirationPill::ProductExpirationPill(EditPurchaseBloc& bloc, QString lineId, std::optional<QDateTime> date,
                                             std::function<void(const QDateTime&)> onChanged, QWidget* parent)
    : QFrame(parent),
      m_bloc(bloc),
      m_lineId(std::move(lineId)),
      m_date(std::move(date)),
      m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("purchaseExpiryPill"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = flushRow(this);
    m_pill = new InfoPill(QStringLiteral("event"), QStringLiteral("Yaroqlilik muddati"), format(m_date), this);
    // The click belongs to the whole pill.
    m_pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_pill, 1);
    auto* arrow = new QLabel(m_pill);
    AppStyle::setIcon(*arrow, QStringLiteral("expand_more"), AppColors::mutedText, 20);
    m_pill->layout()->addWidget(arrow);
}

QString ProductExpirationPill::valueText() const {
    return m_pill->value();
}

void ProductExpirationPill::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pick();
}

QCoro::Task<void> ProductExpirationPill::pick() {
    if (m_picking)
        co_return;
    m_picking = true;
    const QPointer<ProductExpirationPill> self(this);
    const QPointer<EditPurchaseBloc> bloc(&m_bloc);
    const QString lineId = m_lineId;
    const std::function<void(const QDateTime&)> onChanged = m_onChanged;
    const DayPickerNames names{QStringLiteral("purchaseExpiryDialog"), QStringLiteral("purchaseExpiryCalendar"), {}};
    const QDate yesterday = QDateTime::currentDateTime().addSecs(-86400).date();
    const QDate initial = m_date && m_date->isValid() ? m_date->date() : QDate::currentDate();
    QCoro::Task<std::optional<QDate>> picking = pickDay(window(), yesterday, QDate(2100, 1, 1), initial, names);
    const std::optional<QDate> day = co_await std::move(picking);
    if (self)
        m_picking = false;
    // The form may have redrawn this pill meanwhile: the day still goes to its line.
    if (!day || !bloc)
        co_return;
    const QDateTime chosen(*day, QTime(0, 0));
    if (onChanged)
        onChanged(chosen);
    const int index = static_cast<int>(bloc->state().lineIds.indexOf(lineId));
    if (index >= 0)
        bloc->add(purchases::edit_purchase_event::ProductExpirationDateChanged{index, chosen});
}

// --- PurchaseDatePicker ---------------------------------------------------------------------

PurchaseDatePicker::PurchaseDatePicker(EditPurchaseBloc& bloc, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_bloc(bloc) {
    setObjectName(QStringLiteral("purchaseDatePicker"));
    auto* column = flushColumn(this);
    QLabel* header = translatedLabel(tr, QStringLiteral("payment_date"), this, QStringLiteral("purchaseDateHeader"));
    column->addWidget(header);
    m_field = new QDateEdit(this);
    m_field->setObjectName(QStringLiteral("purchaseDate"));
    m_field->setCalendarPopup(true);
    m_field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    column->addWidget(m_field);
    connect(m_field, &QDateEdit::userDateChanged, this, [this](QDate date) {
        m_bloc.add(
            purchases::edit_purchase_event::DateChanged{QDateTime(date, QTime::currentTime()).toMSecsSinceEpoch()});
    });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &PurchaseDatePicker::follow);
    follow();
}

void PurchaseDatePicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
}

void PurchaseDatePicker::follow() {
    const qint64 date = m_bloc.state().purchaseUploadModel.date;
    const QSignalBlocker quiet(m_field);
    if (date > 0) {
        m_field->setDate(QDateTime::fromMSecsSinceEpoch(date).date());
        return;
    }
    m_field->setDate(QDate::currentDate());
    // Only a date field on screen dates the purchase: a purchase still loading has no date yet.
    if (!isVisible() || m_datingQueued)
        return;
    m_datingQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_datingQueued = false;
        if (isVisible() && m_bloc.state().purchaseUploadModel.date == 0)
            m_bloc.add(purchases::edit_purchase_event::DateChanged{QDateTime::currentMSecsSinceEpoch()});
    });
}

// --- DescriptionTextfield -------------------------------------------------------------------

DescriptionTextfield::DescriptionTextfield(EditPurchaseBloc& bloc, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_bloc(bloc) {
    setObjectName(QStringLiteral("purchaseNoteField"));
    auto* row = flushRow(this);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("purchaseNote"));
    followLanguage(*m_field, tr,
                   [this, &tr] { m_field->setPlaceholderText(tr.text(QStringLiteral("purchase_form.note_hint"))); });
    m_field->setTabChangesFocus(true);
    row->addWidget(m_field, 1);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("purchaseNoteClear"));
    m_clear->setToolTip(tr.text(QStringLiteral("clear")));
    AppStyle::setIcon(*m_clear, QStringLiteral("close"), AppColors::mutedText, 18);
    row->addWidget(m_clear, 0, Qt::AlignTop);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        fitLines();
        m_bloc.add(purchases::edit_purchase_event::DescriptionChanged{m_field->toPlainText()});
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        {
            const QSignalBlocker quiet(m_field);
            m_field->clear();
        }
        fitLines();
        m_bloc.add(purchases::edit_purchase_event::DescriptionChanged{QString()});
    });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &DescriptionTextfield::follow);
    fitLines();
    runWhenFirstShown(*this, [this] {
        m_shownOnce = true;
        const QSignalBlocker quiet(m_field);
        m_field->setPlainText(m_bloc.state().purchaseUploadModel.description);
        fitLines();
    });
}

void DescriptionTextfield::follow() {
    if (!m_shownOnce || m_field->hasFocus())
        return;
    const QString& note = m_bloc.state().purchaseUploadModel.description;
    if (note == m_field->toPlainText())
        return;
    const QSignalBlocker quiet(m_field);
    m_field->setPlainText(note);
    fitLines();
}

void DescriptionTextfield::fitLines() {
    // The plain text layout counts its laid-out lines as the document's height.
    const int laidOut = static_cast<int>(m_field->document()->size().height());
    const int lines = std::clamp(laidOut, 1, 3);
    const int chrome = 2 * static_cast<int>(m_field->document()->documentMargin()) + 2 * m_field->frameWidth() + 2;
    m_field->setFixedHeight(lines * m_field->fontMetrics().lineSpacing() + chrome);
    // Up to three lines it grows; a longer note scrolls.
    m_field->setVerticalScrollBarPolicy(laidOut > 3 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

}  // namespace kavsar::purchases
