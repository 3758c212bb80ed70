// The individual loudspeaker insert page, offscreen: its two forms, the
// first insertion and its checks, later Apply and OK, uncoupled rectangular
// and polar arrays with their replacement on a changed re-Apply, the
// loudspeaker each mode inserted, the electrical summary, the model list,
// Revert in feet and after a reference-point change, processor and channel
// renames and the Tab rule of the pan field.
#include "IndividualPageFixture.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynActionExecution.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynIndividualLSInsert.h"
#include "ui_ZynUncoupledArrayPolar.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

namespace {

// A null combo box gives an empty list, so a comparison fails instead of crashing.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Counts occurrences of the text in the whole log, so two in one line count as 2. The log can hold
// entries from earlier tests, so callers take the count before and after and expect a rise of one.
// An unreadable file gives -1 both times, and -1 is not -1 + 1, so the comparison still fails.
int LogLinesWith(const QString& text)
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    return QString::fromUtf8(file.readAll()).count(text);
}

// The GUIDs of the individual loudspeakers of a project.
QStringList Guids(const QMap<QString, ZynSystemLoudSpeakerArray*>& arrays)
{
    // Null arrays and arrays without a system object are left out, so the number of ids can be
    // lower than the number of arrays.
    QStringList ids;
    for (ZynSystemLoudSpeakerArray* array : arrays)
        if (array && array->GetSystemObject())
            ids << array->GetSystemObject()->GetGUID();
    // The map is ordered by name, not by GUID; sorting lets two lists be compared whatever order
    // they were gathered in.
    ids.sort();
    return ids;
}

} // namespace

// Each test gets a fresh fixture from init and loses it in cleanup, so page, host and project are
// not carried over. The applied flags and last names that the tests read are globals outside the
// fixture, and some tests clear a flag themselves to make the page treat the next Apply as a first
// insertion.
class TestIndividualInsert : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void forms();
    void formDecimalsFollowTheDistanceUnit_data();
    void formDecimalsFollowTheDistanceUnit();
    void firstApplyInsertsAtThePreview();
    void refusedFirstInsertions_data();
    void refusedFirstInsertions();
    void laterApplyAndOk();
    void uncoupledRectangleReplacesOnlyItsOwn();
    void modesKeepTheirOwnInsertedLoudspeaker();
    void polarRotationAloneCountsAsChanged();
    void polarCentreIsADistance();
    void electricalSummary();
    void refreshModelListKeepsTheChosenModel();
    void revertInFeetKeepsThePatch();
    void revertRestoresPositionAfterAReferencePointChange();
    void renamesKeepThePatch();
    void tabInPanReturnsToPosition();

private:
    // Name, position (display unit) and Apply.
    ZynSystemLoudSpeakerArray* ApplyAt(const QString& name, double x, double y, double z);
    // Owns the page's surroundings for one test; pointers taken from it end with cleanup.
    std::unique_ptr<IndividualPageFixture> f;
    // The model the page selects by itself, recorded before a test touches the list.
    QString m_default;
};

void TestIndividualInsert::initTestCase()
{
    // Registers the compiled-in images explicitly, which Qt needs when a resource file is linked
    // in through a static library.
    Q_INIT_RESOURCE(TarvekImages);
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
    // The log has to be set up before the tests count its lines through LogLinesWith.
    ZynLogWriter::GetWriter()->Init();
}

void TestIndividualInsert::init()
{
    f = std::make_unique<IndividualPageFixture>();
    // A failed check here makes Qt Test skip the test function, so the tests can use the project
    // and p1 without checking them again.
    QVERIFY(f->project());
    QVERIFY(f->p1);
    m_default = f->page->ModelCombo()->currentText();
}

// Destroys the fixture before the next init. The assignment there builds the new object before it
// releases the old one, so without this reset two fixtures would exist side by side for a moment.
void TestIndividualInsert::cleanup()
{
    f.reset();
}

// Finds the result by name after the Apply, so null means that the project holds no individual
// loudspeaker of that name. A non-null result does not prove an insertion: if the name was there
// before, the earlier array comes back. For an uncoupled array it is the one member that carries
// the plain name.
ZynSystemLoudSpeakerArray* TestIndividualInsert::ApplyAt(const QString& name, double x, double y, double z)
{
    f->host.name = name;
    f->page->SetReferencePosition(x, y, z);
    f->page->onApply();
    return f->individuals().value(name);
}

