// Whole-processor actions of the window: the patch list (which loudspeakers
// each output feeds) as a PDF, the Quenor export of the project and the
// deletion of the processor after a confirmation.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynCommonTypes.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynPdfPages.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "style/ZynStyle.h"

#include "ui_ZynProcessorSettings.h"

#include <QFileInfo>

namespace {

// The system kinds of the patch list, in their order; N-point sources are
// not listed. `riggedOnly`: frames and elements without rigging data are left out.
struct PatchListKind
{
    // Key passed to GetArrayMap to fetch the systems of this kind.
    int kind;
    bool riggedOnly;
};
// The order here also decides the order of the models in a cell, because the systems are collected
// kind by kind and loudspeakerCell keeps the first appearance.
constexpr PatchListKind kPatchListKinds[] = {
    { ZYN_INVENTORY_FLOWN_ARRAY, true },
    { ZYN_INVENTORY_GROUND_STACKED_ARRAY, true },
    { ZYN_INVENTORY_POINT_SOURCE_ARRAY, false },
    { ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, false },
    { ZYN_INVENTORY_COLUMN_ARRAY, false },
    { ZYN_INVENTORY_GRADIENT_ARRAY, true },
};

// A model unknown to the registry and a grid both give false; the caller asks this just for kinds
// marked riggedOnly.
bool isListedModel(const QString& model)
{
    const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(model);
    return constraints && !constraints->IsGrid();
}

// Can still return null when no project is active; outputNames accepts that.
ZynProject* projectOrActive(ZynProject* project)
{
    return project ? project : ZynProjectManager::GetInstance()->GetActiveProject();
}

// A null project or an unknown processor gives an empty list. Callers rely on it: their loops over
// the names then do not run, so a null project is not used.
QStringList outputNames(ZynProject* project, const QString& processor)
{
    const ZynDeviceConfigurationSettings* device = project ? project->GetSignalProcessor(processor) : nullptr;
    return device ? device->GetOutputChannelNames() : QStringList();
}

// "2 x A,B": each model once, in order of first appearance, with its count.
QString loudspeakerCell(QList<QString> models)
{
    // The list is taken by value because the loop empties it. For A, B, A the first round writes
    // "2 x A" and removes both, the second adds ",B".
    QString cell;
    while (!models.isEmpty()) {
        // A copy, not a reference: removeAll below deletes the entry it was read from.
        const QString model = models.first();
        const int count = models.count(model);
        if (!cell.isEmpty())
            cell += QLatin1Char(',');
        cell += count == 1 ? model : QString::number(count) + QStringLiteral(" x ") + model;
        models.removeAll(model);
    }
    return cell;
}

// Inserts the text as it is, so names must be escaped by the caller, as BuildPatchListHtml does.
QString cell(const QString& text)
{
    return QStringLiteral("<td align='center'>") + text + QStringLiteral("</td>");
}

} // namespace

// Finds the loudspeakers of each output by comparing processor and output names on the elements.
// Keys are output indexes from 0. Two outputs with the same name both receive the same
// loudspeakers.
QMap<int, QList<QString>> ZynProcessorSettings::CollectPatchListRows(
    const QString& processor, ZynProject* project) const
{
    project = projectOrActive(project);
    const QStringList names = outputNames(project, processor);
    QMap<int, QList<QString>> rows;
    for (int k = 0; k < names.size(); ++k) {
        // Creates the entry at once, so an output without loudspeakers still has a row with an
        // empty list.
        QList<QString>& models = rows[k];
        for (const PatchListKind& kind : kPatchListKinds) {
            for (const ZynSystemLoudSpeakerArray* system : project->GetArrayMap(kind.kind)) {
                if (!system)
                    continue;
                for (const ZynLoudSpeakerElement& element : system->GetElements()) {
                    if (kind.riggedOnly && !isListedModel(element.GetModel()))
                        continue;
                    // One entry is added per element, so repeated models stay in the list and can
                    // be counted later.
                    if (element.GetProcessorName() == processor
                        && element.GetOutputChannelName() == names.at(k))
                        models.append(element.GetModel());
                }
            }
        }
    }
    return rows;
}

