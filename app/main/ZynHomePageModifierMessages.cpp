// The main window's modifier operations: the result code of a modifier run
// (or of the view's subtract tool) becomes a message, a tool reset or the
// refresh of the panels and views.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QSignalBlocker>
#include <QTableWidget>

#include <Standard_Failure.hxx>

#include <exception>

namespace {

// These two values are compared with int(ZYN_MODIFIERS), so they have to stay equal to the enum's
// subtraction and offset members.
constexpr int kSubtraction = 2;
constexpr int kOffset = 4;
const char* const kSubtractText = "Subtract can only be performed on 2 intersecting 3D objects";

// One result code with its message. Which text and which reset flag apply depends on who reports
// the code: the view, a subtraction run through the project, or another project run.
struct CodeRow
{
    int code;
    const char* text;
    int type;
    // Subtraction run through the project shows the subtract text and resets instead.
    bool subtractOverride;
    // The text of the view's subtract report when it differs ("" keeps `text`).
    const char* viewText;
    // Used only for codes reported by the view; it asks for the select tool and a new highlight of
    // the picked objects.
    bool viewReset;
    // Used for project runs that do not take the subtract override; the override always resets.
    bool reset;
};

// Codes 34 and 41 are handled apart: 34 is a success for the view, 41 a
// suppressible notice followed by the success path.
const CodeRow kCodeTable[] = {
    { 2, "Non-planar free draw primitive is not fully supported", ZYN_MESSAGE_WARNING, false, "", false,
        false },
    { 17, "Project file error", ZYN_MESSAGE_ERROR, false, "", false, false },
    { 23, "Zero objects selected", ZYN_MESSAGE_WARNING, false, "", false, false },
    { 25, "One of the object is NULL", ZYN_MESSAGE_ERROR, false, "", false, false },
    { 26, "Boolean operation can only be performed on 3d objects", ZYN_MESSAGE_WARNING, true, kSubtractText,
        true, false },
    { 27, "One of the dataset is NULL", ZYN_MESSAGE_ERROR, false, "", false, false },
    { 28, "Modifier operation can't be performed on grouped object", ZYN_MESSAGE_WARNING, true, "", false,
        false },
    { 29, "Extrude operation can be perfomed only on one primitive", ZYN_MESSAGE_WARNING, false, "", false,
        false },
    { 30, "Extrude operation cannot be applied on 3D primitives", ZYN_MESSAGE_WARNING, false, "", false,
        false },
    { 31, "Offset operation can be perfomed only on one primitive", ZYN_MESSAGE_WARNING, false, "", false,
        false },
    { 32, "Modifier operation can't be performed on System object", ZYN_MESSAGE_WARNING, true, "", false,
        false },
    { 36, "Offset value is outside Model View Axis Limits", ZYN_MESSAGE_WARNING, false, "", false, false },
    { 37, "Modified objects cannot be modified further", ZYN_MESSAGE_WARNING, true, "", false, false },
    { 38, "Modified object is outside Model View Axis Limits", ZYN_MESSAGE_WARNING, false, "", false, false },
    { 39, "Boolean operation can't be performed on non intersecting objects", ZYN_MESSAGE_WARNING, true,
        kSubtractText, true, false },
    { 40, "Selected objects are not in same layer", ZYN_MESSAGE_WARNING, false, "", true, true },
};

// Rethrowing the stored exception lets one function sort it by type, so the caller needs only a
// single catch-all handler.
QString exceptionText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (const Standard_Failure& failure) {
        // Standard_Failure is the Open CASCADE exception type; its text comes from
        // GetMessageString, and it is read as UTF-8 rather than in the local 8-bit encoding.
        return QString::fromUtf8(failure.GetMessageString());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

// Pure lookup with no display of its own: it turns a code into a message that showModifierMessage
// then shows. A code with no row, outside the special cases, returns a message with shown false,
// which callers treat as success.
ZynHomePage::ModifierMessage ZynHomePage::ModifierMessageFor(int code, int kind, bool fromView)
{
    ModifierMessage message;
    // From the view this returns the untouched message, so the operation goes on to the success
    // path; from a project run it shows the text and stops without a reset.
    if (code == 34) {
        if (!fromView) {
            message.shown = true;
            message.text = QStringLiteral("Extrude can't be performed on a single point");
        }
        return message;
    }
    if (code == 41) {
        if (!fromView) {
            message.shown = true;
            message.text = QStringLiteral(
                "Object orientation has been reset to the default axes after this operation");
            message.type = ZYN_MESSAGE_INFORMATION;
            // This flag makes showModifierMessage return false after showing the notice, so the
            // refresh still follows.
            message.suppressible = true;
        }
        return message;
    }
    for (const CodeRow& row : kCodeTable) {
        if (row.code != code)
            continue;
        message.shown = true;
        message.type = row.type;
        if (code == 2)
            message.title = QStringLiteral("Extrusion error");
        // The view's choice comes first, so kind is not consulted for it; DoSubtractModifiers
        // passes -1. Code 28 from the view keeps the row's own text, while code 26 takes the
        // subtract text and resets.
        if (fromView) {
            message.text = QString::fromLatin1(*row.viewText ? row.viewText : row.text);
            message.reset = row.viewReset;
        } else if (kind == kSubtraction && row.subtractOverride) {
            // Example: code 26 with kind 2 shows the subtract text and resets. The same code from
            // a union shows the row's Boolean operation text without a reset.
            message.text = QString::fromLatin1(kSubtractText);
            message.reset = true;
        } else {
            message.text = QString::fromLatin1(row.text);
            message.reset = row.reset;
        }
        return message;
    }
    return message;
}

namespace {

// Shows the message; true when the caller stops (the success path is skipped).
bool showModifierMessage(const ZynHomePage::ModifierMessage& message)
{
    if (!message.shown)
        return false;
    ZynMessageHandler* handler = ZynMessageHandler::instance();
    const auto type = static_cast<ZynMessageType>(message.type);
    if (message.suppressible) {
        // The fixed id 1 identifies this notice to the message handler, separately from the plain
        // messages shown below.
        handler->ShowMessageWithId(1, type, message.text, message.title, -1);
        return false;
    }
    handler->ShowMessage(type, message.text, message.title, -1);
    return true;
}

} // namespace

void ZynHomePage::DoApplyModifiers(ZYN_MODIFIERS kind)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // The try block covers the modifier run, the message and the refresh alike, so an exception
    // from any of them ends in the log instead of leaving this function.
    try {
        const int code = project->ApplyModifiers(int(kind));
        const ModifierMessage message = ModifierMessageFor(code, int(kind), false);
        if (showModifierMessage(message)) {
            if (message.reset) {
                // A reset leaves the current tool for select and highlights the picked objects
                // again, so the user can correct the selection and retry.
                SelectTools(ZYN_TOOL_SELECT);
                project->HighlightPickedObjects(true);
            }
            return;
        }
        // The view finishes a subtraction and reports it through DoSubtractModifiers.
        if (int(kind) == kSubtraction)
            return;
        // An offset passes false and skips the panel and table refresh; the scene update, the tool
        // change and the modified flag still follow.
        FinishModifierOperation(int(kind) != kOffset);
    } catch (...) {
        // std::current_exception has to be called inside the handler, where the exception is still
        // active.
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Subtract Operation Error") + exceptionText(std::current_exception()));
    }
}

// Second half of a subtraction. DoApplyModifiers returns early for that kind, so the success
// refresh happens here once the result code arrives.
void ZynHomePage::DoSubtractModifiers(int code)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    const ModifierMessage message = ModifierMessageFor(code, -1, true);
    if (showModifierMessage(message)) {
        if (message.reset) {
            SelectTools(ZYN_TOOL_SELECT);
            project->HighlightPickedObjects(true);
        }
        return;
    }
    FinishModifierOperation(true);
}

