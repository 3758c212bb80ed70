// The imported DXF drawing and SketchUp model of a project: opening them
// from the working folder and the questions the main window asks of them.
#include "model/project/ZynProject.h"

#include <QDir>

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerObjects.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynObject.h"

namespace {

const QString SkpNotLoaded = QStringLiteral("The SKP file could not be loaded please try to re-import it.");

// The model of the first layer, in display order, that holds one.
template <typename Model> Model* firstModel(const ZynLayerManager* layers, Model* (ZynLayer::*get)() const)
{
    // A project without a layer manager is treated like one whose layers hold no model: callers
    // get null and must test for it.
    if (!layers)
        return nullptr;
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
        // The getter arrives as a pointer to member, which lets one search serve both model types.
        // The search stops at the first hit, so a model in a later layer is not seen.
        if (Model* model = ((**it).*get)())
            return model;
    }
    return nullptr;
}

} // namespace

// The result is a plain pointer to a mutable model, although the method is const; SetDXFModelFlag
// depends on that. Test it for null, since a project may hold no drawing.
ZynDXFModel* ZynProject::GetDXFModel() const
{
    return firstModel(m_layerManager.get(), &ZynLayer::GetDXFModel);
}

ZynSKPModel* ZynProject::GetSKPModel() const
{
    return firstModel(m_layerManager.get(), &ZynLayer::GetSKPModel);
}

// Returns true when a layer was really added. The stored file name changes in two cases: an empty
// name clears it, and a successful open replaces it.
bool ZynProject::OpenDXFModel(const QString& fileName, int flag, const ZynLayerDescription& layer)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("User opens the DXF model : ") + fileName);
    // An empty name means no drawing: it is cleared quietly, without the warning that OpenSKPModel
    // shows in the same case.
    if (fileName.isEmpty()) {
        m_dxfFileName.clear();
        return false;
    }
    if (!m_layerManager)
        return false;
    // The name comes from the project file: only a file of the working folder opens.
    // A drawing missing from the archive keeps its (empty) layer, so the
    // layer and its stored settings are not lost at the next save.
    bool missing = false;
    // Two failures are told apart here: missing set to true leads to a path built in the temporary
    // folder so that the layer is still made, while an empty path without it ends the call.
    QString path = ResolveWorkingFile(fileName, QStringLiteral("not opened"), &missing);
    if (missing)
        path = QDir(GetTemporaryFolder()).filePath(fileName);
    if (path.isEmpty())
        return false; // a refused name is never stored, so no save writes it back
    const int layers = m_layerManager->GetLayerCount();
    m_layerManager->AddDXFModelLayer(path, flag, layer);
    // Success is judged by the layer count, as AddDXFModelLayer's result is not used here. With
    // three layers before, a count of four means success and three means that nothing was added.
    if (m_layerManager->GetLayerCount() == layers)
        return false;
    // Stored after the count test, so a failed open leaves the previous name in place.
    m_dxfFileName = fileName;
    if (ZynDXFModel* model = GetDXFModel()) {
        // Cleared before the refill, so that entity actors listed earlier do not mix with those of
        // the current model.
        m_dxfLayerData.clear();
        for (const auto& actor : model->GetEntityActors())
            m_dxfLayerData.append(actor);
    }
    return true;
}

// Follows the same steps as OpenDXFModel, but has no fallback for a missing file: an empty path
// ends in a warning and no layer is added.
bool ZynProject::OpenSKPModel(const QString& fileName, bool flag, const ZynLayerDescription& layer)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("User opens the SKP model : ") + fileName);
    if (fileName.isEmpty())
        m_skpFileName.clear();
    const QString path
        = fileName.isEmpty() ? QString() : ResolveWorkingFile(fileName, QStringLiteral("not opened"));
    // Both an empty name and a name that ResolveWorkingFile turns into an empty path arrive here
    // and give the same message.
    if (path.isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, SkpNotLoaded, QString(), -1);
        return false;
    }
    if (!m_layerManager)
        return false;
    const int layers = m_layerManager->GetLayerCount();
    m_layerManager->AddSKPModelLayer(path, flag, layer);
    // An unchanged layer count means that the import added nothing; the method then returns false
    // without a message and keeps the earlier file name.
    if (m_layerManager->GetLayerCount() == layers)
        return false;
    m_skpFileName = fileName;
    return true;
}

