// Every built page in each interface language against the demo server, as the owner (with the dialogs and inner
// pages its openers show, and every report of the reports dashboard), and the homes with every tab of the warehouse
// keeper, the seller and the producer: no shown text may be a translation key, a status code, a word of another
// language, or an amount written otherwise than the chosen number format (but for the forms some pages keep,
// amount_forms.h). The walk is made in each of the four number formats, chosen on every page while it is open; the
// counter is read carrying a cart. The demo's own data (product,
// customer and branch names) is Uzbek in Latin letters, so none of the checks below can be set off by it; its staff
// are named after their roles in English ("Trader Demo"), so those words are not looked for alone.
// Toasts, notices and notice bars shown meanwhile are gone before a page is read: they are judged as
// they report themselves, under the step that showed them and in the number format chosen then.

#include "amount_forms.h"
#include "page_walk.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include "features/counter/view/trade_window_page.h"
#include "features/manufacturing/dashboard/production_dashboard_page.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/reports/dashboard/grid_dashboard.h"
#include "features/seller_dashboard/view/trader_dashboard_page.h"
#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "kit/style/shown_messages.h"
#include "shell/notifications/widgets/modal_sheet.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <algorithm>
#include <utility>

using namespace kavsar;

namespace {

// The key-to-text table of one language, nested objects flattened with dots as the program
// looks them up.
using LanguageWalkTexts = QHash<QString, QString>;

void flattenLanguageWalkTexts(const QJsonObject& object, const QString& prefix, LanguageWalkTexts& into) {
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString key = prefix + entry.key();
        if (entry->isObject())
            flattenLanguageWalkTexts(entry->toObject(), key + u'.', into);
        else
            into.insert(key, entry->toString());
    }
}

LanguageWalkTexts languageWalkTexts(const QString& language) {
    QFile file(Tr::defaultDirectory() + u'/' + language + QStringLiteral(".json"));
    LanguageWalkTexts texts;
    if (file.open(QIODevice::ReadOnly))
        flattenLanguageWalkTexts(QJsonDocument::fromJson(file.readAll()).object(), QString(), texts);
    return texts;
}

// Codes the server sends for payment, order and transfer states; a page shows their translated
// names. The sale card's status chip shows the server's payment status name exactly as it comes,
// but it is painted, not a widget, so it never reaches this check.
const QSet<QString>& languageWalkStatusCodes() {
    static const QSet<QString> codes{
        QStringLiteral("TOLANGAN"),          QStringLiteral("TOLANMAGAN"),        QStringLiteral("QISMAN_TOLANGAN"),
        QStringLiteral("QABUL_QILINDI"),     QStringLiteral("QABUL_QILINGAN"),    QStringLiteral("KUTILMOQDA"),
        QStringLiteral("RAD_ETILGAN"),       QStringLiteral("BEKOR_QILINDI"),     QStringLiteral("QARZDOR"),
        QStringLiteral("PENDING"),           QStringLiteral("ACCEPTED"),          QStringLiteral("REJECTED"),
        QStringLiteral("CANCELLED"),         QStringLiteral("ACCEPTED_INCOMING"), QStringLiteral("ACCEPTED_OUTGOING"),
        QStringLiteral("REJECTED_INCOMING"), QStringLiteral("REJECTED_OUTGOING"),
    };
    return codes;
}

// English words that have been seen inside the Uzbek and Russian interface.
const QStringList& languageWalkEnglishWords() {
    static const QStringList words{
        QStringLiteral("Success"),
        QStringLiteral("Invoice"),
        QStringLiteral("Cashback"),
        QStringLiteral("Support"),
        QStringLiteral("Scan"),
        QStringLiteral("Select Location"),
        QStringLiteral("Waste"),
        QStringLiteral("Error"),
        QStringLiteral("Cancel"),
        QStringLiteral("Loading"),
        // Names and words that pages once showed in English inside the other interfaces.
        QStringLiteral("Role dashboard"),
        QStringLiteral("Sales BI"),
        QStringLiteral("buy price"),
        QStringLiteral("payment method"),
        QStringLiteral("conversion"),
        QStringLiteral("Subregion Name"),
        QStringLiteral("(Trader)"),
    };
    return words;
}

