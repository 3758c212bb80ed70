// What the properties tab needs of the advanced-properties window: its
// current object, the preview it keeps of it and its copy of the free-draw
// points table. The main window hands its window over through this
// interface; tests hand over a recording fake.
#pragma once

class QModelIndex;
class ZynObject;

class ZynIAdvancedProperties
{
public:
    virtual ~ZynIAdvancedProperties() = default;

    // The scene object loaded in the window, or null.
    virtual ZynObject* GetCurrentObject() const = 0;
    virtual void LoadPrimitive(ZynObject* object) = 0;
    virtual void Reset() = 0;
    virtual void ShowPreviewActors() = 0;
    virtual void RemovePreviewActors(bool deleteObject) = 0;
    // Renders the window's preview view.
    virtual void RenderPreview() = 0;

    // The window's own points table.
    virtual void insertElementGeometry() = 0;
    virtual void deleteElementGeometry() = 0;
    virtual void selectFreeDrawTableRow(int row) = 0;
    virtual void SetCurrentFreeDrawRow(const QModelIndex& index) = 0;
    virtual void updateFreeDrawPointValue(double value, int row, int column) = 0;
    virtual void ValidateFreeDrawPoints() = 0;
};
