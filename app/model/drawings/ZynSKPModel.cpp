/*
 * Turns a SketchUp file into clipped wireframe actors. The constructor obtains a reader bound to
 * m_skpLayers, CreateGeometry has it fill that map, and Update clips the geometry and files the
 * resulting actors twice: in the actor list of each view and, by layer name, in m_layerActors. The
 * later visibility and lock calls work through m_layerActors and the inherited layer table.
 * CreateGeometry has to come before Update, which does nothing while no layers are held.
 */
#include "model/drawings/ZynSKPModel.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "model/drawings/ZynDrawingClip.h"
#include "model/drawings/ZynDrawingReaders.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/vtk/ZynActor.h"

#include <QElapsedTimer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <vtkGeometryFilter.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <algorithm>
#include <iostream>
#include <limits>

namespace {

void writeLog(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, text);
}

// One layer and geometry kind: its pipeline is made here, run on a worker.
struct ClipTask
{
    std::string layer;
    std::string kind;
    bool visible = true;
    int red = 0;
    int green = 0;
    int blue = 0;
    vtkSmartPointer<vtkGeometryFilter> filter;
};

} // namespace

ZynSKPModel::ZynSKPModel(const QString& path)
    : ZynDrawingModel(path, ZYN_SKP_OBJECT)
{
    // The reader is given the address of m_skpLayers, which is declared before m_reader and so
    // already exists here.
    if (ZynDrawingReaders* readers = ZynProjectManager::GetInstance()->GetDrawingReaders())
        m_reader = readers->CreateSkpReader(&m_skpLayers);
}

ZynSKPModel::~ZynSKPModel()
{
    m_layerActors.clear();
    // The reader goes before the map it points to, because that map has to outlive it.
    m_reader.reset();
    m_skpLayers.clear();
}

bool ZynSKPModel::CreateGeometry()
{
    if (!m_reader) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("No reader of SKP files; not read: ") + GetPath());
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    writeLog(QStringLiteral("Started reading SKP file"));
    const QByteArray path = GetPath().toUtf8();
    if (!m_reader->LoadModel(path.toStdString())) {
        std::cerr << path.constData() << " could not be opened.\n";
        return false;
    }
    // Whole seconds by integer division: 2900 ms is logged as 2.
    writeLog(QStringLiteral("Completed reading SKP file. Time elapsed to read is %1 seconds")
                 .arg(timer.elapsed() / 1000));
    return true;
}

// GetLayerTable calls this while the table is empty. Before the file is read there are no layers
// to copy, so the table stays empty and the next call tries again.
void ZynSKPModel::FillLayerTable(ZynSkpLayerTable& table)
{
    for (const auto& layer : m_skpLayers)
        table[layer.first]
            = { layer.second.visible, false, layer.second.red, layer.second.green, layer.second.blue };
}

