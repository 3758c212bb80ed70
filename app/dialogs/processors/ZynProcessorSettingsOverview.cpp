// The device overview of the processor settings window: one row of controls
// per output in the table `deviceTable`, built once with its connections.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynProcessorSettings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Table columns 2 to 9 hold a frame each; the index into a row's cells.
constexpr int firstFramedColumn = 2;

// Makes a checkable button without a parent; it gets one when PlaceOverviewRows puts it into a
// frame. The start state is set before the caller connects anything, so no slot of the window runs
// for it.
template <typename Button> Button* overviewButton(const QString& text, int minimumWidth, bool checked)
{
    auto* button = new Button(text);
    button->setFixedHeight(28);
    button->setMinimumWidth(minimumWidth);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

// Makes a box without arrow buttons and without a parent, like overviewButton. The fixed 65 by 22
// pixels matter for the delay column, where the box shares the cell with its unit label.
ZynDoubleSpinBox* overviewBox(
    double minimum, double maximum, int decimals, double step, Qt::Alignment alignment)
{
    auto* box = new ZynDoubleSpinBox;
    box->setFixedSize(65, 22);
    box->setAlignment(alignment);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setRange(minimum, maximum);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    return box;
}

} // namespace

// Creates the controls row by row, stores them in the member arrays, connects them and then places
// them. A second call would create another set and overwrite the stored pointers. The table must
// already have its rows and columns, as nothing here adds them.
void ZynProcessorSettings::BuildOverviewRows()
{
    ZynTableWidget* table = ui->deviceTable;
    {
        const QSignalBlocker blocker(table);
        table->horizontalHeader()->setVisible(true);
        table->verticalHeader()->setVisible(false);
    }

    // The size of the plot array sets the number of rows, and the same index is used in the other
    // control arrays, so these must be at least as long.
    for (int i = 0; i < int(m_overviewPlots.size()); ++i) {
        const std::size_t row = std::size_t(i);
        const QString suffix = QString::number(i);

        auto* plot = new ZynPlot;
        plot->setMinimumHeight(28);
        plot->SetBackgroundColor(QColor(0, 0, 0, 255));
        // The plots share one object name, so this property is what tells OnGraphPreviewClicked
        // which row was clicked.
        plot->setProperty("plotNumber", i);
        plot->setObjectName(QStringLiteral("DeviceOverview"));
        m_overviewPlots[row] = plot;

        // One slot serves this kind of control for the whole table, so the row travels with the
        // button, both as a property and as a name suffix: row 3 is equalization_3. The other
        // kinds follow the same pattern, each with its own property name.
        auto* eq = overviewButton<ZynBypassButton>(QStringLiteral("Enabled"), 80, true);
        eq->setProperty("ButtonType", QStringLiteral("eqEnable"));
        eq->setProperty("EqNumber", i);
        eq->setObjectName(QStringLiteral("equalization_") + suffix);
        m_eqEnableButtons[row] = eq;

        auto* edit = overviewButton<QPushButton>(QStringLiteral("Edit"), 140, false);
        edit->setAccessibleName(QStringLiteral("OpEnabledButtons"));
        edit->setProperty("edit", i);
        edit->setObjectName(QStringLiteral("edit_") + suffix);
        m_editButtons[row] = edit;

        // Checked stands for normal polarity here, so the button starts checked, while the mute
        // button below starts unchecked.
        auto* polarity = overviewButton<ZynInvertedButton>(QStringLiteral("Normal"), 70, true);
        polarity->setProperty("ButtonType", QStringLiteral("polarity"));
        polarity->setProperty("NormalNumber", i);
        polarity->setObjectName(QStringLiteral("polarity_") + suffix);
        m_polarityButtons[row] = polarity;

        auto* mute = overviewButton<ZynMuteButton>(QStringLiteral("Mute"), 60, false);
        mute->setProperty("ButtonType", QStringLiteral("mute"));
        mute->setProperty("MuteNumber", i);
        mute->setObjectName(QStringLiteral("mute_") + suffix);
        m_muteButtons[row] = mute;

        auto* delayIntegration = overviewButton<QPushButton>(QStringLiteral("Off"), 0, false);
        // Sets minimum and maximum width together and so replaces the minimum of 0 passed above.
        delayIntegration->setFixedWidth(140);
        delayIntegration->setObjectName(QStringLiteral("delayIntegration_") + suffix);
        m_delayIntegrationButtons[row] = delayIntegration;

        // Keyboard tracking stays off: typed digits count when editing ends.
        ZynDoubleSpinBox* delay = overviewBox(0.0, 192000.0, 2, 0.01, Qt::AlignHCenter);
        delay->setProperty("DelayNumber", i);
        delay->setObjectName(QStringLiteral("delayNumber_") + suffix);
        m_delaySpinBoxes[row] = delay;

        // Sits beside the delay box in one cell: 65 for the box, 5 spacing and 20 for the label
        // make 90 pixels, which fits the column width of 100. Its text is not set here.
        auto* unit = new QLabel;
        unit->setFixedSize(20, 22);
        unit->setObjectName(QStringLiteral("delayUnit_") + suffix);
        m_delayUnitLabels[row] = unit;

        // The limits come from ZynOutputControlRanges, and the step of 0.1 matches the single
        // decimal shown; a finer step would be lost in rounding.
        ZynDoubleSpinBox* gain = overviewBox(ZynOutputControlRanges::GainMinimum,
            ZynOutputControlRanges::GainMaximum, 1, 0.1, Qt::AlignHCenter | Qt::AlignVCenter);
        gain->setProperty("GainNumber", i);
        gain->setObjectName(QStringLiteral("gain_") + suffix);
        m_gainSpinBoxes[row] = gain;

        auto* name = new QLineEdit(QStringLiteral("Output CH name"));
        name->setFixedHeight(28);
        // The limit also applies to text already in the field: Qt cuts it when it is longer.
        name->setMaxLength(ZynOutputControlRanges::NameLength);
        name->setMinimumWidth(150);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        name->setStyleSheet(QStringLiteral("QLineEdit{background:#222222; margin-right: 5px;}"));
        name->setProperty("OutputLabel", i);
        name->setObjectName(QStringLiteral("outputChannelLabel_") + suffix);
        m_outputNameEdits[row] = name;

        delayIntegration->setProperty("RowNumber", i);

        // Connections come after the controls are set up, so the start values trigger no slot. The
        // clicked signal is not sent by setChecked, so code can update these buttons without
        // running their slots.
        connect(eq, &QAbstractButton::clicked, this, &ZynProcessorSettings::OnEQEnableClicked);
        connect(polarity, &QAbstractButton::clicked, this, &ZynProcessorSettings::OnNormalButtonClicked);
        connect(mute, &QAbstractButton::clicked, this, &ZynProcessorSettings::OnMuteButtonClicked);
        connect(
            plot, &ZynPlot::deviceOverviewPlotClicked, this, &ZynProcessorSettings::OnGraphPreviewClicked);
        connect(edit, &QAbstractButton::clicked, this, &ZynProcessorSettings::OnEditClicked);
        connect(delayIntegration, &QAbstractButton::clicked, this, &ZynProcessorSettings::DIBtnClicked);
        // Unlike clicked, valueChanged is also sent when code sets a new value. Whoever fills the
        // boxes from the model has to block signals or accept that the slot runs. QOverload picks
        // the variant that carries a double.
        connect(delay, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynProcessorSettings::OnDelayValueChanged);
        connect(gain, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynProcessorSettings::OnGainValueChanged);
        // editingFinished comes on Return or when the field loses focus, so a rename is handled
        // once per edit and setText does not cause one.
        connect(name, &QLineEdit::editingFinished, this, &ZynProcessorSettings::RenameOutputChannel);
    }

    PlaceOverviewRows();
}

