// The offline search's index against a plain scan of the list: every product, every word of
// the query looked for in every name, every code compared. Lists and queries are drawn at
// random from a small alphabet, so that pieces repeat, names share words and codes share
// beginnings, which is where an index goes wrong.

#include "support/main/test_main.h"

#include "features/counter/bloc/offline_search_index.h"
#include "features/counter/bloc/product_matches.h"

#include <QRandomGenerator>
#include <QTest>

using namespace kavsar;
using namespace kavsar::counter;

namespace {

// What the search means, written as plainly as it reads.
std::vector<qsizetype> scanned(const QList<ProductForTradeModel>& products, const QString& query,
                               const std::function<bool(const ProductForTradeModel&)>& keep) {
    const QStringList words = query.split(u' ', Qt::SkipEmptyParts);
    std::vector<qsizetype> starting;
    std::vector<qsizetype> others;
    for (qsizetype i = 0; i < products.size(); ++i) {
        const QString name = products[i].name.toLower();
        bool byName = true;
        for (const QString& word : words)
            byName = byName && name.contains(word);
        bool byCode = false;
        for (const QString& code : products[i].barcode.split(u',', Qt::SkipEmptyParts))
            byCode = byCode || code.trimmed().toLower().startsWith(query);
        if ((byName || byCode) && keep(products[i]))
            (name.startsWith(query) ? starting : others).push_back(i);
    }
    starting.insert(starting.end(), others.begin(), others.end());
    return starting;
}

QString drawn(QRandomGenerator& random, const QStringList& pieces, int count, const QString& between) {
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(pieces[random.bounded(pieces.size())]);
    return parts.join(between);
}

ProductForTradeModel drawnProduct(QRandomGenerator& random, int i) {
    static const QStringList syllables{QStringLiteral("na"),  QStringLiteral("an"), QStringLiteral("Non"),
                                       QStringLiteral("o'"),  QStringLiteral("sh"), QStringLiteral("CHOY"),
                                       QStringLiteral("чай"), QStringLiteral("Ё"),  QStringLiteral("1"),
                                       QStringLiteral("25"),  QStringLiteral("a"),  QStringLiteral("🍎"),
                                       QStringLiteral("$a"),  QStringLiteral("~")};
    // Codes longer than 16 characters and ones with a letter beyond Latin-1 as well.
    static const QStringList digits{QStringLiteral("0"),        QStringLiteral("47"), QStringLiteral("478"),
                                    QStringLiteral("9"),        QStringLiteral("A"),  QStringLiteral(" "),
                                    QStringLiteral("47800000"), QStringLiteral("Ж"),  QStringLiteral("ÿ")};
    ProductForTradeModel product;
    product.productId = QString::number(i);
    product.name = drawn(random, syllables, random.bounded(0, 4), QString()) + QStringLiteral(" ") +
                   drawn(random, syllables, random.bounded(0, 3), QStringLiteral(" "));
    QStringList codes;
    for (int c = random.bounded(0, 3); c > 0; --c)
        codes.append(drawn(random, digits, random.bounded(0, 5), QString()));
    product.barcode = codes.join(random.bounded(2) ? QStringLiteral(",") : QStringLiteral(", "));
    product.amount = random.bounded(3);
    return product;
}

// A query as a seller types it: part of a name, words of several, the start of a code, or
// something no product has.
QString drawnQuery(QRandomGenerator& random, const QList<ProductForTradeModel>& products) {
    const ProductForTradeModel& some = products[random.bounded(products.size())];
    switch (random.bounded(5)) {
    case 0: {
        const QString name = some.name.toLower();
        const qsizetype from = name.isEmpty() ? 0 : random.bounded(name.size());
        return name.mid(from, random.bounded(1, 6)).trimmed();
    }
    case 1:
        return (some.name.section(u' ', 0, 0) + u' ' + products[random.bounded(products.size())].name.section(u' ', -1))
            .toLower()
            .trimmed();
    case 2:
        return some.barcode.section(u',', 0, 0).trimmed().toLower().left(random.bounded(1, 5));
    case 3:
        return QStringLiteral("na  an");
    default:
        return QStringLiteral("yo'q");
    }
}

QStringList namesAt(const QList<ProductForTradeModel>& products, const std::vector<qsizetype>& positions) {
    QStringList names;
    for (const qsizetype p : positions)
        names.append(products[p].name + u'#' + products[p].productId);
    return names;
}

}  // namespace

class TestOfflineSearchIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsWhatTheScanFinds_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("belowStock");
        QTest::addColumn<int>("queries");
        for (quint32 seed = 1; seed <= 24; ++seed)
            QTest::addRow("list %u", seed) << seed << static_cast<int>(1 + seed * 37 % 400) << (seed % 2 == 0) << 200;
        // Long enough to have its names cut in slices on several threads, whose pieces and
        // runs are joined afterwards.
        QTest::addRow("a long list") << 25U << 45'000 << true << 40;
    }

    void findsWhatTheScanFinds() {
        QFETCH(quint32, seed);
        QFETCH(int, size);
        QFETCH(bool, belowStock);
        QFETCH(int, queries);
        QRandomGenerator random(seed);
        QList<ProductForTradeModel> products;
        for (int i = 0; i < size; ++i)
            products.append(drawnProduct(random, i));
        const auto keep = [belowStock](const ProductForTradeModel& p) { return belowStock || p.amount > 0; };
        const OfflineSearchIndex index(products);
        for (int q = 0; q < queries; ++q) {
            const QString query = drawnQuery(random, products);
            if (query.isEmpty())
                continue;
            const QStringList found = namesAt(
                products, index.find(query, belowStock ? Sellable::belowStockToo : Sellable::inStockOnly));
            const QStringList expected = namesAt(products, scanned(products, query, keep));
            QVERIFY2(
                found == expected,
                qPrintable(
                    QStringLiteral("\"%1\" found %2, the scan %3").arg(query, found.join(u'|'), expected.join(u'|'))));
        }
    }

    // The cases a random list may miss: a piece twice in one name, a code that is the whole
    // query, a query longer than any piece, and one that only a code holds.
    void namedCases_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a piece twice in a name lists it once")
            << QStringLiteral("n") << QStringList{"Non va sut", "Banan", "Ananas", "Ban ana nan"};
        QTest::newRow("starting names first") << QStringLiteral("ana") << QStringList{"Ananas", "Banan", "Ban ana nan"};
        QTest::newRow("every word, anywhere") << QStringLiteral("sut non") << QStringList{"Non va sut"};
        QTest::newRow("the rarest piece of a long word") << QStringLiteral("nanas") << QStringList{"Ananas"};
        QTest::newRow("every piece held, the word not") << QStringLiteral("banana") << QStringList{};
        QTest::newRow("a code that starts so") << QStringLiteral("4780") << QStringList{"Banan", "Non va sut"};
        QTest::newRow("a whole code") << QStringLiteral("99") << QStringList{"Ananas"};
        QTest::newRow("name or code, once") << QStringLiteral("1") << QStringList{"Tuz 1 kg"};
    }

    void namedCases() {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        QList<ProductForTradeModel> products;
        const auto add = [&products](const char* name, const char* codes) {
            ProductForTradeModel product;
            product.name = QString::fromUtf8(name);
            product.barcode = QString::fromUtf8(codes);
            product.amount = 1;
            products.append(product);
        };
        add("Banan", "47801, 5");
        add("Non va sut", "47800");
        add("Ananas", "99");
        add("Tuz 1 kg", "1,12");
        add("Ban ana nan", "");
        const OfflineSearchIndex index(products);
        // Built once per list: the bloc knows its index by the list it shares.
        QCOMPARE(index.products().constData(), products.constData());
        QStringList names;
        for (const qsizetype p : index.find(query, Sellable::inStockOnly))
            names.append(products[p].name);
        QCOMPARE(names, found);
    }

    // Publishing a search copies no product: the matches read the offline list itself.
    void matchesShareTheList() {
        QList<ProductForTradeModel> products(3);
        products[0].name = QStringLiteral("a");
        products[1].name = QStringLiteral("b");
        products[2].name = QStringLiteral("c");
        const ProductMatches some(products, {2, 0});
        QCOMPARE(some.size(), 2);
        QCOMPARE(&some[0], &products.constData()[2]);
        QCOMPARE(some.mid(1, 5).size(), 1);
        QCOMPARE(some, ProductMatches(QList<ProductForTradeModel>{products[2], products[0]}));
        QVERIFY(some != ProductMatches(products));
    }
};

KAVSAR_TEST_MAIN(TestOfflineSearchIndex)
#include "test_offline_search_index.moc"
