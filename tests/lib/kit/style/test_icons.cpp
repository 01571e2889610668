// Every icon the code names draws something: the names are read from the sources, from the
// calls that take an icon name, so a new name without a drawing or glyph fails here.
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace kavsar;

namespace {

// A call that takes an icon name and the position of that argument (-1: the last one).
struct IconTakingCall {
    const char* callee;
    int argument;
};

constexpr IconTakingCall kIconTakingCalls[] = {
    {"AppStyle::icon", 0},
    {"withIcon", -1},
    {"pageVariant", -1},
    {"appBarButton", 1},
    {"makeButton", 2},
    {"QuickActionTile", 0},
    {"TraderMenuCard", 2},
    {"AttendanceDialog", 1},
    {"iconLabel", 0},
    {"CustomDropdownBase", 1},
    {"MaterialTextFieldWrapper", 1},
    {"AppStyle::setIcon", 1},
    {"iconButton", 1},
    {"barButton", 1},
    {"stripButton", 1},
    {"profileIcon", 0},
    {"cardIcon", 0},
    {"mapButton", 1},
};

// The arguments of the call whose opening parenthesis is at `open`, split at top-level commas.
QStringList callArguments(const QString& text, qsizetype open) {
    QStringList arguments;
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            current += c;
            if (c == u'\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
            current += c;
            continue;
        }
        if (c == u'(' || c == u'{' || c == u'[') {
            if (depth++ == 0)
                continue;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (--depth == 0) {
                arguments.append(current.trimmed());
                return arguments;
            }
        } else if (c == u',' && depth == 1) {
            arguments.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    return {};
}

// Icon names are written as plain snake_case literals.
QStringList nameLiterals(const QString& expression) {
    static const QRegularExpression literal(QStringLiteral("\"([a-z0-9_]+)\""));
    QStringList names;
    for (const QRegularExpressionMatch& match : literal.globalMatch(expression))
        names.append(match.captured(1));
    return names;
}

struct UsedIcons {
    QMap<QString, QString> names;  // name -> first place that uses it
    QMap<char32_t, QString> glyphs;
};

UsedIcons scanSources() {
    UsedIcons used;
    const QString root = qEnvironmentVariable("KAVSAR_SOURCE_DIR");
    static const QRegularExpression assignment(
        QStringLiteral("\\bicon\\s*=\\s*(?:QStringLiteral\\()?\"([a-z0-9_]+)\""));
    static const QRegularExpression controlGlyph(QStringLiteral("AppStyle::controlIcon\\(\\s*0x([0-9A-Fa-f]+)"));
    for (const QString& folder : {QStringLiteral("lib"), QStringLiteral("host")}) {
        QDirIterator files(root + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            const QString place = path.mid(root.size() + 1);
            for (const IconTakingCall& call : kIconTakingCalls) {
                const QRegularExpression callee(
                    QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(QString::fromLatin1(call.callee))));
                for (const QRegularExpressionMatch& match : callee.globalMatch(text)) {
                    const QStringList arguments = callArguments(text, match.capturedEnd() - 1);
                    const qsizetype index = call.argument < 0 ? arguments.size() - 1 : call.argument;
                    if (index < 0 || index >= arguments.size())
                        continue;
                    // A declaration names the parameter, not an icon.
                    if (arguments[index].startsWith(QStringLiteral("const ")))
                        continue;
                    for (const QString& name : nameLiterals(arguments[index]))
                        used.names.insert(name, used.names.value(name, place));
                }
            }
            for (const QRegularExpressionMatch& match : assignment.globalMatch(text))
                used.names.insert(match.captured(1), used.names.value(match.captured(1), place));
            for (const QRegularExpressionMatch& match : controlGlyph.globalMatch(text))
                used.glyphs.insert(char32_t(match.captured(1).toUInt(nullptr, 16)), place);
        }
    }
    return used;
}

bool drawsSomething(const QIcon& icon, int size) {
    if (icon.isNull())
        return false;
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

}  // namespace

class TestIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFontAndItsNamesAreCompiledIn();
    void namesResolve_data();
    void namesResolve();
    void everyNameTheCodeUsesDraws_data();
    void everyNameTheCodeUsesDraws();
    void everyControlGlyphDraws_data();
    void everyControlGlyphDraws();
    void unknownNameDrawsNothing();
    void eachIconIsDrawnOnce();
    void aLabelTakesTheIconsSizeUnlessItIsATile_data();
    void aLabelTakesTheIconsSizeUnlessItIsATile();
};

void TestIcons::theFontAndItsNamesAreCompiledIn() {
    QVERIFY(AppIcons::glyphFont().isValid());
    QCOMPARE(AppIcons::codepoint(QStringLiteral("error")), char32_t(0xE000));
}

void TestIcons::namesResolve_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codepoint");
    QTest::newRow("plain") << QStringLiteral("notifications") << 0xE7F4u;
    QTest::newRow("rounded ending") << QStringLiteral("storefront_rounded") << 0xEA12u;
    QTest::newRow("outlined ending") << QStringLiteral("visibility_outlined") << 0xE8F4u;
    QTest::newRow("sharp ending") << QStringLiteral("category_sharp") << 0xE574u;
    // A name the font has with the ending in it keeps its own glyph.
    QTest::newRow("own outline glyph") << QStringLiteral("check_circle_outline") << 0xE92Du;
    QTest::newRow("alias") << QStringLiteral("exit") << 0xE879u;
    QTest::newRow("unknown") << QStringLiteral("no_such_icon_name") << 0u;
    QTest::newRow("unknown with ending") << QStringLiteral("no_such_icon_rounded") << 0u;
    QTest::newRow("empty") << QString() << 0u;
}

