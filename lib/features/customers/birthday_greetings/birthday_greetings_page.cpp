#include "features/customers/birthday_greetings/birthday_greetings_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/translation/tr.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/number_reader.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace kavsar::customers {

namespace {

// Title and description are translation keys.
struct BirthdayOption {
    const char* title;
    const char* description;
    int daysAhead;
    const char* icon;
};

const std::array<BirthdayOption, 4> kBirthdayOptions{{
    {"birthday_page.today", "birthday_page.today_description", 0, "cake"},
    {"birthday_page.in_3_days", "birthday_page.in_3_days_description", 3, "looks_3"},
    {"birthday_page.in_5_days", "birthday_page.in_5_days_description", 5, "looks_5"},
    {"birthday_page.in_a_week", "birthday_page.in_a_week_description", 7, "date_range"},
}};

qint64 greetingCount(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        return 0;
    if (value->is_int64())
        return value->as_int64();
    if (value->is_uint64())
        return qint64(value->as_uint64());
    if (value->is_double())
        return std::isfinite(value->as_double()) ? qint64(value->as_double()) : 0;
    if (value->is_string()) {
        bool ok = false;
        const qint64 parsed = toolkit::json::toQString(value->as_string()).trimmed().toLongLong(&ok);
        return ok ? parsed : 0;
    }
    return 0;
}

}  // namespace

BirthdayGreetingResult BirthdayGreetingResult::fromJson(const boost::json::value& value) {
    BirthdayGreetingResult result;
    const boost::json::object* object = value.if_object();
    if (!object)
        return result;
    result.matchedCount = greetingCount(*object, "matchedCount");
    result.sentCount = greetingCount(*object, "sentCount");
    result.skippedNoChatIdCount = greetingCount(*object, "skippedNoChatIdCount");
    result.failedCount = greetingCount(*object, "failedCount");
    return result;
}

QCoro::Task<BirthdayGreetingResult> BirthdayGreetingService::sendGreetings(QString businessId, int daysAhead,
                                                                           QString message, double discountPercent) {
    boost::json::object body;
    body["businessId"] = toolkit::json::toJsonString(businessId);
    body["daysAhead"] = daysAhead;
    body["message"] = toolkit::json::toJsonString(message.trimmed());
    body["discountPercent"] = discountPercent;
    HttpRequest request =
        apiRequest("POST", QStringLiteral("birthday-greetings/send"), {}, boost::json::value(std::move(body)));
    // "success" true on a success status; any other answer below 500 is the server's refusal.
    Accepts accepts = Accepts::successTrue(Accepts::anySuccessStatus().statuses);
    accepts.otherAnswersRefuse = true;
    QCoro::Task<ServerAnswer> calling = callServer(m_client, std::move(request), std::move(accepts),
                                                   refusedAsPlain(QStringLiteral("Tabrik yuborilmadi")));
    const ServerAnswer answer = co_await calling;
    co_return answer.object().is_object() ? answer.record<BirthdayGreetingResult>() : BirthdayGreetingResult{};
}

QString defaultGreetingText() {
    return QStringLiteral(
        "🎉 Assalomu alaykum, {name}!\n"
        "\n"
        "<b>{businessName}</b> jamoasi sizni tug‘ilgan kuningiz bilan chin dildan tabriklaydi! 🎂\n"
        "\n"
        "Siz uchun maxsus sovg‘a tayyorladik: <b>{discount}% chegirma</b>.\n"
        "Buguningiz quvonch, omad va iliq tabassumlarga to‘lsin! ✨\n");
}

double greetingDiscountOf(const QString& text) {
    QString typed = text.trimmed();
    typed.replace(u',', u'.');
    return parseNumber(typed).value_or(10.0);
}

BirthdayGreetingDialog::BirthdayGreetingDialog(const Tr& tr, const QString& titleKey, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("birthdayGreetingDialog"));
    followLanguage(*this, tr, [this, &tr, titleKey] { setTitle(QStringLiteral("🎂 ") + tr.text(titleKey)); });
    setMaximumWidth(560);
    QVBoxLayout* layout = content();
    auto* messageLabel = new QLabel(this);
    bindText(*messageLabel, tr, QStringLiteral("birthday_page.message"));
    layout->addWidget(messageLabel);
    m_message = new QPlainTextEdit(defaultGreetingText(), this);
    m_message->setObjectName(QStringLiteral("greetingMessage"));
    followLanguage(*m_message, tr, [this, &tr] {
        m_message->setPlaceholderText(tr.text(QStringLiteral("birthday_page.message_example")));
    });
    m_message->setMinimumHeight(140);
    layout->addWidget(m_message);
    auto* discountLabel = new QLabel(this);
    bindText(*discountLabel, tr, QStringLiteral("birthday_page.discount"));
    layout->addWidget(discountLabel);
    m_discount = new QLineEdit(QStringLiteral("10"), this);
    m_discount->setObjectName(QStringLiteral("greetingDiscount"));
    m_discount->setPlaceholderText(QStringLiteral("10"));
    layout->addWidget(m_discount);
    auto* placeholders = new QLabel(this);
    followLanguage(*placeholders, tr, [placeholders, &tr] {
        placeholders->setText(tr.text(QStringLiteral("birthday_page.placeholders")) +
                              QStringLiteral(" {name}, {discount}, {birthday}, {businessName}"));
    });
    layout->addWidget(placeholders);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(this);
    bindText(*cancel, tr, QStringLiteral("cancel"));
    auto* send = new QPushButton(this);
    bindText(*send, tr, QStringLiteral("birthday_page.send"), QStringLiteral("➤ "));
    send->setObjectName(QStringLiteral("sendGreeting"));
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(send, &QPushButton::clicked, this, [this, send] {
        if (!m_send) {
            accept();
            return;
        }
        submitForm(*this, *send, [this] { return m_send(payload()); });
    });
}

