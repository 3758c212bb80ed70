// Mouse and wheel handling of the response plot: hit tests and drags of the
// filter handles with their limits, the signals that report the new values,
// and pan and wheel zoom reported as requested axis ranges. The plot moves
// only its own handle points; owners change filters and axis ranges.
#include "dialogs/processors/plot/ZynPlot.h"

#include "common/ZynMathUtils.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// Parks a bandwidth handle off the plot. A press at any x from 0 up is at least 10 pixels away,
// beyond the 5 pixel tolerance, so a parked handle cannot be grabbed.
const QPoint kHidden(-10, -10);

// False when either value is zero, which also keeps the logarithmic zoom from dividing by a zero
// pointer value.
bool sameSign(float a, float b)
{
    return (a < 0.0f && b < 0.0f) || (a > 0.0f && b > 0.0f);
}

} // namespace

// Recomputed at the start of press, move and wheel handling, so hit tests and conversions use the
// current widget size and margins. The second point is the inclusive bottom right corner: a width
// of 400 with a right margin of 10 puts the right edge at 390.
void ZynPlot::ComputePlotArea()
{
    plotArea = QRect(QPoint(leftAxis->GetLeftMargin(), leftAxis->GetTopMargin()),
        QPoint(widgetRect.width() - bottomAxis->GetRightMargin(),
            widgetRect.height() - bottomAxis->GetBottomMargin()));
}

// Previews take no part in handle presses and drags, but they still record the pressed range and
// can be panned.
bool ZynPlot::IsPreview() const
{
    const QString name = objectName();
    return name == QLatin1String("widgetHeadRoom") || name == QLatin1String("singleBeamPlotPreview")
        || name == QLatin1String("dualBeamPlotPreview") || name == QLatin1String("DeviceOverview");
}

bool ZynPlot::KeepsReadout() const
{
    const QString name = objectName();
    return name == QLatin1String("output1_2") || name == QLatin1String("beamOutput_1")
        || name == QLatin1String("beamOutput_2");
}

// Four corner handles select Velform and any other count Clarivex, so call this only while the map
// is filled; the release handler checks for exactly 3 itself.
QString ZynPlot::VelformMode() const
{
    return velformFreqHandles.size() == 4 ? QStringLiteral("Velform") : QStringLiteral("Clarivex");
}

float ZynPlot::FrequencyAt(int x)
{
    bottomAxis->SetPosition(PLOT_AXIS_BOTTOM);
    return bottomAxis->PixelToValue(float(x), plotArea);
}

float ZynPlot::LevelAt(int y)
{
    QRect none;
    leftAxis->SetPosition(PLOT_AXIS_LEFT);
    return leftAxis->PixelToValue(float(y), none);
}

// Tests pressPosition, so that must be set first. A miss leaves activeHandle as it was, and a
// later hit overwrites an earlier one: where handles overlap, the highest key wins, and with
// several calls the last map that matches wins. Tolerances are inclusive, so 7 accepts a square 15
// pixels wide.
void ZynPlot::HitTestHandles(const QMap<int, QPoint>& handles, int toleranceX, int toleranceY)
{
    for (auto handle = handles.constBegin(); handle != handles.constEnd(); ++handle) {
        if (std::abs(handle.value().x() - pressPosition.x()) <= toleranceX
            && std::abs(handle.value().y() - pressPosition.y()) <= toleranceY)
            activeHandle = handle.key();
    }
}