// Writes one table row per output. The names are read again here, so the rows must have been
// collected for the same processor and project, or names and loudspeakers would not match.
QString ZynProcessorSettings::BuildPatchListHtml(
    const QMap<int, QList<QString>>& rows, const QString& processor, ZynProject* project) const
{
    // createPDF must have set the width before. With 520 the table is 500 wide and the columns get
    // 25, 200 and 262.5.
    const double width = m_patchListWidth - 20;
    QString html = QStringLiteral("<html><head><body><div width='"
                                  "'><h2 style='font-size:12px;color:black; font-weight:bold' align='left';>")
        + processor.toHtmlEscaped() + QStringLiteral("</h2></div>");
    html += QStringLiteral(
                "<div align='center' style=\"page-break-after:always\" class='Table_1'><table "
                "style=\"page-break-after:always\" align='center' border='1' cellspacing='0' width='")
        + QString::number(int(width))
        + QStringLiteral(
            "'><tr style='font-size:12px;color:black; font-weight:bold' height='75px'><th width='")
        + QString::number(int(width * 0.05)) + QStringLiteral("'>ID</th><th width='")
        + QString::number(width * 0.4, 'g', 6) + QStringLiteral("'>Output Label</th><th width='")
        + QString::number(width * 0.525, 'g', 6) + QStringLiteral("'>Loudspeakers</th></tr>");
    const QStringList names = outputNames(projectOrActive(project), processor);
    for (int k = 0; k < names.size(); ++k) {
        // The index is shown from 1. A key missing from the map gives an empty list and therefore
        // an empty cell. Names and models are escaped, since a character such as < would otherwise
        // be read as markup.
        html += QStringLiteral(
                    "<tr style='font-size:13px;color:black; page-break-after:always' height='50px'>")
            + cell(QString::number(k + 1)) + cell(names.at(k).toHtmlEscaped())
            + cell(loudspeakerCell(rows.value(k)).toHtmlEscaped()) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></div>");
    return html;
}

void ZynProcessorSettings::on_exportBtn_clicked()
{
    if (!m_device)
        return;
    const QString name = m_device->GetDeviceName();
    createPDF(CollectPatchListRows(name), name);
}

// The name passed in is the processor's, used for the heading and for looking up the outputs, not
// a path.
void ZynProcessorSettings::createPDF(const QMap<int, QList<QString>>& rows, const QString& fileName)
{
    m_patchListOverwrite = false;
    // Has to be set before the page is built, because BuildPatchListHtml derives the column widths
    // from it.
    m_patchListWidth = ZynPdfPages::TextWidth();
    const QString page = BuildPatchListHtml(rows, fileName);
    const QString chosen
        = ZynPdfPages::ExportPatchList(this, { page }, m_userDataDirectory, &m_patchListOverwrite);
    // An empty result keeps the old directory; any other is remembered and handed to the next
    // export.
    if (!chosen.isEmpty())
        m_userDataDirectory = chosen;
}

// Works on the active project as a whole and needs no current device.
void ZynProcessorSettings::on_saveOutputChannels_clicked()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    const ZynProject* project = manager->GetActiveProject();
    if (!project)
        return;
    const QString projectFile = project->GetFilePath();
    // A project that has no file yet gives an empty folder instead of a path made from an empty
    // name.
    const QString folder = projectFile.isEmpty() ? QString() : QFileInfo(projectFile).absolutePath();
    const QString path = ZynFileChooser::GetSaveFileName(
        this, tr("Save Quenor Export File As"), folder, tr("Tarvek3D Export files (*.zip)"));
    if (!path.isEmpty())
        manager->ExportQuenorFile(path);
}

// Lists the names in one question, separated by commas, and reports whether deletion was chosen.
bool ZynProcessorSettings::ConfirmProcessorDeletion(const QStringList& names)
{
    ZynChoiceBox::Request request;
    request.icon = QMessageBox::Question;
    request.title = QStringLiteral("Delete Processor");
    request.text
        = QStringLiteral("Deleting a signal processor cannot be undone. \n\nAre you sure you want to delete ")
        + names.join(QStringLiteral(", ")) + QStringLiteral("?");
    request.buttons = { { QStringLiteral("Delete"), QMessageBox::YesRole, "WarningButton"_color },
        { QStringLiteral("Cancel"), QMessageBox::NoRole } };
    // The answer 0 is the place of the Delete button in the list above, so changing the order of
    // the buttons would change the meaning of the result.
    return ZynChoiceBox::Ask(request) == 0;
}

// Asks first and then just sends the signal; the deletion itself is left to the receiver. Without
// a device nothing is asked.
void ZynProcessorSettings::on_deleteProcessorBtn_clicked()
{
    if (!m_device || !ConfirmProcessorDeletion({ m_device->GetDeviceName() }))
        return;
    // Kept in a local copy, so the name stays the same if a receiver of the signal changes the
    // combo box.
    const QString name = ui->deviceNameComboBox->currentText();
    ZynProcessorSettingsHelpers::debugLog(QStringLiteral("Deleting the processor : ") + name);
    emit deleteTriggered(name);
}
