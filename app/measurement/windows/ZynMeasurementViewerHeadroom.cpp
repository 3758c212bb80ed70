// The headroom plot of the measurement viewer: the third-octave test-noise
// spectra of the rows shown in headroom view, their window and colours, the
// loudspeaker gain table of the first live row with its status colour, the
// test-noise choice and the spectra check boxes.
#include "measurement/windows/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMathUtils.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/ZynMeasurementAxes.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "ui_ZynMeasurementViewer.h"

#include <QTableWidgetItem>
#include <QTextDocument>

#include <algorithm>

namespace {

// Names come from project files: a tip that looks like markup is shown as the
// text it is.
QString PlainToolTip(const QString& text)
{
    // Qt detects rich text in tool tips by itself. A name such as "<b>Left</b>" would lose its
    // tags and turn bold; the conversion escapes them. Ordinary names pass through unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

// These 33 labels are matched by position with the tick values from BandFrequencies, so the number
// and order must agree with the grid ThirdOctaveFrequencies fills.
const QList<QString> kBandLabels = { QStringLiteral("12.5"), QStringLiteral("16"), QStringLiteral("20"),
    QStringLiteral("25"), QStringLiteral("31.5"), QStringLiteral("40"), QStringLiteral("50"),
    QStringLiteral("63"), QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("125"),
    QStringLiteral("160"), QStringLiteral("200"), QStringLiteral("250"), QStringLiteral("315"),
    QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("630"), QStringLiteral("800"),
    QStringLiteral("1k"), QStringLiteral("1.25k"), QStringLiteral("1.6k"), QStringLiteral("2k"),
    QStringLiteral("2.5k"), QStringLiteral("3.15k"), QStringLiteral("4k"), QStringLiteral("5k"),
    QStringLiteral("6.3k"), QStringLiteral("8k"), QStringLiteral("10k"), QStringLiteral("12.5k"),
    QStringLiteral("16k"), QStringLiteral("20k") };

// Headroom colours of the project settings, by position.
constexpr int kPeakMaxColour = 0;
// These numbers index headroomColours in the project settings, so the order of that list is part
// of the contract.
constexpr int kRmsMaxColour = 1;
constexpr int kRNoiseColour = 4;
constexpr int kPinkNoiseColour = 5;
constexpr int kMusicNoiseColour = 6;
// In this application mode the two maximum spectra are not drawn, even if their options are on.
constexpr int kPublicMode = 2;
constexpr int kGainRowHeight = 55;

// The vector gets its full size first because the grid function writes through a bare pointer. The
// result serves both as the axis ticks and as the x values of each spectrum, so every data point
// falls on a tick.
QVector<float> BandFrequencies()
{
    QVector<double> bands(ZynCore::kThirdOctaveBandCount);
    ZynCore::ThirdOctaveFrequencies(bands.data());
    QVector<float> values;
    values.reserve(bands.size());
    for (const double band : bands)
        values.append(float(band));
    return values;
}

// May be null when no project is active; the callers here test it before use.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// The settings hold the colour without its leading "#". A position missing from the list leaves a
// bare "#", which gives an invalid colour instead of an access out of range.
QColor SettingsColour(const ZynProjectSettings& settings, int position)
{
    return QColor(QStringLiteral("#") + settings.headroomColours.value(position));
}

} // namespace

// Sets up the empty plot with a 0 to 90 window. DisplayHeadroomSpectra later changes the left axis
// but not the bottom one, so the frequency ticks, log scale and range it draws against come from
// here.
void ZynMeasurementViewer::DisplayDefaultHeadroomPlot()
{
    ZynPlot* plot = ui->widgetHeadRoom;
    const QFont font = PlotAxisFont();
    plot->ClearTraces();
    ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    for (ZynPlotAxis* axis : { bottom, left })
        axis->SetTitleFont(font);
    bottom->SetTitle(QStringLiteral("Frequency (Hz)"));
    left->SetTitle(QStringLiteral("SPL (dBSPL - Pink Noise)"));
    for (ZynPlotAxis* axis : { bottom, left })
        axis->SetTickLabelFont(font);
    // Automatic ticks are turned off so that the band labels and values set below are the ones in
    // use.
    bottom->SetAutoTicks(false);
    for (ZynPlotAxis* axis : { bottom, left, plot->GetAxis(PLOT_AXIS_TOP) })
        axis->SetVisible(true);
    bottom->SetTickLabels(kBandLabels);
    bottom->SetTickValues(BandFrequencies());
    bottom->SetLogScale(true);
    // The limits lie just outside the 12.5 Hz and 20 kHz bands, so both end bands fall inside the
    // axis. The lower one has to be above zero for the log scale.
    bottom->SetRange(12.0f, 20159.0f);
    left->SetAutoTicks(false);
    left->SetTickValues({ 0.0f, 30.0f, 60.0f, 90.0f });
    left->SetTickLabels(
        { QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90") });
    left->SetRange(0.0f, 90.0f);
    RepaintPlain(plot);
    plot->show();
}

// Rebuilds the traces from the configured rows, fits the left axis to the highest value drawn, and
// colours the curves last. Without headroom data it returns before clearing, so the plot stays as
// it was.
void ZynMeasurementViewer::DisplayHeadroomSpectra()
{
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (!headroom)
        return;
    ZynPlot* plot = ui->widgetHeadRoom;
    const ZynProject* project = ActiveProject();
    const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
    // Without project settings the maxima are not suppressed.
    const bool maximaSuppressed = settings && settings->applicationMode == kPublicMode;

    yRangeArmed = false;
    plot->ClearTraces();
    const QVector<float> x = BandFrequencies();
    // Collects the highest value over the curves actually drawn, so switching a curve off can
    // lower the window. It starts at 0 and remains there if nothing is drawn or every value is
    // negative.
    float level = 0.0f;
    // A trace is named by its kind and row, for example "PeakSpectrum_Max2".
    // UpdateHeadroomSpectraColors looks traces up by the same name, so the strings in both methods
    // must match. The pen gets a style and a width here; its colour comes later.
    const auto draw = [&](const QString& kind, int position, const ZynTraceCurve& spectrum, int width) {
        // An empty spectrum gets no trace. The return also protects max_element below, whose
        // result may not be dereferenced for an empty range.
        if (spectrum.y.isEmpty())
            return;
        ZynPlotTrace* trace = plot->AddTrace(kind + QString::number(position), QString());
        trace->SetData(x, spectrum.y);
        trace->SetKind(kind);
        QPen pen;
        pen.setStyle(Qt::SolidLine);
        pen.setWidth(width);
        trace->SetPen(pen);
        level = ZynMathUtils::RoundOffDecimals(
            std::max(level, *std::max_element(spectrum.y.cbegin(), spectrum.y.cend())));
    };
    int position = 0;
    for (const ZynConfiguredTrace& configured : qAsConst(configuredTraces)) {
        // Hidden rows are counted too, so the number is the row's place in configuredTraces. If
        // row 0 is hidden, the first curve is "RMSSpectrum1".
        const int i = position++;
        const ZynHeadroomTrace* trace
            = configured.GetHeadRoomVisible() ? headroom->GetTrace(configured.GetTraceName()) : nullptr;
        if (!trace)
            continue;
        if (headroom->GetShowRMSSpectrum())
            draw(QStringLiteral("RMSSpectrum"), i, trace->RMSSpectrum(), 1);
        if (headroom->GetShowPeakSpectrum())
            draw(QStringLiteral("PeakSpectrum"), i, trace->PeakSpectrum(), 2);
        if (!maximaSuppressed && headroom->GetShowPeakSpectrumMax())
            draw(QStringLiteral("PeakSpectrum_Max"), i, trace->PeakSpectrumMax(), 2);
        if (!maximaSuppressed && headroom->GetShowRMSSpectrumMax())
            draw(QStringLiteral("RMSSpectrum_Max"), i, trace->RMSSpectrumMax(), 2);
    }

    float top = HeadroomWindowTop(level, yAxisRange);
    // The automatic top is stored before a fixed maximum from the settings can replace it, and
    // stays untouched if no positive level was drawn.
    if (level > 0.0f)
        headroom->SetWidgetHeadRoomMaxAmp(int(top));
    // Any text but "Auto" is read as a whole number. Text that is not a number gives 0, which
    // fails the test below and leaves the axis window as it was.
    if (settings && settings->headroomMaxSPL != QLatin1String("Auto"))
        top = float(settings->headroomMaxSPL.toInt());
    if (top > 0.0f) {
        ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
        // With a top of 120 and a range of 60 the window runs from 60 to 120. The range is read
        // back from the axis further down, after the bottom is fixed, so a different value there
        // counts from the next call on.
        const float bottom = top - float(yAxisRange);
        plotMaximumAmplitude = top;
        plotMinimum = int(bottom);
        plotMaximum = int(top);
        plot->SetHeadroomMaxAmp(top);
        plot->SetHeadroomMinVal(plotMinimum);
        plot->SetHeadroomMaxVal(plotMaximum);
        headroom->SetWidgetHeadRoomMaxVal(plotMaximum);
        headroom->SetWidgetHeadRoomMinVal(plotMinimum);
        yAxisRange = left->GetVerticalRange();
        axisResolution = left->GetVerticalResolution();
        // Labels and values come from the same tick list, which keeps them paired.
        const QVector<float> values = MakeStepTicks(bottom, top, axisResolution);
        left->SetTickLabels(MakeTickLabels(values).toList());
        left->SetTickValues(values);
        left->SetRange(bottom, top);
    }
    // Must follow the drawing above, since the new traces have no colour of their own yet.
    UpdateHeadroomSpectraColors();
    plot->update();
}

// Recolours the traces already in the plot without rebuilding them. Row visibility comes from this
// viewer, but the noise choice comes from the active project's data, and if either part is absent
// nothing changes.
void ZynMeasurementViewer::UpdateHeadroomSpectraColors()
{
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    const ZynProject* project = ActiveProject();
    const ZynMeasurementViewerData* projectData = project ? project->GetMeasurementViewerData() : nullptr;
    const ZynHeadroomSettings* projectHeadroom = projectData ? projectData->GetHeadroom() : nullptr;
    const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
    if (!headroom || !projectHeadroom || !settings)
        return;
    const QString noise = NormalizeNoiseName(projectHeadroom->GetSelectedNoise());
    // The noise name is normalised first so that its "Show ..." form also matches. Whatever is
    // neither R-Noise nor pink noise gets the music noise colour.
    const int spectrumColour = noise == QLatin1String("R-Noise - dB") ? kRNoiseColour
        : noise == QLatin1String("Pink Noise - dB(V)")                ? kPinkNoiseColour
                                                                      : kMusicNoiseColour;
    // RMS and peak share the noise colour and differ by their line widths of 1 and 2. The two
    // maxima have fixed colours whatever the noise.
    const struct
    {
        const char* kind;
        int colour;
    } kinds[] = { { "RMSSpectrum", spectrumColour }, { "PeakSpectrum", spectrumColour },
        { "PeakSpectrum_Max", kPeakMaxColour }, { "RMSSpectrum_Max", kRmsMaxColour } };
    int position = 0;
    for (const ZynConfiguredTrace& configured : qAsConst(configuredTraces)) {
        // Counts rows exactly as DisplayHeadroomSpectra does; a different count would colour
        // another row's curves or find none.
        const int i = position++;
        if (!configured.GetHeadRoomVisible() || !headroom->GetTrace(configured.GetTraceName()))
            continue;
        for (const auto& kind : kinds) {
            // A curve that is switched off, suppressed or empty has no trace, hence the null test.
            if (ZynPlotTrace* trace
                = ui->widgetHeadRoom->GetTrace(QLatin1String(kind.kind) + QString::number(i))) {
                // Works on a copy of the trace's pen, so the width and style set when drawing
                // survive the new colour.
                QPen pen = trace->pen;
                pen.setColor(SettingsColour(*settings, kind.colour));
                trace->SetPen(pen);
            }
        }
    }
    RepaintPlain(ui->widgetHeadRoom);
}

void ZynMeasurementViewer::UpdateLoudspeakerGainTable()
{
    QTableWidget* table = ui->loudspeakerGainTable;
    // The table is emptied before the early returns, so rows from an earlier microphone never
    // remain.
    table->clearContents();
    table->setRowCount(0);
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    const ZynConfiguredTrace* live = nullptr;
    for (const ZynConfiguredTrace& configured : qAsConst(configuredTraces)) {
        // The first row that is both live and shown in headroom view wins; later live rows are not
        // considered.
        if (configured.GetIsLive() && configured.GetHeadRoomVisible()) {
            live = &configured;
            break;
        }
    }
    // Without such a row the table is hidden. With one that has no microphone name it stays
    // visible but empty. Neither exit emits a status signal.
    if (!live) {
        table->hide();
        return;
    }
    table->show();
    const ZynHeadroomTrace* trace = headroom ? headroom->GetTrace(live->GetTraceName()) : nullptr;
    const QString microphone = trace ? trace->GetMicName() : QString();
    if (microphone.isEmpty())
        return;

    const QList<ZynSourceHeadroomEntry> entries = predictionDataManager->GetSourceHeadroom(microphone);
    QVector<double> excesses;
    for (int k = 0; k < entries.size(); ++k) {
        const ZynSourceHeadroomEntry& entry = entries[k];
        excesses.append(entry.excess);
        // The colour is judged on the exact excess, while the cell shows one decimal: 2.96 appears
        // as 3.0 but is rated as 2.96.
        const QBrush brush(QColor(HeadroomStatusOf(entry.excess).colour), Qt::SolidPattern);
        table->insertRow(k);
        table->setRowHeight(k, kGainRowHeight);
        auto* name = new QTableWidgetItem(entry.systemName);
        name->setToolTip(PlainToolTip(entry.systemName));
        auto* excess = new QTableWidgetItem(QString::number(entry.excess, 'f', 1));
        excess->setTextAlignment(Qt::AlignCenter);
        const QString output = entry.processorName + QLatin1Char('-') + entry.outputName;
        auto* channel = new QTableWidgetItem(output);
        channel->setToolTip(PlainToolTip(output));
        int column = 0;
        for (QTableWidgetItem* item : { name, excess, channel }) {
            item->setForeground(brush);
            // The table takes ownership of the items, so they are not deleted here. The order of
            // the list above is the column order.
            table->setItem(k, column++, item);
        }
    }
    // The rows were coloured one by one; this status is taken over all excesses together and
    // drives the level text colour and the exceeded signal.
    const ZynHeadroomStatus status = HeadroomStatusOf(excesses);
    emit setGenLevelTextColor(QColor(status.colour));
    emit headroomStatusChanged(status.exceeded);
    table->viewport()->update();
    if (headroom)
        headroom->SetHeadroomRows(entries);
}

// The position in the table is the number passed to SetNoiseType: 0 for pink, 1 for R-Noise, 2 for
// Music-Noise, so the entries must keep their order. Names must match exactly; an unknown one
// leaves title and type alone and just repaints.
void ZynMeasurementViewer::ApplyNoiseType(const QString& noise)
{
    static const struct
    {
        const char* noise;
        const char* title;
    } kNoises[] = { { "Pink Noise - dB(V)", "SPL (dBSPL - Pink Noise)" },
        { "R-Noise - dB", "SPL (dBSPL - R-Noise)" }, { "Music-Noise - dB", "SPL (dBSPL - Music-Noise)" } };
    for (int type = 0; type < 3; ++type) {
        if (noise == QLatin1String(kNoises[type].noise)) {
            ui->widgetHeadRoom->GetAxis(PLOT_AXIS_LEFT)->SetTitle(QString::fromLatin1(kNoises[type].title));
            predictionDataManager->SetNoiseType(type);
        }
    }
    RepaintPlain(ui->widgetHeadRoom);
}

// Brings other spellings to the names ApplyNoiseType knows: "Q-Noise - dB" becomes "Music-Noise -
// dB" and so type 2. Other names come back unchanged, so normalising twice does no harm.
QString ZynMeasurementViewer::NormalizeNoiseName(const QString& noise)
{
    if (noise == QLatin1String("Show Pink Noise"))
        return QStringLiteral("Pink Noise - dB(V)");
    if (noise == QLatin1String("Show R-Noise"))
        return QStringLiteral("R-Noise - dB");
    if (noise == QLatin1String("Show Q-Noise") || noise == QLatin1String("Q-Noise - dB"))
        return QStringLiteral("Music-Noise - dB");
    return noise;
}

// Qt connects this slot by its name, and the signal also fires when code changes the index, not
// just on a user's choice.
void ZynMeasurementViewer::on_noiseCombobox_currentIndexChanged(const QString& noise)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Noise ComboBox Changed... Method "
                       "ZynMeasurementViewer::on_noiseCombobox_currentIndexChanged Start"));
    if (ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr) {
        // The choice and the noise type are stored before the signals go out, so a directly
        // connected receiver already works with the new noise.
        headroom->SetSelectedNoise(noise);
        ApplyNoiseType(noise);
        emit autoPredictWhenTabFloating();
        emit predict();
        emit clearModelViewPressureMap();
    }
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Method ZynMeasurementViewer::on_noiseCombobox_currentIndexChanged End"));
}