void ZynSKPModel::Update(const QList<vtkRenderWindowInteractor*>& /*interactors*/, bool /*previewOnly*/)
{
    // With no layers the built flag stays unset, so a call after a successful read can still build
    // the actors.
    if (AreActorsCreated() || m_skpLayers.empty())
        return;
    m_layerActors.clear();
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);

    // The pipelines are made on this thread; only their execution, the
    // costly part, runs on the pool.
    std::vector<ClipTask> tasks;
    for (const auto& layer : m_skpLayers) {
        ClipTask task;
        task.layer = layer.first;
        // LayerTable() does not fill the table. A layer without an entry keeps the task's
        // defaults, visible and black.
        auto state = LayerTable().find(layer.first);
        if (state != LayerTable().end()) {
            task.visible = state->second.visible;
            task.red = state->second.red;
            task.green = state->second.green;
            task.blue = state->second.blue;
        }
        for (const auto& kind : layer.second.geometry) {
            if (!kind.second)
                continue;
            task.kind = kind.first;
            task.filter = vtkSmartPointer<vtkGeometryFilter>::New();
            // The connection holds a reference to the clip's producer, so the task needs to keep
            // only the last filter of its pipeline.
            task.filter->SetInputConnection(ZynMakeBoxClip(kind.second, limits)->GetOutputPort(0));
            // Stores a copy, so the same task can be refilled for the layer's next kind.
            tasks.push_back(task);
        }
    }
    {
        QThreadPool pool;
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        for (ClipTask& task : tasks) {
            // A plain pointer is enough: the tasks keep the filters alive and are not touched
            // again until waitForDone returns.
            vtkGeometryFilter* filter = task.filter;
            pool.start(QRunnable::create([filter] { filter->Update(); }));
        }
        pool.waitForDone();
    }

    // Actors and their copies are made here, in task order.
    const bool layerVisible = IsLayerVisible();
    for (ClipTask& task : tasks) {
        // Takes a reference to the output before the filter is dropped; without it the data would
        // go with the filter.
        vtkSmartPointer<vtkPolyData> clipped = task.filter->GetOutput();
        task.filter = nullptr; // releases the pipeline; the output stays
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputData(clipped);
        vtkSmartPointer<ZynActor> actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
        actor->SetMapper(mapper);
        actor->SetOwner(this);
        actor->SetTag(task.kind);
        actor->SetVisibility(task.visible && layerVisible);
        // VTK takes colour parts from 0 to 1, so a stored 51 becomes 0.2.
        actor->GetProperty()->SetColor(task.red / 255.0, task.green / 255.0, task.blue / 255.0);
        actor->SetUserTransform(vtkSmartPointer<vtkTransform>::New());
        actor->GetProperty()->SetRepresentationToWireframe();
        std::vector<vtkSmartPointer<ZynActor>>& layerActors = m_layerActors[task.layer];
        // View 0 gets the actor itself and the others get copies. With five views, a layer with
        // lines and midpoints ends up with ten entries in layerActors.
        for (int view = 0; view < ViewCount; ++view) {
            vtkSmartPointer<ZynActor> viewActor
                = view == 0 ? actor : vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(actor));
            GetActorList(view).append(viewActor);
            layerActors.push_back(viewActor);
        }
    }
    SetActorsCreated(true);
}

// Changes visibility, not picking. A sub-layer switched off in the table stays hidden when
// `visible` is true, and one without an entry counts as switched on.
void ZynSKPModel::SetPickable(bool visible)
{
    for (auto& layer : m_layerActors) {
        auto state = LayerTable().find(layer.first);
        const bool shown = (state == LayerTable().end() || state->second.visible) && visible;
        for (auto& actor : layer.second)
            actor->SetVisibility(shown);
    }
}

void ZynSKPModel::SetActorsFlag(bool locked)
{
    for (auto& layer : m_layerActors) {
        for (auto& actor : layer.second)
            actor->SetPickable(!locked);
    }
}

void ZynSKPModel::SetSkpLayerState(
    const bool& state, const bool& parentState, const std::string& layerName, const bool& isLock)
{
    if (layerName == "ALL") {
        for (auto& layer : m_layerActors) {
            for (auto& actor : layer.second) {
                if (isLock)
                    actor->SetPickable(!state);
                else
                    actor->SetVisibility(state);
            }
        }
        return;
    }
    // The state of a known sub-layer is kept also before its actors exist
    // (a project's stored states arrive then); Update applies it.
    auto layer = m_layerActors.find(layerName);
    // Only the sub-layer's own state is stored, without the parent's. The check keeps unknown
    // names out of the table.
    if (LayerTable().count(layerName))
        UpdateSubLayerState(state, layerName, isLock);
    if (layer == m_layerActors.end())
        return;
    // The parent counts as well: a sub-layer shows only if both are on, and can be picked only if
    // neither is locked. State true with parentState false therefore hides it, or with `isLock`
    // makes it unpickable.
    for (auto& actor : layer->second) {
        if (isLock)
            actor->SetPickable(!state && !parentState);
        else
            actor->SetVisibility(state && parentState);
    }
}

bool ZynSKPModel::GetBounds(double bounds[6])
{
    const double big = std::numeric_limits<double>::max();
    // Starts inverted, so that the first cell met replaces both ends of each axis.
    double box[6] = { big, -big, big, -big, big, -big };
    // View 0 is enough, since the other views hold copies of its actors.
    for (const auto& actor : GetActorList(0)) {
        vtkMapper* mapper = actor ? actor->GetMapper() : nullptr;
        if (vtkDataSet* data = mapper ? mapper->GetInput() : nullptr)
            ZynWidenBoxByCells(data, box);
    }
    std::copy(box, box + 6, bounds);
    // True even when nothing was measured; a caller recognises that case by a minimum above its
    // maximum.
    return true;
}