void TestIcons::namesResolve() {
    QFETCH(QString, name);
    QFETCH(uint, codepoint);
    QCOMPARE(uint(AppIcons::codepoint(name)), codepoint);
}

void TestIcons::everyNameTheCodeUsesDraws_data() {
    QTest::addColumn<QString>("name");
    const UsedIcons used = scanSources();
    // The scan must find the names the shell is known to use, or it reads nothing.
    for (const char* known : {"notifications", "logout", "storefront_rounded", "category", "search"})
        QVERIFY2(used.names.contains(QString::fromLatin1(known)), known);
    QVERIFY(used.names.size() > 60);
    for (auto it = used.names.cbegin(); it != used.names.cend(); ++it)
        QTest::newRow(qPrintable(it.key() + QStringLiteral(" (") + it.value() + u')')) << it.key();
}

void TestIcons::everyNameTheCodeUsesDraws() {
    QFETCH(QString, name);
    QVERIFY(AppIcons::exists(name));
    QVERIFY(drawsSomething(AppStyle::icon(name, Qt::black, 24), 24));
}

void TestIcons::everyControlGlyphDraws_data() {
    QTest::addColumn<uint>("glyph");
    const UsedIcons used = scanSources();
    QVERIFY(used.glyphs.contains(0xE783));
    QSet<char32_t> glyphs(used.glyphs.keyBegin(), used.glyphs.keyEnd());
    for (const char32_t glyph : AppIcons::controlGlyphs())
        glyphs.insert(glyph);
    for (const char32_t glyph : glyphs)
        QTest::newRow(qPrintable(QString::number(uint(glyph), 16))) << uint(glyph);
}

void TestIcons::everyControlGlyphDraws() {
    QFETCH(uint, glyph);
    QVERIFY(!AppIcons::controlGlyphName(glyph).isEmpty());
    QVERIFY(drawsSomething(AppStyle::controlIcon(glyph, Qt::black, 24), 24));
}

void TestIcons::unknownNameDrawsNothing() {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Icon missing.*no_such_icon_name")));
    QVERIFY(AppStyle::icon(QStringLiteral("no_such_icon_name"), Qt::black, 24).isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Icon missing: glyph")));
    QVERIFY(AppStyle::controlIcon(0xE001, Qt::black, 24).isNull());
}

void TestIcons::eachIconIsDrawnOnce() {
    const QIcon first = AppStyle::icon(QStringLiteral("search"), Qt::black, 24);
    QCOMPARE(AppStyle::icon(QStringLiteral("search"), Qt::black, 24).cacheKey(), first.cacheKey());
    QVERIFY(AppStyle::icon(QStringLiteral("search"), Qt::red, 24).cacheKey() != first.cacheKey());
    QVERIFY(AppStyle::icon(QStringLiteral("search"), Qt::black, 20).cacheKey() != first.cacheKey());
    QVERIFY(AppStyle::icon(QStringLiteral("menu"), Qt::black, 24).cacheKey() != first.cacheKey());
}

void TestIcons::aLabelTakesTheIconsSizeUnlessItIsATile_data() {
    QTest::addColumn<QSize>("fixedBefore");
    QTest::addColumn<QList<int>>("iconSizes");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("a bare label") << QSize() << QList<int>{20} << QSize(20, 20);
    QTest::newRow("a tile larger than its icon") << QSize(44, 44) << QList<int>{22} << QSize(44, 44);
    QTest::newRow("a tile whose icon changes") << QSize(44, 44) << QList<int>{22, 26} << QSize(44, 44);
    QTest::newRow("a wide cell") << QSize(96, 72) << QList<int>{26} << QSize(96, 72);
    QTest::newRow("a tile too small for its icon") << QSize(16, 16) << QList<int>{20} << QSize(20, 20);
    QTest::newRow("a bare label given a smaller icon") << QSize() << QList<int>{24, 18} << QSize(18, 18);
    QTest::newRow("a bare label given a larger icon") << QSize() << QList<int>{18, 24} << QSize(24, 24);
}

void TestIcons::aLabelTakesTheIconsSizeUnlessItIsATile() {
    QFETCH(QSize, fixedBefore);
    QFETCH(QList<int>, iconSizes);
    QFETCH(QSize, shown);
    QLabel label;
    if (fixedBefore.isValid())
        label.setFixedSize(fixedBefore);
    for (const int size : iconSizes)
        AppStyle::setIcon(label, QStringLiteral("search"), Qt::black, size);
    QCOMPARE(label.minimumSize(), shown);
    QCOMPARE(label.maximumSize(), shown);
    QCOMPARE(label.pixmap().deviceIndependentSize().toSize(), QSize(iconSizes.last(), iconSizes.last()));
}

KAVSAR_TEST_MAIN(TestIcons)
#include "test_icons.moc"