void ZynMeasurementViewer::SetHeadRoomBackgroundModeData()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::SetHeadRoomBackgroundModeData"));
    const ZynProject* project = ActiveProject();
    const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
    if (!settings)
        return;
    ZynPlot* plot = ui->widgetHeadRoom;
    // Text and background are switched as a pair; changing one alone would put black on black or
    // white on white.
    const QColor text = settings->backgroundMode ? Qt::white : Qt::black;
    plot->GetAxis(PLOT_AXIS_LEFT)->SetTextColor(text);
    plot->GetAxis(PLOT_AXIS_BOTTOM)->SetTextColor(text);
    plot->SetBackgroundColor(settings->backgroundMode ? Qt::black : Qt::white);
}

// Redraws everything instead of hiding one curve, because the axis window depends on which curves
// are drawn. In the suppressed mode the option is stored but its curve stays out.
void ZynMeasurementViewer::on_showPeakSpectrumMax_clicked(bool checked)
{
    if (ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr)
        headroom->SetShowPeakSpectrumMax(checked);
    DisplayHeadroomSpectra();
}

void ZynMeasurementViewer::on_showPeakSpectrum_clicked(bool checked)
{
    if (ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr)
        headroom->SetShowPeakSpectrum(checked);
    DisplayHeadroomSpectra();
}