// Words of the Uzbek interface's own (buttons, states, hints), which no demo record holds, seen
// inside the Russian and English interface.
const QStringList& languageWalkUzbekWords() {
    static const QStringList words{
        QStringLiteral("Saqlash"),
        QStringLiteral("Bekor qilish"),
        QStringLiteral("Qidirish"),
        QStringLiteral("Yuklanmoqda"),
        QStringLiteral("Tahrirlash"),
        QStringLiteral("Yopish"),
        QStringLiteral("Orqaga"),
        QStringLiteral("Barchasi"),
        QStringLiteral("Amallar"),
        QStringLiteral("Qayta urinish"),
        QStringLiteral("tanlang"),
        QStringLiteral("Tanlang"),
        QStringLiteral("Yangilash"),
        QStringLiteral("Qo‘shish"),
        QStringLiteral("Muvaffaqiyatli"),
        QStringLiteral("kiriting"),
        QStringLiteral("O‘chirish"),
        QStringLiteral("Xatolik"),
        QStringLiteral("O'chirish"),
        QStringLiteral("KELGAN"),
        QStringLiteral("KETGAN"),
        QStringLiteral("bo‘limidagi"),
        // Texts that pages once showed as written, bypassing the translation files.
        QStringLiteral("Filterlar"),
        QStringLiteral("Pastga scroll qiling"),
        QStringLiteral("Jami savdo summasi"),
        QStringLiteral("Jami savdolar soni"),
        QStringLiteral("Qaytarilmagan"),
        QStringLiteral("Savdo holati"),
        QStringLiteral("Bo'limni"),
        QStringLiteral("Bo‘limni"),
        QStringLiteral("Hech qanday eslatma"),
        QStringLiteral("qo'shilmagan"),
        QStringLiteral("Galereya"),
        QStringLiteral("Kamera"),
        QStringLiteral("Narx Apparati"),
        QStringLiteral("Narxnoma"),
        QStringLiteral("Qoralamalar"),
        QStringLiteral("Tabrik matni"),
        QStringLiteral("Chegirma foizi"),
        QStringLiteral("qolganlarga"),
        QStringLiteral("Mahsulotlarni qidirib toping"),
        QStringLiteral("Chop etildi"),
        QStringLiteral("Reviziya qilinmagan"),
        QStringLiteral("Barcha mahsulotlar yuklandi"),
        QStringLiteral("Tarix"),
        QStringLiteral("Naqd"),
        QStringLiteral("Noma'lum"),
        QStringLiteral("Noma’lum"),
        QStringLiteral("Yangi bosqich"),
        QStringLiteral("Mijoz bilan suhbatni davom ettiring"),
        QStringLiteral("majburiy"),
        QStringLiteral("so'm"),
        QStringLiteral("so‘m"),
        QStringLiteral("Tel:"),
    };
    return words;
}

// Russian written in Latin letters, which belongs to no interface language.
const QStringList& languageWalkTransliteratedWords() {
    static const QStringList words{QStringLiteral("SPISAT"), QStringLiteral("Spisat"), QStringLiteral("Vozvrat")};
    return words;
}

// The language picker names each language in that language.
const QSet<QString>& languageWalkOwnNames() {
    static const QSet<QString> names{QStringLiteral("Русский")};
    return names;
}

bool containsLanguageWalkWord(const QString& text, const QString& word) {
    // Each word's pattern is made once: made again for every text, they took most of the walk.
    static QHash<QString, QRegularExpression> patterns;
    auto pattern = patterns.constFind(word);
    if (pattern == patterns.constEnd())
        pattern = patterns.insert(
            word, QRegularExpression(QStringLiteral("(^|[^\\p{L}])") + QRegularExpression::escape(word) +
                                     QStringLiteral("($|[^\\p{L}])")));
    return pattern->match(text).hasMatch();
}

// A text as the user reads it: markup gone, surrounding space gone.
QString languageWalkPlain(const QString& text) {
    if (Qt::mightBeRichText(text))
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text.trimmed();
}

// What a user can read on the visible widgets under `root`: their own texts, a drop-down's choice
// and the first rows of a list or a table.
QStringList languageWalkShownTexts(QWidget* root) {
    QStringList texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        if (widget->isWindow())
            texts.append(widget->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->textFormat() == Qt::PlainText ? label->text() : languageWalkPlain(label->text()));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text() << button->toolTip();
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            texts.append(field->placeholderText());
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        }
        if (auto* box = qobject_cast<QComboBox*>(widget))
            texts.append(box->currentText());
        // The rows of a list or a table, as many as a first page of them (a header is read below).
        if (auto* view = qobject_cast<QAbstractItemView*>(widget);
            view && view->model() && !qobject_cast<QHeaderView*>(widget)) {
            const QAbstractItemModel& model = *view->model();
            const QModelIndex top = view->rootIndex();
            for (int row = 0; row < std::min(model.rowCount(top), 60); ++row) {
                for (int column = 0; column < model.columnCount(top); ++column)
                    texts.append(model.index(row, column, top).data(Qt::DisplayRole).toString());
            }
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int section = 0; section < header->count(); ++section) {
                if (!header->isSectionHidden(section))
                    texts.append(header->model()->headerData(section, header->orientation()).toString());
            }
        }
    }
    for (QString& text : texts)
        text = text.trimmed();
    texts.removeAll(QString());
    return texts;
}

// A toast's, notice's or notice bar's text and the number format chosen when it showed.
struct LanguageWalkMessage {
    QString text;
    NumberFormatOption format;
};

