/*
 * Shows the selected loudspeakers, group or microphone and the current processor in a form's
 * boxes, lists and tables, and writes what the user changes there back to the project. The Set…
 * methods record the selection in m_systems, m_group or m_microphone and fill the form while
 * m_updating is true; the edit slots for position and notes return at once while it is set, so a
 * fill is not taken for an edit. An edit goes from box or table cell to the model object, is put
 * back if it breaks a limit, marks the project modified and is then announced by signals. The
 * selected objects are borrowed pointers, so ClearSelection has to run before they go away. The
 * processor is remembered by its identifier and looked up again for each output edit.
 */
#include "dialogs/processors/ZynExpressSettingsTab.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"
#include "dialogs/loudspeakers/common/ZynSharedElementTable.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "main/ZynItemDelegates.h"
#include "main/ZynNotesWidget.h"
#include "main/ZynSettingsView.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneFields.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "ui_ZynExpressSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCheckList.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QDialog>
#include <QIcon>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <initializer_list>
#include <vector>

namespace {

namespace Edits = ZynSettingsPanelEdits;
using Flag = ZynSettingsModel::Flag;

// Compared with the anchor's type in assignsplayAngle, so it must stay the untranslated text,
// unlike the equal caption in CaptionOf, which goes through tr.
const QString kNPointSourceType = QStringLiteral("N-Point Source Array System");

using ZynMicrophoneFields::ActiveProject;

// Without an active project this does nothing, so the slots can call it without a test of their
// own.
void MarkModified()
{
    if (ZynProject* project = ActiveProject())
        project->SetModified(true);
}

// Factors from metres to the current distance unit and back.
const auto MetresToDisplay = ZynMicrophoneFields::FromMetres;
const auto DisplayToMetres = ZynMicrophoneFields::ToMetres;

// A box's value as its text reads (the value itself lags behind typing).
double BoxValue(const QDoubleSpinBox* box)
{
    // cleanText drops the box's prefix, suffix and outer spaces, so valueFromText parses the bare
    // number.
    return box->valueFromText(box->cleanText());
}

void Warn(const QString& text, const QString& title = QString())
{
    if (ZynMessageHandler* messages = ZynMessageHandler::instance())
        messages->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

// A missing object and an object without a layer both give an empty string, so callers need no
// null test.
QString LayerName(const ZynObject* object)
{
    const ZynLayer* layer = object ? object->GetLayer() : nullptr;
    return layer ? QString::fromStdString(layer->GetName()) : QString();
}

// An object that is on no layer counts as unlocked.
bool OnLockedLayer(const ZynObject* object)
{
    const ZynLayer* layer = object ? object->GetLayer() : nullptr;
    return layer && layer->IsLocked();
}

// Gives null as soon as the system, its array or the anchor is missing, so callers have a single
// result to test.
ZynSystemLoudSpeakerAnchor* AnchorOf(ZynSystemObject* system)
{
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    return array ? array->GetAnchor() : nullptr;
}

// The members of a group that are loudspeaker systems with an array.
QVector<ZynSystemObject*> SystemMembers(const ZynObjectAssembly* group)
{
    // Keeps the order of the group's members. Everything that passes the test below has an array,
    // so callers can use GetLoudSpeakerArray without finding null.
    QVector<ZynSystemObject*> systems;
    if (!group)
        return systems;
    for (ZynObject* member : group->GetMembers()) {
        auto* system = dynamic_cast<ZynSystemObject*>(member);
        if (system && system->IsLoudspeaker() && system->GetLoudSpeakerArray())
            systems.append(system);
    }
    return systems;
}

// The one kind all systems share, -1 when they differ or there are none.
int CommonKind(const QVector<ZynSystemObject*>& systems)
{
    // -1 also stands for "no kind seen yet". Flown, Flown gives Flown; Flown, Gradient returns -1
    // at the second system; an empty list leaves the loop out and gives -1. Null entries are
    // passed over and don't count as a difference.
    int kind = -1;
    for (const ZynSystemObject* system : systems) {
        if (!system)
            continue;
        if (kind != -1 && system->GetSubType() != kind)
            return -1;
        kind = system->GetSubType();
    }
    return kind;
}

// Decides which members of a group get an item in the section plane list. SetLoudspeaker makes the
// same choice for a single system from the inventory type of its array, so a new kind has to be
// added in both places.
bool TakesSectionPlane(int kind)
{
    return kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked
        || kind == ZynSystemObject::Gradient;
}

// Decides whether the splay cells carry the button that opens onMultiAssignSplay. That slot writes
// the angle without sign change or limit test, so a kind whose angles need either must not be
// added here.
bool TakesMultiAssign(int kind)
{
    return kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked;
}

// Takes the inventory type as an int. SetLoudspeaker passes ZYN_INVENTORY_NONE for a system
// without an array, which ends in the general caption. A free function has no tr of its own, so
// the class's is used and the texts stay in its translation context.
QString CaptionOf(int inventoryType)
{
    switch (inventoryType) {
    case ZYN_INVENTORY_FLOWN_ARRAY:
        return ZynExpressSettingsTab::tr("Flown Loudspeaker System");
    case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
        return ZynExpressSettingsTab::tr("Individual Loudspeaker");
    case ZYN_INVENTORY_COLUMN_ARRAY:
        return ZynExpressSettingsTab::tr("VESK Loudspeaker System");
    case ZYN_INVENTORY_GRADIENT_ARRAY:
        return ZynExpressSettingsTab::tr("Gradient Flown Subwoofer Array");
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        return ZynExpressSettingsTab::tr("Groundstacked Loudspeaker System");
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        return ZynExpressSettingsTab::tr("Point Source Array System");
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        return ZynExpressSettingsTab::tr("N-Point Source Array System");
    default:
        return ZynExpressSettingsTab::tr("Loudspeaker System");
    }
}

void FillCheckItem(ZynCheckList* list, const QString& text, bool checked)
{
    list->addCheckItem(text, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// With a null form the object exists but nothing is connected. The public methods that can be
// reached in that state test m_form where they use it at their start; those that read the form
// without a test need a real one.
ZynExpressSettingsTab::ZynExpressSettingsTab(Ui_ZynExpressSettings* form, QObject* parent)
    : QObject(parent)
    , m_form(form)
{
    setObjectName(QStringLiteral("ZynExpressSettingsTab"));
    if (!m_form)
        return;
    Ui_ZynExpressSettings* ui = m_form;
    using T = ZynExpressSettingsTab;

    // textChanged fires while the user types and also when setValue alters the text. That is why
    // the slots read the text through BoxValue and why the fills hold m_updating.
    for (ZynDoubleSpinBox* box : { ui->x_val_Mic, ui->y_val_Mic, ui->z_val_Mic })
        connect(box, &QDoubleSpinBox::textChanged, this, &T::on_microphone_updated);
    // textActivated comes from a choice made by the user, not from filling the list or setting its
    // text in code, so showing an object's layer does not move the object.
    connect(ui->micLayerCombo, &QComboBox::textActivated, this, &T::moveMicToAdifferentLayer);
    for (ZynDoubleSpinBox* box : { ui->XPos, ui->YPos, ui->ZPos, ui->XYRot, ui->XZRot, ui->YZRot })
        connect(box, &QDoubleSpinBox::textChanged, this, &T::on_loudspeaker_updated);
    // toggled also fires on setChecked. This one ends in on_loudspeaker_updated, which m_updating
    // stops; the section plane slot below does not look at m_updating, so code that sets that
    // toggle has to block its signals.
    connect(ui->centerLinesToggle, &QPushButton::toggled, this, &T::on_loudspeaker_updated);
    connect(ui->sectionPlaneToggle, &QPushButton::toggled, this, &T::onSectionPlaneUpdated);
    connect(ui->sectionPlaneCombo, &ZynCheckList::checkedOptionsChanged, this,
        &T::onSectionPlaneCheckedOptionsChanged);
    connect(ui->centerLineCombo, &ZynCheckList::checkedOptionsChanged, this,
        &T::onCenterLineCheckedOptionsChanged);
    connect(ui->speakerLayerCombo, &QComboBox::textActivated, this, &T::moveLoudspeakerToAdifferentLayer);
    connect(ui->notes, &ZynNotesWidget::textEdited, this, &T::onNotesEdited);

    SetTabOrders();

    // The view does not own the model, which is a member of this object; the destructor detaches
    // it again.
    ui->processorTable->setModel(&m_processorModel);
    // Builds one icon with two pictures, so a delegate's button follows its checked state without
    // changing the icon.
    auto onOff = [](const QString& on, const QString& off) {
        QIcon icon;
        icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
        icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
        return icon;
    };
    // The delegates get this object as parent because a view does not take ownership of a delegate
    // set on it.
    auto* polarity = new ButtonDelegate(this);
    polarity->setIcon(
        onOff(QStringLiteral(":/Images/nor_mute.png"), QStringLiteral(":/Images/rev_mute.png")));
    connect(polarity, &ButtonDelegate::valueChanged, this, &T::on_processor_Polarity_updated);
    auto* delay = new DoubleSpinBoxDelegate(this);
    // These limits bound what the editor offers. The slot behind it passes the value on as a float
    // without testing the range itself.
    delay->setMaximum(192000);
    delay->setMinimum(0);
    delay->setDecimals(2);
    delay->setStep(0.01);
    connect(delay, &DoubleSpinBoxDelegate::valueChanged, this, &T::on_processor_Delay_updated);
    auto* gain = new DoubleSpinBoxDelegate(this);
    gain->setMaximum(ZynOutputControlRanges::GainMaximum);
    gain->setMinimum(ZynOutputControlRanges::GainMinimum);
    gain->setDecimals(1);
    gain->setStep(0.1);
    connect(gain, &DoubleSpinBoxDelegate::valueChanged, this, &T::on_processor_gain_updated);
    auto* mute = new ButtonDelegate(this);
    mute->setIcon(onOff(QStringLiteral(":/Images/Act_mute.png"), QStringLiteral(":/Images/inact_mute.png")));
    connect(mute, &ButtonDelegate::valueChanged, this, &T::on_processor_mute_updated);
    // The columns are named by the model's own enumeration, so moving a column there moves its
    // delegate along.
    ui->processorTable->setItemDelegateForColumn(ZynSimpleProcessorModel::Polarity, polarity);
    ui->processorTable->setItemDelegateForColumn(ZynSimpleProcessorModel::Delay, delay);
    ui->processorTable->setItemDelegateForColumn(ZynSimpleProcessorModel::Gain, gain);
    ui->processorTable->setItemDelegateForColumn(ZynSimpleProcessorModel::Mute, mute);

    ui->splayTable->setModel(&m_splayModel);
    // Kept in a member, unlike the processor delegates, because its button is switched on or off
    // for each selection.
    m_splayDelegate = new ComboWithButtonDelegate(this);
    m_splayDelegate->setSuffix(QString(QChar(0x00B0)));
    m_splayDelegate->setFixedWidth(76);
    // Hidden until a selection of a kind that takes one angle for several elements turns it on.
    m_splayDelegate->setButtonVisible(false);
    connect(m_splayDelegate, &ComboWithButtonDelegate::valueChanged, this, &T::on_splay_updated);
    connect(m_splayDelegate, &ComboWithButtonDelegate::buttonClicked, this, &T::onMultiAssignSplay);
    ui->splayTable->setItemDelegateForColumn(ZynSplayModel::Splay, m_splayDelegate);
}

ZynExpressSettingsTab::~ZynExpressSettingsTab()
{
    // The views of the form may outlive the models embedded here.
    if (m_form) {
        // Only a view that still shows the embedded model is detached; a model that someone else
        // has set since is left in place.
        if (m_form->processorTable && m_form->processorTable->model() == &m_processorModel)
            m_form->processorTable->setModel(nullptr);
        if (m_form->splayTable && m_form->splayTable->model() == &m_splayModel)
            m_form->splayTable->setModel(nullptr);
    }
    // The selected objects are not owned here, so the pointers are dropped and nothing is deleted.
    m_microphone = nullptr;
    m_group = nullptr;
    m_systems.clear();
}

// Gives the placement boxes and the microphone boxes a closed Tab order each, and names the
// processor columns that take part in tabbing. The constructor calls it after its null test, as
// m_form is used here without one.
void ZynExpressSettingsTab::SetTabOrders()
{
    Ui_ZynExpressSettings* ui = m_form;
    // Closes a chain of widgets into a ring. The forwarder placed before the first widget is given
    // the last one as its target, and the one placed after the last is given the first, so Tab and
    // Shift+Tab both stay inside. The chain must not be empty, since first() and last() are taken
    // without a test.
    const auto ring = [](const QList<QWidget*>& chain) {
        QWidget* first = chain.first();
        QWidget* last = chain.last();
        auto* before = new FocusForwarder(last, last->parentWidget());
        auto* after = new FocusForwarder(first, first->parentWidget());
        QWidget::setTabOrder(before, first);
        for (int i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(chain[i - 1], chain[i]);
        QWidget::setTabOrder(last, after);
    };
    // The angles are visited in the order of the axes they turn about: YZ is rotation X, XZ is
    // rotation Y and XY is rotation Z.
    ring({ ui->XPos, ui->YPos, ui->ZPos, ui->YZRot, ui->XZRot, ui->XYRot });
    ring({ ui->x_val_Mic, ui->y_val_Mic, ui->z_val_Mic });
    ui->processorTable->SetTabColumns({ ZynSimpleProcessorModel::Delay, ZynSimpleProcessorModel::Gain });
}

// Show operations ------------------------------------------------------------------------

void ZynExpressSettingsTab::ShowPlacement(const ZynObject* object)
{
    // An object without properties leaves the boxes as they were. Callers hold m_updating, because
    // each setValue below may fire the slot that moves the object.
    const ZynPrimitiveProperties* properties = object ? object->GetProperties() : nullptr;
    if (!properties)
        return;
    // Positions are kept in metres and only converted for display: with a factor of 3.28, X = 2
    // shows as 6.56. Angles are shown without conversion.
    const double factor = MetresToDisplay();
    Ui_ZynExpressSettings* ui = m_form;
    ui->XPos->setValue(double(properties->GetX()) * factor);
    ui->YPos->setValue(double(properties->GetY()) * factor);
    ui->ZPos->setValue(double(properties->GetZ()) * factor);
    // The boxes are named after the plane of the turn and the properties after its axis, so XY
    // belongs to Z, XZ to Y and YZ to X. MoveGroup and MoveSystems use the same pairing when they
    // write back.
    ui->XYRot->setValue(properties->GetRotationZ());
    ui->XZRot->setValue(properties->GetRotationY());
    ui->YZRot->setValue(properties->GetRotationX());
}

// Undoes what SetMultipleLoudspeakers and a locked layer may have disabled. It has to run before
// the layer test, which would otherwise be overruled.
void ZynExpressSettingsTab::EnablePlacementBoxes()
{
    Ui_ZynExpressSettings* ui = m_form;
    for (ZynDoubleSpinBox* box : { ui->XPos, ui->YPos, ui->ZPos, ui->XYRot, ui->XZRot, ui->YZRot })
        box->setEnabled(true);
}

// A hidden table is also emptied, so no rows of an earlier selection remain in the model. Call it
// after the model is filled and after setButtonVisible, because the persistent editors are
// refreshed here from the rows and the button state of that moment.
void ZynExpressSettingsTab::ShowSplayTable(bool visible)
{
    if (!visible)
        m_splayModel.setRowCount(0);
    m_form->splayTable->setVisible(visible);
    m_form->splayTable->updatePersistentEditors();
}

void ZynExpressSettingsTab::FillLayerCombo(QComboBox* combo, const QString& current) const
{
    // Clearing and refilling changes the current index several times; listeners to the combo
    // should not see those steps.
    const QSignalBlocker blocker(combo);
    combo->clear();
    // Without a project the list stays empty. Only the names the project offers as insertable are
    // listed.
    if (ZynProject* project = ActiveProject())
        combo->addItems(project->GetInsertableLayerNames());
    combo->setCurrentText(current);
}

// Shows one system. What is visible depends on the inventory type of its array: a flown array gets
// splay table, multi-assign button and section plane toggle, a gradient array the toggle alone,
// and an individual loudspeaker neither.
void ZynExpressSettingsTab::SetLoudspeaker(ZynSystemObject* system)
{
    if (!system || !m_form)
        return;
    // Puts back the former value rather than false. on_loudspeaker_updated_externally calls this
    // method with the flag already set, and it must still be set when the call returns.
    const QScopedValueRollback<bool> updating(m_updating, true);
    Ui_ZynExpressSettings* ui = m_form;
    // At most one kind of selection is kept, since the slots decide by these members what an edit
    // applies to. m_systems must be set before DisableLockedControls, which reads it.
    m_group = nullptr;
    m_microphone = nullptr;
    m_systems = { system };

    // A system without an array is shown too, with the general caption, no splay table and no
    // section plane.
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    const int type = array ? int(array->GetInventoryType()) : int(ZYN_INVENTORY_NONE);
    ui->LSType->setText(CaptionOf(type));

    ShowPlacement(system);
    EnablePlacementBoxes();
    // The main window may have disabled them for a locked layer first.
    DisableLockedControls();
    {
        // Changing the toggle fires on_loudspeaker_updated, which m_updating turns away. A system
        // without an anchor shows the toggle as off.
        const ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(system);
        ui->centerLinesToggle->setChecked(anchor && anchor->IsCenterLine());
    }
    ui->centerSectionWidget->show();
    ui->multCenterWidget->hide();
    ui->multSectionWidget->hide();

    // The point source kinds do get the table although they get no button: their angles are edited
    // cell by cell. A system without an array has to be in this list, as SetArray below is given
    // the array.
    const bool noSplay = type == ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER || type == ZYN_INVENTORY_COLUMN_ARRAY
        || type == ZYN_INVENTORY_GRADIENT_ARRAY || !array;
    // The editors the fill opens take the button as it is set now.
    m_splayDelegate->setButtonVisible(
        type == ZYN_INVENTORY_FLOWN_ARRAY || type == ZYN_INVENTORY_GROUND_STACKED_ARRAY);
    if (!noSplay)
        m_splayModel.SetArray(array);
    ShowSplayTable(!noSplay);

    const bool sectionPlane = type == ZYN_INVENTORY_FLOWN_ARRAY || type == ZYN_INVENTORY_GRADIENT_ARRAY
        || type == ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    ui->sectionPlaneWidget->setVisible(sectionPlane);
    ui->sectionPlaneLabel->setVisible(sectionPlane);
    if (sectionPlane) {
        // Display only: the toggle's own slot adds or removes planes.
        const QSignalBlocker blocker(ui->sectionPlaneToggle);
        ui->sectionPlaneToggle->setChecked(!system->GetSectionPlane().isEmpty());
    }

    ui->notes->show();
    ui->notes->setText(system->GetNotes());
    ui->speakerLayerWidget->show();
    FillLayerCombo(ui->speakerLayerCombo, LayerName(system));
}

// Shows several systems at once. A box is usable only for a value that all of them share, and
// MoveSystems writes only from enabled boxes; a disabled box showing 0 therefore changes nothing.
void ZynExpressSettingsTab::SetMultipleLoudspeakers(const QList<ZynSystemObject*>& systems)
{
    if (!m_form)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    Ui_ZynExpressSettings* ui = m_form;
    m_systems.clear();
    // Null entries are dropped here, which lets the rest of the class use the members of m_systems
    // without a test.
    for (ZynSystemObject* system : systems) {
        if (system)
            m_systems.append(system);
    }
    m_group = nullptr;
    m_microphone = nullptr;
    ui->LSType->setText(tr("Multiple Loudspeakers"));

    const bool planes
        = ZynSharedElementTable::FillCheckLists(ui->centerLineCombo, ui->sectionPlaneCombo, m_systems);
    ui->multSectionWidget->setVisible(planes);

    bool zCommon = true;
    bool tiltCommon = true;
    float z = 0.0f;
    float tilt = 0.0f;
    // Compares each system with the first, for exact equality. Heights 6, 6 and 4 keep zCommon
    // true at the second system and clear it at the third, so the Z box shows 0 and is disabled.
    // Missing properties count as height 0 and tilt 0.
    for (int i = 0; i < m_systems.size(); ++i) {
        const ZynPrimitiveProperties* properties = m_systems[i]->GetProperties();
        const float systemZ = properties ? properties->GetZ() : 0.0f;
        const float systemTilt = properties ? properties->GetRotationY() : 0.0f;
        if (i == 0) {
            z = systemZ;
            tilt = systemTilt;
            continue;
        }
        zCommon = zCommon && systemZ == z;
        tiltCommon = tiltCommon && systemTilt == tilt;
    }
    // With no system the loop never clears the flags, and both boxes would be enabled for nothing.
    if (m_systems.isEmpty())
        zCommon = tiltCommon = false;
    // X, Y, toe and roll are disabled even where the systems agree, so an edit here cannot put
    // several systems on the same spot.
    for (ZynDoubleSpinBox* box : { ui->XPos, ui->YPos, ui->XYRot, ui->YZRot }) {
        box->setValue(0.0);
        box->setEnabled(false);
    }
    ui->ZPos->setValue(zCommon ? double(z) * MetresToDisplay() : 0.0);
    ui->ZPos->setEnabled(zCommon);
    ui->XZRot->setValue(tiltCommon ? double(tilt) : 0.0);
    ui->XZRot->setEnabled(tiltCommon);

    const int kind = CommonKind(m_systems);
    const bool sharesTable = kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked
        || kind == ZynSystemObject::PointSource;
    // Must come before ShowSplayTable, which refreshes the editors that carry the button.
    m_splayDelegate->setButtonVisible(TakesMultiAssign(kind));
    // Loaded only for a kind that shares one table.
    ShowSplayTable(sharesTable && m_splayModel.LoadCommonElements(m_systems));

    ui->centerSectionWidget->hide();
    ui->multCenterWidget->show();
    ui->notes->hide();
    ui->speakerLayerWidget->hide();
}

// Shows a group as one object with its own placement. An object that is not a group is ignored and
// the former selection stays.
void ZynExpressSettingsTab::SetGroupedObject(ZynObject* object)
{
    auto* group = dynamic_cast<ZynObjectAssembly*>(object);
    if (!group || !m_form)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    Ui_ZynExpressSettings* ui = m_form;
    m_systems.clear();
    m_group = group;
    m_microphone = nullptr;
    ui->LSType->setText(tr("Grouped Loudspeakers"));

    ShowPlacement(group);
    EnablePlacementBoxes();
    // The layer of the group itself decides; DisableLockedControls looks at m_systems and
    // m_microphone, which are both empty here.
    if (OnLockedLayer(group))
        DisablePositionControls();

    const QVector<ZynSystemObject*> members = SystemMembers(group);
    {
        // The slot of this list does not test m_updating, so without the blocker filling it could
        // be taken for a change of section planes.
        const QSignalBlocker blocker(ui->sectionPlaneCombo);
        ui->sectionPlaneCombo->clear();
        // "None" and "All" enclose the systems as items without a check state given here; the
        // systems are entered by name, the key by which onSectionPlaneCheckedOptionsChanged finds
        // them again.
        ui->sectionPlaneCombo->addItem(QStringLiteral("None"));
        for (ZynSystemObject* member : members) {
            if (TakesSectionPlane(member->GetSubType()))
                FillCheckItem(ui->sectionPlaneCombo, member->GetName(), !member->GetSectionPlane().isEmpty());
        }
        ui->sectionPlaneCombo->addItem(QStringLiteral("All"));
    }

    // Individual loudspeakers may share a table in a group, while SetMultipleLoudspeakers shows
    // none for them. Mixed kinds give -1 and hide the table.
    const int kind = CommonKind(members);
    const bool sharesTable = kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked
        || kind == ZynSystemObject::PointSource || kind == ZynSystemObject::Individual;
    m_splayDelegate->setButtonVisible(TakesMultiAssign(kind));
    // Loaded only for a kind that shares one table.
    ShowSplayTable(sharesTable && m_splayModel.LoadCommonElements(group));

    ui->centerSectionWidget->hide();
    ui->multCenterWidget->hide();
    ui->multSectionWidget->show();
    ui->notes->hide();
    ui->speakerLayerWidget->show();
    FillLayerCombo(ui->speakerLayerCombo, LayerName(group));
}

// Reads the position from the microphone's own x, y and z and not from the properties of its
// system object. on_microphone_updated writes both when it accepts a position, so the two stay in
// step.
void ZynExpressSettingsTab::SetMicrophone(ZynMicrophone* microphone)
{
    if (!microphone || !m_form)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    Ui_ZynExpressSettings* ui = m_form;
    m_systems.clear();
    m_group = nullptr;
    m_microphone = microphone;
    const double factor = MetresToDisplay();
    ui->x_val_Mic->setValue(microphone->x * factor);
    ui->y_val_Mic->setValue(microphone->y * factor);
    ui->z_val_Mic->setValue(microphone->z * factor);
    FillLayerCombo(ui->micLayerCombo, LayerName(microphone->GetSystemObject()));
}

// Shows a group's position in the microphone boxes. Leaving m_group set and m_microphone null
// sends later edits in those boxes to the group branch of on_microphone_updated.
void ZynExpressSettingsTab::UpdateObjectPosition(ZynObject* object)
{
    auto* group = dynamic_cast<ZynObjectAssembly*>(object);
    if (!group || !m_form)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    m_group = group;
    m_systems.clear();
    m_microphone = nullptr;
    const ZynPrimitiveProperties* properties = group->GetProperties();
    if (!properties)
        return;
    const double factor = MetresToDisplay();
    m_form->x_val_Mic->setValue(double(properties->GetX()) * factor);
    m_form->y_val_Mic->setValue(double(properties->GetY()) * factor);
    m_form->z_val_Mic->setValue(double(properties->GetZ()) * factor);
}

// Afterwards the position, splay and notes slots find nothing selected and return. The boxes keep
// their last numbers.
void ZynExpressSettingsTab::ClearSelection()
{
    m_splayModel.setRowCount(0);
    m_systems.clear();
    m_group = nullptr;
    m_microphone = nullptr;
}

void ZynExpressSettingsTab::ClearSplayTable()
{
    m_splayModel.setRowCount(0);
}

// Clearing the identifier makes GetCurrentProcessor give null, so a late edit from the table has
// no target. The model is emptied before the form test and thus also without a form.
void ZynExpressSettingsTab::ClearProcessor()
{
    m_processorId.clear();
    m_processorModel.SetProcessor(nullptr);
    if (!m_form)
        return;
    m_form->label_114->setText(QStringLiteral("Type : "));
    m_form->processorTable->updatePersistentEditors();
}

// Frees the splay table and the centre line toggle as well, which EnablePlacementBoxes leaves as
// they are. The layer lock is not asked here; DisableLockedControls has to follow if it should
// hold.
void ZynExpressSettingsTab::EnablePositionControls()
{
    Ui_ZynExpressSettings* ui = m_form;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui->XPos, ui->YPos, ui->ZPos, ui->XYRot,
             ui->XZRot, ui->YZRot, ui->splayTable, ui->centerLinesToggle })
        widget->setEnabled(true);
}

void ZynExpressSettingsTab::DisablePositionControls()
{
    Ui_ZynExpressSettings* ui = m_form;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui->XPos, ui->YPos, ui->ZPos, ui->XYRot,
             ui->XZRot, ui->YZRot, ui->splayTable, ui->centerLinesToggle })
        widget->setEnabled(false);
}

void ZynExpressSettingsTab::EnableMicrophonePosition()
{
    for (ZynDoubleSpinBox* box : { m_form->x_val_Mic, m_form->y_val_Mic, m_form->z_val_Mic })
        box->setEnabled(true);
}

void ZynExpressSettingsTab::DisableMicrophonePosition()
{
    for (ZynDoubleSpinBox* box : { m_form->x_val_Mic, m_form->y_val_Mic, m_form->z_val_Mic })
        box->setEnabled(false);
}

// One system on a locked layer is enough to disable the controls for the whole selection. The
// method only disables, so whoever changes the selection must enable the controls first.
void ZynExpressSettingsTab::DisableLockedControls()
{
    for (const ZynSystemObject* system : m_systems) {
        if (OnLockedLayer(system)) {
            DisablePositionControls();
            break;
        }
    }
    if (m_microphone && OnLockedLayer(m_microphone->GetSystemObject()))
        DisableMicrophonePosition();
}

// Guards with m_updating instead of blocking the box's signals: the slots of this class ignore the
// change, while other listeners to the box still hear it. The value goes in as given, without a
// unit factor.
void ZynExpressSettingsTab::ShowQuietly(QDoubleSpinBox* box, double value)
{
    const QScopedValueRollback<bool> updating(m_updating, true);
    box->setValue(value);
}

void ZynExpressSettingsTab::SetXPosition(double value)
{
    ShowQuietly(m_form->XPos, value);
}

void ZynExpressSettingsTab::SetYPosition(double value)
{
    ShowQuietly(m_form->YPos, value);
}

void ZynExpressSettingsTab::SetZPosition(double value)
{
    ShowQuietly(m_form->ZPos, value);
}

void ZynExpressSettingsTab::SetXYRotation(double value)
{
    ShowQuietly(m_form->XYRot, value);
}

void ZynExpressSettingsTab::SetYZRotation(int value)
{
    ShowQuietly(m_form->YZRot, value);
}

void ZynExpressSettingsTab::SetXZRotation(int value)
{
    ShowQuietly(m_form->XZRot, value);
}

void ZynExpressSettingsTab::SetXYRotation(int value)
{
    ShowQuietly(m_form->XYRot, value);
}

void ZynExpressSettingsTab::UpdateSplayValues(ZynSystemLoudSpeakerArray* array)
{
    m_splayModel.UpdateSplayValues(array);
}

// Changes the captions only. The numbers in the boxes keep the former unit until the selection is
// shown again.
void ZynExpressSettingsTab::UpdateUnitLabels()
{
    const QString text = QStringLiteral("Position (%1)")
                             .arg(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false));
    m_form->label_91->setText(text);
    m_form->label_116->setText(text);
}