void TestIndividualInsert::forms()
{
    ZynIndividualLSInsert* page = f->page;
    // The page bears the polar form's object name, while a bare widget set up by the insert form
    // alone gets that form's own name, as checked further down.
    QCOMPARE(page->objectName(), QString("ZynUncoupledArrayPolar"));
    QCOMPARE(page->size(), QSize(991, 651));
    QCOMPARE(page->windowTitle(), QString("MainWindow"));
    QCOMPARE(page->accessibleName(), QString("individualInsert_mainWindow"));
    // The mask keeps the low twelve bits, so flags above them cannot disturb the comparison.
    QCOMPARE(int(page->windowFlags()) & 0xfff, 0x903);
    QVERIFY(page->isWindow());
    QCOMPARE(page->GetInsertWidget(), page->form()->individualLoudspeakerWidget);

    // The two structures hold different widgets of the same names.
    QVERIFY(page->form()->label_3 != page->polarForm()->label_3);
    QCOMPARE(page->polarForm()->label_9->text(), QString("Ref Point "));
    QCOMPARE(page->form()->label_9->text(), QString("Rigging"));

    // A fresh insert form: an empty table of three columns.
    QWidget probe;
    Ui_ZynIndividualLSInsert form;
    form.setupUi(&probe);
    QCOMPARE(probe.objectName(), QString("ZynIndividualLSInsert"));
    QCOMPARE(form.systemElements_tableWidget->rowCount(), 0);
    QCOMPARE(form.systemElements_tableWidget->columnCount(), 3);
    QCOMPARE(form.systemElements_tableWidget->horizontalHeaderItem(2)->text(), QString("Output Channel"));
    QCOMPARE(Items(form.arraySelection), QStringList({ "Rectangle Array", "Polar Array" }));
    QCOMPARE(form.xQty->decimals(), 0);
    QCOMPARE(form.xQty->minimum(), 1.0);
    QCOMPARE(form.xQty->maximum(), 100.0);
    QCOMPARE(form.xQty->value(), 1.0);
    QCOMPARE(form.xSpacing->minimum(), -99.0);
    QCOMPARE(form.centreLine->isChecked(), true);

    // Step arrows only on the z spacing and the disabled polar z.
    // (The content lives in the host; the polar options stay on the page.)
    const QList<QAbstractSpinBox*> boxes = page->findChildren<QAbstractSpinBox*>()
        + page->GetInsertWidget()->findChildren<QAbstractSpinBox*>();
    QStringList withArrows;
    for (QAbstractSpinBox* box : boxes)
        if (box->buttonSymbols() != QAbstractSpinBox::NoButtons)
            withArrows << box->objectName();
    // findChildren returns widgets in tree order, so the names are sorted to keep the check
    // independent of the layout.
    withArrows.sort();
    QCOMPARE(withArrows.join(","), QString("zRef,zSpacing"));
    QVERIFY(!page->polarForm()->zRef->isEnabled());
    QCOMPARE(page->polarForm()->noOfItems->maximum(), 99.0);

    // The row: model, processor and channel combos in their frames.
    QTableWidget* table = page->form()->systemElements_tableWidget;
    QCOMPARE(table->rowCount(), 1);
    // Here the frame stores the combo box's address as an integer, so the pointer is converted to
    // the same type before comparing.
    QCOMPARE(table->cellWidget(0, 1)->property("systemElementsProcessorNameFrame").toULongLong(),
        quint64(reinterpret_cast<quintptr>(page->ProcessorCombo())));
    // Fourteen reference points, so the last index is 13.
    QCOMPARE(Items(page->form()->referencePointComboBox).size(), 14);
    QCOMPARE(page->form()->referencePointComboBox->itemText(13), QString("CRDM"));
    // isVisibleTo asks whether the widget would show if its ancestor were shown. isVisible would
    // be false in both modes here, as the window has not been opened.
    QVERIFY(!page->form()->widget_9->isVisibleTo(page->GetInsertWidget()));
    page->SetUncoupledArrayMode(1);
    QVERIFY(page->form()->widget_9->isVisibleTo(page->GetInsertWidget()));
}