// Puts handles 11 (lower edge) and 12 (upper edge) around the given point. While one of these two
// is active the band comes from pressedBand, otherwise from activeHandle; bands count from 1 and
// the bandwidths list from 0. A band without an entry hides both handles.
void ZynPlot::PlaceBandwidthHandles(QPoint point)
{
    const double centre = FrequencyAt(point.x());
    const int index = (activeHandle == 11 || activeHandle == 12) ? pressedBand - 1 : activeHandle - 1;
    if (index < 0 || index >= bandwidths.size()) {
        bandwidthHandles.insert(11, kHidden);
        bandwidthHandles.insert(12, kHidden);
        return;
    }
    // The width is in octaves, half of it on each side of the centre on a logarithmic scale. A
    // centre of 1000 with width 2 gives a half of ln 2, hence edges at 500 and 2000.
    const double half = double(bandwidths.at(index)) * 0.5 * std::log(2.0);
    const double lower = std::exp(std::log(centre) - half);
    const double upper = std::exp(std::log(centre) + half);
    bandwidthHandles.insert(11, lower > 12.0 ? QPoint(int(TransformX(float(lower))), point.y()) : kHidden);
    bandwidthHandles.insert(12, upper < 20000.0 ? QPoint(int(TransformX(float(upper))), point.y()) : kHidden);
}

// Needs activeNode set beforehand. A Q value is shown as the level 5 - Q, so Q 3 sits at level 2
// and a missing entry at level 5; MoveQMode applies the same formula in reverse. Clearing the map
// first leaves one Q handle, above or below the chosen frequency handle.
void ZynPlot::PlaceQNodeHandle(int offset, const QMap<int, QPoint>& handles)
{
    qNodeLevel = 5.0f - qValues.value(offset + activeNode, 0.0f);
    qNodeHandles.clear();
    qNodeHandles.insert(
        offset + activeNode, QPoint(handles.value(activeNode).x(), int(TransformY(qNodeLevel))));
}

void ZynPlot::mousePressEvent(QMouseEvent* event)
{
    ComputePlotArea();
    const QPoint position = event->pos();
    if (!plotArea.contains(position))
        return;
    // HitTestHandles reads this below, and Pan later measures the displacement from it.
    pressPosition = position;
    if (event->button() == Qt::LeftButton && !IsPreview()) {
        if (!parametricHandles.isEmpty()) {
            HitTestHandles(parametricHandles, 7, 7);
            // Tested after the bands, so an edge handle wins over a band handle beneath the same
            // press.
            HitTestHandles(bandwidthHandles, 5, 25);
            // Only a press on a band records it. Grabbing handle 11 or 12 keeps the band pressed
            // before, which is the one MoveBandwidth then works on.
            if (activeHandle >= 1 && activeHandle <= 10) {
                pressedBand = activeHandle;
                PlaceBandwidthHandles(position);
                bandwidthBand = activeHandle;
            }
            Replot(position, QStringLiteral("PARAMETRIC"), 1);
        }
        if (!velformFreqHandles.isEmpty()) {
            HitTestHandles(velformFreqHandles, 4, 200);
            // Gain handles come second so that they can be grabbed inside the tall strip, 200
            // pixels up and down, that each frequency handle covers.
            HitTestHandles(velformGainHandles, 7, 7);
            emit GetGainHandlesActiveNode(event);
            Replot(position, VelformMode(), 1);
        }
        if (!channelSettingsHandles.isEmpty()) {
            HitTestHandles(channelSettingsHandles, 4, 200);
            Replot(position, QStringLiteral("CHANNEL_SETTINGS"), 1);
        }
        if (!delayIntHandles.isEmpty()) {
            HitTestHandles(delayIntHandles, 7, 60);
            HitTestHandles(qNodeHandles, 25, 5);
            if (activeHandle > 0) {
                // Frequency handles have keys 1 to 14 and their Q handles 15 to 28, so key 17
                // belongs to node 3. The all-pass block does the same with an offset of 3.
                activeNode = activeHandle <= 14 ? activeHandle : activeHandle - 14;
                PlaceQNodeHandle(14, delayIntHandles);
            }
            Replot(position, QStringLiteral("DelayInt"), 1);
        }
        if (!lowMidHandles.isEmpty()) {
            HitTestHandles(lowMidHandles, 7, 60);
            HitTestHandles(qNodeHandles, 25, 5);
            // Key 1 is the frequency handle and key 2 its Q handle; both belong to the single node
            // 1.
            if (activeHandle == 1 || activeHandle == 2) {
                activeNode = 1;
                PlaceQNodeHandle(1, lowMidHandles);
            }
            Replot(position, QStringLiteral("LowMid"), 1);
        }
        if (!allPassHandles.isEmpty()) {
            HitTestHandles(allPassHandles, 7, 60);
            HitTestHandles(qNodeHandles, 25, 5);
            if (activeHandle > 0) {
                activeNode = activeHandle <= 3 ? activeHandle : activeHandle - 3;
                PlaceQNodeHandle(3, allPassHandles);
            }
            Replot(position, QStringLiteral("AllPass"), 1);
        }
        if (!KeepsReadout())
            Replot(position, QStringLiteral("MeasurementViewer"), 1);
    }
    // Pan applies the whole displacement since the press on every move, so it needs the range as
    // it was here; starting from an already moved range would add the displacement again.
    pressXMin = bottomAxis->minimum;
    pressXMax = bottomAxis->maximum;
    pressYMin = leftAxis->minimum;
    pressYMax = leftAxis->maximum;
    if (event->button() == Qt::LeftButton)
        emit mousePress(event);
    QWidget::mousePressEvent(event);
}

