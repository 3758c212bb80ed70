// Export of a response plot: the PostScript commands against a file written
// by hand, the title shifts and escaping, and the export painting with its
// band geometry.
#include "dialogs/processors/plot/ZynPlot.h"

#include "widgets/tests/WidgetTestSetup.h"

#include <QFile>
#include <QImage>
#include <QTextStream>
#include <QtTest>

namespace {

// The origin is not zero and differs in x and y, so an offset that is missing or swapped changes
// the written coordinates.
const int kOrigin[2] = { 10, 20 };
const QRect kRect(0, 0, 400, 200);

QFont pixelFont(int size)
{
    // Sizes in pixels do not depend on the resolution of the screen, unlike point sizes.
    QFont font;
    font.setPixelSize(size);
    return font;
}

// 400 x 200: log bottom 100..10000 with ticks 50 (outside) and 1000, left
// -20..20 with three ticks, a right axis with one empty label, the top axis
// and one red two-point trace.
void setUp(ZynPlot& plot)
{
    // The plot is never shown or resized here, so the rectangle the conversions use is set
    // directly.
    plot.SetWidgetRect(kRect);
    ZynPlotAxis* bottom = plot.GetAxis(PLOT_AXIS_BOTTOM);
    bottom->SetRange(100, 10000);
    bottom->SetLogScale(true);
    // Automatic ticks go off before values and labels are set; otherwise the labels would be
    // ignored.
    bottom->SetAutoTicks(false);
    bottom->SetTickValues({ 50, 1000 });
    bottom->SetTickLabels({ "50", "1k" });
    bottom->SetTitle("Frequency (Hz)");
    ZynPlotAxis* left = plot.GetAxis(PLOT_AXIS_LEFT);
    left->SetRange(-20, 20);
    left->SetAutoTicks(false);
    left->SetTickValues({ -20, 0, 20 });
    left->SetTickLabels({ "-20", "0", "20" });
    left->SetTitle("Gain (dB)");
    ZynPlotAxis* right = plot.GetAxis(PLOT_AXIS_RIGHT);
    right->SetRange(-200, 200);
    right->SetAutoTicks(false);
    right->SetTickValues({ 0 });
    right->SetTickLabels({ "" });
    // The loop covers the top axis too, which gets fonts but no range or ticks of its own.
    for (int axis = 0; axis < 4; ++axis) {
        plot.GetAxis(axis)->SetTitleFont(pixelFont(14));
        plot.GetAxis(axis)->SetTickLabelFont(pixelFont(12));
    }
    ZynPlotTrace* trace = plot.AddTrace("amplitude", QString());
    trace->SetData({ 1000, 10000 }, { 0, 10 });
    trace->SetPen(QPen(QColor(255, 0, 0)));
}

QString exported(ZynPlot& plot, const QString& title = "Room")
{
    // Returns the commands as text, written for the fixed rectangle and origin above, so the
    // results of different tests can be compared.
    QString text;
    QTextStream stream(&text);
    plot.ExportPostScript(stream, kRect, kOrigin, title);
    stream.flush();
    return text;
}

QString golden()
{
    // Qt looks for the file relative to the sources and the build folder. If it cannot be opened
    // the result is empty, which the caller must check, or a missing file would look like a wrong
    // export.
    QFile file(QFINDTESTDATA("data/plot-400x200-at-10-20.ps"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

} // namespace

// Each test builds its own plot through setUp, so changes to axes or traces do not carry over to
// the next one.
class TestPlotExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetTestSetup::initialize(); }
    void postScriptMatchesHandWrittenFile();
    void hiddenBottomAxisAndEmptyTraces();
    void stringsAreEscaped();
    void leftTitleShift_data();
    void leftTitleShift();
    void paintingKeepsTheRectangle();
    void bandHalfWidths();
};

void TestPlotExport::postScriptMatchesHandWrittenFile()
{
    ZynPlot plot;
    setUp(plot);
    const QString expected = golden();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(exported(plot), expected);
}

void TestPlotExport::hiddenBottomAxisAndEmptyTraces()
{
    ZynPlot plot;
    setUp(plot);
    const QString full = golden();
    // The expectation is cut from the same reference file, from the comment that opens the left
    // axis section to the end. A change in the order of the sections would therefore break this
    // test as well.
    const QString fromLeftAxis = full.mid(full.indexOf("% Left Axis"));
    // Neither the plot title nor the bottom axis; everything after them as before.
    plot.GetAxis(PLOT_AXIS_BOTTOM)->SetVisible(false);
    QCOMPARE(exported(plot), fromLeftAxis);
    // A trace whose conversion yields no point writes nothing at all.
    plot.AddTrace("no points", QString())->SetData({}, {});
    plot.AddTrace("no levels", QString())->SetData({ 100, 200 }, {});
    QCOMPARE(exported(plot), fromLeftAxis);
    QString text;
    QTextStream stream(&text);
    // Calls the trace writer alone, so an empty result is seen directly and not only through the
    // unchanged whole.
    plot.WritePostScriptTrace(stream, *plot.GetTrace("no levels"), kOrigin);
    stream.flush();
    QCOMPARE(text, QString());
}

void TestPlotExport::stringsAreEscaped()
{
    ZynPlot plot;
    setUp(plot);
    plot.GetAxis(PLOT_AXIS_LEFT)->SetTickLabels({ "-20", "(0)", "20" });
    const QString text = exported(plot, "a(b)\\c");
    // The title is a(b)\c. In a PostScript string, parentheses and backslashes need a backslash in
    // front, so the file must hold a\(b\)\\c; the C++ literal doubles each backslash once more.
    QVERIFY2(text.contains("\n(a\\(b\\)\\\\c) show\n"), qPrintable(text));
    QVERIFY(text.contains("\n(\\(0\\)) show\n"));
    // The label of three characters moves the translate by its length.
    QVERIFY(text.contains("\n45 127 translate\n"));
}

void TestPlotExport::leftTitleShift_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shift");
    // The rows sit on both sides of each change of rule. Lengths 11, 15 and 19 shift by half the
    // length rounded down, 21 by twice the length, and 9 and 20 by a fixed 5.
    QTest::newRow("9 characters") << 9 << 5;
    QTest::newRow("11 characters") << 11 << 5;
    QTest::newRow("15 characters") << 15 << 7;
    QTest::newRow("19 characters") << 19 << 9;
    QTest::newRow("20 characters") << 20 << 5;
    QTest::newRow("21 characters") << 21 << 42;
}

