// The generator chat driven through its chips, buttons and answer field: which head-counts and
// answers it takes, what each path proposes, and what a reset leaves.

#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/org_structure/chat/chat_list_widget.h"
#include "features/org_structure/chat/org_generator_chat_page.h"
#include "features/org_structure/preview/edit_role_sheet.h"
#include "features/org_structure/preview/org_chart_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kavsar;
using namespace kavsar::org_structure;

namespace {

QString lastChatLine(const OrgGeneratorChatPage& page, ChatMessage::Kind kind) {
    const QList<ChatMessage>& messages = page.messages();
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (it->kind == kind)
            return it->key + u'|' + it->text;
    }
    return {};
}

// The assistant's lines as a user reads them.
QStringList shownSystemLines(const OrgGeneratorChatPage& page) {
    QStringList lines;
    for (QLabel* label : page.findChildren<QLabel*>(QStringLiteral("systemMessage")))
        lines.append(QTextDocumentFragment::fromHtml(label->text()).toPlainText());
    return lines;
}

}  // namespace

class TestOrgGeneratorChat : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<OrgGeneratorChatPage> m_page;

    template <typename T>
    T* child(const char* name) const {
        return m_page->findChild<T*>(QString::fromLatin1(name));
    }

    void send(const QString& text) {
        QLineEdit* field = child<QLineEdit>("chatInput");
        field->setText(text);
        QTest::mouseClick(child<QToolButton>("chatSend"), Qt::LeftButton);
    }

    // From a fresh page to the choice of the kind of answer.
    void answerUpToChoice(const char* chip, const QString& headCount) {
        QTRY_COMPARE(m_page->step(), ChatStep::selectCategory);
        QTest::mouseClick(child<QPushButton>(chip), Qt::LeftButton);
        QCOMPARE(m_page->step(), ChatStep::enterTotalEmployees);
        send(headCount);
        QCOMPARE(m_page->step(), ChatStep::selectAnalysisType);
    }