void ZynPlot::MoveParametric(QPoint cursor)
{
    const int band = activeHandle;
    PlaceBandwidthHandles(cursor);
    const float frequency = FrequencyAt(cursor.x());
    const float gain = LevelAt(cursor.y());
    // Outside the axis range or beyond 18.1 either way, the band handle keeps its last place and
    // no change is reported.
    if (frequency < bottomAxis->minimum || frequency > bottomAxis->maximum || double(gain) < -18.1
        || double(gain) > 18.1)
        return;
    parametricHandles.insert(band, cursor);
    emit FreqGainChangedParametric(band, frequency, gain);
    Replot(cursor, QStringLiteral("PARAMETRIC"), 1);
}

// Dragging either edge moves both, keeping them at equal pixel distances from the band's centre.
void ZynPlot::MoveBandwidth(QPoint cursor)
{
    const int y = bandwidthHandles.value(activeHandle).y();
    const int centreX = parametricHandles.value(bandwidthBand).x();
    // With the centre at 300, dragging handle 12 to 340 puts the lower edge at 260; dragging
    // handle 11 to 260 gives the same pair.
    const int mirror = 2 * centreX - cursor.x();
    const int upperX = activeHandle == 12 ? cursor.x() : mirror;
    const int lowerX = activeHandle == 12 ? mirror : cursor.x();
    const float upper = FrequencyAt(upperX);
    emit ChangeBWParm(bandwidthBand, upper);
    // Inverts the formula in PlaceBandwidthHandles, the divisor being half of ln 2: a centre of
    // 1000 and an upper edge of 1414 give about 1 octave. An edge dragged across the centre gives
    // a negative width, which the lower limit below rejects.
    const double bandwidth
        = (std::log(double(upper)) - std::log(double(FrequencyAt(centreX)))) / 0.34657359027997264;
    if (bandwidth < 0.1 || bandwidth > 2.0)
        return;
    bandwidthHandles.insert(12, upper < 20000.0f ? QPoint(upperX, y) : kHidden);
    bandwidthHandles.insert(11, FrequencyAt(lowerX) > 12.0f ? QPoint(lowerX, y) : kHidden);
    Replot(cursor, QStringLiteral("PARAMETRIC"), 1);
}

void ZynPlot::MoveChannelSettings(QPoint cursor)
{
    const int zeroRow = int(TransformY(0.0f));
    const float frequency = FrequencyAt(cursor.x());
    if (activeHandle == 1) {
        channelSettingsHandles.insert(1, QPoint(cursor.x(), zeroRow));
        emit HighFreqChangedChannelSettings(frequency);
    } else if (activeHandle == 2 && frequency >= 32.0f) {
        channelSettingsHandles.insert(2, QPoint(cursor.x(), zeroRow));
        emit LowFreqChangedChannelSettings(frequency);
    }
    Replot(cursor, QStringLiteral("CHANNEL_SETTINGS"), 1);
}

