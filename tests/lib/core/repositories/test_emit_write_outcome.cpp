#include "core/repositories/emit_write_outcome.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;

namespace {

enum class FormStatus { submitting, saved, failed };

struct FormState {
    FormStatus status = FormStatus::submitting;
    QString errorText = QStringLiteral("earlier");
    QString typed = QStringLiteral("typed by the user");
};

// What a state container's emitter does for the step: hands out the state, takes the next.
struct RecordingEmit {
    FormState* current;
    int* emits;

    const FormState& state() const { return *current; }
    void operator()(FormState next) const {
        *current = std::move(next);
        ++*emits;
    }
};

WriteResult writeEndedIn(WriteOutcome outcome) {
    WriteResult result;
    result.outcome = outcome;
    if (outcome != WriteOutcome::Done)
        result.failure = std::make_exception_ptr(PlainException(QStringLiteral("Saqlanmadi")));
    return result;
}

}  // namespace

Q_DECLARE_METATYPE(WriteOutcome)
Q_DECLARE_METATYPE(FormStatus)

class TestEmitWriteOutcome : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emitsTheOutcome_data() {
        QTest::addColumn<WriteOutcome>("outcome");
        QTest::addColumn<FormStatus>("status");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("stored") << WriteOutcome::Done << FormStatus::saved << QStringLiteral("earlier");
        QTest::newRow("not known") << WriteOutcome::Unknown << FormStatus::failed
                                   << QString::fromLatin1(kOutcomeUnknownKey);
    }

    void emitsTheOutcome() {
        QFETCH(WriteOutcome, outcome);
        QFETCH(FormStatus, status);
        QFETCH(QString, errorText);
        FormState state;
        int emits = 0;
        emitWriteOutcome(RecordingEmit{&state, &emits}, writeEndedIn(outcome), FormStatus::saved, FormStatus::failed);
        QCOMPARE(emits, 1);
        QCOMPARE(state.status, status);
        QCOMPARE(state.errorText, errorText);
        QCOMPARE(state.typed, QStringLiteral("typed by the user"));
    }

    // A failed write is the handler's own error step's: thrown as it was, nothing emitted.
    void throwsAFailedWrite() {
        FormState state;
        int emits = 0;
        QString thrown;
        try {
            emitWriteOutcome(RecordingEmit{&state, &emits}, writeEndedIn(WriteOutcome::Failed), FormStatus::saved,
                             FormStatus::failed);
        } catch (const PlainException& plain) {
            thrown = plain.message();
        }
        QCOMPARE(thrown, QStringLiteral("Saqlanmadi"));
        QCOMPARE(emits, 0);
        QCOMPARE(state.status, FormStatus::submitting);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestEmitWriteOutcome)
#include "test_emit_write_outcome.moc"