// Refills both lists and selects the text each showed before. currentText returns its own string,
// so it survives the clear inside FillLayerCombo.
void ZynExpressSettingsTab::UpdateLayerLists()
{
    if (!ActiveProject())
        return;
    FillLayerCombo(m_form->micLayerCombo, m_form->micLayerCombo->currentText());
    FillLayerCombo(m_form->speakerLayerCombo, m_form->speakerLayerCombo->currentText());
}

// Selects the layer the object is on now, without refilling the list. With several systems
// selected none of the branches applies and the method returns, since that view hides its layer
// list.
void ZynExpressSettingsTab::RefreshObjectLayer()
{
    QComboBox* combo = nullptr;
    QString name;
    if (m_systems.size() == 1) {
        combo = m_form->speakerLayerCombo;
        name = LayerName(m_systems.first());
    } else if (m_microphone) {
        combo = m_form->micLayerCombo;
        name = LayerName(m_microphone->GetSystemObject());
    } else if (m_group) {
        combo = m_form->speakerLayerCombo;
        name = LayerName(m_group);
    } else {
        return;
    }
    const QSignalBlocker blocker(combo);
    combo->setCurrentText(name);
}

// Changes made elsewhere ------------------------------------------------------------------

ZynDeviceConfigurationSettings* ZynExpressSettingsTab::GetCurrentProcessor()
{
    // Looks the processor up by identifier each time instead of keeping a pointer. If the project
    // no longer has it, the identifier is dropped and the table emptied, so the following calls
    // end at this test.
    if (m_processorId.isEmpty())
        return nullptr;
    ZynProject* project = ActiveProject();
    ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessorById(m_processorId) : nullptr;
    if (!processor) {
        m_processorId.clear();
        m_processorModel.SetProcessor(nullptr);
        if (m_form)
            m_form->processorTable->updatePersistentEditors();
    }
    return processor;
}