// Serves the three modes that pair frequency handles with a Q handle. Keys 1 to lastFrequencyKey
// are frequency handles, and a node's Q handle has the key node + offset; mode picks the signal as
// well as the drawing. With no handle grabbed only the redraw runs.
void ZynPlot::MoveQMode(
    QPoint cursor, QMap<int, QPoint>& handles, int offset, int lastFrequencyKey, const QString& mode)
{
    const int handle = activeHandle;
    // Reads activeNode and qNodeLevel when called, so both must be up to date by then.
    const auto placeQHandle = [this, &handles, offset] {
        qNodeHandles.clear();
        qNodeHandles.insert(
            activeNode + offset, QPoint(handles.value(activeNode).x(), int(TransformY(qNodeLevel))));
    };
    if (handle > lastFrequencyKey) {
        const float level = LevelAt(cursor.y());
        qNodeLevel = level;
        // Keeps Q = 5 - level strictly between 0 and 10.25. Written as a negated range, the test
        // also turns away a level that is not a number.
        if (!(level > -5.25f && level < 5.0f))
            return;
        activeNode = handle - offset;
        Replot(cursor, mode, 1);
        placeQHandle();
        const float q = 5.0f - level;
        if (mode == QLatin1String("AllPass"))
            emit ChangeQnodeAllPass(q, activeNode);
        else if (mode == QLatin1String("DelayInt"))
            emit ChangeQnodeDelayInt(q, activeNode);
        else
            emit ChangeQnodeLowMid(q);
        return;
    }
    if (handle >= 1) {
        handles.insert(handle, QPoint(cursor.x(), int(TransformY(0.0f))));
        const float frequency = FrequencyAt(cursor.x());
        if (mode == QLatin1String("AllPass"))
            emit FreqChangedAllPass(frequency, handle);
        else if (mode == QLatin1String("DelayInt"))
            emit FreqChangedDelayInt(frequency, handle);
        else
            emit FreqChangedLowMid(frequency);
        // The Q handle follows its frequency handle sideways and keeps the level set at the press
        // or by the last Q drag.
        placeQHandle();
    }
    Replot(cursor, mode, 1);
}

// Keys 1 to 4 are corner frequencies, 5 to 12 gain handles, two for each corner, and 13 to 17 the
// level lines between and beyond the corners. The maps must already hold the keys touched here,
// since operator[] would add a missing one with a y of 0.
void ZynPlot::MoveVelform(QPoint cursor)
{
    const int handle = activeHandle;
    const float frequency = FrequencyAt(cursor.x());
    const float gain = LevelAt(cursor.y());
    if (handle >= 1 && handle <= 4) {
        velformFreqHandles[handle].setX(cursor.x());
        emit FreqChangedVelform(handle, frequency);
        velformGainHandles[3 + 2 * handle].setX(cursor.x());
        velformGainHandles[4 + 2 * handle].setX(cursor.x());
        velformLevelEnds[12 + handle].setX(cursor.x());
        velformLevelStarts[13 + handle].setX(cursor.x());
    } else if (handle >= 5 && handle <= 12) {
        // Both tables are indexed by handle - 5. Each corner c joins gains c and c + 1, though not
        // always in that order: handles 7 and 8 belong to corner 2 and set gains 3 and 2.
        static const int corners[] = { 1, 1, 2, 2, 3, 3, 4, 4 };
        static const int gains[] = { 1, 2, 3, 2, 3, 4, 5, 4 };
        const int corner = corners[handle - 5];
        velformFreqHandles[corner].setX(cursor.x());
        velformGainHandles.insert(handle, cursor);
        emit FreqChangedVelform(corner, frequency);
        emit GainChangedVelform(gains[handle - 5], gain);
    } else if (handle >= 13 && handle <= 17) {
        emit GainChangedVelform(handle - 12, gain);
    }
    Replot(cursor, VelformMode(), 1);
}

