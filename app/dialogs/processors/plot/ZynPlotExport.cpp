// Rendering of a response plot outside its widget: PostScript commands and
// export painting.
#include "dialogs/processors/plot/ZynPlot.h"

#include <QTextStream>

namespace {

QString number(int value)
{
    return QString::number(value);
}

QString number(float value)
{
    // QString::number ignores the locale, so the decimal separator is the point that PostScript
    // expects. Six significant digits are kept.
    return QString::number(double(value), 'g', 6);
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// A PostScript string with its parentheses and backslashes escaped.
QString psString(const QString& text)
{
    QString escaped = text;
    // Backslashes go first; later they would also double the ones added for the parentheses. Gain
    // (dB) becomes (Gain \(dB\)).
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('('), QLatin1String("\\("));
    escaped.replace(QLatin1Char(')'), QLatin1String("\\)"));
    return QLatin1Char('(') + escaped + QLatin1Char(')');
}

// Lines of PostScript; `part` leaves the line open for the next command.
class PostScriptWriter
{
public:
    explicit PostScriptWriter(QTextStream& stream)
        : m_stream(stream)
    { }
    void line(const QString& text) { m_stream << text << '\n'; }
    void part(const QString& text) { m_stream << text; }
    template <typename X, typename Y> void line(X x, Y y, const char* command)
    {
        // PostScript takes operands before the operator: 50, 45 and moveto become "50 45 moveto".
        // The two types are deduced separately, so an int and a float can be mixed.
        line(number(x) + ' ' + number(y) + ' ' + QLatin1String(command));
    }
    void font(int pixelSize)
    {
        // The three commands hand the font over on the operand stack, so they must stay together
        // in this order.
        line(QStringLiteral("/Arial findfont"));
        line(number(pixelSize) + QStringLiteral(" scalefont"));
        line(QStringLiteral("setfont"));
    }
    void show(const QString& text) { line(psString(text) + QStringLiteral(" show")); }
    // Text at the current origin after a translate: path, colour and show.
    void showHere(const QString& text)
    {
        // show needs a current point, which the moveto sets. No graphics state is saved here, so
        // the caller has to reverse its own translate afterwards.
        line(QStringLiteral("newpath"));
        line(QStringLiteral("0 0 moveto"));
        line(QStringLiteral("0 0 0 setrgbcolor"));
        show(text);
    }

private:
    // The stream must outlive the writer. The writer keeps no other state, so several writers can
    // work on one stream in turn.
    QTextStream& m_stream;
};

// An empty dash array means an unbroken line.
const QString kSolid = QStringLiteral("[] 0 setdash");
const QString kStroke = QStringLiteral("stroke");
const QString kBlack = QStringLiteral("0 0 0 setrgbcolor");

// Shift of a rotated left-axis title of n characters.
int leftTitleShift(int n)
{
    // Integer division: 11 characters give 5, 14 give 7 and 19 give 9. Ten or fewer give the plain
    // 5, and 25 give 50.
    if (n >= 11 && n <= 19)
        return (n - 10) / 2 + 5;
    if (n > 20)
        return 2 * n;
    return 5;
}

bool inRange(const ZynPlotAxis* axis, int i)
{
    // A label without a value counts as outside. The test matches the one in
    // ZynPlotAxis::TickPixels, so the PostScript output and the painted axis select the same
    // ticks.
    if (i >= axis->tickValues.size())
        return false;
    const float value = axis->tickValues.at(i);
    return axis->minimum <= value && value <= axis->maximum;
}

} // namespace