void ZynExpressSettingsTab::on_processor_updated_externally(ZynDeviceConfigurationSettings* device)
{
    ZynTraceScope("ZynExpressSettingsTab::on_processor_updated_externally").Guard([this, device] {
        if (!device || !m_form)
            return;
        // The identifier is what later edits go by; the model and the label only show the device.
        m_processorId = device->GetIdentifier();
        m_form->label_114->setText(QStringLiteral("Type : ") + device->GetDeviceType());
        m_processorModel.SetProcessor(device);
        m_form->processorTable->updatePersistentEditors();
    });
}

// Refreshes one setting of one output instead of loading the whole table, and keeps the identifier
// in step so that the next edit goes to this device.
void ZynExpressSettingsTab::updateExpressSettingsTable(
    ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS setting, int output)
{
    ZynTraceScope("ZynExpressSettingsTab::updateExpressSettingsTable").Guard([this, device, setting, output] {
        if (!device)
            return;
        m_processorId = device->GetIdentifier();
        m_processorModel.UpdateChannel(device, setting, output);
    });
}

void ZynExpressSettingsTab::on_microphone_updated_externally(ZynMicrophone* microphone)
{
    ZynTraceScope("ZynExpressSettingsTab::on_microphone_updated_externally").Guard([this, microphone] {
        // Assigned before the test because SetMicrophone returns early on null and would leave the
        // old pointer in place. A null microphone clears the pointer and leaves the boxes alone.
        m_microphone = microphone;
        if (microphone)
            SetMicrophone(microphone);
    });
}