void ZynPlot::Pan(QPoint cursor)
{
    panPosition = cursor;
    // The range at the press moved by the displacement: a difference on a
    // linear axis, a ratio on a logarithmic one.
    const auto pan = [this](ZynPlotAxis* axis, PlotAxes position, int pressPixel, int panPixel,
                         float pressMin, float pressMax, float& shift) {
        if (!axis->IsVisible())
            return;
        QRect none;
        axis->SetPosition(position);
        const float atPress = axis->PixelToValue(float(pressPixel), none);
        const float atPan = axis->PixelToValue(float(panPixel), none);
        // Keeps the value grabbed at the press under the cursor. Linear: pressed at 10 and now
        // over 4, the shift is 6 and a range of 0 to 100 becomes 6 to 106. Logarithmic: 1000 over
        // 500 gives 2, and 20 to 20000 becomes 40 to 40000.
        shift = axis->logScale ? atPress / atPan : atPress - atPan;
        const float minimum = axis->logScale ? pressMin * shift : pressMin + shift;
        const float maximum = axis->logScale ? pressMax * shift : pressMax + shift;
        emit rangeChanged(position, minimum, maximum, MOUSE_EVENT_PAN);
    };
    pan(leftAxis, PLOT_AXIS_LEFT, pressPosition.y(), panPosition.y(), pressYMin, pressYMax, panShiftY);
    pan(bottomAxis, PLOT_AXIS_BOTTOM, pressPosition.x(), panPosition.x(), pressXMin, pressXMax, panShiftX);
    Replot(QPoint(), QString(), 0);
}

void ZynPlot::mouseMoveEvent(QMouseEvent* event)
{
    ComputePlotArea();
    const QPoint cursor = event->pos();
    if (!plotArea.contains(cursor))
        return;
    if (!IsPreview()) {
        // Only the first filled map in this chain handles the move, whereas a press tests every
        // filled map in turn.
        if (!parametricHandles.isEmpty()) {
            if (activeHandle >= 1 && activeHandle <= 10)
                MoveParametric(cursor);
            else if (activeHandle == 11 || activeHandle == 12)
                MoveBandwidth(cursor);
            else
                Replot(cursor, QStringLiteral("PARAMETRIC"), 1);
        } else if (!channelSettingsHandles.isEmpty()) {
            MoveChannelSettings(cursor);
        } else if (!allPassHandles.isEmpty()) {
            MoveQMode(cursor, allPassHandles, 3, 3, QStringLiteral("AllPass"));
        } else if (!delayIntHandles.isEmpty()) {
            MoveQMode(cursor, delayIntHandles, 14, 14, QStringLiteral("DelayInt"));
        } else if (!lowMidHandles.isEmpty()) {
            MoveQMode(cursor, lowMidHandles, 1, 1, QStringLiteral("LowMid"));
        } else if (!velformFreqHandles.isEmpty()) {
            if (activeHandle <= 0)
                Replot(cursor, VelformMode(), 1);
            else
                MoveVelform(cursor);
        } else {
            Replot(cursor, QStringLiteral("MeasurementViewer"), 1);
        }
    }
    if (panEnabled)
        Pan(cursor);
    QWidget::mouseMoveEvent(event);
}

// Has no plot area test, unlike press and move, so a drag that ends outside the plot still lets go
// of its handle.
void ZynPlot::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    qNodeLevel = 0.0f;
    const QPoint position = event->pos();
    // A release that ends a drag just clears the handle; one with nothing grabbed redraws, passing
    // 0 as the last argument where press and move pass 1.
    const auto clearOrRedraw = [this, position](const QString& mode) {
        if (activeHandle != 0)
            activeHandle = 0;
        else
            Replot(position, mode, 0);
    };
    if (!parametricHandles.isEmpty())
        clearOrRedraw(QStringLiteral("PARAMETRIC"));
    if (!velformFreqHandles.isEmpty()) {
        activeHandle = 0;
        if (velformFreqHandles.size() == 4)
            Replot(position, QStringLiteral("Velform"), 0);
        else if (velformFreqHandles.size() == 3)
            Replot(position, QStringLiteral("Clarivex"), 0);
    }
    if (!channelSettingsHandles.isEmpty()) {
        activeHandle = 0;
        Replot(position, QStringLiteral("CHANNEL_SETTINGS"), 0);
    }
    if (!delayIntHandles.isEmpty())
        clearOrRedraw(QStringLiteral("DelayInt"));
    if (!lowMidHandles.isEmpty())
        clearOrRedraw(QStringLiteral("LowMid"));
    if (!allPassHandles.isEmpty())
        clearOrRedraw(QStringLiteral("AllPass"));
    if (!KeepsReadout())
        Replot(position, QStringLiteral("MeasurementViewer"), 0);
    if (event->button() == Qt::LeftButton) {
        const QString name = objectName();
        if (name == QLatin1String("singleBeamPlotPreview") || name == QLatin1String("dualBeamPlotPreview"))
            emit beamProcessingTabClicked();
        else if (name == QLatin1String("DeviceOverview"))
            emit deviceOverviewPlotClicked();
    }
    // Sent for every button and every plot name, after the more specific preview signals.
    emit ClickedOnChannelView(objectName());
}