// The findings of one walk: "<what>: <text>" and the places it was seen.
using LanguageWalkFindings = QMap<QString, QStringList>;

// The findings still known, as "<place> | <what>" lines ("/revision reviziyaAdd | amount 0.0"); "#"
// starts a comment.
QSet<QString> languageWalkKnownFindings(bool* read) {
    QFile file(qEnvironmentVariable("KAVSAR_SOURCE_DIR") +
               QStringLiteral("/tests/support/demo/language_walk_findings.txt"));
    *read = file.open(QIODevice::ReadOnly | QIODevice::Text);
    QSet<QString> findings;
    while (*read && !file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).simplified();
        if (!line.isEmpty())
            findings.insert(line);
    }
    return findings;
}

// A place where a kind of finding is expected: of one text, or of any when `text` is null; on
// every page when `place` is null.
struct LanguageWalkPlace {
    const char* what;
    const char* place;
    const char* text = nullptr;
};

constexpr LanguageWalkPlace kLanguageWalkRightAsShown[] = {
    // The card headings are the server's status names, shown as it sends them.
    {"status code", "/exchange-workflow-settings"},
    // The demo's purchase cost category, named as a page title is.
    {"key", "/purchase-expenses", "Yetkazib berish"},
    // The reports' assistant tile keeps its one name in every language.
    {"key", "/reports", "AI Chat"},
    // Uzbek names that borrow English words: the role dashboards' settings card, the sales
    // analytics tile and its assistant's description.
    {"English", "/settings", "Role dashboard"},
    {"English", "/reports", "Sales BI"},
    {"English", "/reports", "Sales BI bo‘yicha istalgan savolingizga javob oling"},
    // The AI answer templates and the business vision's key figures are the business's own texts.
    {"Uzbek", "/ai-responses"},
    {"Uzbek", "/business-vision", "Oylik savdo, mln so‘m: 450.0"},
    // The Uzbek name of the support inbox borrows the English word, also where it is cut short.
    {"English", nullptr, "Support xabarlari"},
};

// `shown` is `text`, or `text` cut short with an ellipsis where its room is too narrow.
bool languageWalkSameOrCut(const QString& shown, const QString& text) {
    if (shown == text)
        return true;
    if (!shown.endsWith(QChar(0x2026)))
        return false;
    const QString kept = shown.chopped(1).trimmed();
    return !kept.isEmpty() && text.startsWith(kept);
}