// Success path shared by both entry points, which have already checked that there is an active
// project; project is used here without a test.
void ZynHomePage::FinishModifierOperation(bool refreshPanels)
{
    ZynProject* project = m_activeProject;
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (refreshPanels) {
        if (m_advancedProperties) {
            m_advancedProperties->Reset();
            const QList<ZynObject*> picked = project->GetPickedObjects();
            // After the reset, the advanced properties are filled again only for a single picked
            // object. With none or several picked they stay reset and the table selection does not
            // move.
            if (picked.size() == 1) {
                ZynObject* object = picked.first();
                object->SetLabelVisibility(project->GetSettings()->showAnnotations);
                m_advancedProperties->LoadPrimitive(object);
                QTableWidget* table = m_ui->GeometryTable;
                // Keeps the selection change below from emitting the table's signals, whose
                // handlers would otherwise treat it as a choice made by the user.
                const QSignalBlocker blocker(table);
                for (int row = 0; row < table->rowCount(); ++row) {
                    QTableWidgetItem* item = table->item(row, 0);
                    // Rows are matched by the GUID stored as user data in column 0, not by the
                    // visible text, so equal names cannot select the wrong row.
                    if (item && item->data(Qt::UserRole).toString() == object->GetGUID()) {
                        table->setCurrentCell(row, 0);
                        break;
                    }
                }
            }
        }
        EnablePredictButton(m_modelViewPrediction || project->IsPredictionOutdated());
        if (canvas) {
            canvas->RenderVisibleViews();
            canvas->RenderViews();
        }
    }
    // Runs for offsets too, after any view rendering above; the canvas may be null, and the
    // remaining steps do not depend on it.
    if (canvas)
        canvas->UpdateScene(false, false, false);
    EnablePredictButton(true);
    SelectTools(ZYN_TOOL_SELECT);
    // Reached only on success, so a rejected operation does not mark the project as changed
    // through this function.
    project->SetModified(true);
}
