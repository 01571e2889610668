#pragma once
// The part of a long test that one process runs. `kavsar_add_test(<name> ... SHARDS <n>)`
// registers the test as n CTest tests, <name>_<k>of<n>, and runs each with
// KAVSAR_TEST_SHARD=<k>/<n>. The test numbers its items (pages, accounts, languages) in an
// order every process sees alike, and shard k takes those whose number leaves k - 1 over n: an
// item added later falls into a shard by itself, and every shard is registered from the one
// count. Run without the variable (by hand, or a debugger), a process takes every item.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace kavsar::testing {

class TestShard {
public:
    // The shard KAVSAR_TEST_SHARD names. A value that names none stops the program: a shard
    // that quietly took nothing would pass with nothing checked.
    static TestShard current() {
        const QByteArray value = qgetenv("KAVSAR_TEST_SHARD");
        if (value.isEmpty())
            return {};
        const std::optional<TestShard> shard = parse(value);
        if (!shard)
            qFatal("KAVSAR_TEST_SHARD=%s names no shard (<k>/<n>, 1 <= k <= n)", value.constData());
        return *shard;
    }

    // "<k>/<n>": shard k of n, 1 <= k <= n.
    static std::optional<TestShard> parse(const QByteArray& value) {
        const QList<QByteArray> parts = value.split('/');
        if (parts.size() != 2)
            return std::nullopt;
        bool numberRead = false;
        bool countRead = false;
        const int number = parts[0].toInt(&numberRead);
        const int count = parts[1].toInt(&countRead);
        if (!numberRead || !countRead || count < 1 || number < 1 || number > count)
            return std::nullopt;
        return TestShard(number, count);
    }

    // Whether the item numbered `index` (from 0) is this shard's.
    bool has(qsizetype index) const { return index % m_count == m_number - 1; }

    // This shard's items of `items`, numbered by their place in it.
    template <typename List>
    List of(const List& items) const {
        List mine;
        for (qsizetype index = 0; index < items.size(); ++index) {
            if (has(index))
                mine.append(items.at(index));
        }
        return mine;
    }

private:
    TestShard() = default;
    TestShard(int number, int count) : m_number(number), m_count(count) {}

    int m_number = 1;
    int m_count = 1;
};

}  // namespace kavsar::testing
