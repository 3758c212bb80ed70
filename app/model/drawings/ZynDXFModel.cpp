/*
 * Loads a DXF drawing once into per-layer geometry and turns it into wireframe actors for every
 * view. CreateGeometry has the reader fill m_data and must come before Update, which clips that
 * data to the model limits, builds the actors and puts them in the base class's view lists. The
 * visibility, lock and bounds methods then work on the actor lists kept here, which are keyed by
 * the same layer names as m_data and the layer-state table.
 */
#include "model/drawings/ZynDXFModel.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/drawings/ZynDrawingClip.h"
#include "model/drawings/ZynDrawingReaders.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/vtk/ZynColourTables.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

#include <vtkDataSet.h>
#include <vtkDataSetMapper.h>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <set>

namespace {

const std::string DxfTableName = "dxfLookupTable";

void writeLog(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, text);
}

// Colour numbers through the shared DXF table.
void mapThroughDxfTable(vtkMapper* mapper)
{
    // Without this mode VTK takes unsigned char scalars as ready colours and bypasses the table.
    mapper->SetColorModeToMapScalars();
    // The range lets a colour number pick the entry of the same index: in a table of 256 entries,
    // 7 gives 7 * 256 / 255 = 7.03, so entry 7.
    mapper->SetScalarRange(0.0, 255.0);
    mapper->SetLookupTable(ZynColourTables::GetInstance()->GetColourTable(DxfTableName));
}

} // namespace

ZynDXFModel::ZynDXFModel(const QString& path)
    : ZynDrawingModel(path, ZYN_DXF_OBJECT)
{
    // The reader gets the address of m_data, so it must not outlive this object. Without drawing
    // readers m_reader stays null, and each later use checks for that.
    if (ZynDrawingReaders* readers = ZynProjectManager::GetInstance()->GetDrawingReaders())
        m_reader = readers->CreateDxfReader(&m_data);
    ZynColourTables::GetInstance()->InitializeColourTables(DxfTableName, 256, false);
}

ZynDXFModel::~ZynDXFModel()
{
    m_layerActors.clear();
    m_entityActors.clear();
    m_reader.reset(); // empties the model data
}

void ZynDXFModel::SetLegacyRules(bool legacy)
{
    // Kept even without a reader, so IsLegacyRules still reports what was set.
    m_legacyRules = legacy;
    if (m_reader)
        m_reader->SetLegacyRules(legacy);
}

bool ZynDXFModel::CreateGeometry()
{
    if (m_read)
        return m_readResult;
    // Set before any early return, so a failed read is not tried again: later calls return the
    // stored m_readResult, still false.
    m_read = true;
    ZynDxfDrawingReader* reader = m_reader.get();
    if (!reader) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("No reader of DXF files; not read: ") + GetPath());
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    writeLog(QStringLiteral("Started reading DXF file"));
    const QByteArray path = GetPath().toUtf8();
    const ZynDxfDrawingReader::Result result = reader->ReadFile(path.toStdString());
    if (result == ZynDxfDrawingReader::Result::NotOpened) {
        std::cerr << path.constData() << " could not be opened.\n";
        return false;
    }
    if (result == ZynDxfDrawingReader::Result::Incomplete) {
        // Truncated or not a text DXF: half a drawing is worse than none.
        m_reader.reset();
        // With layers and block references gone, HasDrawing is false and Update has nothing to
        // build actors from.
        m_data.layers.clear();
        m_data.insertActors.clear();
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("The DXF file \"%1\" is incomplete or damaged (it has no end-of-file marker) "
                           "and was not loaded.")
                .arg(QFileInfo(GetPath()).fileName()),
            QString(), -1);
        writeLog(QStringLiteral("DXF file without end-of-file marker not loaded: ") + GetPath());
        return false;
    }
    m_insUnits = reader->GetInsUnits();
    m_entityActors = reader->CreateEntityActors(this);
    // Integer division logs whole seconds: 2999 ms appears as 2.
    writeLog(QStringLiteral("Completed reading DXF file. Time elapsed to read is %1 seconds")
                 .arg(timer.elapsed() / 1000));
    m_readResult = true;
    return true;
}

bool ZynDXFModel::HasUnsupportedEntities() const
{
    return m_reader && m_reader->HasUnsupportedEntities();
}

QString ZynDXFModel::SkippedEntitiesText() const
{
    QStringList kinds;
    // The reader is kept after a file that could not be opened, so m_readResult is tested as well.
    if (m_reader && m_readResult) {
        for (const auto& kind : m_reader->GetSkippedEntities())
            kinds.append(QStringLiteral("%1 %2").arg(kind.second).arg(QString::fromStdString(kind.first)));
    }
    return kinds.join(QStringLiteral(", "));
}

