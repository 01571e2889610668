#include "core/translation/tr.h"
#include "features/assistant/widgets/chat_message_card.h"
#include "features/assistant/widgets/message_content_widget.h"
#include "features/assistant/widgets/message_markup.h"
#include "features/assistant/widgets/typing_indicator.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <stdexcept>

using namespace kavsar;
using namespace kavsar::assistant;

using Runs = std::vector<InlineRun>;
using References = std::vector<MessageReference>;
Q_DECLARE_METATYPE(Runs)
Q_DECLARE_METATYPE(References)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(MessageReference)

namespace {

InlineRun plainRun(const QString& text) {
    return {InlineRun::Kind::plain, text};
}
InlineRun highlightRun(const QString& text) {
    return {InlineRun::Kind::highlight, text};
}
InlineRun phoneRun(const QString& text) {
    return {InlineRun::Kind::phone, text};
}
MessageReference referenceOf(const QString& label, MessageReference::Kind kind, std::optional<QString> id) {
    return {label, kind, std::move(id)};
}

}  // namespace

class TestMessageContent : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(m_folder.isValid());
        m_settings = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz"));
    }

    void cleanup() {
        installMessageActions({});
        m_tr.reset();
        m_settings.reset();
    }

    void layoutOfMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<Runs>("runs");

        const QString noId;
        QTest::newRow("empty") << QString() << noId << noId << noId << Runs{};
        QTest::newRow("location removed, first has the card")
            << QStringLiteral("Do'kon: lat:41.31,lng:69.24\n\n\nyana lat:-1.5,\n lng:2")
            << QStringLiteral("41.31") << QStringLiteral("69.24") << noId
            << Runs{plainRun(QStringLiteral("Do'kon: \nyana"))};
        QTest::newRow("location wins over video, tag stays")
            << QStringLiteral("<v>dQw4w9WgXcQ</v> lat:1.0,lng:2.0") << QStringLiteral("1.0") << QStringLiteral("2.0")
            << noId << Runs{plainRun(QStringLiteral("<v>dQw4w9WgXcQ</v>"))};
        QTest::newRow("two videos, both removed, first card")
            << QStringLiteral("Ko'ring\n\n\n<v>https://www.youtube.com/watch?v=dQw4w9WgXcQ</v><v>abcdefghijk</v>oxiri")
            << noId << noId << QStringLiteral("dQw4w9WgXcQ") << Runs{plainRun(QStringLiteral("Ko'ring\n\noxiri"))};
        QTest::newRow("short link") << QStringLiteral("<v>https://youtu.be/abcdefghijk</v>") << noId << noId
                                    << QStringLiteral("abcdefghijk") << Runs{};
        QTest::newRow("video without id stays text")
            << QStringLiteral("a\n\n\nb <v>not a video</v>") << noId << noId << noId
            << Runs{plainRun(QStringLiteral("a\nb <v>not a video</v>"))};
        QTest::newRow("plain link is no video") << QStringLiteral("<v>http://youtu.be/abcdefghijk</v>") << noId << noId
                                                << noId << Runs{plainRun(QStringLiteral("<v>http://youtu.be/abcdefghijk</v>"))};
        QTest::newRow("three line breaks become one") << QStringLiteral("  a\n\n\nb  ") << noId << noId << noId
                                                      << Runs{plainRun(QStringLiteral("a\nb"))};
    }
    void layoutOfMessage() {
        QFETCH(QString, text);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, videoId);
        QFETCH(Runs, runs);
        const MessageLayout layout = layoutMessage(text);
        QCOMPARE(layout.location.has_value(), !latitude.isNull());
        if (layout.location) {
            QCOMPARE(layout.location->latitude, latitude);
            QCOMPARE(layout.location->longitude, longitude);
        }
        QCOMPARE(layout.videoId.value_or(QString()), videoId);
        QCOMPARE(layout.text.runs, runs);
    }

    void paragraphForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<References>("references");

        using Kind = MessageReference::Kind;
        QTest::newRow("reference with id")
            << QStringLiteral("Mijoz: [Ali](/customer/c-7) tayyor")
            << Runs{plainRun(QStringLiteral("Mijoz: ")), plainRun(QStringLiteral(" tayyor"))}
            << References{referenceOf(QStringLiteral("Ali"), Kind::customer, QStringLiteral("c-7"))};
        QTest::newRow("absent and empty id")
            << QStringLiteral("[A](/product)[B](/trade/)") << Runs{}
            << References{referenceOf(QStringLiteral("A"), Kind::product, std::nullopt),
                          referenceOf(QStringLiteral("B"), Kind::trade, QString())};
        QTest::newRow("other path is a highlight")
            << QStringLiteral("[Sozlama](/settings)")
            << Runs{highlightRun(QStringLiteral("Sozlama")), plainRun(QStringLiteral("(/settings)"))} << References{};
        QTest::newRow("highlight earlier on the line joins the label")
            << QStringLiteral("Bu [muhim] va [Chiqim](/outlay/5)") << Runs{plainRun(QStringLiteral("Bu "))}
            << References{referenceOf(QStringLiteral("muhim] va [Chiqim"), Kind::outlay, QStringLiteral("5"))};
        QTest::newRow("split over two lines is no reference")
            << QStringLiteral("[Ali\n](/customer/1)")
            << Runs{plainRun(QStringLiteral("[Ali\n](/customer/1)"))} << References{};
        QTest::newRow("phone as written")
            << QStringLiteral("Qo'ng'iroq: <tel>+998 (90) 123-45-67</tel>.")
            << Runs{plainRun(QStringLiteral("Qo'ng'iroq: ")), phoneRun(QStringLiteral("+998 (90) 123-45-67")),
                    plainRun(QStringLiteral("."))}
            << References{};
        QTest::newRow("brackets do not nest")
            << QStringLiteral("[[a]] b[]")
            << Runs{highlightRun(QStringLiteral("[a")), plainRun(QStringLiteral("] b")), highlightRun(QString())}
            << References{};
        QTest::newRow("highlight around phone")
            << QStringLiteral("[Tel] <tel>1</tel> [x]")
            << Runs{highlightRun(QStringLiteral("Tel")), plainRun(QStringLiteral(" ")), phoneRun(QStringLiteral("1")),
                    plainRun(QStringLiteral(" ")), highlightRun(QStringLiteral("x"))}
            << References{};
    }
    void paragraphForms() {
        QFETCH(QString, text);
        QFETCH(Runs, runs);
        QFETCH(References, references);
        const NormalText normal = normalText(text);
        QCOMPARE(normal.runs, runs);
        QCOMPARE(normal.references, references);
    }

    // The word a button names its kind by is the one its path is read by.
    void referenceKindWords_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("word");
        using Kind = MessageReference::Kind;
        QTest::newRow("product") << int(Kind::product) << "product";
        QTest::newRow("customer") << int(Kind::customer) << "customer";
        QTest::newRow("outlay") << int(Kind::outlay) << "outlay";
        QTest::newRow("trade") << int(Kind::trade) << "trade";
    }
    void referenceKindWords() {
        QFETCH(int, kind);
        QFETCH(QString, word);
        const auto named = MessageReference::Kind(kind);
        QCOMPARE(referenceKindName(named), word);
        const NormalText read = normalText(QStringLiteral("[x](/") + word + QStringLiteral("/1)"));
        QCOMPARE(read.references, References{referenceOf(QStringLiteral("x"), named, QStringLiteral("1"))});
    }

    void referenceLocations_data() {
        QTest::addColumn<MessageReference>("reference");
        QTest::addColumn<std::optional<QString>>("location");
        using Kind = MessageReference::Kind;
        QTest::newRow("product without id") << referenceOf({}, Kind::product, std::nullopt)
                                            << std::optional<QString>(QStringLiteral("/products"));
        QTest::newRow("product with empty id") << referenceOf({}, Kind::product, QString())
                                               << std::optional<QString>(QStringLiteral("/products"));
        QTest::newRow("product with id reads first") << referenceOf({}, Kind::product, QStringLiteral("p1"))
                                                     << std::optional<QString>();
        QTest::newRow("customer with id")
            << referenceOf({}, Kind::customer, QStringLiteral("a b&c=1"))
            << std::optional<QString>(QStringLiteral("/c/customerDetail?customerId=a%20b%26c%3D1"));
        QTest::newRow("customer empty id") << referenceOf({}, Kind::customer, QString())
                                           << std::optional<QString>(QStringLiteral("/c"));
        QTest::newRow("trade without id") << referenceOf({}, Kind::trade, std::nullopt)
                                          << std::optional<QString>(QStringLiteral("/trade-window"));
        QTest::newRow("trade with id") << referenceOf({}, Kind::trade, QStringLiteral("c1"))
                                       << std::optional<QString>(QStringLiteral("/trade-window?customerId=c1"));
        QTest::newRow("outlay ignores id") << referenceOf({}, Kind::outlay, QStringLiteral("9"))
                                           << std::optional<QString>(QStringLiteral("/outlays"));
    }
    void referenceLocations() {
        QFETCH(MessageReference, reference);
        QFETCH(std::optional<QString>, location);
        QCOMPARE(referenceLocation(reference), location);
    }

    void links() {
        const MessageLocation location{QStringLiteral("41.3"), QStringLiteral("-69.2")};
        QCOMPARE(googleMapsLink(QUrl(QStringLiteral("https://maps.test/")), location).toString(),
                 QStringLiteral("https://maps.test/maps/search/?api=1&query=41.3,-69.2"));
        QCOMPARE(yandexMapsLink(QUrl(QStringLiteral("https://ya.test")), location).toString(),
                 QStringLiteral("https://ya.test/maps/?mode=routes&rtext=41.3,-69.2&rtt=auto&ruri=~&z=14"));
        const QUrl phone = phoneLink(QStringLiteral("+998 90 123"));
        QCOMPARE(phone.scheme(), QStringLiteral("tel"));
        QCOMPARE(phone.path(), QStringLiteral("+998 90 123"));
    }

    // Text from the server is never read as the paragraph's own mark-up.
    void paragraphEscapesText() {
        const QString html = paragraphHtml({plainRun(QStringLiteral("<img src=x> & <b>")),
                                            highlightRun(QStringLiteral("<i>"))},
                                           false);
        QVERIFY(!html.contains(QStringLiteral("<img")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(!html.contains(QStringLiteral("<i>")));
        QVERIFY(html.contains(QStringLiteral("&lt;img src=x&gt; &amp; &lt;b&gt;")));
    }

    void buttonTapsGoToTheirLocations() {
        QStringList pushed;
        MessageContentWidget widget(*m_tr, QStringLiteral("[Mijozlar](/customer) [Savdo](/trade/c 1) [X](/outlay/2)"),
                                    false);
        MessageActions actions;
        actions.push = [&pushed](QWidget*, const QString& location) { pushed << location; };
        widget.setActions(actions);
        const QList<QPushButton*> buttons = widget.findChildren<QPushButton*>(QStringLiteral("messageReferenceButton"));
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons[1]->text(), QStringLiteral("Savdo"));
        for (QPushButton* button : buttons)
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pushed, QStringList({QStringLiteral("/c"), QStringLiteral("/trade-window?customerId=c%201"),
                                      QStringLiteral("/outlays")}));
    }

    void productReferenceReadsFirst_data() {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("read") << false;
        QTest::newRow("read fails") << true;
    }
    void productReferenceReadsFirst() {
        QFETCH(bool, readFails);
        QWidget window;
        window.resize(400, 300);
        auto* widget = new MessageContentWidget(*m_tr, QStringLiteral("[Non](/product/p-1)"), false, &window);
        window.show();
        QStringList pushed;
        QStringList read;
        MessageActions actions;
        actions.push = [&pushed](QWidget*, const QString& location) { pushed << location; };
        actions.readProduct = [&read, readFails](QString id) -> QCoro::Task<void> {
            read << id;
            if (readFails)
                throw std::runtime_error("no connection");
            co_return;
        };
        widget->setActions(actions);
        QSignalSpy failed(widget, &MessageContentWidget::productLoadFailed);
        QTest::mouseClick(widget->findChild<QPushButton*>(QStringLiteral("messageReferenceButton")), Qt::LeftButton);
        QCOMPARE(read, QStringList{QStringLiteral("p-1")});
        QCOMPARE(pushed, readFails ? QStringList() : QStringList{QStringLiteral("/info-product?productId=p-1")});
        QCOMPARE(failed.size(), readFails ? 1 : 0);
        auto* notice = window.findChild<QWidget*>(QStringLiteral("productLoadNotice"));
        QCOMPARE(notice != nullptr, readFails);
        if (readFails) {
            auto* text = notice->findChild<QLabel*>(QStringLiteral("productLoadNoticeText"));
            QVERIFY(text);
            QCOMPARE(text->text(), QStringLiteral("Mahsulotni yuklashda xatolik yuz berdi"));
        }
    }

    void phoneChipDialsAsWritten() {
        QList<QUrl> opened;
        MessageContentWidget widget(*m_tr, QStringLiteral("<tel>1</tel> va <tel>+998 90</tel>"), true);
        MessageActions actions;
        actions.openExternal = [&opened](QWidget*, const QUrl& address) { opened << address; };
        widget.setActions(actions);
        Q_EMIT widget.paragraph()->linkActivated(QStringLiteral("phone:1"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().scheme(), QStringLiteral("tel"));
        QCOMPARE(opened.first().path(), QStringLiteral("+998 90"));
    }

    void locationCardOffersBothMaps() {
        QWidget window;
        window.resize(600, 400);
        auto* widget = new MessageContentWidget(*m_tr, QStringLiteral("lat:41.3,lng:69.2 shu yerda"), false, &window);
        window.show();
        QList<QUrl> opened;
        MessageActions actions;
        actions.openExternal = [&opened](QWidget*, const QUrl& address) { opened << address; };
        actions.googleMapsBase = QUrl(QStringLiteral("https://g.test/"));
        actions.yandexMapsBase = QUrl(QStringLiteral("https://y.test/"));
        widget->setActions(actions);
        QVERIFY(!widget->findChild<QWidget*>(QStringLiteral("messageVideoCard")));
        QTest::mouseClick(widget->findChild<QWidget*>(QStringLiteral("messageLocationCard")), Qt::LeftButton);
        auto* card = window.findChild<QWidget*>(QStringLiteral("mapChoiceCard"));
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("mapChoiceTitle"))->text(),
                 QStringLiteral("Joylashuvni ochish"));
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("mapChoiceYandex")), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://y.test/maps/?mode=routes&rtext=41.3,69.2&rtt=auto&ruri=~&z=14"))});
        QVERIFY(card->isHidden());
    }

    void videoCardPlaysFirstVideo() {
        QStringList played;
        MessageContentWidget widget(*m_tr, QStringLiteral("<v>abcdefghijk</v> <v>bbbbbbbbbbb</v>"), false);
        MessageActions actions;
        actions.playVideo = [&played](QWidget*, const QString& id) { played << id; };
        widget.setActions(actions);
        const QList<QWidget*> cards = widget.findChildren<QWidget*>(QStringLiteral("messageVideoCard"));
        QCOMPARE(cards.size(), 1);
        QTest::mouseClick(cards.first(), Qt::LeftButton);
        QCOMPARE(played, QStringList{QStringLiteral("abcdefghijk")});
    }

    void emptyTextHasNoButtons() {
        MessageContentWidget widget(*m_tr, QString(), false);
        QVERIFY(widget.findChildren<QPushButton*>().isEmpty());
        QVERIFY(widget.paragraph());
    }

    void bubbleFooter_data() {
        QTest::addColumn<bool>("isUser");
        QTest::addColumn<bool>("isDelivered");
        QTest::addColumn<bool>("checkMark");
        QTest::newRow("own delivered") << true << true << true;
        QTest::newRow("own not delivered") << true << false << false;
        QTest::newRow("answer") << false << true << false;
    }
    void bubbleFooter() {
        QFETCH(bool, isUser);
        QFETCH(bool, isDelivered);
        QFETCH(bool, checkMark);
        const QDateTime fixed(QDate(2026, 3, 1), QTime(7, 5));
        ChatMessageCard card(*m_tr, QStringLiteral("Salom"), isUser, isDelivered, nullptr, [fixed] { return fixed; });
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("messageTime"))->text(), QStringLiteral("07:05"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("messageDelivered")) != nullptr, checkMark);
    }

    // A bubble is as wide as its text needs, up to four fifths of the row: a short answer
    // stays on one line, a long one wraps inside that width rather than a word a line.
    void bubbleWidthFollowsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("short answer") << QStringLiteral("Yangi ta'minotchi oynasi ochilmoqda.") << 900 << true;
        QTest::newRow("short question") << QStringLiteral("Dastur qanday ishlaydi?") << 900 << true;
        QTest::newRow("long answer") << QStringLiteral("Mahsulot qo'shish uchun ombor bo'limiga o'ting, so'ng yangi "
                                                       "mahsulot tugmasini bosing va nomi, narxi hamda miqdorini "
                                                       "kiriting.")
                                     << 900 << false;
        QTest::newRow("narrow row") << QStringLiteral("Yangi ta'minotchi oynasi ochilmoqda.") << 200 << false;
    }
    void bubbleWidthFollowsText() {
        QFETCH(QString, text);
        QFETCH(int, rowWidth);
        QFETCH(bool, oneLine);
        for (const bool isUser : {true, false}) {
            ChatMessageCard card(*m_tr, text, isUser, false);
            card.resize(rowWidth, 200);
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            QLabel* paragraph = card.content()->paragraph();
            const int lineHeight = paragraph->fontMetrics().height();
            QTRY_VERIFY(paragraph->width() > 0);
            const int textHeight = paragraph->heightForWidth(paragraph->width());
            QCOMPARE(textHeight < 2 * lineHeight, oneLine);
            QVERIFY(paragraph->width() <= ChatMessageCard::bubbleWidth(rowWidth));
            if (!oneLine && rowWidth > 400)
                QVERIFY(paragraph->width() >= ChatMessageCard::bubbleWidth(rowWidth) - 40);
        }
    }

    void typingDots_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("dots");
        QTest::newRow("start") << 0.0 << 1;
        QTest::newRow("second") << 1.2 << 2;
        QTest::newRow("third") << 2.99 << 3;
        QTest::newRow("end") << 3.0 << 3;
    }
    void typingDots() {
        QFETCH(double, value);
        QFETCH(int, dots);
        QCOMPARE(TypingIndicator::dotsFor(value), dots);
    }

    void typingFollowsLanguage() {
        TypingIndicator typing(*m_tr);
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QVERIFY(typing.text().startsWith(QStringLiteral("Печатает")));
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestMessageContent)
#include "test_message_content.moc"
