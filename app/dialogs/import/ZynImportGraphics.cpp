/*
 * Fills the dialog afresh from the active project each time it is shown and carries the entered
 * values back in metres on import. The drawing path and the SketchUp mode have to be set before
 * showing, because showEvent picks the unit list and the proposed unit from them. The import
 * handler checks the limits before it stores anything, so a rejected box changes nothing; then
 * come limits, grid, drawing unit and resolution, and last the signal. The index of the chosen
 * unit outlives each showing, since closing only hides the dialog.
 */
#include "dialogs/import/ZynImportGraphics.h"

#include "ui_ZynImportGraphics.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "io/exchange/dxf/ZynDxfReader.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The unit name passed to the unit manager for factors to and from metres, in which the limits and
// the grid are held.
const QString Meters = QStringLiteral("Meters");

// Null while no project is open; the callers here test for that before they touch the project.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// An unknown unit name gives an empty string, which blanks the unit labels instead of showing a
// wrong unit.
QString shortUnit(const QString& unitName)
{
    if (unitName == QLatin1String("Meters"))
        return QStringLiteral("m");
    if (unitName == QLatin1String("Inches"))
        return QStringLiteral("in");
    if (unitName == QLatin1String("Centimeters"))
        return QStringLiteral("cm");
    if (unitName == QLatin1String("Millimeters"))
        return QStringLiteral("mm");
    if (unitName == QLatin1String("Feet"))
        return QStringLiteral("ft");
    return QString();
}

// The unit list's index of a DXF "$INSUNITS" value; -1 for a value the list
// does not hold (unitless and the rest).
int unitIndexOfDxfUnits(int insUnits)
{
    // The results are positions in the list that showEvent inserts, so the two orders must change
    // together. A header value of 4 gives 2, the place of "Millimeters".
    switch (insUnits) {
    case 6:
        return 0; // Meters
    case 5:
        return 1; // Centimeters
    case 4:
        return 2; // Millimeters
    case 2:
        return 3; // Feet
    case 1:
        return 4; // Inches
    default:
        return -1;
    }
}

} // namespace

ZynImportGraphics::ZynImportGraphics(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynImportGraphics>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    m_ui->distanceUnitValue->setItemDelegate(new ZynComboBoxDelegate);
    // A combo box does not own its delegate.
    m_ui->distanceUnitValue->itemDelegate()->setParent(m_ui->distanceUnitValue);
    // The form's number is read before the unit type and range are set and written back
    // afterwards, so the field starts with it whatever those calls do to the value.
    for (ZynDoubleSpinBox* field :
        { m_ui->XminVal, m_ui->XmaxVal, m_ui->YminVal, m_ui->YmaxVal, m_ui->ZminVal, m_ui->ZmaxVal }) {
        const double value = field->value();
        field->setUnitType(ZYN_UNIT_DISTANCE);
        field->setRange(-1000000.0, 1000000.0);
        field->setSingleStep(1.0);
        field->setValue(value);
    }
    // Tab and Shift+Tab wrap within the six fields.
    m_forwardBefore = new FocusForwarder(m_ui->ZmaxVal, m_ui->XminVal->parentWidget());
    // The two forwarders sit at the ends of the tab chain: Tab from Zmax reaches this one, which
    // hands focus to Xmin, and Shift+Tab from Xmin reaches the other, which hands it to Zmax.
    m_forwardAfter = new FocusForwarder(m_ui->XminVal, m_ui->ZmaxVal->parentWidget());
    m_forwardBefore->setObjectName(QStringLiteral("focusForwarderBefore"));
    m_forwardAfter->setObjectName(QStringLiteral("focusForwarderAfter"));
    QWidget::setTabOrder(m_forwardBefore, m_ui->XminVal);
    QWidget::setTabOrder(m_ui->XminVal, m_ui->XmaxVal);
    QWidget::setTabOrder(m_ui->XmaxVal, m_ui->YminVal);
    QWidget::setTabOrder(m_ui->YminVal, m_ui->YmaxVal);
    QWidget::setTabOrder(m_ui->YmaxVal, m_ui->ZminVal);
    QWidget::setTabOrder(m_ui->ZminVal, m_ui->ZmaxVal);
    QWidget::setTabOrder(m_ui->ZmaxVal, m_forwardAfter);
}

ZynImportGraphics::~ZynImportGraphics() = default;

QList<QWidget*> ZynImportGraphics::LimitWidgets() const
{
    const Ui_ZynImportGraphics& ui = *m_ui;
    return { ui.XminLbl, ui.XmaxLbl, ui.YminLbl, ui.YmaxLbl, ui.ZminLbl, ui.ZmaxLbl, ui.XminVal, ui.XmaxVal,
        ui.YminVal, ui.YmaxVal, ui.ZminVal, ui.ZmaxVal, ui.XMinUnit, ui.XMaxUnit, ui.YMinUnit, ui.YMaxUnit,
        ui.ZMinUnit, ui.ZMaxUnit };
}