void ZynDXFModel::FillLayerTable(ZynDxfLayerTable& table)
{
    // A layer without a record starts visible, and every layer starts unlocked. The names are
    // those of m_data.layers, which IsSubLayerVisible looks up later.
    for (const auto& layer : m_data.layers)
        table[layer.first] = { layer.second ? layer.second->on : true, false };
}

bool ZynDXFModel::IsSubLayerVisible(const std::string& layer) const
{
    auto it = LayerTable().find(layer);
    return it == LayerTable().end() || it->second.visible;
}

void ZynDXFModel::Update(const QList<vtkRenderWindowInteractor*>& /*interactors*/, bool /*previewOnly*/)
{
    // New limits or another import plane have no effect while the built flag is set. The flag is
    // also set when m_data is empty, so an Update ahead of CreateGeometry would make the later
    // ones return here.
    if (AreActorsCreated())
        return;
    m_layerActors.clear();
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // Without an active project the drawing is laid out in plan.
    const bool planView = !project || project->GetImportPlaneFlag();
    const bool layerVisible = IsLayerVisible();

    for (const auto& layer : m_data.layers) {
        if (!layer.second)
            continue;
        const bool visible = IsSubLayerVisible(layer.first);
        ZynDxfActorList actors;
        for (const auto& kind : layer.second->kinds) {
            vtkSmartPointer<vtkDataSet> input = kind.second;
            if (!planView) {
                // Section view: drawing y becomes model z.
                vtkNew<vtkTransform> turn;
                // Maps (x, y, z) to (x, -z, y), so (3, 5, 2) lands at (3, -2, 5). The turn comes
                // before the clip because the limits are in model axes.
                turn->RotateX(90.0);
                vtkNew<vtkTransformFilter> filter;
                filter->SetInputData(kind.second);
                filter->SetTransform(turn);
                filter->Update();
                // The smart pointer keeps the output alive after the filter goes out of scope.
                input = filter->GetOutput();
            }
            vtkNew<vtkDataSetMapper> mapper;
            // The connection holds a reference to the last clip stage, so the temporary pointer
            // returned here may go.
            mapper->SetInputConnection(ZynClipToBox(input, limits)->GetOutputPort(0));
            mapThroughDxfTable(mapper);

            // Take adopts the reference that New returns; a plain assignment would add a second
            // one and leak the actor.
            vtkSmartPointer<ZynActor> actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
            actor->SetMapper(mapper);
            actor->SetOwner(this);
            // The tag is how the lock methods later recognise arcs, which stay unpickable even
            // when unlocked.
            actor->SetTag(kind.first);
            actor->SetUserTransform(vtkSmartPointer<vtkTransform>::New());
            actor->SetVisibility(visible && layerVisible);
            actor->GetProperty()->SetRepresentationToWireframe();
            actor->SetPickable(kind.first != ZynDxfKind::Arcs);
            vtkSmartPointer<ZynActor> previous = actor;
            // View 0 gets the actor itself and each further view a copy of the one before, so
            // owner, tag and visibility are set before this loop.
            for (int view = 0; view < ViewCount; ++view) {
                vtkSmartPointer<ZynActor> viewActor = previous;
                if (view > 0) {
                    viewActor = vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(previous));
                    viewActor->GetMapper()->SetColorModeToMapScalars();
                }
                GetActorList(view).append(viewActor);
                actors.push_back(viewActor);
                previous = viewActor;
            }
        }
        m_layerActors.emplace(layer.first, std::move(actors));
    }

    m_insertViewActors.clear();
    for (const auto& entry : m_data.insertActors) {
        // A reference on a layer that is off stays hidden.
        auto record = m_data.layers.find(entry.first);
        // Off only when a record exists and says so. The flag is stored with each actor because
        // SetPickable and GetBounds need it again.
        const bool on = record == m_data.layers.end() || !record->second || record->second->on;
        for (const auto& insert : entry.second) {
            if (!insert || !insert->GetMapper())
                continue;
            mapThroughDxfTable(insert->GetMapper());
            insert->GetProperty()->SetRepresentationToWireframe();
            insert->SetVisibility(on && layerVisible);
            insert->SetPickable(false);
            insert->SetOwner(this);
            GetActorList(0).append(insert);
            m_insertViewActors.emplace_back(insert, on);
            for (int view = 1; view < ViewCount; ++view) {
                vtkSmartPointer<ZynActor> copy
                    = vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(insert));
                copy->GetMapper()->SetColorModeToMapScalars();
                GetActorList(view).append(copy);
                m_insertViewActors.emplace_back(copy, on);
            }
        }
    }
    SetActorsCreated(true);
}

