/*
 * Turns a click on a side-bar button into an armed canvas tool and a properties tab set up for the
 * same primitive. The constructor connects the buttons; the six fixed primitives then share
 * ArmFixedPrimitive, while free draw runs a sequence of its own. Both sequences hide the sections
 * first and show the ones they need afterwards, so nothing is left over from the previous
 * primitive. The tab is set up for the type before the default values go into it, and that order
 * has to stay.
 */
#include "main/ZynHomePagePrimitives.h"

#include "common/ZynTrace.h"
#include "main/ZynStatusBar.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "panels/ZynPropertiesTab.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QAbstractButton>
#include <QPushButton>

#include <memory>

namespace {
// Takes a plain int and casts it here, so callers can pass the tool constants as they are. Without
// a canvas instance the call does nothing, and the rest of the click sequence still runs.
void setTool(int tool)
{
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->SetActiveTool(ZynTools(tool));
}
} // namespace

ZynHomePagePrimitives::ZynHomePagePrimitives(
    Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties, QWidget* parent)
    : QWidget(parent)
    , m_sections(properties)
    , m_sideBar(form)
{
    setObjectName(QStringLiteral("ZynHomePagePrimitives"));
    // The click slots read m_sideBar without testing it. They rely on this condition: with a null
    // form no button is connected to them.
    if (form) {
        using P = ZynHomePagePrimitives;
        connect(form->cuboidPrimitiveBtn, &QPushButton::clicked, this, &P::onCuboidPrimitiveBtnClicked);
        connect(form->cylinderPrimitiveBtn, &QPushButton::clicked, this, &P::onCylinderPrimitiveBtnClicked);
        connect(form->trapezoidBtn, &QPushButton::clicked, this, &P::onTrapezoidBtnClicked);
        connect(form->halfOctagonBtn, &QPushButton::clicked, this, &P::onHalfOctagonBtnClicked);
        connect(form->rectangleBtn, &QPushButton::clicked, this, &P::onRectangleBtnClicked);
        connect(form->ellipseBtn, &QPushButton::clicked, this, &P::onEllipseBtnClicked);
        connect(form->freeDraw, &QPushButton::clicked, this, &P::onFreeDrawClicked);
    }
    // Starts with the sections hidden; the first click shows those its primitive needs.
    HideAllProperties();
}

void ZynHomePagePrimitives::HideAllProperties()
{
    m_sections.HideAll();
}

void ZynHomePagePrimitives::UpdatePrimitivePropertiesTab(ZYN_OBJECT_TYPE type)
{
    if (m_sections.tab)
        m_sections.tab->SetupForPrimitiveType(type, false);
}

void ZynHomePagePrimitives::LoadDefaults(ZYN_OBJECT_TYPE type)
{
    if (!m_sections.tab)
        return;
    // The record belongs to this method and is freed on return. The tab is merely lent the
    // pointer, so it has to take over the values during the call. A type without a default record
    // leaves the tab as it was set up.
    const std::unique_ptr<ZynPrimitiveProperties> record(ZynPrimitiveProperties::CreateDefault(type));
    if (record)
        m_sections.tab->ApplyPrimitiveProperties(record.get());
}

// The word and slot feed the trace alone; button, tool and type have to name the same primitive,
// since nothing here checks that they agree.
void ZynHomePagePrimitives::ArmFixedPrimitive(
    const char* word, const char* slot, QPushButton* button, int tool, ZYN_OBJECT_TYPE type)
{
    // For the trapezoid this traces "ZynHomePagePrimitives::onTrapezoidBtnClicked" with "On
    // Trapezoid Button Clicked... ". The named object keeps the trace scope open until the method
    // returns; an unnamed one would end at once.
    const ZynTraceScope trace(QStringLiteral("ZynHomePagePrimitives::") + QLatin1String(slot),
        QStringLiteral("On %1 Button Clicked... ").arg(QLatin1String(word)));
    emit setModelButtonState(button, true, false);
    // Has to come before the two show() calls below, or it would hide them again.
    HideAllProperties();
    if (m_sections.properties)
        m_sections.properties->show();
    if (m_sections.applyPrimitive)
        m_sections.applyPrimitive->show();
    setTool(tool);
    emit showPropertiesTabOnPrimitivesClick();
    // Set up for the type first, then filled: LoadDefaults writes into the tab that this call has
    // prepared.
    UpdatePrimitivePropertiesTab(type);
    LoadDefaults(type);
}