// The same lengths need no decimals in millimetres and three in metres, which gives a step of one
// millimetre either way.
void TestIndividualInsert::formDecimalsFollowTheDistanceUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("decimals");
    QTest::newRow("millimetres") << int(ZYN_MILLIMETERS) << 0;
    QTest::newRow("metres") << int(ZYN_METERS) << 3;
}

void TestIndividualInsert::formDecimalsFollowTheDistanceUnit()
{
    QFETCH(int, unit);
    QFETCH(int, decimals);
    // The unit is set before setupUi because the form picks its number of decimals while it is
    // being built.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZynDistanceUnits(unit));
    QWidget probe;
    Ui_ZynIndividualLSInsert form;
    form.setupUi(&probe);
    QCOMPARE(form.xRefPos->decimals(), decimals);
    QCOMPARE(form.zSpacing->decimals(), decimals);
    // An angle, so it keeps two decimals in both units.
    QCOMPARE(form.tiltAngle->decimals(), 2);
}

// Follows one insertion from the preview to the stored element and checks what the page announces,
// in which order, and that the log, the selection and the messages agree with it.
void TestIndividualInsert::firstApplyInsertsAtThePreview()
{
    f->Open();
    ZynIndividualLSInsert* page = f->page;
    QVERIFY(page->PreviewArray());
    QVERIFY(f->project()->GetIndividualPreviewObject());
    QCOMPARE(page->ProcessorCombo()->currentText(), QString("P1"));
    QCOMPARE(page->ChannelCombo()->currentText(), QString("ch1"));
    // One shared list receives an entry from each signal, which shows their order relative to each
    // other; separate spies could not.
    QStringList order;
    connect(page, &ZynIndividualLSInsert::individualLSInserted, this, [&] { order << "inserted"; });
    connect(page, &ZynIndividualLSInsert::updateLStransform, this, [&] { order << "transform"; });
    connect(page, &ZynIndividualLSInsert::electricalConsumptionValueChanged, this,
        [&](int v) { order << QString("consumption %1").arg(v); });
    QSignalSpy inserted(page, &ZynIndividualLSInsert::individualLSInserted);
    // Taken before the Apply, as the log may already contain the same text.
    const int logged = LogLinesWith("Inserted Individual Loudspeaker: Spk A");

    ZynSystemLoudSpeakerArray* array = ApplyAt("Spk A", 1, 2, 3);
    QVERIFY(array);
    QVERIFY(individualLSApplied);
    QCOMPARE(lastIndividualLSName, QString("Spk A"));
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    QCOMPARE(anchor->GetType(), QString("Individual Loudspeaker"));
    TARVEK_COMPARE_NEAR(anchor->GetX(), 1, 1e-3);
    TARVEK_COMPARE_NEAR(anchor->GetY(), 2, 1e-3);
    TARVEK_COMPARE_NEAR(anchor->GetZ(), 3, 1e-3);
    // size returns size_t, and QCOMPARE wants the same type on both sides.
    QCOMPARE(array->GetElements().size(), size_t(1));
    const ZynLoudSpeakerElement& element = array->GetElements().front();
    QCOMPARE(element.GetModel(), m_default);
    QCOMPARE(element.GetSplayAngle(), 0.0);
    QVERIFY(element.IsCenterLine());
    QCOMPARE(element.GetProcessorName(), QString("P1"));
    QCOMPARE(element.GetOutputChannelName(), QString("ch1"));

    ZynSystemObject* object = array->GetSystemObject();
    QVERIFY(object);
    QVERIFY(!object->ElementPositions().isEmpty());
    // A rough check: the element's centre may lie up to a metre from the anchor at (1, 2, 3) on
    // each axis, since the anchor is a chosen reference point and need not be the centre.
    const QVector3D centre = object->ElementPositions().first();
    QVERIFY2(std::abs(centre.x() - 1.0f) < 1.0f && std::abs(centre.y() - 2.0f) < 1.0f
            && std::abs(centre.z() - 3.0f) < 1.0f,
        qPrintable(QString("%1 %2 %3").arg(centre.x()).arg(centre.y()).arg(centre.z())));

    // The insertion is announced first, then the transform, then the consumption, which is 0 here.
    QCOMPARE(order, QStringList({ "inserted", "transform", "consumption 0" }));
    QCOMPARE(inserted.first(),
        QVariantList(
            { "Spk A", object->GetGUID(), true, QVariant::fromValue(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER) }));
    // The new loudspeaker becomes the whole selection, not an addition to it.
    QCOMPARE(f->project()->GetPickedObjectIds(), QList<QString>({ object->GetGUID() }));
    QCOMPARE(LogLinesWith("Inserted Individual Loudspeaker: Spk A"), logged + 1);
    QVERIFY(f->messages().messages.empty());
}