void ZynExpressSettingsTab::on_grouped_object_updated_externally(ZynObject* object)
{
    ZynTraceScope("ZynExpressSettingsTab::on_grouped_object_updated_externally").Guard([this, object] {
        auto* group = dynamic_cast<ZynObjectAssembly*>(object);
        if (!group)
            return;
        // The first member speaks for the group: if it is a system object that is no loudspeaker,
        // the group is shown in the microphone boxes. An empty group, or one that begins with
        // anything else, goes to the loudspeaker view.
        const QList<ZynObject*> members = group->GetMembers();
        const ZynObject* first = members.isEmpty() ? nullptr : members.first();
        const auto* system = dynamic_cast<const ZynSystemObject*>(first);
        if (first && first->GetObjectType() == ZYN_SYSTEM_OBJECT && system && !system->IsLoudspeaker())
            UpdateObjectPosition(group);
        else
            SetGroupedObject(group);
    });
}

void ZynExpressSettingsTab::on_loudspeaker_updated_externally(ZynSystemLoudSpeakerArray* array)
{
    ZynTraceScope("ZynExpressSettingsTab::on_loudspeaker_updated_externally").Guard([this, array] {
        ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
        // A change to a system that is not shown must not replace the selection, so it is ignored.
        if (!system || !m_systems.contains(system))
            return;
        const QScopedValueRollback<bool> updating(m_updating, true);
        // Several systems are handed over as a separate list, because SetMultipleLoudspeakers
        // clears m_systems before it reads its argument.
        if (m_systems.size() == 1)
            SetLoudspeaker(system);
        else
            SetMultipleLoudspeakers(QList<ZynSystemObject*>(m_systems.begin(), m_systems.end()));
    });
}