private Q_SLOTS:
    void init() {
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("chat.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
        m_page = std::make_unique<OrgGeneratorChatPage>(*m_tr);
        m_page->resize(900, 700);
        m_page->show();
    }

    void cleanup() {
        m_page.reset();
        m_tr.reset();
        m_settings.reset();
    }

    void headCountAnswers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("accepted");
        QTest::addColumn<QString>("reply");

        const QString refused = QStringLiteral("org_generator.head_count_invalid|");
        const QString asked = QStringLiteral("org_generator.ask_analysis_type|");
        QTest::newRow("zero") << "0" << qint64(0) << refused;
        QTest::newRow("negative") << "-5" << qint64(0) << refused;
        QTest::newRow("letters") << "abc" << qint64(0) << refused;
        QTest::newRow("decimal") << "12.5" << qint64(0) << refused;
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << qint64(0) << refused;
        QTest::newRow("blanks around") << "  25 " << qint64(25) << asked;
        QTest::newRow("leading zero is decimal") << "010" << qint64(10) << asked;
        QTest::newRow("hexadecimal") << "0x1F" << qint64(31) << asked;
        QTest::newRow("the largest") << "100000" << qint64(100000) << asked;
        QTest::newRow("above the bound") << "100001" << qint64(0)
                                         << QStringLiteral("org_generator.head_count_too_large|100000");
    }

    // What the head-count question takes: the typed text is echoed as typed and stays in the
    // field either way; a refusal keeps the question.
    void headCountAnswers() {
        QFETCH(QString, typed);
        QFETCH(qint64, accepted);
        QFETCH(QString, reply);
        QTRY_COMPARE(m_page->step(), ChatStep::selectCategory);
        QTest::mouseClick(child<QPushButton>("categoryChip1"), Qt::LeftButton);
        send(typed);
        QCOMPARE(lastChatLine(*m_page, ChatMessage::Kind::user), u'|' + typed);
        QCOMPARE(lastChatLine(*m_page, ChatMessage::Kind::system), reply);
        QCOMPARE(m_page->headCount(), accepted);
        QCOMPARE(m_page->step(), accepted ? ChatStep::selectAnalysisType : ChatStep::enterTotalEmployees);
        QCOMPARE(child<QLineEdit>("chatInput")->text(), typed);
        QVERIFY(!m_page->busy());
    }

    void blankTextChangesNothing() {
        QTRY_COMPARE(m_page->step(), ChatStep::selectCategory);
        QTest::mouseClick(child<QPushButton>("categoryChip2"), Qt::LeftButton);
        const qsizetype before = m_page->messages().size();
        send(QStringLiteral("   "));
        QCOMPARE(m_page->messages().size(), before);
        QCOMPARE(m_page->step(), ChatStep::enterTotalEmployees);
    }

    void automaticPathProposes_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("headCount");
        QTest::addColumn<QStringList>("cards");

        QTest::newRow("three people, one variant")
            << "categoryChip1"
            << "3" << QStringList{"Variant 1 — variant1 – Boshlang'ich (Minimal)|Tavsiya: 3 | 2 lavozim"};
        QTest::newRow("a factory of sixty")
            << "categoryChip3"
            << "60"
            << QStringList{"Variant 1 — variant1 – Boshlang'ich (Minimal)|Tavsiya: 5-20 | 9 lavozim",
                           "Variant 2 — variant2 – Ajratilgan Funksiyalar (O'rta)|Tavsiya: 20-49 | 12 lavozim",
                           "Variant 3 — variant3 – Guruhlash (Katta)|Tavsiya: 50-74 | 0 lavozim",
                           "Variant 4 — variant4 – Korporativ Maksimal (Giant)|Tavsiya: 75+ | 14 lavozim"};
    }

    void automaticPathProposes() {
        QFETCH(QString, chip);
        QFETCH(QString, headCount);
        QFETCH(QStringList, cards);
        answerUpToChoice(qPrintable(chip), headCount);
        QTest::mouseClick(child<QPushButton>("automaticChoice"), Qt::LeftButton);
        QCOMPARE(m_page->step(), ChatStep::generateVariants);
        QVERIFY(!m_page->busy());
        QStringList shown;
        const QList<QLabel*> titles = m_page->findChildren<QLabel*>(QStringLiteral("variantTitle"));
        const QList<QLabel*> subtitles = m_page->findChildren<QLabel*>(QStringLiteral("variantSubtitle"));
        for (qsizetype i = 0; i < titles.size(); ++i)
            shown.append(titles[i]->text() + u'|' + subtitles[i]->text());
        QCOMPARE(shown, cards);
        QCOMPARE(lastChatLine(*m_page, ChatMessage::Kind::system), QStringLiteral("org_generator.variants_ready|"));
    }

    // Every question refuses -1 and x and stays; 0 is an answer; the last starts the
    // generation only once answered, and the analysis result comes first.
    void analysisPathAsksEveryQuestion() {
        answerUpToChoice("categoryChip4", QStringLiteral("12"));
        QCOMPARE(child<QLineEdit>("chatInput")->text(), QStringLiteral("12"));
        QTest::mouseClick(child<QPushButton>("analysisChoice"), Qt::LeftButton);
        QCOMPARE(m_page->step(), ChatStep::analysisQ_shareholders);
        QCOMPARE(child<QLineEdit>("chatInput")->text(), QStringLiteral("12"));
        int answered = 0;
        while (isAnalysisQuestion(m_page->step())) {
            const ChatStep asked = m_page->step();
            for (const QString& wrong : {QStringLiteral("-1"), QStringLiteral("x")}) {
                send(wrong);
                QCOMPARE(m_page->step(), asked);
                QCOMPARE(lastChatLine(*m_page, ChatMessage::Kind::system), QStringLiteral("org_generator.answer_invalid|"));
                QVERIFY(child<QLineEdit>("chatInput")->text().isEmpty());
                QVERIFY(m_page->variants().empty());
            }
            send(QString::number(answered % 2 == 0 ? 0 : answered));
            ++answered;
        }
        QCOMPARE(m_page->step(), ChatStep::generateVariants);
        QCOMPARE(m_page->analysisAnswers().value(QStringLiteral("shareholders"), -1), qint64(0));
        QCOMPARE(m_page->analysisAnswers().value(QStringLiteral("InventoryStaff"), -1), qint64(9));
        QCOMPARE(m_page->analysisAnswers().size(), qsizetype(10));
        QCOMPARE(m_page->variants().size(), std::size_t(5));
        const StructureVariant& result = *m_page->variants().front();
        QCOMPARE(result.type, QStringLiteral("Analiz Natijasi (Sizning Hozirgi Tuzilmangiz)"));
        QCOMPARE(result.recommendedSize, QStringLiteral("12"));
        QVERIFY(result.roles.empty());
        const QList<QLabel*> titles = m_page->findChildren<QLabel*>(QStringLiteral("variantTitle"));
        QCOMPARE(titles.first()->text(), QStringLiteral("Variant 1 — Analiz Natijasi (Sizning Hozirgi Tuzilmangiz)"));
        QCOMPARE(titles.at(1)->text(), QStringLiteral("Variant 2 — variant1 – Boshlang'ich (Minimal)"));
        QVERIFY(child<QLineEdit>("chatInput")->text().isEmpty());

        // The analysis result's chart compares it with the first generated variant.
        QTest::mouseClick(m_page->findChildren<QPushButton*>(QStringLiteral("viewVariant")).first(), Qt::LeftButton);
        QVERIFY(m_page->preview());
        QVERIFY(m_page->preview()->isVisible());
        QVERIFY(m_page->preview()->findChild<QLabel*>(QStringLiteral("orgChartIncomplete"))->isVisible());
    }

    // Chips and the two kinds of answer do nothing at another step.
    void choicesOutOfTurnAreIgnored() {
        QTRY_COMPARE(m_page->step(), ChatStep::selectCategory);
        child<QPushButton>("automaticChoice")->click();
        QCOMPARE(m_page->step(), ChatStep::selectCategory);
        child<QPushButton>("categoryChip1")->click();
        const qsizetype before = m_page->messages().size();
        child<QPushButton>("categoryChip2")->click();
        child<QPushButton>("analysisChoice")->click();
        QCOMPARE(m_page->messages().size(), before);
        QCOMPARE(m_page->step(), ChatStep::enterTotalEmployees);
    }

    // A reset brings back the greeting and the chips, and drops the variants with what their
    // chart changed.
    void resetStartsOver() {
        answerUpToChoice("categoryChip1", QStringLiteral("12"));
        QTest::mouseClick(child<QPushButton>("automaticChoice"), Qt::LeftButton);
        QTest::mouseClick(m_page->findChildren<QPushButton*>(QStringLiteral("viewVariant")).first(), Qt::LeftButton);
        OrgChartScreen* chart = m_page->preview();
        QVERIFY(chart);
        chart->onAddRole(QStringLiteral("100"));
        QTRY_VERIFY(chart->sheet());
        QTest::mouseClick(chart->sheet()->findChild<QPushButton*>(QStringLiteral("roleSaveButton")), Qt::LeftButton);
        QTRY_COMPARE(m_page->variants().front()->roles.size(), std::size_t(10));

        m_page->reset();
        QVERIFY(!m_page->preview());
        QVERIFY(m_page->variants().empty());
        QCOMPARE(m_page->headCount(), qint64(0));
        QTRY_COMPARE(m_page->step(), ChatStep::selectCategory);
        QCOMPARE(m_page->messages().size(), qsizetype(1));
        QTRY_VERIFY(child<QPushButton>("categoryChip1")->isVisible());
        QCOMPARE(shownSystemLines(*m_page).size(), qsizetype(1));
    }

    // Pairs of "**" mark bold runs; everything else is shown as written, markup-like text included.
    void assistantLinesMarkBoldRuns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inner");
        QTest::newRow("plain") << "Salom" << "Salom";
        QTest::newRow("two runs") << "**a** yoki **b**?" << "<b>a</b> yoki <b>b</b>?";
        QTest::newRow("unpaired stays") << "2 ** 3" << "2 ** 3";
        QTest::newRow("third mark stays") << "**a** b **c" << "<b>a</b> b **c";
        QTest::newRow("empty run") << "x****y" << "x<b></b>y";
        QTest::newRow("markup is text") << "<i>x</i> & **<b>**" << "&lt;i&gt;x&lt;/i&gt; &amp; <b>&lt;b&gt;</b>";
        QTest::newRow("breaks and spaces kept") << "a\n  **b**" << "a\n  <b>b</b>";
    }
    void assistantLinesMarkBoldRuns() {
        QFETCH(QString, text);
        QFETCH(QString, inner);
        QCOMPARE(bubbleMarkup(text), QStringLiteral("<span style=\"white-space: pre-wrap;\">") + inner +
                                         QStringLiteral("</span>"));
    }

    // The question after the head-count shows its bold runs, not the marks.
    void headCountQuestionIsShownBold() {
        answerUpToChoice("categoryChip1", QStringLiteral("3"));
        const QList<QLabel*> labels = m_page->findChildren<QLabel*>(QStringLiteral("systemMessage"));
        QCOMPARE(labels.last()->textFormat(), Qt::RichText);
        QVERIFY(labels.last()->text().contains(QStringLiteral("<b>xatolarini anliz qilib yechim beraylikmi</b>")));
        QVERIFY(!shownSystemLines(*m_page).last().contains(QLatin1String("**")));
        QCOMPARE(m_page->findChildren<QLabel*>(QStringLiteral("userMessage")).last()->textFormat(), Qt::PlainText);
    }

    // The assistant's lines and the cards follow a change of language.
    void linesFollowTheLanguage() {
        answerUpToChoice("categoryChip1", QStringLiteral("3"));
        QTest::mouseClick(child<QPushButton>("automaticChoice"), Qt::LeftButton);
        QVERIFY(shownSystemLines(*m_page).contains(m_tr->text(QStringLiteral("org_generator.greeting"))));
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        const QStringList lines = shownSystemLines(*m_page);
        QVERIFY(lines.contains(QStringLiteral("Please choose: shall we analyse the faults of your current structure and "
                                              "propose a solution, or propose a solution automatically?")));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("variantTitle"))->text(),
                 QStringLiteral("Variant 1 — variant1 – Starter (minimal)"));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("variantSubtitle"))->text(),
                 QStringLiteral("Recommended: 3 | 2 positions"));
        QCOMPARE(m_page->findChildren<QLabel*>(QStringLiteral("userMessage")).first()->text(), QStringLiteral("Shops (Retail)"));
    }
};

KAVSAR_TEST_MAIN(TestOrgGeneratorChat)
#include "test_org_generator_chat.moc"
