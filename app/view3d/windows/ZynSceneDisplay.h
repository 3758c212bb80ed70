// Puts a project's scene into the four viewport windows and takes it out
// again (the project side of each step is the canvas manager's): the objects' per-window actors and labels,
// imported drawings, the camera glyphs of saved views and the pressure maps with their legend. Stateless: the
// canvas manager passes the project and its views on every call (the views of windows 1-4 first).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vtkSmartPointer.h>

#include <vector>

class vtkActor;
class vtkLookupTable;
class vtkProp;
class ZynModelSpaceView;
class ZynObject;
class ZynProject;
class ZynSplPredictionData;
class ZynViewpointGlyph;
struct ZynPressureMapViewEntry;

using ZynViewList = std::vector<ZynModelSpaceView*>;

class ZynSceneDisplay
{
public:
    // Colour range and legend of the pressure maps for the project's settings.
    struct MapScale
    {
        double minimum = 0.0;
        double maximum = 0.0;
        int colours = 0;
        int labels = 0;
        QString title;
        QString format;
    };
    static MapScale PressureMapScale(const ZynProject& project);

    // Name of a prop ("PressureMap" for the level maps); empty when unnamed.
    static void SetObjectName(vtkProp* prop, const char* name);
    static QString ObjectName(vtkProp* prop);

    void AddActorToView(vtkProp* actor, ZynModelSpaceView* view) const;
    // Label i to view i, only when there are exactly four.
    void ShowLabelActors(
        bool show, const QList<vtkSmartPointer<vtkProp>>& labels, const ZynViewList& views) const;
    // Places an object brought up to date (ZynCanvasManager::UpdateScene) in
    // the windows: its actors, drawing aids and labels, or, for a group
    // member, takes the actors out.
    void PlaceObject(ZynObject* object, bool grouped, const ZynViewList& views, bool noRender) const;
    bool RemoveObjects(
        ZynProject* project, const ZynViewList& views, const QStringList& ids, bool& anyAcoustic) const;
    bool RemoveAllObjects(ZynProject* project, const ZynViewList& views, bool withFaces) const;
    void AddViewpointGlyph(ZynViewpointGlyph* glyph, const ZynViewList& views) const;
    void RemoveViewpointGlyph(ZynViewpointGlyph* glyph, const ZynViewList& views) const;
    void AddAllViewpointGlyphs(ZynProject* project, const ZynViewList& views) const;
    void RefreshDXFModels(ZynProject* project, const ZynViewList& views, bool noRender) const;
    void RefreshSKPModels(ZynProject* project, const ZynViewList& views) const;
    // `scaleFactors[i]` is the legend scale factor of window i + 1 (1 or 2).
    void ShowPressureMap(ZynProject* project, const ZynViewList& views, bool multipleView, bool fixedSize,
        const std::vector<int>& scaleFactors) const;
    // The legends of the windows hide (no map left to explain).
    static void HideLegends(const ZynViewList& views);
    void SetPressureMapActors(ZynProject* project, bool add, ZynSplPredictionData* record,
        const ZynViewList& views, const QStringList& filter) const;
    void SetPressureMapActorsInView(ZynProject* project, bool add,
        const QList<ZynPressureMapViewEntry>& entries, ZynModelSpaceView* view,
        const QStringList& filter) const;

    // Places a visible legend for the layout (four windows or window 1 alone)
    // with scale factor f (2 on screens of device-pixel ratio 2 and more).
    static void PlaceLegend(ZynModelSpaceView* view, bool fourWindows, int f, bool fixedSize);

private:
    bool BuildPressureMaps(ZynProject* project, ZynSplPredictionData* record, vtkLookupTable* table,
        const MapScale& scale) const;
    void ConfigureLegends(ZynProject* project, const ZynViewList& views, vtkLookupTable* table,
        const MapScale& scale, bool multipleView, bool fixedSize, const std::vector<int>& scaleFactors) const;
};
