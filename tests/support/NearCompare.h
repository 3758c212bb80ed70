// Tolerance comparisons for the tests that print, when they fail, both
// values, their difference and the tolerance.
//
//   TARVEK_COMPARE_NEAR(actual, expected, tolerance)          |a - e| <  tolerance
//   TARVEK_COMPARE_NEAR_AT_MOST(actual, expected, tolerance)  |a - e| <= tolerance
//   TARVEK_VERIFY_NEAR(result)                                a NearResult holds
//
// The macros return from the test function on failure, as QVERIFY does.
// Helper functions and loops that decide on several values return a
// NearResult (nearTo, nearEach) instead: it tests true when near and carries
// the message of the first value that is not.
#pragma once

#include <QByteArray>
#include <QtTest>

#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace tarvek::test {

// Whether the difference must lie strictly below the tolerance or may reach it.
enum class NearBound { Below, AtMost };

class NearResult
{
public:
    NearResult() = default;
    explicit NearResult(QByteArray mismatch)
        : m_mismatch(std::move(mismatch))
    { }

    explicit operator bool() const { return m_mismatch.isEmpty(); }
    // Empty when near; else the values, their difference and the tolerance.
    const QByteArray& message() const { return m_mismatch; }

private:
    QByteArray m_mismatch;
};

template <typename Value> QByteArray nearText(const Value& value)
{
    return QByteArray::number(double(value), 'g', 17);
}

template <typename Value> QByteArray nearText(const std::complex<Value>& value)
{
    return "(" + nearText(value.real()) + ", " + nearText(value.imag()) + ")";
}

// The difference is taken in the operands' own types, as std::abs(a - e)
// would (the magnitude for complex values).
template <typename Actual, typename Expected, typename Tolerance>
NearResult nearTo(const Actual& actual, const Expected& expected, const Tolerance& tolerance,
    NearBound bound = NearBound::Below)
{
    using std::abs;
    const auto difference = abs(actual - expected);
    const bool near = bound == NearBound::Below ? difference < tolerance : difference <= tolerance;
    if (near)
        return {};
    return NearResult(QByteArray("actual ") + nearText(actual) + ", expected " + nearText(expected)
        + ", difference " + nearText(difference)
        + (bound == NearBound::Below ? ", tolerance (exclusive) " : ", tolerance ") + nearText(tolerance));
}

// Element by element over two sequences with size() and operator[]; a
// different size is a mismatch too. The message names the first element off.
template <typename Actual, typename Expected>
NearResult nearEach(
    const Actual& actual, const Expected& expected, double tolerance, NearBound bound = NearBound::Below)
{
    const auto count = static_cast<std::size_t>(expected.size());
    if (static_cast<std::size_t>(actual.size()) != count)
        return NearResult("size " + QByteArray::number(qulonglong(actual.size())) + ", expected "
            + QByteArray::number(qulonglong(count)));
    for (std::size_t i = 0; i < count; ++i) {
        const NearResult element = nearTo(actual[i], expected[i], tolerance, bound);
        if (!element)
            return NearResult("element " + QByteArray::number(qulonglong(i)) + ": " + element.message());
    }
    return {};
}

// The first count values behind two pointers (plain arrays, VTK points).
inline NearResult nearEach(const double* actual, const double* expected, int count, double tolerance,
    NearBound bound = NearBound::Below)
{
    for (int i = 0; i < count; ++i) {
        const NearResult element = nearTo(actual[i], expected[i], tolerance, bound);
        if (!element)
            return NearResult("element " + QByteArray::number(i) + ": " + element.message());
    }
    return {};
}

} // namespace tarvek::test

#define TARVEK_VERIFY_NEAR(result)                                                                           \
    do {                                                                                                     \
        const ::tarvek::test::NearResult tarvekNearResult_ = (result);                                       \
        if (!QTest::qVerify(static_cast<bool>(tarvekNearResult_), #result,                                   \
                tarvekNearResult_.message().constData(), __FILE__, __LINE__))                                \
            return;                                                                                          \
    } while (false)

#define TARVEK_COMPARE_NEAR_BOUND_(actual, expected, tolerance, bound, relation)                             \
    do {                                                                                                     \
        const ::tarvek::test::NearResult tarvekNearResult_                                                   \
            = ::tarvek::test::nearTo((actual), (expected), (tolerance), bound);                              \
        if (!QTest::qVerify(static_cast<bool>(tarvekNearResult_),                                            \
                "|" #actual " - " #expected "| " relation " " #tolerance,                                    \
                tarvekNearResult_.message().constData(), __FILE__, __LINE__))                                \
            return;                                                                                          \
    } while (false)

#define TARVEK_COMPARE_NEAR(actual, expected, tolerance)                                                     \
    TARVEK_COMPARE_NEAR_BOUND_(actual, expected, tolerance, ::tarvek::test::NearBound::Below, "<")

#define TARVEK_COMPARE_NEAR_AT_MOST(actual, expected, tolerance)                                             \
    TARVEK_COMPARE_NEAR_BOUND_(actual, expected, tolerance, ::tarvek::test::NearBound::AtMost, "<=")