GreetingPayload BirthdayGreetingDialog::payload() const {
    return GreetingPayload{m_message->toPlainText(), greetingDiscountOf(m_discount->text())};
}

BirthdayGreetingsPage::BirthdayGreetingsPage(CustomerServices services, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_businessId(std::move(businessId)),
      m_service(m_services.client) {
    setObjectName(QStringLiteral("birthdayGreetingsPage"));
    auto* layout = new QVBoxLayout(this);
    const Tr& tr = m_services.tr;
    auto* title = translatedLabel(tr, QStringLiteral("birthday_page.title"), this, QStringLiteral("birthdayTitle"));
    markPageTitle(*title, AppColors::text);
    layout->addWidget(title);
    auto* header = new QLabel(this);
    followLanguage(*header, tr, [header, &tr] {
        header->setText(QStringLiteral("🎉 ") + tr.text(QStringLiteral("birthday_page.header")));
    });
    header->setWordWrap(true);
    header->setObjectName(QStringLiteral("birthdayHeader"));
    layout->addWidget(header);
    m_grid = new QGridLayout;
    m_grid->setSpacing(14);
    for (int i = 0; i < int(kBirthdayOptions.size()); ++i) {
        const BirthdayOption& option = kBirthdayOptions[std::size_t(i)];
        auto* card = new QPushButton(this);
        card->setObjectName(QStringLiteral("birthdayOption_%1").arg(option.daysAhead));
        followLanguage(*card, tr, [card, &tr, &option] {
            card->setText(tr.text(QString::fromUtf8(option.title)) + u'\n' +
                          tr.text(QString::fromUtf8(option.description)) + u'\n' +
                          tr.text(QStringLiteral("birthday_page.send")) + QStringLiteral(" →"));
        });
        // A drawn icon: a bare digit beside "3 kun qolganlarga" would say the number twice.
        card->setIcon(AppStyle::icon(QString::fromLatin1(option.icon), Qt::white, 32));
        card->setIconSize(QSize(32, 32));
        card->setMinimumHeight(110);
        card->setProperty("birthdayOption", true);
        connect(card, &QPushButton::clicked, this, [this, i] { send(i); });
        m_cards << card;
    }
    layout->addLayout(m_grid);
    layout->addStretch();
    m_veil = new QWidget(this);
    m_veil->setObjectName(QStringLiteral("birthdayBusyVeil"));
    auto* veil = new QVBoxLayout(m_veil);
    auto* spinner = new QProgressBar(m_veil);
    spinner->setRange(0, 0);
    veil->addWidget(spinner, 0, Qt::AlignCenter);
    m_veil->hide();
    layoutCards();
}

void BirthdayGreetingsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
    layoutCards();
}

void BirthdayGreetingsPage::layoutCards() {
    const int columns = width() > 760 ? 2 : 1;
    for (int i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards.at(i), i / columns, i % columns);
}

QCoro::Task<void> BirthdayGreetingsPage::send(int option) {
    if (m_busy || option < 0 || option >= int(kBirthdayOptions.size()))
        co_return;
    const BirthdayOption& chosen = kBirthdayOptions[std::size_t(option)];
    auto* dialog = new BirthdayGreetingDialog(m_services.tr, QString::fromUtf8(chosen.title), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setSend([this, daysAhead = chosen.daysAhead](GreetingPayload payload) {
        return sendGreeting(daysAhead, std::move(payload));
    });
    // The dialog belongs to the window: it goes with the page that sends its greeting.
    connect(this, &QObject::destroyed, dialog, &QDialog::reject);
    DialogResult closed{dialog};
    dialog->show();
    co_await closed;
}

QCoro::Task<std::optional<QString>> BirthdayGreetingsPage::sendGreeting(int daysAhead, GreetingPayload payload) {
    QPointer<BirthdayGreetingsPage> self(this);
    m_busy = true;
    m_veil->setGeometry(rect());
    m_veil->show();
    m_veil->raise();
    std::optional<QString> failure;
    QString notice;
    try {
        auto sendCall = m_service.sendGreetings(m_businessId, daysAhead, payload.message, payload.discountPercent);
        const BirthdayGreetingResult result = co_await sendCall;
        notice =
            m_services.tr.text(QStringLiteral("birthday_page.sent")).arg(result.sentCount).arg(result.matchedCount);
    } catch (...) {
        failure = m_services.tr.text(QStringLiteral("birthday_page.failed")) + u' ' +
                  customerErrorText(std::current_exception());
    }
    if (!self)
        co_return std::nullopt;
    m_busy = false;
    m_veil->hide();
    if (!failure)
        AppNotice::show(this, notice, std::chrono::seconds(3));
    co_return failure;
}

}  // namespace kavsar::customers