bool ZynProject::GetDXFLayerName(std::string& name) const
{
    // Without a layer manager the result is false and name is left untouched.
    return m_layerManager && m_layerManager->GetDXFLayerName(name);
}

bool ZynProject::GetSKPLayerName(std::string& name) const
{
    return m_layerManager && m_layerManager->GetSKPLayerName(name);
}

// Writes flag just when a model exists. Callers must set it to false beforehand, or they cannot
// tell a missing model from valid bounds.
void ZynProject::GetDXFModelBounds(double bounds[6], bool& flag) const
{
    if (ZynDXFModel* model = GetDXFModel())
        flag = model->GetBounds(bounds);
}

// Without a model, flag and bounds keep the caller's values, so flag needs a start value here too.
// A box with x from 1 to -1 sets flag to false; the x pair alone is compared, after GetBounds has
// filled it.
void ZynProject::GetSKPModelBounds(double bounds[6], bool& flag) const
{
    // A model without geometry gives an inverted box: no bounds.
    if (ZynSKPModel* model = GetSKPModel())
        flag = model->GetBounds(bounds) && bounds[0] <= bounds[1];
}

bool ZynProject::HasUnsupportedDXFEntities() const
{
    const ZynDXFModel* model = GetDXFModel();
    return model && model->HasUnsupportedEntities();
}

// The units are filled in even when there is no drawing, because they come from ZynUnitManager and
// not from the model; flag is then false.
void ZynProject::GetDXFUnitsAndFlag(std::string& units, bool& flag) const
{
    units = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DXF_DISTANCE, true).toStdString();
    const ZynDXFModel* model = GetDXFModel();
    flag = model && model->GetExtentFlag();
}

// The unit is set first and applies with or without a drawing, while the flag is dropped when no
// model exists to hold it.
void ZynProject::SetDXFUnitsAndFlag(const std::string& units, bool flag)
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, QString::fromStdString(units));
    SetDXFModelFlag(flag);
}

void ZynProject::SetDXFModelFlag(bool flag)
{
    if (ZynDXFModel* model = GetDXFModel())
        model->SetExtentFlag(flag);
}

void ZynProject::SetSKPModelFlag(bool flag)
{
    if (ZynSKPModel* model = GetSKPModel())
        model->SetExtentFlag(flag);
}

// Without a model, flag keeps the caller's value, unlike in GetDXFUnitsAndFlag, which sets it to
// false.
void ZynProject::GetSKPModelFlag(bool& flag) const
{
    if (const ZynSKPModel* model = GetSKPModel())
        flag = model->GetExtentFlag();
}

// The argument has no effect: a render is requested in either case.
void ZynProject::RenderAfterOpen(bool /*hasDXFLayer*/)
{
    ZynSceneObservers::OfModel().OnRenderRequested();
}

bool ZynProject::AreObjectsOutsideAxisLimits() const
{
    const ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    bool outside = false;
    ForEachLayerObject(m_layerManager.get(), [&](ZynObject* object, ZynLayer*) {
        // The visit cannot be stopped early, so once one object is outside the rest return at
        // once. Without the test on outside, a later object within the limits would set the result
        // back to false. Grouped objects and imported models do not count.
        if (outside || object->IsGrouped() || object->GetObjectType() == ZYN_DXF_OBJECT
            || object->GetObjectType() == ZYN_SKP_OBJECT)
            return;
        double bounds[6];
        // The order matters: bounds is uninitialised until GetBounds succeeds. An object without
        // bounds, or with an inverted box, counts as not outside.
        outside = object->GetBounds(bounds) && bounds[0] <= bounds[1] && !limits->IsBoxInsideLimits(bounds);
    });
    return outside;
}
