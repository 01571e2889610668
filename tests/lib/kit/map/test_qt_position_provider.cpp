#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "kit/map/qt_position_provider.h"

#include <QGeoPositionInfoSource>
#include <QTest>
#include <QTimer>

using namespace kavsar;
using namespace std::chrono_literals;

namespace {

// A source that answers a read as the test scripts it: with a point, with an error, or never.
class ScriptedSource : public QGeoPositionInfoSource {
public:
    enum class Answer { point, error, invalid, never };

    explicit ScriptedSource(Answer answer) : QGeoPositionInfoSource(nullptr), m_answer(answer) {}

    void setUpdateInterval(int) override {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int timeout) override {
        ++requests;
        requestedTimeout = timeout;
        switch (m_answer) {
        case Answer::point:
            QTimer::singleShot(0, this, [this] {
                Q_EMIT positionUpdated(QGeoPositionInfo(QGeoCoordinate(41.3, 69.25), QDateTime::currentDateTimeUtc()));
            });
            break;
        case Answer::invalid:
            QTimer::singleShot(0, this, [this] { Q_EMIT positionUpdated(QGeoPositionInfo()); });
            break;
        case Answer::error:
            QTimer::singleShot(0, this, [this] {
                m_error = AccessError;
                Q_EMIT errorOccurred(AccessError);
            });
            break;
        case Answer::never:
            break;
        }
    }

    int requests = 0;
    int requestedTimeout = 0;

private:
    Answer m_answer;
    Error m_error = NoError;
};

struct Provider {
    ScriptedSource* source = nullptr;
    std::unique_ptr<QtPositionProvider> provider;
};

Provider providerOver(ScriptedSource::Answer answer, std::chrono::milliseconds timeout) {
    Provider made;
    made.provider = std::make_unique<QtPositionProvider>(
        [&made, answer] {
            auto source = std::make_unique<ScriptedSource>(answer);
            made.source = source.get();
            return source;
        },
        timeout);
    return made;
}

}  // namespace

class TestQtPositionProvider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theDefaultReadWaitsFifteenSeconds() { QCOMPARE(QtPositionProvider::kReadTimeout, 15000ms); }

    void aReadAnswersThePointOrNone_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("found");
        QTest::newRow("point") << int(ScriptedSource::Answer::point) << true;
        QTest::newRow("error") << int(ScriptedSource::Answer::error) << false;
        QTest::newRow("invalid position") << int(ScriptedSource::Answer::invalid) << false;
        // The source never answers: the read ends at the time-out instead of waiting for ever.
        QTest::newRow("no answer") << int(ScriptedSource::Answer::never) << false;
    }
    void aReadAnswersThePointOrNone() {
        QFETCH(int, answer);
        QFETCH(bool, found);
        Provider made = providerOver(ScriptedSource::Answer(answer), 200ms);
        const std::optional<GeoPoint> point = testing::runTask(made.provider->currentPosition(), 5000);
        QCOMPARE(point.has_value(), found);
        if (found)
            QCOMPARE(*point, (GeoPoint{41.3, 69.25}));
        QCOMPARE(made.source->requests, 1);
        QCOMPARE(made.source->requestedTimeout, 200);
    }

    void aLateAnswerAfterTheTimeOutIsIgnored() {
        Provider made = providerOver(ScriptedSource::Answer::never, 50ms);
        QCOMPARE(testing::runTask(made.provider->currentPosition(), 5000), std::nullopt);
        // The source answers long after: nothing waits for it any more, and a second read
        // is a read of its own.
        Q_EMIT made.source->positionUpdated(QGeoPositionInfo(QGeoCoordinate(1, 2), QDateTime::currentDateTimeUtc()));
        QCOMPARE(testing::runTask(made.provider->currentPosition(), 5000), std::nullopt);
        QCOMPARE(made.source->requests, 2);
    }

    void aRefusedAccessCountsAsDenied() {
        Provider made = providerOver(ScriptedSource::Answer::error, 200ms);
        QCOMPARE(testing::runTask(made.provider->checkPermission()), PositionProvider::Permission::granted);
        QVERIFY(testing::runTask(made.provider->isServiceEnabled()));
        testing::runTask(made.provider->currentPosition(), 5000);
        QCOMPARE(testing::runTask(made.provider->checkPermission()), PositionProvider::Permission::denied);
    }

    void withoutASourceTheServiceIsOff() {
        QtPositionProvider provider([] { return std::unique_ptr<QGeoPositionInfoSource>(); });
        QVERIFY(!testing::runTask(provider.isServiceEnabled()));
        QCOMPARE(testing::runTask(provider.checkPermission()), PositionProvider::Permission::denied);
        QCOMPARE(testing::runTask(provider.currentPosition()), std::nullopt);
    }
};

KAVSAR_TEST_MAIN(TestQtPositionProvider)
#include "test_qt_position_provider.moc"
