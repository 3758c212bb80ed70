// The views of a project: the eleven standard views, the views the user
// saves, the unsaved view of each of the four windows and which view each
// window shows. It renders nothing: the canvas manager is told of every change.
#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

class ZynViewport;
class ZynViewportStore;
class ZynViewpointGlyph;

class ZynViewManager
{
public:
    static constexpr int StandardViewCount = 11;
    static constexpr int WindowCount = 4;

    ZynViewManager();
    ~ZynViewManager();

    ZynViewManager(const ZynViewManager&) = delete;
    ZynViewManager& operator=(const ZynViewManager&) = delete;

    // A new view ("Camera N" for an empty name); the caller makes sure the
    // name is new. A name that is already the id of a view gets a fresh
    // braced UUID as id. Null without a store.
    ZynViewport* CreateViewport(const int& type, const QString& name, bool standard, bool unsaved);
    // Creates every standard view that does not exist yet.
    void CreateStandardViews();
    // 1 removed (its glyph with it), 0 when no view has the id.
    int RemoveViewport(const QString& id);
    // 1 renamed (the id stays), 0 for a blank or taken name or an unknown id.
    int RenameViewport(const QString& id, const QString& name);
    ZynViewport* GetViewport(const QString& id) const;
    bool HasViewport(const QString& id) const;
    // Compares names, not ids.
    bool HasViewportNamed(const QString& name) const;
    std::vector<ZynViewport*> GetViewportList() const { return m_views; }
    std::vector<ZynViewpointGlyph*> GetViewpointGlyphs() const { return m_glyphs; }
    // 1 when the id exists (the window then shows that view), else 0.
    int AssignViewportToWindow(const QString& id, const int& window);

    // An id that no view has changes nothing.
    void SetIdOfView1(const QString& id) { SetIdOfView(0, id); }
    void SetIdOfView2(const QString& id) { SetIdOfView(1, id); }
    void SetIdOfView3(const QString& id) { SetIdOfView(2, id); }
    void SetIdOfView4(const QString& id) { SetIdOfView(3, id); }
    QString GetIdOfView1() const { return m_idOfView[0]; }
    QString GetIdOfView2() const { return m_idOfView[1]; }
    QString GetIdOfView3() const { return m_idOfView[2]; }
    QString GetIdOfView4() const { return m_idOfView[3]; }
    // The same by window index 0-3 (empty, respectively nothing, for others).
    QString GetIdOfView(int window) const;
    void SetIdOfView(int window, const QString& id);

    // Stores the id for the current viewport's window (unchecked).
    void SetViewOfCurrentViewport(const QString& id, int window);
    // Follows a window's camera with the unsaved view of its viewport.
    void UpdateUnsavedViewPoints(ZynViewport* source, int positionCode, int window);
    ZynViewport* GetModifiedUnsavedView(
        ZynViewport* unsavedView, int positionCode, ZynViewport* source, int window, const QString& name);
    void ClearUnsavedView(int window);
    void SetUnsavedView1(ZynViewport* view) { m_unsaved[0] = view; }
    void SetUnsavedView2(ZynViewport* view) { m_unsaved[1] = view; }
    void SetUnsavedView3(ZynViewport* view) { m_unsaved[2] = view; }
    void SetUnsavedView4(ZynViewport* view) { m_unsaved[3] = view; }
    ZynViewport* GetUnsavedView(int slot) const;

    // The glyph of a saved view (the view owns it); null for standard and
    // unsaved views and for a view that has one already.
    ZynViewpointGlyph* CreateViewpointGlyph(ZynViewport* view);
    void SetViewpointGlyphsVisible(const bool& visible);

    void SetMultipleView(bool on) { m_multipleView = on; }
    bool IsMultipleView() const { return m_multipleView; }
    void SetPopulating(bool on) { m_populating = on; }
    bool IsPopulating() const { return m_populating; }
    // "Viewport 1" to "Viewport 4"; the settings reader stores it as read.
    QString GetCurrentViewportName() const { return m_currentViewport; }
    void SetCurrentViewportName(const QString& name) { m_currentViewport = name; }

private:
    // In the multiple-view layout the current viewport follows the window.
    void FollowWindow(int window);
    // 0 to 3 for "Viewport 1" to "Viewport 4", else -1.
    int CurrentSlot() const;

    int m_cameraCounter = 0;
    std::array<ZynViewport*, StandardViewCount> m_standardViews {};
    std::vector<ZynViewpointGlyph*> m_glyphs;
    std::array<ZynViewport*, WindowCount> m_unsaved {};
    std::array<QString, StandardViewCount> m_standardIds;
    std::array<QString, WindowCount> m_idOfView;
    QString m_currentViewport;
    std::unique_ptr<ZynViewportStore> m_store;
    std::vector<ZynViewport*> m_views;
    bool m_multipleView = false;
    bool m_populating = false;
};