// Each row gives a name, whether a layer is available, an x position, the exact warnings in order
// and the name the host shows afterwards. A bad name is replaced by the next default, while a bad
// position leaves the name as typed.
void TestIndividualInsert::refusedFirstInsertions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("layer");
    QTest::addColumn<double>("x");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("empty") << QString() << true << 0.0 << QStringList({ "Loudspeaker name cannot be empty" })
                           << QString("Individual Loudspeaker 1");
    QTest::newRow("type name") << QString("Individual Loudspeaker") << true << 0.0
                               << QStringList({ " Loudspeaker name cannot be the same as loudspeaker type" })
                               << QString("Individual Loudspeaker 1");
    // Two problems give two warnings, so the check for the layer still runs after the name has
    // failed.
    QTest::newRow("empty without layer")
        << QString() << false << 0.0
        << QStringList({ "Loudspeaker name cannot be empty", "At least one layer should be unlocked" })
        << QString("Individual Loudspeaker 1");
    // The position is at fault here, so "Spk A" stays in the host.
    QTest::newRow("outside limits") << QString("Spk A") << true << 500.0
                                    << QStringList({ "Insert position is outside Model View Axis Limits" })
                                    << QString("Spk A");
    // The warnings column is empty because the project itself words this one; the test then checks
    // just that a single message appeared.
    QTest::newRow("taken") << QString("Taken") << true << 0.0 << QStringList()
                           << QString("Individual Loudspeaker 1");
}

void TestIndividualInsert::refusedFirstInsertions()
{
    QFETCH(QString, name);
    QFETCH(bool, layer);
    QFETCH(double, x);
    QFETCH(QStringList, warnings);
    QFETCH(QString, nameAfter);
    f->Open();
    const bool taken = name == QLatin1String("Taken");
    if (taken) {
        // Puts a loudspeaker of that name into the project first, so that the second attempt
        // collides with it.
        QVERIFY(ApplyAt("Taken", 0, 0, 0));
        // Without this the page would treat the next Apply as an update of the loudspeaker just
        // inserted, and the name would not be refused.
        individualLSApplied = false;
        f->messages().messages.clear();
    }
    // One for the "taken" row and zero for the others.
    const int before = f->individuals().size();
    QSignalSpy inserted(f->page, &ZynIndividualLSInsert::individualLSInserted);
    // Cleared after Open, so the page is already set up when the layer disappears.
    if (!layer)
        f->host.layer.clear();
    // The result is ignored, because in the "taken" row it would be the earlier loudspeaker.
    ApplyAt(name, x, 0, 0);

    QCOMPARE(f->individuals().size(), before);
    QCOMPARE(inserted.size(), 0);
    QVERIFY(!individualLSApplied);
    if (taken) // the project's own warning
        QCOMPARE(f->messages().messages.size(), size_t(1));
    else
        QCOMPARE(f->messages().texts(), warnings);
    // In the "taken" row the default still ends in 1, although one loudspeaker exists, because
    // that name is free.
    QCOMPARE(f->host.name, nameAfter);
}