// Puts the stored controls into the table: the plot directly into column 1, the others inside
// frames in columns 2 to 9. Column 0 gets no widget. Afterwards it sets the column widths.
void ZynProcessorSettings::PlaceOverviewRows()
{
    ZynTableWidget* table = ui->deviceTable;
    for (std::size_t row = 0; row < m_overviewPlots.size(); ++row) {
        const int i = int(row);
        {
            const QSignalBlocker blocker(table);
            table->setCellWidget(i, 1, m_overviewPlots[row]);
        }
        // The order is that of the columns, starting with column 2, so column 5 takes entry 3, the
        // polarity button. The delay box is placed by its own branch, but its entry has to stay to
        // keep the later indexes right.
        const std::array<QWidget*, 8> cellWidgets { m_eqEnableButtons[row], m_delayIntegrationButtons[row],
            m_editButtons[row], m_polarityButtons[row], m_delaySpinBoxes[row], m_gainSpinBoxes[row],
            m_muteButtons[row], m_outputNameEdits[row] };
        for (int column = firstFramedColumn; column <= 9; ++column) {
            OverviewCell& cell = m_overviewCells[row][std::size_t(column - firstFramedColumn)];
            cell.frame = new QFrame;
            // Creating the layout on the frame makes the controls added below children of the
            // frame, so they live and die with it.
            cell.layout = new QHBoxLayout(cell.frame);
            // Only the name column gets a left margin, which keeps the field off the mute column.
            cell.layout->setContentsMargins(column == 9 ? 4 : 0, 0, 0, 0);
            cell.layout->setAlignment(Qt::AlignCenter);
            if (column == 6) {
                cell.layout->addWidget(m_delaySpinBoxes[row], 0, Qt::AlignCenter);
                cell.layout->addWidget(m_delayUnitLabels[row], 0, Qt::AlignCenter);
                cell.layout->setSpacing(5);
            } else {
                cell.layout->addWidget(cellWidgets[std::size_t(column - firstFramedColumn)]);
            }
            if (column == 2) {
                const QSignalBlocker blocker(table);
                table->setCellWidget(i, column, cell.frame);
            } else {
                table->setCellWidget(i, column, cell.frame);
            }
        }
    }

    QHeaderView* header = table->horizontalHeader();
    // The channel column is narrower than the form's minimum section.
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), 40));
    // These eight columns take 750 pixels together. Columns 1 and 9 are missing on purpose and are
    // handled below.
    const std::pair<int, int> fixedWidths[]
        = { { 0, 40 }, { 2, 90 }, { 3, 150 }, { 4, 150 }, { 5, 80 }, { 6, 100 }, { 7, 70 }, { 8, 70 } };
    for (const auto& [column, width] : fixedWidths) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, width);
    }
    // Column 1 cannot be dragged but gets no width here, so it keeps the one it has. Column 9
    // takes the space that is left.
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(9, QHeaderView::Stretch);
}