// Position and rotation -------------------------------------------------------------------

void ZynExpressSettingsTab::on_loudspeaker_updated()
{
    // Stops the slot while code fills the boxes and when there is nothing to move. Without the
    // first test each shown value would be written straight back, rounded to the decimals of its
    // box.
    if (m_updating || !m_form || (!m_group && m_systems.isEmpty()))
        return;
    // sender() is valid only while the slot runs for a signal. The flag is false when the centre
    // line toggle was the cause and true for a box, and it travels on with
    // expressSettingsLoudspeakerUpdated.
    const bool centreLineFlag = sender() != m_form->centerLinesToggle;
    ZynTraceScope("ZynExpressSettingsTab::on_loudspeaker_updated").Guard([this, centreLineFlag] {
        if (m_group) {
            MoveGroup(centreLineFlag);
            return;
        }
        // A refused system puts the boxes back; with several systems the
        // restored values are applied to all once more, but only once: a
        // selection already outside the limits would fail forever.
        if (!MoveSystems(centreLineFlag) && m_systems.size() > 1)
            MoveSystems(centreLineFlag);
    });
}

// Moves and turns the group first and asks about the limits afterwards, since the test works on
// the group's actual state. A refused move restores both the boxes and the group from the values
// saved before.
void ZynExpressSettingsTab::MoveGroup(bool centreLineFlag)
{
    Q_UNUSED(centreLineFlag)
    Ui_ZynExpressSettings* ui = m_form;
    ZynObjectAssembly* group = m_group;
    ZynPrimitiveProperties* properties = group->GetProperties();
    if (!properties)
        return;
    const QString guid = group->GetGUID();
    // loudSpeakerPropertiesChanged is sent with true while the old values are still in place, and
    // with false once the new ones are accepted.
    emit loudSpeakerPropertiesChanged(guid, true);
    // Position and rotation have to be read before anything is set, as they are the only source
    // for the way back.
    double old[3];
    group->GetPosition(old);
    const double oldRotation[3]
        = { properties->GetRotationX(), properties->GetRotationY(), properties->GetRotationZ() };
    const double inverse = DisplayToMetres();
    group->SetPosition(
        BoxValue(ui->XPos) * inverse, BoxValue(ui->YPos) * inverse, BoxValue(ui->ZPos) * inverse);
    // The rotations are applied in the order X, Y, Z, and the way back below uses the same order.
    group->ApplyRotationX(BoxValue(ui->YZRot));
    group->ApplyRotationY(BoxValue(ui->XZRot));
    group->ApplyRotationZ(BoxValue(ui->XYRot));
    if (group->IsPositionWithinLimits()) {
        MarkModified();
        emit expressSettingsGroupedObjUpdated(group, false);
        emit updateModel(false, true);
        emit loudSpeakerPropertiesChanged(guid, false);
        return;
    }
    {
        // Setting the boxes fires on_loudspeaker_updated again; without the guard the
        // half-restored numbers would be applied as a new move.
        const QScopedValueRollback<bool> updating(m_updating, true);
        const double factor = MetresToDisplay();
        ui->XPos->setValue(old[0] * factor);
        ui->YPos->setValue(old[1] * factor);
        ui->ZPos->setValue(old[2] * factor);
        ui->YZRot->setValue(oldRotation[0]);
        ui->XZRot->setValue(oldRotation[1]);
        ui->XYRot->setValue(oldRotation[2]);
    }
    // The saved position is in metres, as GetPosition gave it, so no unit factor is used here.
    group->SetPosition(old[0], old[1], old[2]);
    group->ApplyRotationX(oldRotation[0]);
    group->ApplyRotationY(oldRotation[1]);
    group->ApplyRotationZ(oldRotation[2]);
}

// Applies the boxes to each system in turn and returns false at the first one that breaks a limit.
// The systems before it have already been moved; the caller runs a second pass with the restored
// boxes to bring them back. If a shared height of 5 becomes 50 and the second system refuses, the
// Z box returns to 5 and that pass writes 5 to both.
bool ZynExpressSettingsTab::MoveSystems(bool centreLineFlag)
{
    Ui_ZynExpressSettings* ui = m_form;
    const double inverse = DisplayToMetres();
    ZynDoubleSpinBox* const positionBoxes[3] = { ui->XPos, ui->YPos, ui->ZPos };
    // Works on a copy, because the signals sent inside the loop can reach code that shows a new
    // selection and so rewrites m_systems.
    const QVector<ZynSystemObject*> systems = m_systems;
    for (ZynSystemObject* system : systems) {
        ZynPrimitiveProperties* properties = system->GetProperties();
        if (!properties)
            continue;
        const QString guid = system->GetGUID();
        emit loudSpeakerPropertiesChanged(guid, true);
        double old[3];
        system->GetPosition(old);
        // Starts from the present position, so an axis whose box is disabled keeps each system's
        // own value.
        double position[3] = { old[0], old[1], old[2] };
        for (int axis = 0; axis < 3; ++axis) {
            if (positionBoxes[axis]->isEnabled())
                position[axis] = BoxValue(positionBoxes[axis]) * inverse;
        }
        system->SetPosition(position[0], position[1], position[2]);
        // Roll and tilt go straight into the properties, while the toe goes through the system's
        // SetToeAngle. The way back further down takes the same two routes.
        if (ui->YZRot->isEnabled())
            properties->SetRotationX(float(BoxValue(ui->YZRot)));
        if (ui->XZRot->isEnabled())
            properties->SetRotationY(float(BoxValue(ui->XZRot)));
        if (ui->XYRot->isEnabled())
            system->SetToeAngle(BoxValue(ui->XYRot));

        // Up to this point the anchor still holds the angles of the last accepted move, as it is
        // written only after the limit test. That makes it the source for putting the angles back.
        ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(system);
        if (!system->IsPositionWithinLimits()) {
            const double factor = MetresToDisplay();
            for (int axis = 0; axis < 3; ++axis) {
                if (positionBoxes[axis]->isEnabled())
                    Edits::ShowBlocked(positionBoxes[axis], old[axis] * factor);
            }
            if (anchor) {
                if (ui->XYRot->isEnabled())
                    Edits::ShowBlocked(ui->XYRot, anchor->GetToe());
                if (ui->XZRot->isEnabled())
                    Edits::ShowBlocked(ui->XZRot, anchor->GetTilt());
                if (ui->YZRot->isEnabled())
                    Edits::ShowBlocked(ui->YZRot, anchor->GetRoll());
            }
            // The boxes were given the old position in display units; the system takes it in
            // metres.
            system->SetPosition(old[0], old[1], old[2]);
            if (anchor) {
                properties->SetRotationX(float(anchor->GetRoll()));
                properties->SetRotationY(float(anchor->GetTilt()));
                system->SetToeAngle(anchor->GetToe());
            }
            return false;
        }
        if (anchor) {
            anchor->SetX(position[0]);
            anchor->SetY(position[1]);
            anchor->SetZ(position[2]);
            // The angles are read from the properties and not from the boxes, so a disabled box,
            // which may show 0, does not reach the anchor.
            anchor->SetToe(properties->GetRotationZ());
            anchor->SetTilt(properties->GetRotationY());
            anchor->SetRoll(properties->GetRotationX());
            anchor->SetCenterLine(ui->centerLinesToggle->isChecked());
        }
        emit loudSpeakerPropertiesChanged(guid, false);
    }
    // Reached only when all systems were accepted, so a refused pass neither marks the project
    // modified nor announces a new placement.
    MarkModified();
    emit expressSettingsLoudspeakerUpdated(m_systems, false, centreLineFlag);
    emit updateModel(false, true);
    return true;
}