// Once the first insertion has been applied, Apply edits the same loudspeaker in place. OK then
// applies, ends the session and inserts nothing more.
void TestIndividualInsert::laterApplyAndOk()
{
    f->Open();
    ZynIndividualLSInsert* page = f->page;
    ZynSystemLoudSpeakerArray* array = ApplyAt("Spk A", 1, 2, 3);
    QVERIFY(array);
    // Read before the update, to show that the rename signal names the same object as the
    // insertion did.
    const QString guid = array->GetSystemObject()->GetGUID();
    const int undo = f->project()->GetActionExecution()->GetHistory().GetUndoCount();
    QSignalSpy renamed(page, &ZynIndividualLSInsert::IndividualSpeakerNameChanged);
    QSignalSpy updated(page, &ZynIndividualLSInsert::loudspeakerUpdatedFromObjSettings);
    QSignalSpy applySettings(page, &ZynIndividualLSInsert::UpdateApplySettings);
    QSignalSpy cancel(page, &ZynIndividualLSInsert::IndividualLSCancel);
    QSignalSpy inserted(page, &ZynIndividualLSInsert::individualLSInserted);

    f->host.name = "Spk B";
    page->form()->tiltAngle->setValue(10);
    page->onApply();
    // The spies were created after the first insertion, so a count of zero means that this Apply
    // updated and did not insert.
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.first(), QVariantList({ guid, "Spk B" }));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(applySettings.size(), 1);
    // Read through the pointer from the first Apply, which shows that the array was changed and
    // not replaced.
    QCOMPARE(array->GetAnchor()->GetName(), QString("Spk B"));
    QCOMPARE(array->GetAnchor()->GetTilt(), 10.0);
    // The layer move is recorded even into the same layer.
    QCOMPARE(f->project()->GetActionExecution()->GetHistory().GetUndoCount(), undo + 1);
    QVERIFY(individualLSApplied);
    QCOMPARE(cancel.size(), 0);

    // OK clears the applied flag, signals the end once and takes the preview away.
    page->onAccept();
    QVERIFY(!individualLSApplied);
    QCOMPARE(cancel.size(), 1);
    QVERIFY(!page->PreviewArray());
    QCOMPARE(inserted.size(), 0);
}

void TestIndividualInsert::uncoupledRectangleReplacesOnlyItsOwn()
{
    f->Open();
    ZynIndividualLSInsert* page = f->page;
    // An unrelated loudspeaker inserted earlier in single mode.
    QVERIFY(ApplyAt("Individual Loudspeaker 1", 20, 20, 0));
    // Ends the single insertion as far as the page is concerned, so the array below starts afresh
    // beside it.
    individualLSApplied = false;
    const QStringList unrelated = Guids(f->individuals());

    page->SetUncoupledArrayMode(1);
    page->UpdateElectricalStatus();
    Ui_ZynIndividualLSInsert* ui = page->form();
    // Two by three by one makes six loudspeakers.
    ui->xQty->setValue(2);
    ui->yQty->setValue(3);
    ui->zQty->setValue(1);
    ui->xSpacing->setValue(1);
    ui->ySpacing->setValue(2);
    ui->zSpacing->setValue(0);
    QSignalSpy replace(page, &ZynIndividualLSInsert::IndividualSpeakerApply);
    const int logged = LogLinesWith("Rectangular array operation performed on Individual loudspeaker");
    ApplyAt("Grid", 0, 0, 0);
    QVERIFY(uncoupledArrayApplied);
    QCOMPARE(lastUncoupledArrayName, QString("Grid"));
    // The six of the grid and the earlier single one.
    QCOMPARE(f->individuals().size(), 7);
    QCOMPARE(LogLinesWith("Rectangular array operation performed on Individual loudspeaker"), logged + 1);
    QStringList grid = Guids(f->individuals());
    // Taking out the unrelated id leaves the members of the grid, the list the later replacement
    // must match exactly.
    for (const QString& id : unrelated)
        grid.removeAll(id);
    QCOMPARE(grid.size(), 6);

    // Unchanged, the rotation switch or a polar field: nothing at all.
    page->onApply();
    page->polarForm()->isRotAbtRef->setChecked(true);
    page->onApply();
    page->polarForm()->angle->setValue(45);
    page->onApply();
    // The rectangle is selected, so the polar fields changed above do not count and no replacement
    // is requested.
    QCOMPARE(replace.size(), 0);
    QCOMPARE(f->individuals().size(), 7);

    // A changed quantity replaces exactly the six.
    connect(page, &ZynIndividualLSInsert::IndividualSpeakerApply, this, [this](const QStringList& ids) {
        for (const QString& id : ids)
            if (ZynObject* object = f->project()->GetObject(id))
                f->project()->DeleteObject(object, true, true);
    });
    // Three by three by one makes nine, against six before.
    ui->xQty->setValue(3);
    page->onApply();
    QCOMPARE(replace.size(), 1);
    // The ids are the first argument of the first emission. Sorted, they must equal the grid's own
    // ids, with the unrelated loudspeaker absent.
    QStringList replaced = replace.first().first().toStringList();
    replaced.sort();
    QCOMPARE(replaced, grid);
    // The untouched single loudspeaker plus the nine new ones; the six old ones are gone.
    QCOMPARE(f->individuals().size(), 1 + 9);
    QVERIFY(f->individuals().contains("Individual Loudspeaker 1"));
    QVERIFY(f->individuals().contains("Grid"));
}