void ZynHomePagePrimitives::onCuboidPrimitiveBtnClicked()
{
    ArmFixedPrimitive("Cuboid Primitive", "onCuboidPrimitiveBtnClicked", m_sideBar->cuboidPrimitiveBtn,
        ZYN_TOOL_INSERT_CUBOID, ZYN_CUBOID);
}

void ZynHomePagePrimitives::onCylinderPrimitiveBtnClicked()
{
    ArmFixedPrimitive("Cylinder Primitive", "onCylinderPrimitiveBtnClicked", m_sideBar->cylinderPrimitiveBtn,
        ZYN_TOOL_INSERT_CYLINDER, ZYN_CYLINDER);
}

void ZynHomePagePrimitives::onTrapezoidBtnClicked()
{
    ArmFixedPrimitive("Trapezoid", "onTrapezoidBtnClicked", m_sideBar->trapezoidBtn,
        ZYN_TOOL_INSERT_TRAPEZOID, ZYN_TRAPEZOID);
}

void ZynHomePagePrimitives::onHalfOctagonBtnClicked()
{
    ArmFixedPrimitive("Half Octagon", "onHalfOctagonBtnClicked", m_sideBar->halfOctagonBtn,
        ZYN_TOOL_INSERT_HALF_OCTAGON, ZYN_HALF_OCTAGON);
}

void ZynHomePagePrimitives::onRectangleBtnClicked()
{
    ArmFixedPrimitive("Rectangle", "onRectangleBtnClicked", m_sideBar->rectangleBtn,
        ZYN_TOOL_INSERT_RECTANGLE, ZYN_RECTANGLE);
}

void ZynHomePagePrimitives::onEllipseBtnClicked()
{
    ArmFixedPrimitive(
        "Ellipse", "onEllipseBtnClicked", m_sideBar->ellipseBtn, ZYN_TOOL_INSERT_ELLIPSE, ZYN_ELLIPSE);
}

// Differs from ArmFixedPrimitive in that the apply section is hidden, the point list is shown and
// reset, and the canvas is told that a drawing starts.
void ZynHomePagePrimitives::onFreeDrawClicked()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePagePrimitives::onFreeDrawClicked"),
        QStringLiteral("On Free Draw Button Clicked... "));
    setTool(ZYN_TOOL_FREE_DRAW);
    // The two flags are the reverse of those sent for a fixed primitive: the button is not
    // disabled and the cursor is set.
    emit setModelButtonState(m_sideBar->freeDraw, false, true);
    // The keys that finish a drawing, told before its first click; the next
    // tool puts the usual text back.
    ZynStatusBar::GetInstance()->SetStatusText(
        QStringLiteral("Click to add points; \u201ce\u201d ends the drawing, \u201cc\u201d closes it, "
                       "\u201cEsc\u201d deletes it"),
        false);
    HideAllProperties();
    for (QWidget* section : { m_sections.properties.data(), m_sections.freeDraw.data() }) {
        if (section)
            section->show();
    }
    if (m_sections.applyPrimitive)
        m_sections.applyPrimitive->hide();
    if (m_sections.tab)
        m_sections.tab->ResetFreeDrawPoints(false);
    emit showPropertiesTabOnPrimitivesClick();
    // Follows setTool, so the free draw tool is already active when the canvas gets this call.
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->FreeDrawClicked(true);
    UpdatePrimitivePropertiesTab(ZYN_FREE_DRAW);
    // Comes after the tab's set-up for free draw, so the set-up cannot leave these two buttons
    // enabled. A new drawing has no point yet to insert next to or delete.
    for (QAbstractButton* button : { m_sections.insertPoint.data(), m_sections.deletePoint.data() }) {
        if (button)
            button->setEnabled(false);
    }
    emit enableTools(false);
    LoadDefaults(ZYN_FREE_DRAW);
}