void TestPlotExport::leftTitleShift()
{
    QFETCH(int, length);
    QFETCH(int, shift);
    ZynPlot plot;
    setUp(plot);
    plot.GetAxis(PLOT_AXIS_LEFT)->SetTitle(QString(length, 'x'));
    // y = oy + n / 2 + (H + T - B) / 2 - shift, with H + T - B = 180.
    const int y = 20 + length / 2 + 90 - shift;
    const QString text = exported(plot);
    QVERIFY2(text.contains(QStringLiteral("\n40 %1 translate\n90 rotate\n").arg(y)), qPrintable(text));
    // After the title the export undoes its transformation in reverse order, first the rotation,
    // then the translation with both signs turned. If the two pairs did not match, everything
    // written after the title would be displaced.
    QVERIFY(text.contains(QStringLiteral("\n-90 rotate\n-40 %1 translate\n").arg(-y)));
}

void TestPlotExport::paintingKeepsTheRectangle()
{
    ZynPlot plot;
    setUp(plot);
    // Two offsets that differ from their defaults, so the checks below would notice an export that
    // resets them.
    plot.SetXOffset(7);
    plot.GetAxis(PLOT_AXIS_LEFT)->offset = 3;
    const QRect page(30, 40, 300, 150);

    // An inactive painter changes only the rectangle.
    QPainter idle;
    plot.PaintForExport(page, &idle, QPoint(5, 5), "Room", false);
    QCOMPARE(plot.GetWidgetRect(), page);
    QCOMPARE(plot.GetXOffset(), 7);
    QCOMPARE(plot.GetAxis(PLOT_AXIS_LEFT)->offset, 3);
    QCOMPARE(plot.GetAxis(PLOT_AXIS_BOTTOM)->tickLabels, (QList<QString> { "50", "1k" }));
    // A null painter is accepted like an inactive one, and the rectangle is still taken over.
    plot.PaintForExport(kRect, nullptr, QPoint(), QString(), true);
    QCOMPARE(plot.GetWidgetRect(), kRect);

    // Curves, then spectra of one, two and 33 bands and a trace with fewer
    // levels than frequencies: painted without reading past the data.
    QImage image(500, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plot.PaintForExport(page, &painter, QPoint(5, 5), "Room", false);
    QCOMPARE(plot.GetWidgetRect(), page);
    for (const QString& kind : { QStringLiteral("RMSSpectrum"), QStringLiteral("PeakSpectrum") }) {
        for (int bands : { 1, 2, 33 }) {
            QVector<float> x, y;
            // Levels repeat 0 to 4, so neighbouring bands differ in height except in the spectrum
            // of a single band.
            for (int i = 0; i < bands; ++i) {
                x << 100.0f * float(i + 1);
                y << float(i % 5);
            }
            plot.ClearTraces();
            plot.AddTrace("spectrum", kind)->SetData(x, y);
            // Dropping the first level leaves y one shorter than x. With one band that means no
            // level at all.
            plot.AddTrace("short", kind)->SetData(x, y.mid(1));
            plot.PaintForExport(kRect, &painter, QPoint(), "Spectrum", true);
            QCOMPARE(plot.GetWidgetRect(), kRect);
        }
    }
}

void TestPlotExport::bandHalfWidths()
{
    QVector<float> x;
    // Squares make every gap different, so a result that used the wrong neighbour would not match:
    // the gaps are 1, 3, 5 and so on up to 63.
    for (int i = 0; i < 33; ++i)
        x << float(i * i);
    float left = 0, right = 0;
    // The first band has no left neighbour and takes half of its right gap on both sides: (1 - 0)
    // / 2 = 0.5.
    QVERIFY(ZynPlot::SpectrumBandHalfWidths(x, 0, left, right));
    QCOMPARE(left, 0.5f);
    QCOMPARE(right, 0.5f);
    QVERIFY(ZynPlot::SpectrumBandHalfWidths(x, 5, left, right));
    QCOMPARE(left, (25.0f - 16.0f) / 2);
    QCOMPARE(right, (36.0f - 25.0f) / 2);
    // The last band has a neighbour only on the left: (1024 - 961) / 2 = 31.5 there, and a fixed
    // 10 on the right.
    QVERIFY(ZynPlot::SpectrumBandHalfWidths(x, 32, left, right));
    QCOMPARE(left, (1024.0f - 961.0f) / 2);
    QCOMPARE(right, 10.0f);
    // An index outside the data, including any index into empty data, returns false, so callers
    // must check the result before they use the widths.
    QVERIFY(!ZynPlot::SpectrumBandHalfWidths(x, 33, left, right));
    QVERIFY(!ZynPlot::SpectrumBandHalfWidths(x, -1, left, right));

    // One band has no neighbour; two bands share their gap.
    QVERIFY(ZynPlot::SpectrumBandHalfWidths({ 50 }, 0, left, right));
    QCOMPARE(left, 10.0f);
    QCOMPARE(right, 10.0f);
    QVERIFY(ZynPlot::SpectrumBandHalfWidths({ 50, 80 }, 0, left, right));
    QCOMPARE(left, 15.0f);
    QCOMPARE(right, 15.0f);
    QVERIFY(ZynPlot::SpectrumBandHalfWidths({ 50, 80 }, 1, left, right));
    QCOMPARE(left, 15.0f);
    QCOMPARE(right, 10.0f);
    QVERIFY(!ZynPlot::SpectrumBandHalfWidths({}, 0, left, right));
}

// Starts the application object and runs the slots of the class in the order of their declaration.
QTEST_MAIN(TestPlotExport)
#include "tst_plotexport.moc"