// Switches the visibility of layer actors and block references; only the entity actors, which are
// in no view, have their pick flag changed.
void ZynDXFModel::SetPickable(bool visible)
{
    for (auto& layer : m_layerActors) {
        const bool shown = IsSubLayerVisible(layer.first) && visible;
        for (auto& actor : layer.second)
            actor->SetVisibility(shown);
    }
    for (auto& actor : m_entityActors)
        actor->SetPickable(visible);
    // Block references follow the drawing's layer too.
    for (auto& insert : m_insertViewActors)
        insert.first->SetVisibility(insert.second && visible);
}

void ZynDXFModel::SetActorsFlag(bool locked)
{
    for (auto& layer : m_layerActors) {
        for (auto& actor : layer.second)
            actor->SetPickable(!locked && actor->GetTag() != ZynDxfKind::Arcs);
    }
    for (auto& actor : m_entityActors)
        actor->SetPickable(!locked);
}

// With isLock, state means locked and picking changes; otherwise it means visible and visibility
// changes.
void ZynDXFModel::SetDxfLayerState(
    const bool& state, const bool& parentState, const std::string& layerName, const bool& isLock)
{
    if (layerName == "ALL") {
        for (auto& layer : m_layerActors) {
            for (auto& actor : layer.second) {
                if (isLock)
                    actor->SetPickable(!state && actor->GetTag() != ZynDxfKind::Arcs);
                else
                    actor->SetVisibility(state);
            }
        }
        for (auto& actor : m_entityActors)
            actor->SetPickable(isLock ? !state : state);
        return;
    }
    // The state is kept also before the actors exist; Update then applies it.
    UpdateSubLayerState(state, layerName, isLock);
    auto layer = m_layerActors.find(layerName);
    if (layer != m_layerActors.end()) {
        // A lock on either the sub-layer or its parent blocks picking, while showing needs both
        // on: state true with parentState false hides the actors.
        for (auto& actor : layer->second) {
            if (isLock)
                actor->SetPickable(!state && !parentState && actor->GetTag() != ZynDxfKind::Arcs);
            else
                actor->SetVisibility(state && parentState);
        }
    }
    for (auto& actor : m_entityActors)
        actor->SetPickable(isLock ? (!state && !parentState) : (state && parentState));
}

bool ZynDXFModel::GetBounds(double bounds[6])
{
    const double big = std::numeric_limits<double>::max();
    // Starts inverted so that the first point sets both sides: x = 5 gives min(big, 5) = 5 and
    // max(-big, 5) = 5.
    double box[6] = { big, -big, big, -big, big, -big };
    // Only what is shown counts: layers that are off or frozen, and the
    // block references on them, do not.
    std::set<const vtkActor*> hidden;
    for (const auto& layer : m_layerActors) {
        auto record = m_data.layers.find(layer.first);
        const bool on = record == m_data.layers.end() || !record->second || record->second->on;
        auto state = LayerTable().find(layer.first);
        // An entry in the state table outranks the drawing's own flag, so a layer that is off in
        // the file but switched on by the user counts.
        if (state == LayerTable().end() ? !on : !state->second.visible) {
            for (const auto& actor : layer.second)
                hidden.insert(actor.Get());
        }
    }
    for (const auto& insert : m_insertViewActors) {
        if (!insert.second)
            hidden.insert(insert.first.Get());
    }
    // One view is enough, since the other lists hold copies of the same geometry.
    for (const auto& actor : GetActorList(0)) {
        if (hidden.count(actor.Get()))
            continue;
        vtkMapper* mapper = actor ? actor->GetMapper() : nullptr;
        if (vtkDataSet* data = mapper ? mapper->GetInput() : nullptr)
            ZynWidenBoxByCells(data, box);
    }
    std::copy(box, box + 6, bounds);
    return true;
}

// Looks at the data as read, not at the actors, so it works before Update and is true even for a
// drawing that clipping would remove entirely.
bool ZynDXFModel::HasDrawing() const
{
    for (const auto& entry : m_data.insertActors) {
        if (!entry.second.empty())
            return true;
    }
    for (const auto& layer : m_data.layers) {
        if (!layer.second)
            continue;
        for (const auto& kind : layer.second->kinds) {
            if (kind.second && kind.second->GetNumberOfCells() > 0)
                return true;
        }
    }
    return false;
}