// Dialogs and inner pages with texts of their own, opened from a page by the widget of that name (or
// by the widgets of the names, one after the other; a name ending in "*" is the first widget whose
// name begins so, a list's first row): the pages' add, new, create, edit-first and filter buttons
// that open a dialog, a panel or an inner page without writing anything.
constexpr std::pair<const char*, const char*> kLanguageWalkOpeners[] = {
    {"/c", "addNewClientButton"},
    {"/c", "customerActionsButton"},
    {"/c", "filterToggle"},
    {"/settings", "settingsHubCard_1"},
    // The product list's filter panel, which opens over the list, and the notice of a catalogue
    // asked for before a branch is chosen.
    {"/products", "filterButton"},
    {"/products", "filterButton downloadCatalog"},
    {"/products", "addProductButton"},
    {"/adaptation-tasks", "adaptationAdd"},
    {"/additional-tasks", "dutyAdd"},
    {"/additional-tasks", "dutyEdit"},
    {"/ai-catalog", "aiCatalogAdd"},
    {"/ai-catalog", "aiCatalogCardEdit"},
    {"/ai-responses", "customAiResponseAdd"},
    {"/appointment-schedules", "appointmentScheduleEdit"},
    {"/appointment-bookings", "appointmentBookingDate"},
    {"/base-to-base", "transferAdd"},
    {"/beauty-ai", "beautyAddInstrument"},
    {"/beauty-ai", "beautyInstrumentEdit"},
    {"/botpost", "botNewPost"},
    {"/botpost", "tgPostEdit"},
    {"/botsettings", "botButtonAdd"},
    {"/business-categories", "categoryAdd"},
    {"/business-categories", "categoryEdit"},
    {"/business-vision", "visionEditButton"},
    {"/cars", "carsAddButton"},
    {"/cars", "carEdit"},
    {"/constructionOutlayPage", "itemOutlaysAdd"},
    {"/constructionOutlayPage", "itemOutlayEdit_*"},
    {"/content", "contentsAdd"},
    {"/content", "contentEdit_*"},
    {"/cost-types", "costTypesAdd"},
    {"/customer-groups", "addCustomerGroupAction"},
    {"/customer-groups", "editGroupButton"},
    {"/outlays", "outlaysAdd"},
    {"/outlays", "outlayEdit_*"},
    {"/outlay-categories", "categoriesAdd"},
    {"/exchange-workflow-settings", "transferRightsAdd_0"},
    {"/fetchBrandsPage", "brandsAddButton"},
    {"/fetchBrandsPage", "brandEdit"},
    {"/fetchCarsPage", "carsAdd"},
    {"/fetchCategoriesPage", "categoriesAddButton"},
    {"/fetchCategoriesPage", "categoryEdit"},
    {"/fetchProductTypesPage", "typesAddButton"},
    {"/fetchProductTypesPage", "typeEdit"},
    {"/fetchProductionPage", "productionsAdd"},
    {"/fetchPurchasesPage", "purchasesAdd"},
    {"/fetchPurchasesPage", "purchaseEdit"},
    {"/fetchPurchasesPage", "purchasesFilterToggle"},
    {"/fetchPurchasesPage/editPurchasePage", "purchaseAddCost"},
    {"/fetchPurchasesPage/editPurchasePage", "purchaseAddPayment"},
    {"/fetchPurchasesPage/editPurchasePage", "purchaseSupplierAdd"},
    {"/fetchPurchasesPage/editPurchasePage", "purchaseNewProduct"},
    {"/group-chats", "chatGroupAddButton"},
    {"/hr-standards", "hrStandardsAdd"},
    {"/kitchenOutlayPage", "itemOutlaysAdd"},
    {"/lids", "lidsCreate"},
    {"/lids", "lidsDateRange"},
    {"/lms", "lessonListAdd"},
    {"/lms", "lessonCardEdit"},
    {"/market-reviews", "reviewOpenEditor"},
    {"/pr-report", "productionStartDate"},
    {"/production-cost-corrections", "costCorrectionPeriod"},
    {"/production-request-workflow-settings", "workflowAddStatus"},
    {"/production-requests", "requestsCreate"},
    {"/purchase-expenses", "purchaseExpensesAdd"},
    {"/purchase-expenses", "purchaseExpenseEdit"},
    {"/purchased-products-report", "purchasedProductsFilterToggle"},
    {"/recruiting-settings", "botAddCamera"},
    {"/recruiting-statuses", "recruitingStatusAdd"},
    {"/recruiting-statuses", "recruitingStatusEdit"},
    {"/recruiting-vacancies", "vacancyAdd"},
    {"/recruiting-vacancies", "vacancyEdit"},
    {"/regions", "addRegionButton"},
    {"/regions", "regionEdit"},
    {"/return-approval-settings", "returnRightsAdd"},
    {"/revision", "reviziyaAdd"},
    {"/sales-scripts", "salesScriptsNew"},
    {"/sales-scripts", "salesScriptsAiCreate"},
    {"/scale-settings", "newScaleButton"},
    {"/service-categories", "serviceCategoryAdd"},
    {"/service-categories", "servicesRowEdit"},
    {"/services", "serviceListAdd"},
    {"/services", "servicesRowEdit"},
    {"/sourse", "coursePageAdd"},
    {"/sourse", "courseRowEdit"},
    {"/staff-list", "addStaffButton"},
    {"/suppliers", "addSupplierButton"},
    {"/suppliers", "editSupplier"},
    {"/taskManagement", "taskAddButton"},
    {"/trade-window", "addCustomerButton"},
    {"/trades", "tradesFiltersToggle"},
    {"/waitingDetail", "waitingFilterToggle"},
    {"/waste", "wasteAdd"},
    {"/web-categories", "webCategoriesAdd"},
    {"/web-categories", "webCategoryAddSub"},
    {"/web-categories", "subCategoryEdit"},
};

// A step of the owner's walk: a page, or a page and the widget on it that opens a dialog or an
// inner page.
struct LanguageWalkStep {
    QString path;
    QString opener;
    // An opener of the table above, which may send no write; a report reads some of its figures by
    // a POST.
    bool writesNothing = false;

    QString place() const { return opener.isEmpty() ? path : path + u' ' + opener; }
};

// Every page, then what its openers show; the reports dashboard opens each report by its tile.
QList<LanguageWalkStep> languageWalkSteps(const QStringList& paths) {
    QList<LanguageWalkStep> steps;
    for (const QString& path : paths)
        steps.append({path, QString()});
    // Every opener's page is built: a row of a page that is gone is left out of no walk silently.
    for (const auto& [page, opener] : kLanguageWalkOpeners)
        steps.append({QLatin1String(page), QLatin1String(opener), true});
    if (paths.contains(QStringLiteral("/reports"))) {
        for (const reports::GridItem& tile : reports::reportTiles())
            steps.append({QStringLiteral("/reports"), QStringLiteral("reportTile_") + tile.key});
    }
    return steps;
}

// `place` is `page`, or a dialog or inner page opened over it, which leaves the page shown.
bool languageWalkOnPage(const QString& place, const char* page) {
    const QLatin1String path(page);
    return place == path || (place.startsWith(path) && place.mid(path.size()).startsWith(u' '));
}