// Writes drawing commands only, with no page header and no showpage. PostScript's y axis points up
// while widget pixels run down, so vertical positions are mirrored as H minus pixel. The size
// comes from rect, but ValueToPixel goes by the plot's own rectangle, so the two have to agree.
void ZynPlot::ExportPostScript(QTextStream& stream, const QRect& rect, const int origin[2], QString title)
{
    PostScriptWriter ps(stream);
    const int ox = origin[0], oy = origin[1];
    const int W = rect.width(), H = rect.height();
    ZynPlotAxis* B = bottomAxis;
    ZynPlotAxis* L = leftAxis;
    ZynPlotAxis* R = rightAxis;
    ZynPlotAxis* T = topAxis;
    const struct
    {
        ZynPlotAxis* axis;
        PlotAxes position;
    } axes[]
        = { { B, PLOT_AXIS_BOTTOM }, { T, PLOT_AXIS_TOP }, { L, PLOT_AXIS_LEFT }, { R, PLOT_AXIS_RIGHT } };
    // ValueToPixel reads both the plot and the position, so they are set before any conversion.
    // The four axis pointers must not be null.
    for (const auto& entry : axes) {
        entry.axis->SetPlot(this);
        entry.axis->SetPosition(entry.position);
    }

    if (B->IsVisible()) {
        const int span = W - B->rightMargin - B->leftMargin;
        ps.font(B->titleFont.pixelSize());
        ps.line(QStringLiteral("newpath"));
        ps.line(kBlack);
        // The title's character count stands in for its width: with a span of 400, a title of 20
        // characters starts at 190.
        ps.line(ox + (span - title.size()) / 2, oy + H - 20, "moveto");
        ps.show(title);

        ps.line(B->leftMargin + ox, B->bottomMargin + oy, "moveto");
        ps.line(span, 0, "rlineto");
        ps.line(kBlack);
        ps.line(kStroke);

        ps.font(B->titleFont.pixelSize());
        ps.line(QStringLiteral("newpath"));
        ps.line(kBlack);
        ps.line(ox + (span - B->title.size()) / 2, oy + 20, "moveto");
        ps.show(B->title);

        for (int i = 0; i < B->tickLabels.size(); ++i) {
            if (!inRange(B, i))
                continue;
            const float p = B->ValueToPixel(B->tickValues.at(i));
            ps.line(kSolid);
            ps.line(float(ox) + p, B->bottomMargin + oy, "moveto");
            // Tick marks have a fixed length of 4 here; the axis's tickLength is not consulted.
            ps.line(0, 4, "rlineto");
            ps.line(kStroke);
            ps.font(B->tickLabelFont.pixelSize() - 4);
            const float labelX = p - 2.0f + float(ox);
            // Moves the origin to the label, 2 units left of the tick and 8 below the axis line.
            ps.line(labelX, oy + B->bottomMargin - 8, "translate");
            ps.showHere(B->tickLabels.at(i));
            // Takes back the translate with the negated numbers; if the two pairs drift apart,
            // whatever follows is displaced. The line stays open, and the bracket that starts the
            // next command ends the word translate.
            ps.part(number(-labelX) + ' ' + number(8 - oy - B->bottomMargin) + QStringLiteral(" translate"));
            ps.line(kSolid);
            ps.line(float(ox) + p, B->bottomMargin + oy, "moveto");
            // The grid line crosses the plot area's full height: 300 - 25 - 45 = 230.
            ps.line(0, H - B->topMargin - B->bottomMargin, "rlineto");
            ps.line(kStroke);
        }
    }

    if (L->IsVisible()) {
        ps.line(QStringLiteral("% Left Axis"));
        ps.line(kSolid);
        ps.line(L->leftMargin + ox, oy + H - L->topMargin, "moveto");
        // The length is negative because the line runs down from the top: 25 + 45 - 300 = -230.
        ps.line(0, L->topMargin + L->bottomMargin - H, "rlineto");
        ps.line(kStroke);
        ps.line(QStringLiteral("% Left Axis"));

        const int n = L->title.size();
        const int y = oy + n / 2 + (H + L->topMargin - L->bottomMargin) / 2 - leftTitleShift(n);
        ps.font(L->titleFont.pixelSize());
        ps.line(L->leftMargin - 20 + ox, y, "translate");
        ps.line(QStringLiteral("90 rotate"));
        ps.showHere(L->title);
        // Undone in reverse order, since a translate made while still rotated would move along the
        // turned axes.
        ps.line(QStringLiteral("-90 rotate"));
        ps.line(20 - ox - L->leftMargin, -y, "translate");

        for (int i = 0; i < L->tickLabels.size(); ++i) {
            if (!inRange(L, i))
                continue;
            const float p = L->ValueToPixel(L->tickValues.at(i));
            const QString& label = L->tickLabels.at(i);
            // The extra 1 matches QRect::bottom() in ValueToPixel. With height 300 and bottom
            // margin 45 the minimum is at pixel 254, and 300 - 254 - 1 = 45 lies exactly on the
            // bottom margin.
            const float row = float(H) - p - 1.0f + float(oy);
            ps.line(kSolid);
            ps.line(L->leftMargin + ox, row, "moveto");
            ps.line(4, 0, "rlineto");
            ps.line(kStroke);
            ps.font(L->tickLabelFont.pixelSize() - 4);
            const float labelY = float(H) - p - 4.0f + float(oy);
            // Longer labels start further left by one unit per character: a label of three
            // characters starts 15 units left of the axis.
            ps.line(ox + L->leftMargin - label.size() - 12, labelY, "translate");
            ps.showHere(label);
            ps.part(number(label.size() - ox - L->leftMargin + 12) + ' ' + number(-labelY)
                + QStringLiteral(" translate"));
            // The first label gets no grid line; with computed ticks it is the lowest, at or below
            // the minimum. The test is on the label index, so when that tick is out of range the
            // next one still gets its line.
            if (i > 0) {
                ps.line(kSolid);
                ps.line(L->leftMargin + ox, row, "moveto");
                ps.line(W - L->rightMargin - L->leftMargin, 0, "rlineto");
                ps.line(kStroke);
            }
        }
    }

    if (R->IsVisible()) {
        ps.line(QStringLiteral("% Right axis start "));
        ps.line(kSolid);
        ps.line(ox + W - R->rightMargin, oy + H - R->topMargin, "moveto");
        ps.line(0, R->topMargin + R->bottomMargin - H, "rlineto");
        ps.line(kStroke);
        ps.line(QStringLiteral("% Right axis end "));
        ps.line(QStringLiteral("% Right axis Main ticks "));
        for (int i = 0; i < R->tickLabels.size(); ++i) {
            if (!inRange(R, i))
                continue;
            const float p = R->ValueToPixel(R->tickValues.at(i));
            const QString& label = R->tickLabels.at(i);
            // The gap is used in the translate and again in its reversal, so both must take the
            // same d.
            const int d = label.isEmpty() ? 5 : 8;
            ps.line(kSolid);
            // Starts 4 units inside the plot area, so the tick mark ends on the axis line.
            ps.line(W - 4 + ox - R->rightMargin, float(H) - p - 1.0f + float(oy), "moveto");
            ps.line(4, 0, "rlineto");
            ps.line(kStroke);
            ps.font(R->tickLabelFont.pixelSize() - 4);
            const float labelY = float(H) - p - 4.0f + float(oy);
            ps.line(W + d + ox - R->rightMargin, labelY, "translate");
            ps.showHere(label);
            ps.part(
                number(R->rightMargin - ox - W - d) + ' ' + number(-labelY) + QStringLiteral(" translate"));
        }
    }

    if (T->IsVisible()) {
        ps.line(QStringLiteral("% Top axis start "));
        ps.line(kSolid);
        ps.line(T->leftMargin + ox, oy + H - T->topMargin, "moveto");
        ps.line(W - T->rightMargin - T->leftMargin, 0, "rlineto");
        ps.line(kBlack);
        ps.line(kStroke);
        ps.line(QStringLiteral("% Top axis end "));
    }

    // Traces are written in this order, so later ones cover earlier ones. A name without a trace
    // gives null and is skipped.
    for (const QString& name : m_traceOrder) {
        if (const ZynPlotTrace* trace = traces.value(name))
            WritePostScriptTrace(stream, *trace, origin);
    }
}