void ZynPlot::wheelEvent(QWheelEvent* event)
{
    ComputePlotArea();
    const QPointF position = event->position();
    if (!QRectF(plotArea).contains(position))
        return;
    if (!zoomEnabled) {
        QWidget::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    // Integer division counts whole steps of 120: a delta of 240 squares zoomFactor, and 60 gives
    // a factor of 1.
    const double factor = std::pow(double(zoomFactor), double(delta / 120));
    QRect none;
    if (leftAxis->IsVisible()) {
        leftAxis->SetPosition(PLOT_AXIS_LEFT);
        const float c = leftAxis->PixelToValue(float(position.y()), none);
        if (!leftAxis->logScale) {
            // Scales the distance of each end from the value under the pointer, which therefore
            // stays in place. With c = 25 and a factor of 0.5, 0 to 100 becomes 12.5 to 62.5.
            emit rangeChanged(PLOT_AXIS_LEFT,
                ZynMathUtils::RoundOffDecimals(float((leftAxis->minimum - c) * factor + c)),
                ZynMathUtils::RoundOffDecimals(float((leftAxis->maximum - c) * factor + c)),
                MOUSE_EVENT_WHEEL);
        } else if (sameSign(leftAxis->maximum, c)) {
            // The same zoom on ratios: with c = 100 and a factor of 0.5, 10 to 1000 becomes about
            // 31.6 to 316. The sign test keeps maximum / c positive, as a fractional power of a
            // negative number is not a number.
            emit rangeChanged(PLOT_AXIS_LEFT,
                ZynMathUtils::RoundOffDecimals(float(c * std::pow(leftAxis->minimum / c, factor))),
                ZynMathUtils::RoundOffDecimals(float(c * std::pow(leftAxis->maximum / c, factor))),
                MOUSE_EVENT_WHEEL);
        }
    }
    if (bottomAxis->IsVisible()) {
        bottomAxis->SetPosition(PLOT_AXIS_BOTTOM);
        const float c = bottomAxis->PixelToValue(float(position.x()), none);
        if (!bottomAxis->logScale) {
            // A linear bottom axis ignores both factor and the pointer and scales its ends about
            // zero by a fixed 1.1: a positive delta turns 0 to 110 into 0 to 100.
            const float scale = delta > 0 ? 1.0f / 1.1f : 1.1f;
            emit rangeChanged(PLOT_AXIS_BOTTOM,
                delta > 0 ? bottomAxis->minimum / 1.1f : bottomAxis->minimum * scale,
                delta > 0 ? bottomAxis->maximum / 1.1f : bottomAxis->maximum * scale, MOUSE_EVENT_WHEEL);
        } else if (sameSign(bottomAxis->maximum, c)) {
            emit rangeChanged(PLOT_AXIS_BOTTOM, float(c * std::pow(bottomAxis->minimum / c, factor)),
                float(c * std::pow(bottomAxis->maximum / c, factor)), MOUSE_EVENT_WHEEL);
        }
    }
    Replot(QPoint(), QString(), 0);
    QWidget::wheelEvent(event);
}