bool languageWalkListed(const QString& what, const QString& place, const QString& text) {
    const auto listed = [&](const LanguageWalkPlace& entry) {
        return what == QLatin1String(entry.what) && (!entry.place || languageWalkOnPage(place, entry.place)) &&
               (!entry.text || languageWalkSameOrCut(text, QString::fromUtf8(entry.text)));
    };
    return std::any_of(std::begin(kLanguageWalkRightAsShown), std::end(kLanguageWalkRightAsShown), listed);
}

class LanguageWalkCheck {
public:
    LanguageWalkCheck(const QString& language, const NumFormatConfig& format)
        : m_language(language),
          m_format(format),
          m_texts(languageWalkTexts(language)),
          m_fallback(languageWalkTexts(QStringLiteral("en"))) {
        for (const QString& other : Tr::supportedLanguages()) {
            const LanguageWalkTexts texts = languageWalkTexts(other);
            for (auto entry = texts.begin(); entry != texts.end(); ++entry)
                m_keys.insert(entry.key());
        }
        for (const QString& value : std::as_const(m_texts))
            m_values.insert(value);
    }

    bool loaded() const { return !m_texts.isEmpty() && !m_keys.isEmpty(); }

    void check(const QString& text, const QString& place, LanguageWalkFindings& findings) const {
        check(text, place, m_format, findings);
    }

    // A text shown while `format` was the chosen one.
    void check(const QString& text, const QString& place, const NumFormatConfig& format,
               LanguageWalkFindings& findings) const {
        const auto found = [&](const QString& what) {
            QStringList& places = findings[what + QStringLiteral(": ") + text];
            if (!languageWalkListed(what, place, text) && !places.contains(place))
                places.append(place);
        };
        static const QRegularExpression keyLike(QStringLiteral("^[a-z][a-z0-9]*(?:[._][a-z0-9]+)+$"));
        static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        static const QString edges = QStringLiteral("…,.:;!?()[]{}\"'«»“”‘’");
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        for (QString token : text.split(spaces, Qt::SkipEmptyParts)) {
            while (!token.isEmpty() && edges.contains(token.front()))
                token.remove(0, 1);
            while (!token.isEmpty() && edges.contains(token.back()))
                token.chop(1);
            if (keyLike.match(token).hasMatch())
                found(QStringLiteral("key"));
            if (languageWalkStatusCodes().contains(token))
                found(QStringLiteral("status code"));
        }
        if (isUntranslatedKey(text))
            found(QStringLiteral("key"));
        if (m_language != u"ru" && cyrillic.match(text).hasMatch() && !languageWalkOwnNames().contains(text))
            found(QStringLiteral("Cyrillic"));
        if (m_language != u"en") {
            for (const QString& word : languageWalkEnglishWords()) {
                if (containsLanguageWalkWord(text, word))
                    found(QStringLiteral("English"));
            }
        }
        if (m_language != u"uz") {
            for (const QString& word : languageWalkUzbekWords()) {
                if (containsLanguageWalkWord(text, word))
                    found(QStringLiteral("Uzbek"));
            }
        }
        for (const QString& word : languageWalkTransliteratedWords()) {
            if (containsLanguageWalkWord(text, word))
                found(QStringLiteral("Russian"));
        }
        for (const QString& amount : demo::walk::amountsInAnotherFormat(text, format)) {
            if (!demo::walk::isFixedAmountForm(place, amount))
                found(QStringLiteral("amount ") + amount);
        }
    }

private:
    // A key of the translation files shown as itself where this language has another text for it.
    bool isUntranslatedKey(const QString& text) const {
        if (!m_keys.contains(text) || m_values.contains(text))
            return false;
        return m_texts.value(text, m_fallback.value(text, text)) != text;
    }

    QString m_language;
    NumFormatConfig m_format;
    LanguageWalkTexts m_texts;
    LanguageWalkTexts m_fallback;
    QSet<QString> m_keys;
    QSet<QString> m_values;
};

}  // namespace

class TestDemoLanguageWalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        bool read = false;
        m_known = languageWalkKnownFindings(&read);
        QVERIFY2(read, "language_walk_findings.txt was not found (KAVSAR_SOURCE_DIR)");
        // The analytics' web view asks the demo for a page icon, as every browser does.
        connect(&m_program.server(), &demo::DemoServer::unknownRequest, this, [this](const QString& line) {
            if (!line.endsWith(QLatin1String(" /favicon.ico")))
                m_unknown.append(line);
        });
        QVERIFY(m_program.start());
        ShownMessages::watch([this](const QString& text) {
            m_messages.append({text.trimmed(), m_program.app().numberFormatStore().option()});
        });
    }

    void cleanupTestCase() {
        ShownMessages::watch({});
        m_program.app().tr().setLanguage(QStringLiteral("uz"));
    }

    void everyPageShowsItsLanguage_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("format");
        // Every format in every language, on every page: a format other than the default is chosen
        // while each page is open, so that a page which wrote its amounts before the choice is
        // caught as well as one built after it, and a form that one language's locale writes as well.
        constexpr NumberFormatOption formats[] = {NumberFormatOption::spaceDot2, NumberFormatOption::dotComma2,
                                                  NumberFormatOption::commaDot2, NumberFormatOption::space0};
        for (const char* login : {"owner", "warehouse", "trader", "producer"}) {
            for (const NumberFormatOption format : formats) {
                for (const QString& language : Tr::supportedLanguages())
                    QTest::addRow("%s %s %s", login, qPrintable(language), qPrintable(labelOf(format)))
                        << QString::fromLatin1(login) << language << int(format);
            }
        }
    }

    void everyPageShowsItsLanguage() {
        QFETCH(QString, login);
        QFETCH(QString, language);
        QFETCH(int, format);
        // The owner's pages are shared out page by page (walkEveryPage); a role's home in one
        // language is one item, numbered in the order of the rows, which every shard runs alike.
        if (login != u"owner") {
            const qsizetype home = m_homes++;
            if (!m_shard.has(home))
                QSKIP("another shard walks this home in this language");
        }
        m_format = NumberFormatOption(format);
        const auto restore = qScopeGuard([this] { useFormat(NumberFormatOption::spaceDot2); });
        const LanguageWalkCheck check(language, configOf(m_format));
        QVERIFY(check.loaded());
        signInAs(login, language);
        if (QTest::currentTestFailed())
            return;
        LanguageWalkFindings findings;
        if (login == u"warehouse")
            walkWarehouseWorkspace(check, findings);
        else if (login == u"trader")
            walkSellerHome(check, findings);
        else if (login == u"producer")
            walkProductionHome(check, findings);
        else
            walkEveryPage(check, findings);
        if (QTest::currentTestFailed())
            return;
        QStringList unexpected;
        for (auto finding = findings.begin(); finding != findings.end(); ++finding) {
            const QString what = finding.key().section(QStringLiteral(": "), 0, 0);
            finding->removeIf([&](const QString& place) {
                // As the list's lines are read: a locale's group separator (a no-break space) is a
                // plain one there.
                const QString listed = (place + QStringLiteral(" | ") + what).simplified();
                if (!m_known.contains(listed))
                    return false;
                m_knownSeen.insert(listed);
                return true;
            });
            if (!finding->isEmpty())
                unexpected.append(finding.key() + QStringLiteral("    (") + finding->join(QStringLiteral(", ")) + u')');
        }
        QVERIFY2(unexpected.isEmpty(), qPrintable(u'\n' + unexpected.join(u'\n')));
    }

    // A known finding of a place this shard walked that none of its languages and formats showed
    // any more is mended: its line leaves the list.
    void knownFindingsStillShow() {
        QStringList mended;
        for (const QString& listed : std::as_const(m_known)) {
            if (m_walked.contains(listed.section(QStringLiteral(" | "), 0, 0)) && !m_knownSeen.contains(listed))
                mended.append(listed);
        }
        QVERIFY2(mended.isEmpty(), qPrintable(QStringLiteral("take off language_walk_findings.txt: ") +
                                              mended.join(QStringLiteral(", "))));
    }