// The single and the uncoupled mode each remember the loudspeaker they inserted, so switching
// modes must switch the target of Revert and Apply too.
void TestIndividualInsert::modesKeepTheirOwnInsertedLoudspeaker()
{
    f->Open();
    ZynIndividualLSInsert* page = f->page;
    ZynSystemLoudSpeakerArray* single = ApplyAt("Single", 0, 0, 0);
    QVERIFY(single);

    page->SetUncoupledArrayMode(1);
    page->UpdateElectricalStatus();
    Ui_ZynIndividualLSInsert* ui = page->form();
    // Two by one by one gives two loudspeakers, the first keeping the name Grid.
    ui->xQty->setValue(2);
    ui->yQty->setValue(1);
    ui->zQty->setValue(1);
    ui->xSpacing->setValue(1);
    ZynSystemLoudSpeakerArray* grid = ApplyAt("Grid", 10, 0, 0);
    QVERIFY(grid);
    QVERIFY(uncoupledArrayApplied);

    // Back in single mode, Revert and Apply work on the single loudspeaker.
    page->SetUncoupledArrayMode(0);
    // The host still shows "Grid" from the other mode, so the name is put back by hand before the
    // Revert.
    f->host.name = "Single";
    page->onRevert();
    QCOMPARE(f->host.name, QString("Single"));
    // The single one stands at x = 0 and the grid at x = 10, so this value tells which of them was
    // read back.
    TARVEK_COMPARE_NEAR(ui->xRefPos->value(), 0, 1e-3);
    ui->tiltAngle->setValue(15);
    page->onApply();
    QVERIFY2(f->messages().messages.empty(), qPrintable(f->messages().texts().join('|')));
    QCOMPARE(f->host.name, QString("Single"));
    // The tilt must reach the single loudspeaker and leave the grid's source at 0.
    QCOMPARE(single->GetAnchor()->GetTilt(), 15.0);
    QCOMPARE(grid->GetAnchor()->GetTilt(), 0.0);
    QCOMPARE(grid->GetAnchor()->GetName(), QString("Grid"));

    QCOMPARE(page->GetInsertedSystem(), single);
    // And the uncoupled mode still holds its own source.
    page->SetUncoupledArrayMode(1);
    QCOMPARE(page->GetInsertedSystem(), grid);
}

// With the polar array selected, the rotation switch alone is a change that calls for a
// replacement; with the rectangle selected, the same switch is ignored.
void TestIndividualInsert::polarRotationAloneCountsAsChanged()
{
    f->Open(1);
    ZynIndividualLSInsert* page = f->page;
    // Index 1 of the array list is the polar array.
    page->onArraySelectionActivated(1);
    QVERIFY(!page->IsRectangleArray());
    page->polarForm()->noOfItems->setValue(4);
    page->polarForm()->angle->setValue(90);
    QSignalSpy replace(page, &ZynIndividualLSInsert::IndividualSpeakerApply);
    ApplyAt("Ring", 0, 0, 0);
    QCOMPARE(f->individuals().size(), 4);
    page->polarForm()->isRotAbtRef->setChecked(true);
    page->onApply();
    QCOMPARE(replace.size(), 1);
    // The signal carries the four loudspeakers of the first ring. Nothing is connected here to
    // delete them, so the test checks the request and not the number left.
    QCOMPARE(replace.first().first().toStringList().size(), 4);
}