void ZynMeasurementViewer::on_showRMSSpectrumMax_clicked(bool checked)
{
    if (ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr)
        headroom->SetShowRMSSpectrumMax(checked);
    DisplayHeadroomSpectra();
}

// As with the other three boxes, the option is stored before the redraw, which reads it back from
// the same headroom data.
void ZynMeasurementViewer::on_showRMSSpectrum_clicked(bool checked)
{
    if (ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr)
        headroom->SetShowRMSSpectrum(checked);
    DisplayHeadroomSpectra();
}

// Reads the active project's headroom data, not this viewer's, and carries it to the check boxes,
// the noise type and the generator level. It emits no prediction signal, unlike the noise combo
// box slot.
void ZynMeasurementViewer::RestoreHeadroomOptions()
{
    const ZynProject* project = ActiveProject();
    const ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    const ZynHeadroomSettings* headroom = data && data->GetSettings() ? data->GetHeadroom() : nullptr;
    if (!headroom)
        return;
    // Programmatic checks run no click slot.
    ui->showRMSSpectrum->setChecked(headroom->GetShowRMSSpectrum());
    ui->showRMSSpectrumMax->setChecked(headroom->GetShowRMSSpectrumMax());
    ui->showPeakSpectrum->setChecked(headroom->GetShowPeakSpectrum());
    ui->showPeakSpectrumMax->setChecked(headroom->GetShowPeakSpectrumMax());
    ui->compensateGain->setChecked(headroom->GetCompensateGain());
    // The stored name may be in another spelling, and ApplyNoiseType would ignore it without this
    // normalisation.
    ApplyNoiseType(NormalizeNoiseName(headroom->GetSelectedNoise()));
    double level = headroom->GetSignalLevel();
    predictionDataManager->SetGeneratorLevel(level);
}