// Serves two selections: a group shown by UpdateObjectPosition and a single microphone. Both write
// the properties first, test the limits and go back if the test fails.
void ZynExpressSettingsTab::on_microphone_updated()
{
    if (m_updating || !m_form || (!m_microphone && !m_group))
        return;
    ZynTraceScope("ZynExpressSettingsTab::on_microphone_updated").Guard([this] {
        Ui_ZynExpressSettings* ui = m_form;
        const double inverse = DisplayToMetres();
        // All three boxes are read before anything changes. The numbers are in metres from here
        // on, and only showBoxes converts them back.
        const double typed[3] = { BoxValue(ui->x_val_Mic) * inverse, BoxValue(ui->y_val_Mic) * inverse,
            BoxValue(ui->z_val_Mic) * inverse };
        const auto showBoxes = [this, ui](double x, double y, double z) {
            // Without this the restored text would fire this same slot again.
            const QScopedValueRollback<bool> updating(m_updating, true);
            const double factor = MetresToDisplay();
            ui->x_val_Mic->setValue(x * factor);
            ui->y_val_Mic->setValue(y * factor);
            ui->z_val_Mic->setValue(z * factor);
        };
        const auto setProperties = [](ZynPrimitiveProperties* properties, double x, double y, double z) {
            properties->SetX(float(x));
            properties->SetY(float(y));
            properties->SetZ(float(z));
        };

        if (m_group) {
            ZynObjectAssembly* group = m_group;
            ZynPrimitiveProperties* properties = group->GetProperties();
            if (!properties)
                return;
            const QString guid = group->GetGUID();
            emit microphonePropertiesChanged(guid, true);
            // The properties hold floats, which a double takes without loss, so the casts in
            // setProperties give back exactly the old numbers.
            const double old[3] = { properties->GetX(), properties->GetY(), properties->GetZ() };
            setProperties(properties, typed[0], typed[1], typed[2]);
            if (group->IsPositionWithinLimits()) {
                MarkModified();
                emit expressSettingsGroupedObjUpdated(group, false);
                emit updateModel(false, true);
                emit microphonePropertiesChanged(guid, false);
            } else {
                showBoxes(old[0], old[1], old[2]);
                setProperties(properties, old[0], old[1], old[2]);
            }
            return;
        }

        ZynMicrophone* microphone = m_microphone;
        // The microphone is moved through its system object, which has the properties and knows
        // the limits; without either, nothing can be tested and the edit is dropped.
        ZynSystemObject* object = microphone->GetSystemObject();
        ZynPrimitiveProperties* properties = object ? object->GetProperties() : nullptr;
        if (!properties)
            return;
        const QString guid = object->GetGUID();
        emit microphonePropertiesChanged(guid, true);
        setProperties(properties, typed[0], typed[1], typed[2]);
        if (object->IsPositionWithinLimits()) {
            // The microphone's own coordinates change only after acceptance. Until then they hold
            // the last good position, which the refusing branch shows and writes back.
            microphone->x = typed[0];
            microphone->y = typed[1];
            microphone->z = typed[2];
            MarkModified();
            emit expressSettingsMicrophoneUpdates();
            object->UpdateMicrophonePosition();
            emit microphonePropertiesChanged(guid, false);
        } else {
            showBoxes(microphone->x, microphone->y, microphone->z);
            setProperties(properties, microphone->x, microphone->y, microphone->z);
        }
    });
}

// Splay angles ----------------------------------------------------------------------------

void ZynExpressSettingsTab::on_splay_updated(
    const QModelIndex& index, const QVariant& newValue, int splayAngleIndex)
{
    ZynTraceScope("ZynExpressSettingsTab::on_splay_updated").Guard([this, index, newValue, splayAngleIndex] {
        if (!index.isValid() || (m_systems.isEmpty() && !m_group))
            return;
        const double value = newValue.toDouble();
        bool isIndex = false;
        // A row number is not an element number, so the element's index is read from the Id cell
        // under its own role. A row that has no such index cannot be assigned, and the edit ends
        // at the test below.
        const int element
            = m_splayModel
                  .data(m_splayModel.index(index.row(), ZynSplayModel::Id), ZynSettingsModel::SpeakerIndex)
                  .toInt(&isIndex);
        if (!isIndex)
            return;
        // The same angle goes to this element in each selected system; assignsplayAngle decides
        // for each array whether it fits.
        if (!m_systems.isEmpty()) {
            for (ZynSystemObject* system : m_systems)
                assignsplayAngle(system->GetLoudSpeakerArray(), element, value, splayAngleIndex);
            MarkModified();
            emit expressSettingsLoudspeakerUpdated(m_systems, true, true);
        } else {
            // Members without an array (microphones) have no splay.
            for (ZynSystemObject* member : SystemMembers(m_group))
                assignsplayAngle(member->GetLoudSpeakerArray(), element, value, splayAngleIndex);
            MarkModified();
            emit expressSettingsGroupedObjUpdated(m_group, true);
        }
        // Splay edits send true, false, while the changes of position send false, true.
        emit updateModel(true, false);
    });
}

// Changes the shown cell only, not the array. GetElementRow finds the row from the element, the
// number of elements and the kind of array; a row outside the table gives an invalid index and
// nothing is written.
void ZynExpressSettingsTab::SetSplayCell(int element, int count, int kind, double value)
{
    const QModelIndex cell = m_splayModel.index(GetElementRow(element, count, kind), ZynSplayModel::Splay);
    if (cell.isValid())
        m_splayModel.setData(cell, value, Qt::EditRole);
}

// Writes one angle into one array. Kinds other than the point source array take it directly; a
// point source array first checks the total angle and then mirrors the value onto the partner
// element.
void ZynExpressSettingsTab::assignsplayAngle(
    ZynSystemLoudSpeakerArray* array, int element, double value, int splayAngleIndex)
{
    Q_UNUSED(splayAngleIndex)
    if (!array)
        return;
    auto& elements = array->GetElements();
    const int count = int(elements.size());
    // Selected systems may differ in length. If element 9 is edited for arrays of 12 and 8
    // elements, the shorter one is left out here.
    if (element < 0 || element >= count)
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const int kind = array->GetInventoryType();
    // N-point arrays keep the opposite sign of what the table shows, so 5 from the table is stored
    // as -5. Either the inventory type or the type of the anchor is enough to tell.
    if (kind == ZYN_INVENTORY_N_POINT_SOURCE_ARRAY || (anchor && anchor->GetType() == kNPointSourceType))
        value = ZynSplayModel::Negated(value);
    ZynLoudSpeakerElement& current = elements[size_t(element)];
    // An unchanged angle ends here, after the sign change, so the comparison is made with the
    // value as it is stored.
    if (current.GetSplayAngle() == value)
        return;
    if (kind != ZYN_INVENTORY_POINT_SOURCE_ARRAY) {
        current.SetSplayAngle(value);
        return;
    }
    // Tested before the angle is stored. On refusal the array still has the old angle, which is
    // put back into the cell so that the table does not go on showing the refused one.
    if (!IsTotalSplayAngleValid(elements, element, value)) {
        Warn(tr("Maximum angle exceeded"));
        SetSplayCell(element, count, kind, current.GetSplayAngle());
        return;
    }
    current.SetSplayAngle(value);
    MirrorSplay(array, element, value);
}

