#include "features/settings/business/business_switches.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/settings/business/session_business.h"
#include "kit/style/bold_font.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>
#include <stdexcept>

namespace kavsar::settings {

namespace {

// Signed with the stored token, and not sent without one. Only a 200 is an answer: another
// status below 500 is a refusal, told by its status.
QCoro::Task<ServerAnswer> sendSigned(ApiClient& client, ServerRequest request) {
    request.needsToken = true;
    request.accepts.otherAnswersRefuse = true;
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    co_return co_await sending;
}

QString refusedStatus(const ServerRefusal& refusal) {
    return QString::number(refusal.statusCode().value_or(0));
}

constexpr std::chrono::milliseconds kSwitchNoticeTime{3000};

struct SwitchTexts {
    const char* objectName;
    const char* icon;
    const char* title;
    const char* subtitle;
    const char* field;
    const char* success;
    const char* refused;
    const char* changePath;
};

const SwitchTexts& textsOf(BusinessSwitchCard::Kind kind) {
    static const SwitchTexts hideSell{
        .objectName = "hideSellSwitch",
        .icon = "visibility_off",
        .title = "Sotuvni yashirish",
        .subtitle = "Kassada sotuv jarayonini yashirish yoki ko'rsatish",
        .field = "hideSell",
        .success = "Sotuvni yashirish holati yangilandi!",
        .refused = "Holatni yangilashda xatolik: ",
        .changePath = "business/changeHideSell/",
    };
    static const SwitchTexts saleMinus{
        .objectName = "saleMinusSwitch",
        .icon = "remove_shopping_cart",
        .title = "sell_on_credit_function",
        .subtitle = "sell_on_credit_description",
        .field = "saleMinus",
        .success = "Status muvaffaqiyatli yangilandi!",
        .refused = "Statusni yangilashda xatolik: ",
        .changePath = "business/sale-minus/",
    };
    static const SwitchTexts returnConfirmation{
        .objectName = "returnConfirmationSwitch",
        .icon = "assignment_return",
        .title = "return_confirmation_title",
        .subtitle = "return_confirmation_description",
        .field = "returnProductByConfirmation",
        .success = "Qaytarish tasdiqlash sozlamasi yangilandi",
        .refused = "Server xatosi: ",
        .changePath = "business/return-confirmation/",
    };
    static const SwitchTexts cheapSellingPrice{
        .objectName = "cheapSellingPriceSwitch",
        .icon = "price_check",
        .title = "restrict_selling_below_cost",
        .subtitle = "restrict_selling_below_cost_description",
        .field = "cheapSellingPrice",
        .success = "Holat muvaffaqiyatli yangilandi!",
        .refused = "Holatni yangilashda xatolik: ",
        .changePath = "business/cheapSellingPrice/",
    };
    switch (kind) {
    case BusinessSwitchCard::Kind::hideSell:
        return hideSell;
    case BusinessSwitchCard::Kind::saleMinus:
        return saleMinus;
    case BusinessSwitchCard::Kind::returnConfirmation:
        return returnConfirmation;
    case BusinessSwitchCard::Kind::cheapSellingPrice:
        break;
    }
    return cheapSellingPrice;
}

bool readsUserBusinesses(BusinessSwitchCard::Kind kind) {
    return kind == BusinessSwitchCard::Kind::hideSell || kind == BusinessSwitchCard::Kind::cheapSellingPrice;
}

// The refusal of the return-confirmation change, which the card tells as a failure in its own
// words.
class ConfirmationRefused : public std::runtime_error {
public:
    explicit ConfirmationRefused(QString text) : std::runtime_error(text.toStdString()), m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

}  // namespace

BusinessSwitchCard::BusinessSwitchCard(Kind kind, QString ownerId, QString sessionBusinessId, ApiClient& client, Tr& tr,
                                       QWidget* parent)
    : QWidget(parent),
      m_kind(kind),
      m_ownerId(std::move(ownerId)),
      m_sessionBusinessId(std::move(sessionBusinessId)),
      m_client(client),
      m_tr(tr),
      m_value(kind == Kind::returnConfirmation ? std::optional<bool>(false) : std::nullopt),
      m_loading(kind == Kind::returnConfirmation) {
    const SwitchTexts& texts = textsOf(kind);
    setObjectName(QString::fromLatin1(texts.objectName));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(12);
    row->addWidget(iconGlyph(this, QString::fromLatin1(texts.icon), QColor(0x25, 0x63, 0xEB), 24));
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("switchTitle"));
    makeBold(*title);
    bindText(*title, tr, QString::fromUtf8(texts.title));
    auto* subtitle = new QLabel(this);
    subtitle->setObjectName(QStringLiteral("switchSubtitle"));
    subtitle->setWordWrap(true);
    subtitle->setProperty("muted", true);
    bindText(*subtitle, tr, QString::fromUtf8(texts.subtitle));
    words->addWidget(title);
    words->addWidget(subtitle);
    row->addLayout(words, 1);
    m_end = new QStackedWidget(this);
    m_switch = new ToggleSwitch(m_end);
    m_switch->setObjectName(QStringLiteral("switchToggle"));
    QProgressBar* ring = busyBar(m_end, QStringLiteral("switchLoading"));
    ring->setFixedWidth(48);
    m_end->addWidget(m_switch);
    m_end->addWidget(ring);
    m_end->setFixedWidth(56);
    row->addWidget(m_end);
    connect(m_switch, &ToggleSwitch::clicked, this, [this](bool checked) {
        // The switch follows the server, not the click: it moves once the change is accepted.
        m_switch->setChecked(m_value.value_or(false));
        change(checked);
    });
    render();
    runWhenFirstShown(*this, [this] { load(); });
}

QString BusinessSwitchCard::text(const QString& key) const {
    return m_tr.text(key);
}

void BusinessSwitchCard::setLoading(bool loading) {
    m_loading = loading;
    render();
}

void BusinessSwitchCard::render() {
    m_switch->setChecked(m_value.value_or(false));
    m_end->setCurrentIndex(m_loading ? 1 : 0);
}

void BusinessSwitchCard::showNotice(const QString& message, bool error) {
    kavsar::NoticeBar::show(this, QString(), message, error ? kavsar::NoticeBar::kRed : kavsar::NoticeBar::kGreen,
                            kavsar::NoticeBar::Edge::Top, kSwitchNoticeTime, QStringLiteral("businessSwitchNotice"));
}

void BusinessSwitchCard::showFailure(std::exception_ptr failure, const QString& refusedPhrase) {
    try {
        std::rethrow_exception(failure);
    } catch (const NoStoredToken&) {
        showError(text(QStringLiteral("Token mavjud emas!")));
    } catch (const ServerRefusal& refusal) {
        showError(text(refusedPhrase) + refusedStatus(refusal));
    } catch (...) {
        showError(text(QStringLiteral("Xatolik: ")) + shownReason(failure, m_tr));
    }
}

QCoro::Task<void> BusinessSwitchCard::load() {
    QPointer<BusinessSwitchCard> self(this);
    if (m_kind == Kind::returnConfirmation) {
        auto loading = loadReturnConfirmation();
        co_await std::move(loading);
    } else {
        auto loading = loadFlag();
        co_await std::move(loading);
    }
    if (self)
        Q_EMIT loaded();
}

QCoro::Task<void> BusinessSwitchCard::loadFlag() {
    QPointer<BusinessSwitchCard> self(this);
    setLoading(true);
    try {
        ServerRequest request =
            readsUserBusinesses(m_kind)
                ? ServerRequest::get(QStringLiteral("business/myAllBusiness"), {{QStringLiteral("userId"), m_ownerId}})
                : ServerRequest::get(QStringLiteral("business/") + pathSegment(m_ownerId));
        QCoro::Task<ServerAnswer> sending = sendSigned(m_client, std::move(request));
        // A proxy's page sent with 200 holds no business.
        const ServerAnswer answer = co_await sending;
        if (!self)
            co_return;
        if (readsUserBusinesses(m_kind))
            readUserBusiness(answer);
        else
            m_value = answer.hasObject() ? answer.read([&answer] {
                return toolkit::json::Reader(answer.object(), "object").optional<bool>("saleMinus");
            })
                                         : std::optional<bool>();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        showFailure(std::current_exception(), QStringLiteral("Ma'lumot olishda xatolik: "));
    }
    setLoading(false);
}

void BusinessSwitchCard::readUserBusiness(const ServerAnswer& answer) {
    const boost::json::value& list = answer.requiredObject();
    const boost::json::object* business = sessionBusinessOf(list, m_sessionBusinessId);
    if (!business)
        return;
    const toolkit::json::Reader record(*business);
    if (m_kind == Kind::hideSell)
        m_value = record.optional<bool>("hideSell").value_or(false);
    else
        m_value = record.optional<bool>("cheapSellingPrice");
    m_businessId = record.anyAsText("id");
}

QCoro::Task<void> BusinessSwitchCard::loadReturnConfirmation() {
    QPointer<BusinessSwitchCard> self(this);
    try {
        QCoro::Task<ServerAnswer> sending =
            sendSigned(m_client, ServerRequest::get(QStringLiteral("business/") + pathSegment(m_ownerId)));
        // A refusal's body is no setting, however much it reads like one: the switch stays off.
        // Nothing can be read without a session either: the switch shows off, and can be tried.
        const ServerAnswer answer = co_await sending;
        if (!self)
            co_return;
        const boost::json::object* record = answer.object().if_object();
        const boost::json::value* flag = record ? record->if_contains("returnProductByConfirmation") : nullptr;
        m_value = flag && flag->is_bool() && flag->get_bool();
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }
    setLoading(false);
}

QCoro::Task<void> BusinessSwitchCard::change(bool value) {
    QPointer<BusinessSwitchCard> self(this);
    if (m_loading)
        co_return;
    if (m_kind == Kind::returnConfirmation) {
        auto changing = changeReturnConfirmation(value);
        co_await std::move(changing);
    } else {
        auto changing = changeFlag(value);
        co_await std::move(changing);
    }
    if (self)
        Q_EMIT changeFinished();
}

QCoro::Task<void> BusinessSwitchCard::changeFlag(bool value) {
    QPointer<BusinessSwitchCard> self(this);
    const SwitchTexts& texts = textsOf(m_kind);
    if (readsUserBusinesses(m_kind) && !m_businessId) {
        showError(text(QStringLiteral("Biznes ID aniqlanmadi!")));
        co_return;
    }
    setLoading(true);
    try {
        const QString checked = value ? QStringLiteral("true") : QStringLiteral("false");
        ServerRequest request;
        const QString changePath = QString::fromLatin1(texts.changePath);
        if (readsUserBusinesses(m_kind)) {
            request = ServerRequest::put(changePath + pathSegment(*m_businessId), {});
            request.query = {{QStringLiteral("checked"), checked}};
        } else {
            request = ServerRequest::put(changePath + pathSegment(m_ownerId),
                                         boost::json::value(boost::json::object{{"saleMinus", value}}));
        }
        // A proxy's page sent with 200 changed nothing.
        request.accepts = Accepts::statusOnly();
        QCoro::Task<ServerAnswer> sending = sendSigned(m_client, std::move(request));
        co_await sending;
        if (!self)
            co_return;
        m_value = value;
        showSuccess(text(QString::fromUtf8(texts.success)));
    } catch (const std::exception&) {
        if (!self)
            co_return;
        showFailure(std::current_exception(), QString::fromUtf8(texts.refused));
    }
    setLoading(false);
}

QCoro::Task<void> BusinessSwitchCard::changeReturnConfirmation(bool value) {
    QPointer<BusinessSwitchCard> self(this);
    setLoading(true);
    try {
        ServerRequest request = ServerRequest::put(
            QString::fromLatin1(textsOf(m_kind).changePath) + pathSegment(m_ownerId), {}, Accepts::statusOnly());
        request.query = {{QStringLiteral("checked"), value ? QStringLiteral("true") : QStringLiteral("false")}};
        request.refused = [this](const ServerRefusal& refusal) {
            throw ConfirmationRefused(text(QStringLiteral("Server xatosi: ")) + refusedStatus(refusal));
        };
        QCoro::Task<ServerAnswer> sending = sendSigned(m_client, std::move(request));
        try {
            co_await sending;
        } catch (const NoStoredToken&) {
            throw ConfirmationRefused(text(QStringLiteral("Token mavjud emas")));
        }
        if (!self)
            co_return;
        m_value = value;
        showSuccess(text(QStringLiteral("Qaytarish tasdiqlash sozlamasi yangilandi")));
    } catch (const ConfirmationRefused& refusal) {
        if (!self)
            co_return;
        showError(QStringLiteral("Exception: ") + refusal.text());
    } catch (const std::exception&) {
        if (!self)
            co_return;
        showError(QStringLiteral("Exception: ") + shownReason(std::current_exception(), m_tr));
    }
    setLoading(false);
}

}  // namespace kavsar::settings
