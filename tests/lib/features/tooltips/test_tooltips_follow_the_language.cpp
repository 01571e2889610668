#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/chat/widgets/audio_player_widget.h"
#include "features/expenses/common/outlay_date_picker.h"
#include "features/expenses/edit_outlays/currency_toggle_switch.h"
#include "features/purchases/editor/view/labeled_divider.h"
#include "features/stock/rights_audience.h"
#include "features/stock_counts/unrevised_tab.h"
#include "features/transfers/widgets/price_input_cell.h"
#include "kit/media/audio_devices.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

#include <memory>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

enum class TippedPiece { dividerClose, dateClear, currencySwitch, priceCell, audienceRole, uncountedPeriod, voiceNote };

// The piece under `parent` and the widget of it whose tool tip is read.
QWidget* makeTippedPiece(TippedPiece piece, ShellFixture& fixture, QWidget* parent) {
    const Tr& tr = *fixture.tr;
    switch (piece) {
    case TippedPiece::dividerClose: {
        auto* box = new purchases::TooltipContent(
            tr, QString(), QStringLiteral("a"), QStringLiteral("b"), [] {}, parent);
        return box->findChild<QPushButton*>(QStringLiteral("labeledDividerClose"));
    }
    case TippedPiece::dateClear: {
        auto* picker = new expenses::OutlayDatePicker(tr, QStringLiteral("Sana"), true, parent);
        return picker->findChild<QToolButton*>(QStringLiteral("outlayDateClear"));
    }
    case TippedPiece::currencySwitch:
        return new expenses::CurrencyToggleSwitch(
            tr, false, [](bool) {}, parent);
    case TippedPiece::priceCell:
        return new transfers::PriceInputCell(
            tr, 0, configOf(NumberFormatOption::spaceDot2), [](double) {}, parent);
    case TippedPiece::audienceRole: {
        stock::AudienceDialogSetup setup;
        setup.title = QStringLiteral("Huquq");
        setup.namePrefix = QStringLiteral("tipped");
        setup.roles = {boost::json::object{{"name", "Sotuvchi"}}};
        setup.staffName = [](const boost::json::object&) { return QString(); };
        stock::openAudienceDialog(parent, tr, std::move(setup), [](const stock::AudienceChoice&) {});
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* role = top->findChild<QComboBox*>(QStringLiteral("tippedRole")))
                return role;
        }
        return nullptr;
    }
    case TippedPiece::uncountedPeriod: {
        auto* tab = new stock_counts::UnrevisedTab(
            *fixture.client, tr, QStringLiteral("b-1"), true, [](const stock_counts::CountLine&) {},
            parent);
        return tab->findChild<QPushButton*>(QStringLiteral("unrevisedPeriod"));
    }
    case TippedPiece::voiceNote: {
        auto* player = new chat::AudioPlayerWidget(tr, QStringLiteral("voice-1"), {}, parent,
                                                   [] { return std::unique_ptr<AudioPlayer>(); });
        return player->findChild<QToolButton*>(QStringLiteral("chatAudioToggle"));
    }
    }
    return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(TippedPiece)

class TestTooltipsFollowTheLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tipIsInTheChosenLanguage_data() {
        QTest::addColumn<TippedPiece>("piece");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tip");
        const struct {
            const char* name;
            TippedPiece piece;
            const char* uz;
            const char* ru;
            const char* en;
        } pieces[] = {
            {"divider's close", TippedPiece::dividerClose, "Yopish", "Закрыть", "Close"},
            {"date's clear", TippedPiece::dateClear, "Sanani tozalash", "Очистить дату", "Clear the date"},
            {"currency switch", TippedPiece::currencySwitch, "So'm / dollar", "Сум / доллар", "Som / dollar"},
            {"price cell", TippedPiece::priceCell, "Narx", "Цена", "Price"},
            {"audience's role", TippedPiece::audienceRole, "Lavozim", "Должность", "Role"},
            {"uncounted period", TippedPiece::uncountedPeriod, "Davr", "Период", "Period"},
            {"voice note", TippedPiece::voiceNote, "Play", "Воспроизвести", "Play"},
        };
        for (const auto& entry : pieces) {
            QTest::addRow("%s uz", entry.name) << entry.piece << QStringLiteral("uz") << QString::fromUtf8(entry.uz);
            QTest::addRow("%s ru", entry.name) << entry.piece << QStringLiteral("ru") << QString::fromUtf8(entry.ru);
            QTest::addRow("%s en", entry.name) << entry.piece << QStringLiteral("en") << QString::fromUtf8(entry.en);
        }
    }

    // Made in one language, the tip reads in the one chosen afterwards, and a piece made then
    // starts in it.
    void tipIsInTheChosenLanguage() {
        QFETCH(TippedPiece, piece);
        QFETCH(QString, language);
        QFETCH(QString, tip);
        ShellFixture fixture;
        // The choice is stored with the client's preferences, which outlive the fixture.
        const auto restore = qScopeGuard([&fixture] { fixture.tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(fixture.tr->setLanguage(language == u"uz" ? QStringLiteral("ru") : QStringLiteral("uz")));
        QWidget window;
        window.resize(600, 400);
        window.show();
        const auto closeDialogs = qScopeGuard([&window] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top != &window && top->isVisible())
                    top->close();
            }
        });
        QWidget* before = makeTippedPiece(piece, fixture, &window);
        QVERIFY(before);
        QVERIFY(fixture.tr->setLanguage(language));
        QCOMPARE(before->toolTip(), tip);
        if (auto* field = qobject_cast<QLineEdit*>(before))
            QCOMPARE(field->placeholderText(), tip);
        if (piece == TippedPiece::audienceRole)
            return;
        QWidget* after = makeTippedPiece(piece, fixture, &window);
        QVERIFY(after);
        QCOMPARE(after->toolTip(), tip);
    }
};

KAVSAR_TEST_MAIN(TestTooltipsFollowTheLanguage)
#include "test_tooltips_follow_the_language.moc"