void ZynImportGraphics::ShowLimits(const double box[6], const QString& unitName)
{
    // The box holds minimum and maximum per axis, x then y then z, and the fields below follow
    // that order. With feet, -3.048 m shows as -10.
    const double factor = ZynUnitManager::GetUnitFactor(Meters, unitName, ZYN_UNIT_DISTANCE);
    ZynDoubleSpinBox* fields[6]
        = { m_ui->XminVal, m_ui->XmaxVal, m_ui->YminVal, m_ui->YmaxVal, m_ui->ZminVal, m_ui->ZmaxVal };
    for (int i = 0; i < 6; ++i)
        fields[i]->setValue(box[i] * factor);
}

void ZynImportGraphics::UpdateUnitLabelsAndLimits(const QString& unitName)
{
    const QString label = shortUnit(unitName);
    for (QLabel* unit :
        { m_ui->XMinUnit, m_ui->XMaxUnit, m_ui->YMinUnit, m_ui->YMaxUnit, m_ui->ZMinUnit, m_ui->ZMaxUnit })
        unit->setText(label);
    // The labels above change even without a project; the field values then stay as they are.
    ZynProject* project = activeProject();
    if (!project)
        return;
    const ZynGridSettings* grid = project->GetGridSettings();
    const double box[6]
        = { grid->xMin(), grid->xMax(), grid->yMin(), grid->yMax(), grid->zMin(), grid->zMax() };
    ShowLimits(box, unitName);
}

void ZynImportGraphics::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ZynProject* project = activeProject();
    // Without a project the unit list, the fields and their enabled state stay as the last showing
    // or the form left them.
    if (!project)
        return;
    // Any other stored value leaves the radio buttons untouched.
    switch (project->GetGridSettings()->resolutionType) {
    case 0:
        m_ui->fineResolution->setChecked(true);
        break;
    case 1:
        m_ui->mediumResolution->setChecked(true);
        break;
    case 2:
        m_ui->coarseResolution->setChecked(true);
        break;
    default:
        break;
    }
    UpdateUnitLabelsAndLimits(project->GetSettings()->distanceUnit);
    QComboBox* units = m_ui->distanceUnitValue;
    // Signals stay on in this branch, but the index slot returns early in SketchUp mode, so
    // clearing the list does not lose the remembered unit.
    if (m_sketchUp) {
        units->setEnabled(false);
        units->clear();
        units->insertItem(0, QStringLiteral("Auto"));
    } else {
        units->setEnabled(true);
        // With signals blocked, neither clearing the list nor selecting the proposal reaches the
        // slot that records the user's unit. The earlier state is put back afterwards instead of
        // simply unblocking.
        const bool blocked = units->blockSignals(true);
        units->clear();
        units->insertItems(0,
            { QStringLiteral("Meters"), QStringLiteral("Centimeters"), QStringLiteral("Millimeters"),
                QStringLiteral("Feet"), QStringLiteral("Inches") });
        // A drawing that names its unit proposes it, one that does not the
        // user's last choice; the proposal is not taken for a choice.
        const int fileUnit
            = unitIndexOfDxfUnits(ZynDxfReader::ReadHeaderUnits(m_filePath.toUtf8().toStdString()));
        units->setCurrentIndex(fileUnit >= 0 ? fileUnit : m_unitIndex);
        units->blockSignals(blocked);
    }
    // The check box keeps its state between showings, so the fields have to be matched to it again
    // here.
    const bool enabled = !m_ui->importGraphicsCheckBox->isChecked();
    for (QWidget* widget : LimitWidgets())
        widget->setEnabled(enabled);
}

void ZynImportGraphics::on_importGraphicsCheckBox_toggled(bool checked)
{
    for (QWidget* widget : LimitWidgets())
        widget->setEnabled(!checked);
}

void ZynImportGraphics::on_distanceUnitValue_currentIndexChanged(const QString& text)
{
    if (m_sketchUp)
        return;
    // A text that is not in the list gives -1 and leaves the remembered index alone.
    const int index = m_ui->distanceUnitValue->findText(text, Qt::MatchExactly);
    if (index >= 0)
        m_unitIndex = index;
}

void ZynImportGraphics::on_distanceUnitValue_highlighted(int)
{
    // Moving through the open unit list ends a drag, so later mouse moves do not shift the window.
    m_dragging = false;
}