// The polar centre is entered in the display unit, while anchors hold metres, so the value has to
// be converted on the way.
void TestIndividualInsert::polarCentreIsADistance()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    f->Open(1);
    ZynIndividualLSInsert* page = f->page;
    QCOMPARE(page->polarForm()->polarUnits->text(), QString("(mm)"));
    QCOMPARE(page->form()->arrayUnits_4->text(), QString("mm"));
    page->onArraySelectionActivated(1);
    page->polarForm()->noOfItems->setValue(4);
    page->polarForm()->angle->setValue(90);
    // 1000 mm puts the centre at x = 1 m.
    page->polarForm()->xRef->setValue(1000);
    QVERIFY(ApplyAt("Ring", 0, 0, 0));
    QCOMPARE(f->individuals().size(), 4);
    for (ZynSystemLoudSpeakerArray* array : f->individuals()) {
        const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        // The applied position (0, 0) lies 1 m from the centre (1, 0), so that is the radius each
        // of the four must keep. A centre taken as 1000 m would miss it by far.
        const double distance = std::hypot(anchor->GetX() - 1.0, anchor->GetY());
        QVERIFY2(tarvek::test::nearTo(distance, 1.0, 1e-2),
            qPrintable(
                QString("%1 at %2 %3").arg(anchor->GetName()).arg(anchor->GetX()).arg(anchor->GetY())));
    }

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // Called after the unit has changed; both unit labels must then follow.
    page->UpdateElectricalStatus();
    QCOMPARE(page->polarForm()->polarUnits->text(), QString("(ft)"));
    QCOMPARE(page->form()->arrayUnits_4->text(), QString("ft"));
}

void TestIndividualInsert::electricalSummary()
{
    f->Open();
    Ui_ZynIndividualLSInsert* ui = f->page->form();
    QCOMPARE(ui->ec_label->text(), QString("Current @ 100 V"));
    QCOMPARE(ui->ec_Max->text(), QString("4.00"));
    // 5.20 is 1.3 times the 4.00 shown above.
    QCOMPARE(ui->ec_Max_30->text(), QString("5.20"));
    QCOMPARE(ui->ec_Qty_Total->text(), QString("1"));
    QCOMPARE(ui->refPos->text(), QString("Reference Point Position (m)"));
    // The same figure is available through a static call, without a page at hand.
    QCOMPARE(ZynIndividualLSInsert::GetElectricalValues().current100, 4.0);

    // A model without physical data.
    f->page->ModelCombo()->addItem("No Such Model");
    // SetModels takes an index, and the model just added is the last one.
    f->page->SetModels(f->page->ModelCombo()->count() - 1);
    // A model without data must show zeros, not the figures of the model chosen before.
    QCOMPARE(ui->weight->text(), QString("0.00 kg"));
    QCOMPARE(ui->ec_Max->text(), QString("0.00"));
}

void TestIndividualInsert::refreshModelListKeepsTheChosenModel()
{
    f->Open();
    ZynCustomComboBox* models = f->page->ModelCombo();
    // Two extra entries in front move the default model down by two. The refresh drops them again,
    // so the choice is kept by name; keeping the index would select another model.
    models->insertItem(0, "No Data A");
    models->insertItem(1, "No Data B");
    models->setCurrentText(m_default);
    f->page->RefreshModelList();
    QCOMPARE(models->currentText(), m_default);
    QVERIFY(models->findText("No Data A") < 0 && models->findText("No Data B") < 0);

    // The chosen model gone: the first one, with its summary.
    models->insertItem(0, "No Data C");
    models->setCurrentIndex(0);
    // A marker that has to be overwritten, which proves that the fallback to the first model
    // updates the tooltip as well. The current index alone would not show it.
    models->setToolTip("stale");
    f->page->RefreshModelList();
    QCOMPARE(models->currentIndex(), 0);
    QVERIFY(models->count() > 0);
    QCOMPARE(models->toolTip(), models->itemText(0));
    QCOMPARE(f->page->form()->ec_Max->text(), QString("4.00"));
}

void TestIndividualInsert::revertInFeetKeepsThePatch()
{
    f->Open();
    ZynIndividualLSInsert* page = f->page;
    page->form()->tiltAngle->setValue(10);
    QVERIFY(ApplyAt("Spk A", 1, 2, 3));
    // The unit changes after the insertion, so Revert must convert the stored metres: 1 m becomes
    // 3.28 ft.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // Every field that Revert is expected to restore is first changed to something else, so a
    // Revert that skipped one would be noticed.
    page->SetReferencePosition(0, 0, 0);
    page->form()->tiltAngle->setValue(0);
    page->ChannelCombo()->setCurrentText("ch2");
    f->host.name = "Other";

    page->onRevert();
    // The tolerance covers the rounding of 3.2808 to what the field can hold.
    TARVEK_COMPARE_NEAR(page->form()->xRefPos->value(), 3.28, 0.01);
    QCOMPARE(page->form()->tiltAngle->value(), 10.0);
    QCOMPARE(page->ProcessorCombo()->currentText(), QString("P1"));
    QCOMPARE(page->ChannelCombo()->currentText(), QString("ch1"));
    QCOMPARE(f->host.name, QString("Spk A"));
}