private:
    // Signed in anew for each language, so the frame and every page are made in it.
    void signInAs(const QString& login, const QString& language) {
        toolkit::router::Router& router = m_program.router();
        if (router.currentLocation() != u"/login") {
            m_program.app().authenticationBloc().add(LoggedOut{});
            QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/login"), 10000);
        }
        // What the last walk showed, and said on its sign-out, was in its language.
        demo::walk::clearNotices();
        m_messages.clear();
        QVERIFY(m_program.app().tr().setLanguage(language));
        QVERIFY(
            m_program.signIn(login, login == u"owner" ? QStringLiteral("owner123") : login + QStringLiteral("123")));
        QTRY_VERIFY_WITH_TIMEOUT(router.currentLocation() != u"/login", 10000);
        demo::walk::waitUntilQuiet(m_program.server());
    }

    // Each page opens in the default format and is read once the walk's format has been chosen.
    void checkShown(const LanguageWalkCheck& check, const QString& place, LanguageWalkFindings& findings) {
        m_walked.insert(place);
        fillCounterCarts();
        useFormat(m_format);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (const QString& text : languageWalkShownTexts(window))
                check.check(text, place, findings);
        }
        for (const LanguageWalkMessage& message : std::exchange(m_messages, {}))
            check.check(message.text, place, configOf(message.format), findings);
        useFormat(NumberFormatOption::spaceDot2);
    }

    // A counter is read with goods in its cart, so that its lines and totals show amounts: three
    // of a product at a price of thousands with tiyins.
    void fillCounterCarts() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (counter::TradeWindowPage* page : window->findChildren<counter::TradeWindowPage*>()) {
                counter::TradeWindowBloc& bloc = page->bloc();
                if (!page->isVisible() || !bloc.state().selectedProducts.isEmpty())
                    continue;
                const auto stock = m_program.server().catalogue().products.constBegin();
                QVERIFY(stock != m_program.server().catalogue().products.constEnd() && !stock->isEmpty());
                ProductForTradeModel goods = stock->first();
                goods.salePrice = 14400.45;
                bloc.add(counter::AddProduct{goods, 3.0});
                QTRY_VERIFY_WITH_TIMEOUT(!bloc.state().selectedProducts.isEmpty(), 5000);
                demo::walk::waitUntilQuiet(m_program.server());
            }
        }
    }

    void useFormat(NumberFormatOption option) {
        NumberFormatStore& formats = m_program.app().numberFormatStore();
        if (formats.option() != option)
            runTask(formats.setOption(option));
    }

    void walkEveryPage(const LanguageWalkCheck& check, LanguageWalkFindings& findings) {
        const QStringList paths = demo::walk::signedInPaths(m_program);
        QVERIFY(paths.contains(QStringLiteral("/trade-window")));
        for (const auto& [page, opener] : kLanguageWalkOpeners)
            QVERIFY2(paths.contains(QLatin1String(page)), page);
        const QList<LanguageWalkStep> steps = m_shard.of(languageWalkSteps(paths));
        QVERIFY(!steps.isEmpty());
        for (const LanguageWalkStep& step : steps) {
            m_program.router().go(step.path);
            demo::walk::waitUntilQuiet(m_program.server());
            QVERIFY2(m_unknown.isEmpty(), qPrintable(step.path + QStringLiteral(" asked: ") + m_unknown.join(u", ")));
            if (step.opener.isEmpty()) {
                checkShown(check, step.place(), findings);
                demo::walk::rejectOpenDialogs();
            } else {
                openAndCheck(check, step, findings);
            }
            if (QTest::currentTestFailed())
                return;
        }
    }

    void openAndCheck(const LanguageWalkCheck& check, const LanguageWalkStep& step, LanguageWalkFindings& findings) {
        const QStringList before = shownEverywhere();
        const QList<QWidget*> windows = shownWindows();
        const qsizetype sent = m_program.server().http().requestCount();
        for (const QString& name : step.opener.split(u' ')) {
            QWidget* opener = nullptr;
            QTRY_VERIFY2_WITH_TIMEOUT((opener = findOpener(name)) && opener->isVisible(), qPrintable(step.place()),
                                      5000);
            if (auto* button = qobject_cast<QAbstractButton*>(opener))
                button->click();
            else
                QTest::mouseClick(opener, Qt::LeftButton, {}, opener->rect().center());
            demo::walk::waitUntilQuiet(m_program.server());
        }
        QVERIFY2(m_unknown.isEmpty(), qPrintable(step.place() + QStringLiteral(" asked: ") + m_unknown.join(u", ")));
        // An opener only shows: what it shows is read and closed, never saved.
        const QList<testing::RecordedRequest> requests = m_program.server().http().requests();
        for (qsizetype i = sent; step.writesNothing && i < requests.size(); ++i) {
            QVERIFY2(requests[i].method == "GET",
                     qPrintable(step.place() + QStringLiteral(" wrote: ") + QString::fromLatin1(requests[i].method) +
                                u' ' + requests[i].path));
        }
        QVERIFY2(shownEverywhere() != before, qPrintable(step.place() + QStringLiteral(" opened nothing")));
        checkShown(check, step.place(), findings);
        demo::walk::rejectOpenDialogs();
        // A sheet that is no dialog closes as its window does, or as a sheet over the window is
        // dismissed; left open, it would be read on the next pages.
        for (QWidget* window : shownWindows()) {
            if (!windows.contains(window))
                window->close();
            for (ModalSheet* sheet : window->findChildren<ModalSheet*>()) {
                if (sheet->isVisible())
                    sheet->dismiss();
            }
        }
        closeCurrentTab();
    }

    static QList<QWidget*> shownWindows() {
        QList<QWidget*> windows = QApplication::topLevelWidgets();
        windows.removeIf([](const QWidget* window) { return !window->isVisible(); });
        return windows;
    }

    // The widget of `name` on the current page, or with a name ending in "*" the first whose name
    // begins so.
    QWidget* findOpener(const QString& name) {
        QWidget* page = m_program.router().currentPage();
        if (!name.endsWith(u'*'))
            return page->findChild<QWidget*>(name);
        const QString prefix = name.chopped(1);
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (widget->objectName().startsWith(prefix) && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    QStringList shownEverywhere() const {
        QStringList texts;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                texts += languageWalkShownTexts(window);
        }
        return texts;
    }

    // The page an opener changed is closed with its tab, so that the next opener of the same
    // page finds it as it first opens (a panel shut, no inner page over it).
    void closeCurrentTab() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWidget* chip : window->findChildren<QWidget*>(QStringLiteral("desktopTab"))) {
                if (!chip->property("active").toBool() || chip->property("route").toString() == u"/a")
                    continue;
                auto* close = chip->findChild<QAbstractButton*>(QStringLiteral("desktopTabClose"));
                QVERIFY(close);
                const QPointer<QWidget> closed = chip;
                close->click();
                QTRY_VERIFY_WITH_TIMEOUT(!closed, 5000);
                demo::walk::waitUntilQuiet(m_program.server());
                return;
            }
        }
    }

    // The warehouse keeper's home, then each of its sections as a tab.
    void walkWarehouseWorkspace(const LanguageWalkCheck& check, LanguageWalkFindings& findings) {
        purchases::RoravuzuDashboardScreen* workspace = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workspace = m_program.app().findChild<purchases::RoravuzuDashboardScreen*>()), 10000);
        checkShown(check, QStringLiteral("/warehouse-dashboard"), findings);
        for (int section = 0; section < purchases::RoravuzuDashboardScreen::kSectionCount; ++section) {
            auto* card = workspace->findChild<QWidget*>(QStringLiteral("warehouseCard%1").arg(section));
            QVERIFY(card);
            QTest::mouseClick(card, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!workspace->menuShown(), 5000);
            demo::walk::waitUntilQuiet(m_program.server());
            QVERIFY2(m_unknown.isEmpty(),
                     qPrintable(QStringLiteral("section %1 asked: ").arg(section) + m_unknown.join(u", ")));
            checkShown(check, QStringLiteral("/warehouse-dashboard tab %1").arg(section), findings);
            demo::walk::rejectOpenDialogs();
            QTest::mouseClick(workspace->findChild<QToolButton*>(QStringLiteral("warehouseAddTab")), Qt::LeftButton);
            QVERIFY(workspace->menuShown());
        }
    }

    // The page a home's tab shows, checked once its answers are in.
    void checkTab(const LanguageWalkCheck& check, const QString& place, LanguageWalkFindings& findings) {
        demo::walk::waitUntilQuiet(m_program.server());
        QVERIFY2(m_unknown.isEmpty(), qPrintable(place + QStringLiteral(" asked: ") + m_unknown.join(u", ")));
        checkShown(check, place, findings);
        demo::walk::rejectOpenDialogs();
    }

    // The seller's home, then each card's page as a tab.
    void walkSellerHome(const LanguageWalkCheck& check, LanguageWalkFindings& findings) {
        seller_dashboard::TraderDashboardPage* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = m_program.app().findChild<seller_dashboard::TraderDashboardPage*>()), 10000);
        checkShown(check, QStringLiteral("/trader-dashboard"), findings);
        const int cards = int(home->findChild<seller_dashboard::TraderMenuGrid*>()->cards().size());
        QVERIFY(cards > 0);
        for (int card = 0; card < cards; ++card) {
            home->showHome();
            seller_dashboard::TraderMenuCard* opener =
                home->findChild<seller_dashboard::TraderMenuGrid*>()->cards()[card];
            QTest::mouseClick(opener, Qt::LeftButton, {}, opener->rect().center());
            QTRY_VERIFY_WITH_TIMEOUT(home->activeIndex() >= 0, 5000);
            checkTab(check, QStringLiteral("/trader-dashboard tab %1").arg(card), findings);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The producer's home, then each card's page as a tab.
    void walkProductionHome(const LanguageWalkCheck& check, LanguageWalkFindings& findings) {
        manufacturing::ProductionDashboardPage* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = m_program.app().findChild<manufacturing::ProductionDashboardPage*>()), 10000);
        checkShown(check, QStringLiteral("/production-dashboard"), findings);
        const int cards = int(home->menuEntries().size());
        for (int card = 0; card < cards; ++card) {
            home->showHome();
            QWidget* opener = home->findChild<QWidget*>(QStringLiteral("productionCard_%1").arg(card));
            QVERIFY(opener);
            QTRY_VERIFY(opener->isVisible());
            QTest::mouseClick(opener, Qt::LeftButton, {}, opener->rect().center());
            QTRY_VERIFY_WITH_TIMEOUT(home->activeIndex() >= 0, 5000);
            checkTab(check, QStringLiteral("/production-dashboard tab %1").arg(card), findings);
            if (QTest::currentTestFailed())
                return;
        }
    }

    demo::DemoProgram m_program;
    QStringList m_unknown;
    QList<LanguageWalkMessage> m_messages;
    QSet<QString> m_known;
    QSet<QString> m_knownSeen;
    QSet<QString> m_walked;
    const testing::TestShard m_shard = testing::TestShard::current();
    qsizetype m_homes = 0;
    NumberFormatOption m_format = NumberFormatOption::spaceDot2;
};

KAVSAR_TEST_MAIN(TestDemoLanguageWalk)
#include "test_demo_language_walk.moc"
