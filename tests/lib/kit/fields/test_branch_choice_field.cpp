#include "core/records/branch/branch_model.h"
#include "kit/fields/branch_choice_field.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QTest>

using namespace kavsar;

namespace {

BranchModel branch(const QString& id, const QString& name) {
    BranchModel made;
    made.id = id;
    made.name = name;
    return made;
}

}  // namespace

class TestBranchChoiceField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsNamesAndFindsTheCurrentByItsId() {
        QWidget parent;
        ChoiceField<BranchModel>* field =
            branchChoiceField(QStringLiteral("Filial"), QStringLiteral("Tanlang"), {}, &parent);
        const QList<BranchModel> branches{branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                                          branch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))};
        // The current branch as another read gave it: same id, another name.
        field->show(branches, branch(QStringLiteral("b2"), QStringLiteral("Chilonzor filiali")));
        QComboBox* combo = field->comboBox();
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("Markaz"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Chilonzor"));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(combo->placeholderText(), QStringLiteral("Tanlang"));
        field->show(branches, branch(QStringLiteral("b3"), QStringLiteral("Markaz")));
        QCOMPARE(combo->currentIndex(), -1);
    }

    void reportsOnlyTheUsersChoice() {
        QList<BranchModel> chosen;
        QWidget parent;
        ChoiceField<BranchModel>* field = branchChoiceField(
            QString(), QString(), [&chosen](const BranchModel& picked) { chosen.append(picked); }, &parent);
        const BranchModel second = branch(QStringLiteral("b2"), QStringLiteral("Chilonzor"));
        field->show({branch(QStringLiteral("b1"), QStringLiteral("Markaz")), second}, std::nullopt);
        QVERIFY(chosen.isEmpty());
        Q_EMIT field->comboBox()->activated(1);
        QCOMPARE(chosen, QList<BranchModel>{second});
    }
};

KAVSAR_TEST_MAIN(TestBranchChoiceField)
#include "test_branch_choice_field.moc"