void ZynPlot::WritePostScriptTrace(QTextStream& stream, const ZynPlotTrace& trace, const int origin[2])
{
    QVector<float> x, y;
    MapTraceToPixels(trace.kind, &trace, trace.yData, x, y);
    const int n = std::min(x.size(), y.size());
    // Leaving before clipsave is written keeps it paired with cliprestore.
    if (n == 0)
        return;
    PostScriptWriter ps(stream);
    const int ox = origin[0], oy = origin[1];
    const ZynPlotAxis* B = bottomAxis;
    const int H = widgetRect.height();
    const int cx = widgetRect.x() + B->leftMargin;
    // The clip rectangle starts at its upper edge and gets a negative height: with height 300 and
    // margins 25 and 45 it runs from 275 down by 230 to 45.
    const int cy = H - B->topMargin;
    const int cw = widgetRect.width() - B->leftMargin - B->rightMargin;
    const int ch = H - B->bottomMargin - B->topMargin;
    ps.line(QStringLiteral("% start Trace "));
    // Without this pair the clip would also cut everything drawn later. rectclip empties the
    // current path, so the trace's moveto has to come after it.
    ps.line(QStringLiteral("clipsave"));
    ps.line(number(cx + ox) + ' ' + number(cy + oy) + ' ' + number(cw) + ' ' + number(-ch)
        + QStringLiteral(" rectclip"));
    ps.line(float(ox) + x[0], float(H) - y[0] + float(oy), "moveto");
    ps.line(kSolid);
    // Points are written as steps from the previous one. Going from (10, 100) to (12, 90) in
    // pixels gives 2 and 10, the sign of y turning with the mirrored axis.
    for (int i = 1; i < n; ++i)
        ps.line(x[i] - x[i - 1], (float(H) - y[i]) - (float(H) - y[i - 1]), "rlineto ");
    ps.line(QString());
    const QColor colour = trace.pen.color();
    // Scales components of 0 to 255 into PostScript's range of 0 to 1: 255 becomes 0.996094.
    const double unit = 0.00390625;
    ps.line(number(colour.red() * unit) + ' ' + number(colour.green() * unit) + ' '
        + number(colour.blue() * unit) + QStringLiteral(" setrgbcolor"));
    ps.line(kStroke);
    ps.line(QStringLiteral("cliprestore"));
    ps.line(QStringLiteral("% end Trace "));
}