void TestIndividualInsert::revertRestoresPositionAfterAReferencePointChange()
{
    f->Open();
    ZynIndividualLSInsert* page = f->page;
    Ui_ZynIndividualLSInsert* ui = page->form();
    ui->referencePointComboBox->setCurrentIndex(5);
    ZynSystemLoudSpeakerArray* array = ApplyAt("Spk A", 1, 2, 3);
    QVERIFY(array);
    // Moves the page to another reference point than the one applied, which leaves both the point
    // and the position for Revert to restore.
    ui->referencePointComboBox->setCurrentIndex(0);

    page->onRevert();
    // Point and position are checked together, because restoring the point must not shift the
    // coordinates.
    QCOMPARE(ui->referencePointComboBox->currentIndex(), 5);
    TARVEK_COMPARE_NEAR(ui->xRefPos->value(), 1, 1e-3);
    TARVEK_COMPARE_NEAR(ui->yRefPos->value(), 2, 1e-3);
    TARVEK_COMPARE_NEAR(ui->zRefPos->value(), 3, 1e-3);
    // A later Apply keeps the applied position.
    page->onApply();
    TARVEK_COMPARE_NEAR(array->GetAnchor()->GetZ(), 3, 1e-3);
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 5);
}

void TestIndividualInsert::renamesKeepThePatch()
{
    f->Open();
    ZynIndividualLSInsert* page = f->page;
    ZynDeviceConfigurationSettings* other
        = f->project()->AddSignalProcessor(QStringLiteral("ALDREN 408"), QStringLiteral("P2"));
    QVERIFY(other);
    // An empty map means that nothing was renamed: the page just takes up the new processor and
    // must keep its patch.
    page->UpdateProcessorOptions({});
    QCOMPARE(page->ChannelCombo()->currentText(), QString("ch1"));

    // P1 renamed P1b.
    QVERIFY(f->project()->RenameSignalProcessor(QStringLiteral("P1b"), QStringLiteral("P1")));
    page->UpdateProcessorOptions({ { "P1", "P1b" } });
    QCOMPARE(page->ProcessorCombo()->currentText(), QString("P1b"));
    QCOMPARE(page->ChannelCombo()->currentText(), QString("ch1"));

    // Another processor's output renamed.
    page->UpdateOutputChannelOptions({ { "P2", { { "Output 1", "Sub" } } } });
    QCOMPARE(page->ChannelCombo()->currentText(), QString("ch1"));

    // The chosen output renamed.
    f->p1->GetOutputMap()->GetChannels().values().value(0)->GetSettings()->SetLabel("Main");
    // The key is the processor's current name, P1b, not the one it had when the page opened.
    page->UpdateOutputChannelOptions({ { "P1b", { { "ch1", "Main" } } } });
    QCOMPARE(page->ChannelCombo()->currentText(), QString("Main"));
}

void TestIndividualInsert::tabInPanReturnsToPosition()
{
    // Keyboard focus needs an active window, so this test shows the host and waits for it.
    f->host.show();
    QVERIFY(QTest::qWaitForWindowActive(&f->host));
    QWidget* toe = f->page->form()->toeAngle;
    toe->setFocus();
    // Makes sure that the key press starts from the pan field; otherwise the last check could pass
    // or fail for another reason.
    QCOMPARE(QApplication::focusWidget(), toe);
    QTest::keyClick(toe, Qt::Key_Tab);
    // The cast gives both sides the type QWidget pointer, which QCOMPARE requires.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->page->form()->widget_2));
}

// Provides the QApplication that the widgets need and runs the slots of the class.
QTEST_MAIN(TestIndividualInsert)
#include "tst_individualinsert.moc"