// For two of the anchor points, the elements at the reference index and just after it form a
// mirrored pair: setting one gives the other the opposite angle. With reference index 2 in an
// array of 6, setting element 3 to 4 sets element 2 to -4, and setting element 5 mirrors nothing.
void ZynExpressSettingsTab::MirrorSplay(ZynSystemLoudSpeakerArray* array, int element, double value)
{
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const int point = anchor ? anchor->GetAnchorPoint() : 0;
    if (point != ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT && point != ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT)
        return;
    auto& elements = array->GetElements();
    const int count = int(elements.size());
    const int h = anchor->GetReferenceIndex();
    // Both elements of the mirrored pair must exist.
    if (h < 0 || h + 1 >= count)
        return;
    int partner = -1;
    if (element == h)
        partner = h + 1;
    else if (element == h + 1)
        partner = h;
    if (partner < 0)
        return;
    const double mirrored = ZynSplayModel::Negated(value);
    // Written directly and not through assignsplayAngle, which would mirror the partner's angle
    // back again.
    elements[size_t(partner)].SetSplayAngle(mirrored);
    SetSplayCell(partner, count, array->GetInventoryType(), mirrored);
}

// Lets the user give one angle to several elements. The dialog works with the element numbers
// shown in the table, the arrays with element indexes, so each chosen number is led through its
// row to an index.
void ZynExpressSettingsTab::onMultiAssignSplay(const QModelIndex& index)
{
    ZynTraceScope("ZynExpressSettingsTab::onMultiAssignSplay").Guard([this, index] {
        if (!index.isValid() || (m_systems.isEmpty() && !m_group))
            return;
        const QModelIndex id = m_splayModel.index(index.row(), ZynSplayModel::Id);
        const QModelIndex cell = m_splayModel.index(index.row(), ZynSplayModel::Splay);
        const QVariantList angles = cell.data(ZynSettingsModel::Options).toList();
        // Only rows that offer the same angles as the clicked one are put up for choice, so that
        // the chosen angle is valid for all of them.
        const QVector<int> block = m_splayModel.SameOptionsBlockValues(cell);
        if (ZynSharedElementTable::WarnIfUniqueAngles(block))
            return;
        ZynMultiSplayDialog dialog(nullptr);
        dialog.setAngles(angles);
        dialog.setElements(std::vector<int>(block.begin(), block.end()), id.data(Qt::EditRole).toInt());
        // Nothing has been changed before this point, so cancelling needs no way back.
        if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
            return;
        const double angle = dialog.selectedAngle();
        const std::vector<int> numbers = dialog.selectedElements();
        const QVector<ZynSystemObject*> systems = m_systems.isEmpty() ? SystemMembers(m_group) : m_systems;

        // Finds the row by the number it shows. Rows whose Id is no number are skipped, and -1
        // tells that no row shows this number.
        const auto rowOfNumber = [this](int number) {
            for (int row = 0; row < m_splayModel.rowCount(); ++row) {
                bool isNumber = false;
                const int shown
                    = m_splayModel.index(row, ZynSplayModel::Id).data(Qt::EditRole).toInt(&isNumber);
                if (isNumber && shown == number)
                    return row;
            }
            return -1;
        };
        for (int number : numbers) {
            const int row = rowOfNumber(number);
            if (row < 0)
                continue;
            const int element
                = m_splayModel.index(row, ZynSplayModel::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
            // The angle goes in as chosen, without the sign change and total test of
            // assignsplayAngle. The button that leads here is shown for flown and ground-stacked
            // systems, which need neither.
            for (ZynSystemObject* system : systems) {
                ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
                if (array && element >= 0 && element < int(array->GetElements().size()))
                    array->GetElements()[size_t(element)].SetSplayAngle(angle);
            }
        }
        // The cells are written after all arrays have their angle, so both loops look the rows up
        // on their own.
        for (int number : numbers) {
            const int row = rowOfNumber(number);
            if (row < 0)
                continue;
            const QModelIndex splay = m_splayModel.index(row, ZynSplayModel::Splay);
            m_splayModel.setData(splay, angle, Qt::EditRole);
            // The arrays have just been given one angle for this row, so its mark for differing
            // values no longer applies.
            m_splayModel.SetFlag(splay, false, Flag::Varied);
        }
        MarkModified();
        if (!m_systems.isEmpty())
            emit expressSettingsLoudspeakerUpdated(m_systems, true, false);
        else
            emit expressSettingsGroupedObjUpdated(m_group, true);
        emit updateModel(true, false);
    });
}

// Section planes, centre lines and notes --------------------------------------------------

void ZynExpressSettingsTab::onSectionPlaneUpdated(bool enabled)
{
    ZynTraceScope("ZynExpressSettingsTab::onSectionPlaneUpdated").Guard([this, enabled] {
        ZynProject* project = ActiveProject();
        // The toggle speaks for a single system; several systems and groups use the check list
        // instead.
        if (m_systems.size() != 1 || !project)
            return;
        // The project returns the state that really results, which need not be the one asked for.
        // The toggle is set to that result, with its signals blocked because a change would call
        // this slot again.
        const bool on = project->UpdateSectionPlane(enabled, m_systems.first());
        {
            const QSignalBlocker blocker(m_form->sectionPlaneToggle);
            m_form->sectionPlaneToggle->setChecked(on);
        }
        MarkModified();
        emit expressSettingsLoudspeakerUpdated(m_systems, false, false);
    });
}

void ZynExpressSettingsTab::onSectionPlaneCheckedOptionsChanged()
{
    ZynTraceScope("ZynExpressSettingsTab::onSectionPlaneCheckedOptionsChanged").Guard([this] {
        ZynProject* project = ActiveProject();
        if (!project)
            return;
        ZynCheckList* combo = m_form->sectionPlaneCombo;
        // Taken once before the loop, because setCheckState alters the list while the systems are
        // worked through.
        const QStringList checked = combo->checkedOptions();
        if (!m_systems.isEmpty()) {
            // A copy, since the signal sent in each round can lead to a new selection being shown.
            const QVector<ZynSystemObject*> systems = m_systems;
            for (ZynSystemObject* system : systems) {
                // The system's name links the item to the system, so the text of an item has to
                // equal GetName. The tick is then corrected to the state the project reports.
                const bool on = project->UpdateSectionPlane(checked.contains(system->GetName()), system);
                combo->setCheckState(system->GetName(), on ? Qt::Checked : Qt::Unchecked);
                MarkModified();
                emit expressSettingsLoudspeakerUpdated(m_systems, false, false);
            }
        } else if (m_group) {
            // For a group the project handles all names in one call. The names it returns decide
            // the ticks, not the ones the user checked.
            const QStringList with = project->AddSectionPlanes(m_group, checked);
            for (ZynSystemObject* member : SystemMembers(m_group))
                combo->setCheckState(
                    member->GetName(), with.contains(member->GetName()) ? Qt::Checked : Qt::Unchecked);
            MarkModified();
            emit expressSettingsGroupedObjUpdated(m_group, false);
        }
    });
}

void ZynExpressSettingsTab::onCenterLineCheckedOptionsChanged()
{
    ZynTraceScope("ZynExpressSettingsTab::onCenterLineCheckedOptionsChanged").Guard([this] {
        // Groups have no centre line list, so there is nothing to do without selected systems.
        if (m_systems.isEmpty())
            return;
        const QStringList checked = m_form->centerLineCombo->checkedOptions();
        for (ZynSystemObject* system : m_systems) {
            ZynSystemLoudSpeakerAnchor* anchor = AnchorOf(system);
            if (!anchor)
                continue;
            // The flag has to be stored before RefreshCenterLines is called. A system whose name
            // is not checked gets its centre line switched off.
            anchor->SetCenterLine(checked.contains(system->GetName()));
            system->RefreshCenterLines();
        }
        MarkModified();
        emit expressSettingsLoudspeakerUpdated(m_systems, false, true);
        emit updateModel(false, true);
    });
}

void ZynExpressSettingsTab::onNotesEdited()
{
    // setText in SetLoudspeaker must not count as an edit, and notes belong to one system, so
    // other selections have no target.
    if (m_updating || m_systems.size() != 1)
        return;
    ZynTraceScope("ZynExpressSettingsTab::onNotesEdited").Guard([this] {
        m_systems.first()->SetNotes(m_form->notes->text());
        MarkModified();
        emit expressSettingsLoudspeakerUpdated(m_systems, false, false);
    });
}

// Layers ----------------------------------------------------------------------------------

ZynLayer* ZynExpressSettingsTab::TargetLayer(
    ZynLayerManager& layers, const ZynObject* object, const QString& text, QComboBox* combo) const
{
    // Null means "do not move": the name is unknown, the object is already on that layer, or the
    // move to a hidden layer was declined. Callers just return in each case.
    ZynLayer* target = layers.GetLayerByName(text.toStdString());
    if (!target || target == object->GetLayer())
        return nullptr;
    if (Edits::HiddenLayerDeclined(*target)) {
        // The list already shows the declined layer, so it is set back to the one the object is
        // still on.
        const QSignalBlocker blocker(combo);
        combo->setCurrentText(LayerName(object));
        return nullptr;
    }
    return target;
}

void ZynExpressSettingsTab::moveLoudspeakerToAdifferentLayer(const QString& text)
{
    ZynTraceScope("ZynExpressSettingsTab::moveLoudspeakerToAdifferentLayer").Guard([this, text] {
        ZynProject* project = ActiveProject();
        ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
        if (!layers)
            return;
        ZynObject* object = nullptr;
        ZynSystemObject* system = nullptr;
        // Several selected systems fall through both tests and leave the object null, so nothing
        // is moved.
        if (m_systems.size() == 1)
            object = system = m_systems.first();
        else if (m_systems.isEmpty() && m_group)
            object = m_group;
        if (!object)
            return;
        ZynLayer* current = object->GetLayer();
        ZynLayer* target = TargetLayer(*layers, object, text, m_form->speakerLayerCombo);
        if (!target)
            return;
        // Read before the move, since the recorded action needs the layer the object came from. An
        // object without a layer gives an empty identifier.
        const QString fromId = current ? current->GetGUID() : QString();
        if (system) {
            // The array keeps a layer identifier of its own, which has to follow the object's;
            // moveMicToAdifferentLayer does the same for the microphone's layerId.
            if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray())
                array->SetLayerId(target->GetGUID());
        }
        layers->MoveObjectToLayer(object, current, target);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
        MarkModified();
        emit objectLayerChanged(target->GetName());
        if (system)
            emit expressSettingsLoudspeakerUpdated(m_systems, false, false);
        else
            emit expressSettingsGroupedObjUpdated(m_group, false);
        // Recorded last, when the move has been made, and with identifiers instead of pointers to
        // the layers.
        if (ZynActionExecution* actions = project->GetActionExecution())
            actions->RecordObjectLayerChange(object, fromId, target->GetGUID());
    });
}