// Inner edges lie halfway between neighbouring bands, so adjacent bars meet. For x of 100, 120 and
// 150, band 1 gets 10 and 15, band 0 gets 10 on both sides, and band 2 gets 15 and 10. An index
// out of range returns false and leaves left and right untouched. x should ascend, or widths turn
// negative.
bool ZynPlot::SpectrumBandHalfWidths(const QVector<float>& x, int band, float& left, float& right)
{
    const int n = x.size();
    if (band < 0 || band >= n)
        return false;
    // The outer half-widths without a neighbour are 10 pixels.
    if (n < 2) {
        left = right = 10.0f;
    } else if (band == 0) {
        left = right = (x[1] - x[0]) / 2.0f;
    } else if (band == n - 1) {
        left = (x[band] - x[band - 1]) / 2.0f;
        right = 10.0f;
    } else {
        left = (x[band] - x[band - 1]) / 2.0f;
        right = (x[band + 1] - x[band]) / 2.0f;
    }
    return true;
}

void ZynPlot::PaintForExport(
    const QRect& rect, QPainter* painter, const QPoint& origin, QString title, bool spectra)
{
    // Stored before the painter is checked, and kept after the call. The axes and the trace
    // mapping work from the plot's rectangle, so it must be in place before anything is drawn.
    widgetRect = rect;
    if (!painter || !painter->isActive())
        return;
    const int W = widgetRect.width(), H = widgetRect.height();
    const ZynPlotAxis* B = bottomAxis;

    painter->save();
    painter->translate(origin);
    painter->setPen(Qt::black);
    const int K = title.size();
    const int h = painter->fontMetrics().boundingRect(QRect(), Qt::TextDontClip, title).height();
    painter->drawText(QRect((W - K - B->rightMargin - B->leftMargin) / 2, 10, K * 10, h),
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, title);
    painter->translate(-origin);
    painter->restore();

    leftAxis->offset = xOffset;
    topAxis->offset = rightAxis->offset;
    bottomAxis->offset = rightAxis->offset;
    // Painted before the traces, so that these lie on top of the grid lines.
    DrawAxes(painter, &origin);

    // The foot of the spectrum bars, in the same unshifted coordinates as the mapped points.
    const float plotBottom = float(widgetRect.y() + H - B->bottomMargin);
    for (const QString& name : m_traceOrder) {
        const ZynPlotTrace* trace = traces.value(name);
        if (!trace)
            continue;
        QVector<float> x, y;
        MapTraceToPixels(spectra ? QString() : trace->kind, trace, trace->yData, x, y);
        // The loops below index x and y with one count, so a trace whose mapped points do not
        // match its data is left out as a whole.
        if (x.size() != trace->xData.size() || y.size() != x.size())
            continue;
        painter->save();
        painter->setPen(trace->pen.color());
        // Without a visible bottom axis no clip is set, and a trace may run beyond the plot area.
        // The restore after each trace lifts the clip again.
        if (B->IsVisible())
            painter->setClipRect(
                QRect(widgetRect.x() + B->leftMargin + xOffset, widgetRect.y() + B->topMargin,
                    W - B->leftMargin - 2 * xOffset - B->rightMargin, H - B->topMargin - B->bottomMargin));
        const int n = x.size();
        if (!spectra) {
            // Segments join neighbouring points, so a trace with a single point leaves no mark
            // here.
            for (int i = 0; i + 1 < n; ++i)
                painter->drawLine(QPointF(xOffset + x[i], y[i]), QPointF(xOffset + x[i + 1], y[i + 1]));
        } else {
            // In spectrum mode only these two kinds are painted; a trace of another kind draws
            // nothing.
            const bool rms = trace->kind == QLatin1String("RMSSpectrum");
            const bool peak = trace->kind == QLatin1String("PeakSpectrum");
            if (rms)
                painter->setBrush(trace->pen.color());
            for (int i = 0; (rms || peak) && i < n; ++i) {
                float e = 0.0f, g = 0.0f;
                // The result needs no check, because i is within the size of x.
                SpectrumBandHalfWidths(x, i, e, g);
                if (rms) {
                    painter->drawRect(QRectF(QPointF(x[i] - e, y[i]), QPointF(x[i] + g, plotBottom)));
                } else {
                    // The step runs flat across the band, then vertically to the next band's
                    // level. The last band has no successor and takes its own level, which makes
                    // the vertical part zero length.
                    const float next = y[std::min(i + 1, n - 1)];
                    const QPointF step[]
                        = { QPointF(x[i] - e, y[i]), QPointF(x[i] + g, y[i]), QPointF(x[i] + g, next) };
                    painter->drawPolyline(step, 3);
                }
            }
        }
        painter->restore();
    }
}