void ZynImportGraphics::on_importButton_clicked()
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    try {
        const QString unitName = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, true);
        // The fields were filled in the project's distance unit and are read in the unit manager's
        // current one, so both must name the same unit.
        const double toMetres = ZynUnitManager::GetUnitFactor(unitName, Meters, ZYN_UNIT_DISTANCE);
        ZynDoubleSpinBox* fields[6]
            = { m_ui->XminVal, m_ui->XmaxVal, m_ui->YminVal, m_ui->YmaxVal, m_ui->ZminVal, m_ui->ZmaxVal };
        double box[6];
        for (int i = 0; i < 6; ++i)
            box[i] = fields[i]->value() * toMetres;
        const bool limitsFromFile = m_ui->importGraphicsCheckBox->isChecked();
        ZynMessageHandler* messages = ZynMessageHandler::instance();
        // With the drawing's own limits chosen, the fields are neither checked nor stored, and
        // limits and grid stay as they were.
        if (!limitsFromFile) {
            ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
            const int code = limits->ValidateLimits(box);
            if (code != ZYN_LIMITS_VALID) {
                messages->ShowMessage(ZYN_MESSAGE_ERROR, ZynLimitsMessage(code), QString(), -1);
                return;
            }
            // The new limits have to be in place before the project is asked, as its objects are
            // tested against the current ones; the old box is kept for undoing that.
            double kept[6];
            limits->GetLimits(kept);
            limits->SetLimits(box);
            if (project->AreObjectsOutsideAxisLimits()) {
                const QString kind = m_sketchUp ? QStringLiteral("SKP") : QStringLiteral("DXF");
                messages->ShowMessage(ZYN_MESSAGE_WARNING,
                    QStringLiteral(
                        "%1 limits will not be fully enforced because some objects would be outside "
                        "of the model view space.\nModel view Axis limits will be resized to "
                        "accommodate Model View and %1 limits.\n%1 clipping may occur")
                        .arg(kind),
                    QString(), -1);
                limits->SetLimits(kept);
                // The grid below is computed from the fields, so showing the kept limits makes the
                // grid follow them too. The import itself still goes on.
                ShowLimits(kept, unitName);
            }
            const double factor = ZynUnitManager::DisplayToMetres();
            ZynGridSettings* grid = project->GetGridSettings();
            grid->xOrigin = m_ui->XminVal->value() * factor;
            // The grid keeps an origin and an extent, not two ends: -10 to 20 is stored as origin
            // -10 and extent 30, times the factor.
            grid->xExtent = (m_ui->XmaxVal->value() - m_ui->XminVal->value()) * factor;
            grid->yOrigin = m_ui->YminVal->value() * factor;
            grid->yExtent = (m_ui->YmaxVal->value() - m_ui->YminVal->value()) * factor;
            grid->zOrigin = m_ui->ZminVal->value() * factor;
            grid->zExtent = (m_ui->ZmaxVal->value() - m_ui->ZminVal->value()) * factor;
        }
        // "Auto" is no unit, so a SketchUp import leaves the drawing unit of the last DXF import
        // in force.
        if (!m_sketchUp) {
            ZynUnitManager::SetCurrentUnit(
                ZYN_UNIT_DXF_DISTANCE, m_ui->distanceUnitValue->currentText().trimmed());
            project->GetSettings()->dxfUnits = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE);
        }
        if (m_ui->fineResolution->isChecked())
            project->GetGridSettings()->resolutionType = 0;
        else if (m_ui->mediumResolution->isChecked())
            project->GetGridSettings()->resolutionType = 1;
        else if (m_ui->coarseResolution->isChecked())
            project->GetGridSettings()->resolutionType = 2;
        emit ImportClicked(m_filePath, true, limitsFromFile, m_sketchUp);
    } catch (...) {
        // What was stored before the exception stays stored, and the dialog stays open.
        ZynLogException("ZynImportGraphics::on_importButton_clicked");
    }
}

void ZynImportGraphics::on_cancelButton_clicked()
{
    // Goes through closeEvent, so cancelling hides the dialog just as the title bar does.
    close();
}

void ZynImportGraphics::keyPressEvent(QKeyEvent* event)
{
    // Only the main keyboard's Return imports; Escape and the rest do nothing.
    if (event->key() == Qt::Key_Return && activeProject())
        on_importButton_clicked();
    event->accept();
}

void ZynImportGraphics::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPosition = event->pos();
    }
}

void ZynImportGraphics::mouseMoveEvent(QMouseEvent* event)
{
    // Positions are relative to the dialog, which follows the cursor. Pressed at (10, 10) and
    // moved to (15, 12), the window shifts by (5, 2), and the grabbed point is under the cursor
    // again.
    if (m_dragging)
        move(pos() + event->pos() - m_pressPosition);
}

void ZynImportGraphics::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
        m_pressPosition = QPoint(0, 0);
    }
}

void ZynImportGraphics::closeEvent(QCloseEvent* event)
{
    // Kept for the next import: closing only hides.
    hide();
    // An ignored event makes close() return false, so its result does not tell whether the dialog
    // has gone from the screen.
    event->ignore();
}