void ZynExpressSettingsTab::moveMicToAdifferentLayer(const QString& text)
{
    ZynTraceScope("ZynExpressSettingsTab::moveMicToAdifferentLayer").Guard([this, text] {
        ZynProject* project = ActiveProject();
        ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
        // The microphone itself is on no layer list; its system object is what gets moved, so both
        // must exist.
        ZynSystemObject* object = m_microphone ? m_microphone->GetSystemObject() : nullptr;
        if (!layers || !object)
            return;
        ZynLayer* current = object->GetLayer();
        ZynLayer* target = TargetLayer(*layers, object, text, m_form->micLayerCombo);
        if (!target)
            return;
        const QString fromId = current ? current->GetGUID() : QString();
        m_microphone->layerId = target->GetGUID();
        Edits::MoveToLayer(*layers, object, current, target);
        MarkModified();
        emit objectLayerChanged(target->GetName());
        Edits::RecordLayerMove(*project, object, fromId, target->GetGUID());
    });
}

// Processor outputs -----------------------------------------------------------------------

ZynOutputChannelSettings* ZynExpressSettingsTab::OutputOfRow(
    const QModelIndex& index, ZynDeviceConfigurationSettings*& processor)
{
    // Set before the tests, so the caller gets the processor even when the row has no settings.
    // The row number serves as the channel number, which requires the table to list the outputs in
    // channel order from 0.
    processor = GetCurrentProcessor();
    if (!processor || !index.isValid())
        return nullptr;
    const ZynOutputChannelMap* outputs = processor->GetOutputMap();
    const ZynOutputChannel* output = outputs ? outputs->FindChannel(index.row()) : nullptr;
    return output ? output->GetSettings() : nullptr;
}

// The common path of the four output slots below: find the settings of the row, apply the change,
// mark the project and tell the others. Muting row 2 sends expressSettingsProcessorUpdated for row
// 2 and then expressSettingsMuteButtonClicked with the new state. The template can stay in this
// file because those slots are its callers here.
template <typename Apply>
void ZynExpressSettingsTab::EditOutput(
    const char* method, const QModelIndex& index, ZYN_CHANNEL_SETTINGS parameter, Apply apply)
{
    ZynTraceScope(QStringLiteral("ZynExpressSettingsTab::") + QLatin1String(method))
        .Guard([this, index, parameter, apply] {
            ZynDeviceConfigurationSettings* processor = nullptr;
            ZynOutputChannelSettings* settings = OutputOfRow(index, processor);
            if (!settings)
                return;
            apply(*settings);
            MarkModified();
            // Polarity and mute change what a finished prediction showed.
            const bool clearsMap = parameter == ZYN_CHANNEL_POLARITY || parameter == ZYN_CHANNEL_MUTE;
            ZynProject* project = ActiveProject();
            // Only a processor that is assigned in the project has its change clear the map; the
            // link is made by device name, not by identifier.
            if (clearsMap && project && project->IsSignalProcessorAssigned(processor->GetDeviceName())) {
                if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
                    canvas->ClearPressureMap(true);
            }
            emit expressSettingsProcessorUpdated(index.row(), parameter);
            // Delay and gain ask for a new prediction instead of clearing the map, so an edit
            // takes one of the two ways and not both.
            if (parameter == ZYN_CHANNEL_DELAY || parameter == ZYN_CHANNEL_GAIN)
                emit autoPredict();
            // The state is read back from the settings rather than taken from the button, so
            // listeners get what was stored.
            if (parameter == ZYN_CHANNEL_MUTE)
                emit expressSettingsMuteButtonClicked(settings->GetMuted(), index.row(), ZYN_CHANNEL_MUTE);
        });
}

void ZynExpressSettingsTab::on_processor_Polarity_updated(const QModelIndex& index, bool checked)
{
    EditOutput("on_processor_Polarity_updated", index, ZYN_CHANNEL_POLARITY,
        [checked](ZynOutputChannelSettings& settings) { settings.SetPolarity(checked); });
}

void ZynExpressSettingsTab::on_processor_Delay_updated(const QModelIndex& index, double value)
{
    // The editor works in double and the settings in float, so the stored delay is the nearest
    // float to the number typed; the gain below is narrowed the same way.
    EditOutput("on_processor_Delay_updated", index, ZYN_CHANNEL_DELAY,
        [value](ZynOutputChannelSettings& settings) { settings.SetDelay(float(value)); });
}

void ZynExpressSettingsTab::on_processor_gain_updated(const QModelIndex& index, double value)
{
    EditOutput("on_processor_gain_updated", index, ZYN_CHANNEL_GAIN,
        [value](ZynOutputChannelSettings& settings) { settings.SetGain(float(value)); });
}

void ZynExpressSettingsTab::on_processor_mute_updated(const QModelIndex& index, bool checked)
{
    EditOutput("on_processor_mute_updated", index, ZYN_CHANNEL_MUTE,
        [checked](ZynOutputChannelSettings& settings) { settings.SetMuted(checked); });
}
