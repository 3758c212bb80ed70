// "geometry.xml": lengths in the save unit, groups at any depth, the limits
// test, face states, layers made to exist, imports (new GUIDs, unique names),
// modified objects with their shape files and poly data, outlines and
// extrusions, and files that lie (paths in GUIDs, huge counts, full disks).
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynArchiveProjectStore.h"
#include "io/project/ZynGatedFileBuffer.h"
#include "io/project/ZynGeometryXMLParser.h"
#include "io/project/ZynProjectArchive.h"
#include "io/project/ZynShapeFile.h"
#include "io/project/tests/ZipFixtures.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynExtrusionPrimitive.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/scene/tests/ShapeMeasures.h"
#include "model/systems/ZynArrayElementList.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include <vtkCellArray.h>
#include <vtkCubeSource.h>
#include <vtkDoubleArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <cerrno>
#include <memory>

#include <sys/wait.h>

namespace {

// Stands in as the shared canvas manager for as long as it lives: the constructor registers the
// object, the destructor clears the registration. One at a time, therefore: a second one would
// replace the first, and deleting either would leave none registered. init makes one before the
// first project and cleanup deletes it after the last one is closed.
class QuietCanvas : public ZynCanvasManager
{
public:
    QuietCanvas() { SetInstanceForTesting(this); }
    ~QuietCanvas() override { SetInstanceForTesting(nullptr); }
};

// VolumeProperties integrates with a density of 1, so the mass it reports is the volume: a box of
// 1 x 2 x 3 gives 6. Comparing volumes shows that geometry survived a round trip without depending
// on the order of its faces.
double volumeOf(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

// Looks at direct children only and keeps document order, which the tests on member order and on
// point indices rely on. A null parent gives an empty list, so a missing block shows up as a wrong
// count. Indexing the result needs a size check first.
QList<QDomElement> elementsNamed(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

// Reads a direct child, which matters for names such as "x" or "objectType" that occur again
// inside nested blocks. A missing child and an empty one both give an empty string; where the
// difference counts, test the element with isNull.
QString text(const QDomElement& parent, const QString& name)
{
    return parent.firstChildElement(name).text();
}

// A "Geometry" element of a cuboid with the given children added.
QByteArray cuboidElement(const QString& name, double x, const QString& extra = QString(),
    const QString& guid = QUuid::createUuid().toString(), const QString& layer = QStringLiteral("Layer 1"))
{
    // Type 2 is the cuboid; tests that need another type replace the text "<objectType>2<" in the
    // result, for instance by 19 for a group or 23 for an outline. All values go into a single arg
    // call, so a "%1" inside a name is not taken for a placeholder. The default GUID is made anew
    // at each call, so elements clash only where a test passes the same one twice.
    return QStringLiteral("<Geometry><gUID>%1</gUID><objectName>%2</objectName><layerName>%3</layerName>"
                          "<objectType>2</objectType><x>%4</x><y>0</y><z>0</z><length>1</length>"
                          "<width>2</width><height>2</height><depth>2</depth><refPointId>-1</refPointId>%5"
                          "</Geometry>")
        .arg(guid, name, layer, QString::number(x), extra)
        .toUtf8();
}

// The body goes in as it is, without escaping, so callers must pass well-formed elements with
// special characters already encoded.
QByteArray document(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?><Geometries>" + body + "</Geometries>";
}

// A file that cannot be opened gives an empty array, the same as an empty file. Use it where the
// content is compared with something known to hold text, not to find out whether a file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The checks return from this helper alone: a failed write marks the test as failed, but the
// calling test runs on with whatever is on the disk. The file is closed on return, so the caller
// can read it at once.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// Faces of the shape file `path` and those of them stored with a mesh.
QPair<int, int> storedFaceMeshes(const QString& path)
{
    TopoDS_Shape shape;
    BRep_Builder builder;
    // Read with the library directly and not through ZynShapeFile, so the count tells what the
    // stored file holds and not what the program made of it. An unreadable file gives -1 for both
    // counts, which are equal: callers have to check that the first is above 0 before they compare
    // the two.
    if (!BRepTools::Read(shape, QFile::encodeName(path).constData(), builder))
        return { -1, -1 };
    QPair<int, int> counts { 0, 0 };
    // The explorer visits a face once for every place it is used, so a shared face adds to both
    // counts alike. A meshed sphere, which has a single face, gives 1 and 1.
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        TopLoc_Location location;
        ++counts.first;
        if (!BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location).IsNull())
            ++counts.second;
    }
    return counts;
}

// The factor turns a stored length into metres: a part saved in millimetres is read with 0.001, so
// "1500" becomes 1.5. With the import mark set, objects get new GUIDs and, where the name is
// taken, a suffix; without it they keep what the part says. The default suits a part that was
// saved in metres.
ZynProjectLoadData loadData(double factor = 1.0, bool import = false)
{
    ZynProjectLoadData load;
    load.distanceFactor = factor;
    load.importMark = import;
    load.nameForObjectsWithoutLayer = QStringLiteral("Layer 1");
    return load;
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test and each data row, in the
// order of declaration. The temporary folder is shared by all of them, so a test takes file names
// of its own or new GUIDs. Project, canvas and message handler are made new each time.
class TestGeometryPart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lengthsInTheSaveUnit();
    void emptyProject();
    void groupsAtAnyDepth();
    void limitsFacesAndLayers();
    void importRenewsGuidsAndNames();
    void modifiedObjectsAndShapeFiles();
    void placedShapeIsSavedAsItsCopy();
    void unreadShapesAreReportedAndKept();
    void hostileShapeFiles_data();
    void hostileShapeFiles();
    void shapeFileParsedOnce();
    void parseHeldBehindTheChild();
    void tableCountsCheckedAcrossPieces();
    void readStartedAheadEndsWithItsOwner();
    void modifierKeywordsAndOutlines();
    void polyDataBlock();
    void freeDrawOutlines();
    void extrusions();
    void guidsThatAreNotGuids();
    void countsBeyondTheContent();
    void duplicateGuidKeepsTheFirst();
    void anglesWithinOneTurn();
    void longNamesAreCut();
    void failedShapeFileFailsTheSave();
    void shapeOfManyFacesSavesAndOpensAgain();
    void unlistedFacesOpenOnlyWhatSaves();
    void movedModifiedObjectReopensInPlace_data();
    void movedModifiedObjectReopensInPlace();

private:
    // Looked up at each call, never kept: after reopen, saveAndOpen or CreateProject it means the
    // new project, and so do layer and byName, which go through it. Object pointers fetched
    // earlier still belong to the project before.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynLayer* layer() const { return project()->GetLayerManager()->GetCurrentLayer(); }
    ZynObject* insert(ZYN_OBJECT_TYPE type, double x, const QString& name);
    // A group (19) or loudspeaker group (25) of the objects.
    ZynObjectAssembly* group(ZYN_OBJECT_TYPE type, const QList<ZynObject*>& members, const QString& name);
    // A modified object with the shape and history, in the current layer.
    ZynModifiedObject* modified(
        const TopoDS_Shape& shape, const QList<ZynModifiedObjectParameters>& history, const QString& name);
    // A modified object of 200 unit boxes (1,200 faces).
    ZynModifiedObject* seating();
    // Writes the project's part into the folder; returns its path.
    QString save(const QString& folder);
    // A new empty project (made active) that reads the part.
    ZynProject* reopen(const QString& path, const ZynProjectLoadData& load = loadData());
    // Gives a null element when the part cannot be opened or parsed, also for the empty path of a
    // failed save. The lookups on it then find nothing, and the comparison in the test fails.
    QDomElement root(const QString& path);
    ZynObject* byName(const QString& name) const;
    // Saves the active project as a whole through the archive store and opens
    // the file in a new active project.
    bool saveAndOpen(const QString& name);

    // Collects the messages of a whole test, over every open, import and save in it. A count of 1
    // after several steps therefore means that the other steps were silent, and an empty list at
    // the end covers all of them.
    FakeMessageHandler* m_messages = nullptr;
    QuietCanvas* m_canvas = nullptr;
    QTemporaryDir m_dir;
};

void TestGeometryPart::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    // All files of the tests are built on this folder. A failure here, in initTestCase, keeps Qt
    // Test from running any test function at all.
    QVERIFY(m_dir.isValid());
}

void TestGeometryPart::init()
{
    m_messages = new FakeMessageHandler;
    m_canvas = new QuietCanvas;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // A result above 0 means that the project was made; reopen and saveAndOpen take 0 and less as
    // failure in the same way.
    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
    // The limits belong to one shared instance and some tests change them, so they are set anew
    // for each test. At 100 in every direction they are wide enough for the objects these tests
    // place, apart from the test that narrows them on purpose.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // Made only if the new project came without a current layer: the helpers group and modified
    // read the id or the name of the current layer and need one to exist.
    if (!layer())
        QCOMPARE(project()->CreateDefaultLayer(), 0);
}

void TestGeometryPart::cleanup()
{
    // Projects are closed while the canvas and the message handler still exist, because closing
    // may reach either of them. Deleting them first would leave that code with dangling pointers.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // A failed check leaves its test at once, possibly between the switch to feet or millimetres
    // and the switch back. Without this line the next test would write its lengths in the wrong
    // unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    delete m_canvas;
    delete m_messages;
}

// Adds an object the way an insert request does and looks it up by the id that comes back. Callers
// check the pointer before using it. The name is passed as it is, so a test that wants the
// program's own numbering asks for GetNextObjectName itself.
ZynObject* TestGeometryPart::insert(ZYN_OBJECT_TYPE type, double x, const QString& name)
{
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    request.name = name;
    request.loudspeaker = false;
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    // A system object brings its own display data. The request points at the output of the local
    // cube source, which lives until this function returns and so outlasts the AddObject call.
    if (type == ZYN_SYSTEM_OBJECT) {
        request.data = cube->GetOutput();
        request.systemKind = 6;
        request.elements = std::make_unique<ZynArrayElementList>();
    }
    return project()->GetObject(project()->AddObject(request).id);
}

// Builds the group from a record that lists its members by GUID, so they must already be in the
// active project. The id is chosen here so that the new group can be found afterwards. Null means
// that the creation failed or that the result is not an assembly.
ZynObjectAssembly* TestGeometryPart::group(
    ZYN_OBJECT_TYPE type, const QList<ZynObject*>& members, const QString& name)
{
    ZynObjectPropertiesRecord record;
    record.objectType = type;
    record.name = name;
    record.id = QUuid::createUuid().toString();
    record.layerId = layer()->GetGUID();
    for (ZynObject* member : members)
        record.memberIds.append(member->GetGUID());
    if (!project()->CreateObjectsFromProperties(record, false))
        return nullptr;
    return dynamic_cast<ZynObjectAssembly*>(project()->GetObject(record.id));
}

ZynModifiedObject* TestGeometryPart::modified(
    const TopoDS_Shape& shape, const QList<ZynModifiedObjectParameters>& history, const QString& name)
{
    ZynObjectPropertiesRecord record;
    record.objectType = ZYN_MODIFIED_OBJECT;
    record.name = name;
    record.id = QUuid::createUuid().toString();
    record.layerName = QString::fromStdString(layer()->GetName());
    // Copies the handle and not the geometry: the record's shape and the caller's still share
    // their underlying data. The history goes beside the record and may be empty, for a modified
    // object that knows only its result.
    record.shape = std::make_unique<TopoDS_Shape>(shape);
    if (!project()->CreateObjectsFromProperties(record, true, {}, false, history))
        return nullptr;
    return dynamic_cast<ZynModifiedObject*>(project()->GetObject(record.id));
}

// Lengths are written in the current distance unit, so tests switch the unit right before this
// call and back right after it. Shape files land in the same folder, beside the part. An empty
// return value means that the write failed.
QString TestGeometryPart::save(const QString& folder)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("geometry.xml"));
    return ZynGeometryXMLParser().WriteXMLData(project(), path) ? path : QString();
}

// Leaves the earlier project open, so its objects can still be compared with the new ones. A
// returned project says only that it was created: whether the part was read as expected has to be
// checked through byName and the collected messages.
ZynProject* TestGeometryPart::reopen(const QString& path, const ZynProjectLoadData& load)
{
    if (ZynProjectManager::GetInstance()->CreateProject(QString()) <= 0)
        return nullptr;
    ZynGeometryXMLParser().ReadXMLData(project(), path, load);
    return project();
}

QDomElement TestGeometryPart::root(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QDomElement();
    return document.documentElement();
}

ZynObject* TestGeometryPart::byName(const QString& name) const
{
    // Goes through the objects that the layers hold and returns the first with that name. Objects
    // that went into a group have left their layer, so tests reach them through GetMembers of the
    // group.
    for (ZynObject* object : project()->GetLayerManager()->GetInsertedObjects()) {
        if (object && object->GetName() == name)
            return object;
    }
    return nullptr;
}

bool TestGeometryPart::saveAndOpen(const QString& name)
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
    const QString path = m_dir.filePath(name);
    // The save has to come before CreateProject, which makes another project the active one. The
    // name goes in without its ending and the open adds ".tarvek", so callers pass a bare name.
    // False may mean any of the three steps: the save, the new project or the open.
    if (!manager->SaveProject(path, false, false) || manager->CreateProject(QString()) <= 0)
        return false;
    ZynReplacementNameCallback callback;
    return manager->OpenProject(project(), path + QStringLiteral(".tarvek"), callback, {});
}

void TestGeometryPart::lengthsInTheSaveUnit()
{
    // Through the archive: project.xml records feet, the reader converts back.
    ZynObject* cuboid = insert(ZYN_CUBOID, 1.0, QStringLiteral("Stage"));
    QVERIFY(cuboid);
    // 3.048 m is exactly 10 feet, so the saved text can be compared as "10" with no rounding in
    // between.
    cuboid->GetProperties()->width = 3.048f;
    QVERIFY(cuboid->MoveToPropertiesPosition(true, false));
    // The unit is switched in two places, the shared unit manager and the project's own settings,
    // so that the lengths written and the unit recorded with them agree.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    project()->GetSettings()->distanceUnit = QStringLiteral("Feet");
    QVERIFY(ZynProjectArchive().SaveTarvekFile(project(), QStringLiteral("feet.tarvek"), m_dir.path()));
    // The parts of an archive are still in the project's temporary folder after the save, so the
    // XML can be looked at there without unpacking the archive.
    const QDomElement saved
        = root(QDir(project()->GetTemporaryFolder()).filePath(QStringLiteral("geometry.xml")));
    QCOMPARE(
        text(saved.firstChildElement(QStringLiteral("Geometry")), QStringLiteral("width")), QString("10"));
    // Back to metres before the open: the reader now has to take feet from the file itself. With
    // the current unit still at feet, a reader that ignored the recorded unit could pass.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);

    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
    QVERIFY(ZynProjectArchive().OpenTarvekFile(project(), QString(), m_dir.filePath("feet.tarvek"), {}));
    ZynObject* back = byName(QStringLiteral("Stage"));
    QVERIFY(back);
    // A tolerance is needed since lengths are stored with six digits: 1 m is written as 3.28084
    // feet, and 3.28084 x 0.3048 is 1.00000003.
    TARVEK_COMPARE_NEAR(back->GetProperties()->x, 1.0f, 1e-4f);
    TARVEK_COMPARE_NEAR(back->GetProperties()->width, 3.048f, 1e-4f);
    QCOMPARE(back->GetGUID(), cuboid->GetGUID());

    // Six significant digits in metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    back->GetProperties()->x = 12.3456789f;
    QVERIFY(back->MoveToPropertiesPosition(true, false));
    const QString path = save(m_dir.filePath(QStringLiteral("metres")));
    const QDomElement element = root(path).firstChildElement(QStringLiteral("Geometry"));
    QCOMPARE(text(element, QStringLiteral("x")), QString("12.3457"));
    QVERIFY(reopen(path));
    // Exact on purpose: "12.3457" read with a factor of 1 is the float nearest to that text, the
    // same one the literal gives. The digits dropped by the save are gone for good.
    QCOMPARE(byName(QStringLiteral("Stage"))->GetProperties()->x, 12.3457f);
}

// An empty project still writes a part, with an empty root element, and reading it back adds no
// object. Nothing in the root is therefore a valid state, not a failed save.
void TestGeometryPart::emptyProject()
{
    const QString path = save(m_dir.filePath(QStringLiteral("empty")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.endsWith("<Geometries/>")); // no end-of-document line break
    QVERIFY(reopen(path));
    QVERIFY(project()->GetLayerManager()->GetInsertedObjects().isEmpty());
}

void TestGeometryPart::groupsAtAnyDepth()
{
    ZynObject* a = insert(ZYN_CUBOID, 0, QStringLiteral("A"));
    ZynObject* b = insert(ZYN_CUBOID, 3, QStringLiteral("B"));
    ZynObjectAssembly* inner = group(ZYN_GROUP_OBJECT, { a, b }, QStringLiteral("Inner"));
    QVERIFY(inner);
    const QString folder = m_dir.filePath(QStringLiteral("group"));
    QStringList names;
    for (const QDomElement& e : elementsNamed(root(save(folder)), QStringLiteral("Geometry")))
        names << text(e, QStringLiteral("objectName")) + ":" + text(e, QStringLiteral("isGrouped"));
    // Members stand before the group that lists them, and the flag tells a member from an object
    // at the top. Inner is at the top here, so it says false.
    QCOMPARE(names, QStringList({ "A:true", "B:true", "Inner:false" }));

    // A group inside a group keeps all its members (depth first, members first).
    ZynObject* c = insert(ZYN_CYLINDER, -3, QStringLiteral("C"));
    ZynObject* microphone = insert(ZYN_SYSTEM_OBJECT, 5, QStringLiteral("Mic 1"));
    QVERIFY(c && microphone);
    // Outer lists Inner, C and the microphone. Written depth first this gives A, B, Inner, then C,
    // then Outer; the microphone gets no element in this part although it is a member.
    QVERIFY(group(ZYN_GROUP_OBJECT, { inner, c, microphone }, QStringLiteral("Outer")));
    const QString path = save(folder);
    names.clear();
    for (const QDomElement& e : elementsNamed(root(path), QStringLiteral("Geometry")))
        names << text(e, QStringLiteral("objectName"));
    QCOMPARE(names, QStringList({ "A", "B", "Inner", "C", "Outer" }));
    QCOMPARE(text(root(path).lastChildElement(), QStringLiteral("numberoffaces")), QString("0"));

    QVERIFY(reopen(path));
    auto* outer = dynamic_cast<ZynObjectAssembly*>(byName(QStringLiteral("Outer")));
    QVERIFY(outer);
    QCOMPARE(outer->GetMemberCount(), 2); // the microphone lives in its own part
    // Members come back in the order in which the group listed them: Inner first, C last. Inner is
    // itself an assembly with its two members, so nesting is rebuilt and not flattened.
    auto* innerBack = dynamic_cast<ZynObjectAssembly*>(outer->GetMembers().first());
    QVERIFY(innerBack);
    QCOMPARE(innerBack->GetName(), QString("Inner"));
    QCOMPARE(innerBack->GetMemberCount(), 2);
    QCOMPARE(outer->GetMembers().last()->GetName(), QString("C"));
}

void TestGeometryPart::limitsFacesAndLayers()
{
    // Two faces with values that test the reader: state 2 for face 0, which is not a valid one,
    // and the reflective flag on both faces although the project keeps only one reflective face.
    const QString faces = QStringLiteral(
        "<numberoffaces>2</numberoffaces><FacePredictionState0>2</FacePredictionState0>"
        "<FaceReflectiveState0>1</FaceReflectiveState0><FaceReflectiveState1>1</FaceReflectiveState1>"
        "<FacePredictionOffset1>0.25</FacePredictionOffset1><FacePredictionState1>1</FacePredictionState1>"
        "<FaceName1>Top</FaceName1>");
    const QString guid = QUuid::createUuid().toString();
    const QString path = m_dir.filePath(QStringLiteral("limits.xml"));
    writeFile(path,
        document(cuboidElement("Beyond", 10.5).replace("<objectType>2<", "<objectType>19<")
            + cuboidElement("Far", 40)
            + cuboidElement("OnEdge", 10).replace("<objectType>2<", "<objectType>19<")
            + cuboidElement("Faces", 0, faces, guid, QStringLiteral("Balcony"))));
    // Does by hand what reopen does in one go, because the narrower limits have to be in place
    // after the new project is made and before the part is read.
    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, -10, 10);
    ZynGeometryXMLParser().ReadXMLData(project(), path, loadData());
    QVERIFY(!byName(QStringLiteral("Beyond")) && !byName(QStringLiteral("Far")));
    QVERIFY(byName(QStringLiteral("OnEdge"))); // an empty group: nothing reaches past its centre
    // One message for the whole read, with a count. With limits of 10, the objects at 10.5 and 40
    // are dropped, while 10 itself still counts as inside.
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages.front().text,
        QString("2 object(s) outside the Model View Axis Limits were not loaded."));

    ZynObject* object = byName(QStringLiteral("Faces"));
    QVERIFY(object);
    // A bad value falls back to 0 for that face alone: the object still loads, and face 1 keeps
    // its state, offset and name.
    QCOMPARE(object->GetFacePredictionState(0), 0); // "2" is not a state
    QCOMPARE(object->GetFacePredictionState(1), 1);
    QCOMPARE(object->GetFacePredictionOffset(1), 0.25);
    QCOMPARE(object->GetFaceName(1), QString("Top"));
    QVERIFY(project()->GetReflectiveFace());
    QCOMPARE(project()->GetReflectiveFace()->objectId, guid);
    // Both faces claimed to be reflective; the one read last, face 1, is what the project keeps.
    QCOMPARE(project()->GetReflectiveFace()->faceIndex, 1);
    // No layer of this name existed before. The reader made it from the name in the element,
    // visible and unlocked, and put the object on it.
    const ZynLayer* balcony = project()->GetLayerManager()->GetLayerByName("Balcony");
    QVERIFY(balcony);
    QVERIFY(balcony->IsVisible());
    QVERIFY(!balcony->IsLocked());
    QVERIFY(!balcony->IsDXFLayer() && !balcony->IsSKPLayer());
    QCOMPARE(object->GetLayer(), balcony);
}

void TestGeometryPart::importRenewsGuidsAndNames()
{
    // The names come from the program's own numbering, so that the stored part holds "Cuboid 1"
    // and an import into the same project meets a name already in use.
    ZynObject* a = insert(ZYN_CUBOID, 0, project()->GetNextObjectName(ZYN_CUBOID));
    ZynObject* b = insert(ZYN_CUBOID, 4, project()->GetNextObjectName(ZYN_CUBOID));
    QCOMPARE(a->GetName(), QString("Cuboid 1"));
    a->SetMeshed(true);
    QVERIFY(group(ZYN_GROUP_OBJECT, { a, b }, QStringLiteral("Pair")));
    const QString path = save(m_dir.filePath(QStringLiteral("import")));
    const QDomElement stored = root(path);
    // The first element is the member A, as members stand before their group. This shows that the
    // meshed flag is in the file, so its absence after an import is the reader's choice and not a
    // gap in the part.
    QCOMPARE(text(stored.firstChildElement(), QStringLiteral("isMeshed")), QString("1"));
    QStringList storedIds;
    for (const QDomElement& e : elementsNamed(stored, QStringLiteral("Geometry")))
        storedIds << text(e, QStringLiteral("gUID"));

    // An open keeps the meshed flag.
    QVERIFY(reopen(path));
    auto* opened = dynamic_cast<ZynObjectAssembly*>(byName(QStringLiteral("Pair")));
    QVERIFY(opened && opened->GetMembers().first()->IsMeshed());

    // Two imports of the same part into the same project. The first takes "(1)", so the second has
    // to go on to "(2)", and the suffix is added to the name as stored: "Cuboid 1(2)", not "Cuboid
    // 1(1)(1)".
    for (const QString& suffix : { QStringLiteral("(1)"), QStringLiteral("(2)") }) {
        // Reads into the project that is already open instead of calling reopen: the stored GUIDs
        // and names are in use there, which is what forces new ones.
        ZynGeometryXMLParser().ReadXMLData(project(), path, loadData(1.0, true));
        auto* imported = dynamic_cast<ZynObjectAssembly*>(byName(QStringLiteral("Pair") + suffix));
        QVERIFY(imported);
        QCOMPARE(imported->GetMemberCount(), 2);
        ZynObject* first = imported->GetMembers().first();
        QCOMPARE(first->GetName(), QString("Cuboid 1") + suffix);
        QVERIFY(!first->IsMeshed());
        // Both the members and the group get new GUIDs, and the group still finds its members: the
        // ids in its list have to be translated along with the objects.
        QVERIFY(!storedIds.contains(first->GetGUID()));
        QVERIFY(!storedIds.contains(imported->GetGUID()));
    }
}

void TestGeometryPart::modifiedObjectsAndShapeFiles()
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(2.0, 2.0, 2.0).Shape();
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(0.5, 3.0).Shape();
    // Box and cylinder overlap only in part, so the volume of the union is neither that of one
    // operand nor the plain sum. A file that came back with the wrong shape would show in the
    // volume.
    const TopoDS_Shape fused = BRepAlgoAPI_Fuse(box, cylinder).Shape();
    ZynModifiedObjectParameters entry;
    entry.modifierType = ZYN_MODIFIER_UNION;
    entry.firstObjectProperties.properties.SetType(ZYN_CUBOID);
    entry.firstObjectProperties.properties.x = 1.5f;
    entry.firstObjectProperties.properties.rotX = 30.0f;
    entry.secondObjectProperties.emplace();
    entry.secondObjectProperties->properties.SetType(ZYN_CYLINDER);
    entry.secondObjectProperties->refPointId = 3;
    ZynModifiedObject* union_ = modified(fused, { entry }, QStringLiteral("Union"));
    QVERIFY(union_);
    const QString guid = union_->GetGUID();

    // Saved in millimetres so that a converted value can be told from one copied as it is: the
    // length 1.5 has to appear as 1500, while the angle stays 30.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    const QString folder = m_dir.filePath(QStringLiteral("modified"));
    const QString path = save(folder);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QVERIFY(QFile::exists(QDir(folder).filePath(guid + ".brep")));
    const QDomElement element = root(path).firstChildElement(QStringLiteral("Geometry"));
    const QList<QDomElement> entries = elementsNamed(element, QStringLiteral("ModifiedObjectParameters"));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(text(entries[0], "modifierType"), QString("union"));
    const QDomElement first = entries[0].firstChildElement("FirstObjectProperties");
    QCOMPARE(text(first, "primitiveType"), QString("cuboid"));
    QCOMPARE(text(first, "x"), QString("1500"));
    QCOMPARE(text(first, "rotX"), QString("30"));
    QCOMPARE(
        text(entries[0].firstChildElement("SecondObjectProperties"), "primitiveType"), QString("cylinder"));
    QVERIFY(!element.firstChildElement(QStringLiteral("Polydata")).isNull());

    // Opened, and imported (new GUID, the file still found by the stored one).
    for (bool import : { false, true }) {
        QVERIFY(reopen(path, loadData(0.001, import)));
        auto* back = dynamic_cast<ZynModifiedObject*>(byName(QStringLiteral("Union")));
        QVERIFY(back);
        QCOMPARE(back->GetGUID() == guid, !import);
        QVERIFY(back->HasOccShape());
        // The tolerance is relative to the volume. The shape comes back at its size in metres
        // although the lengths in the XML were millimetres, so the factor must not be applied to
        // it.
        TARVEK_COMPARE_NEAR(volumeOf(back->GetOccShape()), volumeOf(fused), 1e-6 * volumeOf(fused));
        const QList<ZynModifiedObjectParameters> history = back->GetModifiedObjectParameters();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].modifierType, int(ZYN_MODIFIER_UNION));
        QCOMPARE(history[0].firstObjectProperties.properties.x, 1.5f);
        QVERIFY(history[0].secondObjectProperties);
        QCOMPARE(history[0].secondObjectProperties->properties.GetType(), ZYN_CYLINDER);
        QCOMPARE(history[0].secondObjectProperties->refPointId, std::int64_t(3));
    }

    // Without the GUID file the name stands in, less the characters files avoid.
    QVERIFY(QFile::rename(QDir(folder).filePath(guid + ".brep"), QDir(folder).filePath("Wall1.brep")));
    QString content;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        content = QString::fromUtf8(file.readAll()).replace("<objectName>Union<", "<objectName>Wall-1<");
    }
    writeFile(path, content.toUtf8());
    QVERIFY(reopen(path, loadData(0.001)));
    ZynObject* wall = byName(QStringLiteral("Wall-1"));
    QVERIFY(wall && wall->HasOccShape());
    TARVEK_COMPARE_NEAR(volumeOf(wall->GetOccShape()), volumeOf(fused), 1e-6 * volumeOf(fused));
    // Imported beside it, the object is renamed "Wall-1(1)": the file is
    // still the one of the name as stored.
    ZynGeometryXMLParser().ReadXMLData(project(), path, loadData(0.001, true));
    ZynObject* imported = byName(QStringLiteral("Wall-1(1)"));
    QVERIFY(imported && imported->HasOccShape());
    TARVEK_COMPARE_NEAR(volumeOf(imported->GetOccShape()), volumeOf(fused), 1e-6 * volumeOf(fused));
    QVERIFY(m_messages->messages.empty());
}

// A modified object opened, then moved, is placed by location; the shape
// file a save writes is its copy as a placement by copy writes it. Opened
// again, it is placed by location, and its save opens.
void TestGeometryPart::placedShapeIsSavedAsItsCopy()
{
    const TopoDS_Shape fused = BRepAlgoAPI_Fuse(
        BRepPrimAPI_MakeBox(2.0, 2.0, 2.0).Shape(), BRepPrimAPI_MakeCylinder(0.5, 3.0).Shape())
                                   .Shape();
    ZynModifiedObject* object = modified(fused, {}, QStringLiteral("Placed"));
    QVERIFY(object);
    // Equal TShape pointers mean that both shapes share one body of geometry and differ at most in
    // their location. A placement by copy would have made a new one.
    QVERIFY(object->GetPlacedOccShape().TShape() == object->GetBaseShape().TShape());
    ZynPrimitiveProperties* properties = object->GetProperties();
    properties->x += 3.0f;
    properties->y -= 1.0f;
    QVERIFY(object->MoveToPropertiesPosition(true, false));
    // Builds the shape for the new position. The check after it proves that the move changed the
    // location only and left the geometry shared.
    object->BuildShape();
    QVERIFY(object->GetPlacedOccShape().TShape() == object->GetBaseShape().TShape());
    // The file a placement by copy wrote.
    const QString copyFile = m_dir.filePath(QStringLiteral("copy.brep"));
    // Writes what a copied and placed shape looks like as a file and returns its bytes. It takes
    // the object's transform at the time of the call, so it must run after the move.
    const auto copyText = [&copyFile](const ZynObject* from, const TopoDS_Shape& base) {
        const TopoDS_Shape copy = CopyShapePlaced(base, PlacementOfTransform(from->GetTransform()));
        return BRepTools::Write(copy, QFile::encodeName(copyFile).constData()) ? readFile(copyFile)
                                                                               : QByteArray();
    };
    const QByteArray expected = copyText(object, object->GetBaseShape());
    const QString folder = m_dir.filePath(QStringLiteral("placed"));
    const QString path = save(folder);
    QVERIFY(!path.isEmpty());
    // Compared byte by byte: the save has to write the moved geometry itself, not a shared body
    // with a location on it, although that is how the object holds it in memory.
    QCOMPARE(readFile(QDir(folder).filePath(object->GetGUID() + ".brep")), expected);

    QVERIFY(reopen(path));
    auto* back = dynamic_cast<ZynModifiedObject*>(byName(QStringLiteral("Placed")));
    QVERIFY(back && back->HasOccShape());
    // The opened object is placed by location again. Saving and opening it once more shows that
    // this state, too, leads to a readable file and not only the state after an edit.
    QVERIFY(back->GetPlacedOccShape().TShape() == back->GetBaseShape().TShape());
    // Its save writes a file the next open reads.
    const QString next = save(m_dir.filePath(QStringLiteral("placed-next")));
    QVERIFY(!next.isEmpty());
    QVERIFY(reopen(next));
    ZynObject* third = byName(QStringLiteral("Placed"));
    QVERIFY(third && third->HasOccShape());
    QVERIFY(m_messages->messages.empty());
}

void TestGeometryPart::unreadShapesAreReportedAndKept()
{
    // A damaged shape file and a missing one: both objects load without a
    // shape, one warning names them, and the next save writes no shape for
    // them and leaves the damaged file as it was.
    const QString damaged = QUuid::createUuid().toString();
    const QString missing = QUuid::createUuid().toString();
    // Type 18 is the modified object. The element carries an empty Polydata block, so its absence
    // after the save below tells that the block was left out and not merely never there.
    const auto element = [](const QString& guid, const QString& name) {
        return QStringLiteral("<Geometry><gUID>%1</gUID><objectName>%2</objectName><layerName>Layer "
                              "1</layerName><objectType>18</objectType><Polydata/></Geometry>")
            .arg(guid, name)
            .toUtf8();
    };
    const QString folder = m_dir.filePath(QStringLiteral("unread"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("geometry.xml"));
    writeFile(path, document(element(damaged, "Broken") + element(missing, "Lost")));
    const QString damagedFile = QDir(folder).filePath(damaged + ".brep");
    // The first line looks like the start of a shape file and the rest is text, so the content has
    // to be refused by reading it and not by its name or its size.
    const QByteArray garbage("DBRep_DrawableShape\nnot a shape at all\n");
    writeFile(damagedFile, garbage);

    QVERIFY(reopen(path));
    for (const QString& name : { QStringLiteral("Broken"), QStringLiteral("Lost") }) {
        ZynObject* object = byName(name);
        QVERIFY2(object && !object->HasOccShape(), qPrintable(name));
    }
    // One warning for both failures, with the names in the order of the part. Both objects still
    // exist, so their other data is not lost with the shape.
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_WARNING);
    QVERIFY2(m_messages->messages.front().text.endsWith(QLatin1String(": Broken, Lost")),
        qPrintable(m_messages->messages.front().text));

    // Saved into the very folder the part came from, where a shape file written for "Broken" would
    // replace the damaged one. Leaving it alone keeps the chance to recover it.
    QVERIFY(!save(folder).isEmpty());
    for (const QDomElement& saved : elementsNamed(root(path), QStringLiteral("Geometry")))
        QVERIFY(saved.firstChildElement(QStringLiteral("Polydata")).isNull());
    QVERIFY(!QFile::exists(QDir(folder).filePath(missing + ".brep")));
    QFile file(damagedFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbage);
}

namespace {
// The library writes to a file here, so the text goes through a temporary folder that is removed
// on return. An empty result means that the write failed; the tests check for it before they use
// the text.
QByteArray shapeText(const TopoDS_Shape& shape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.brep"));
    if (!BRepTools::Write(shape, QFile::encodeName(path).constData()))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void TestGeometryPart::hostileShapeFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readable");
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape();
    const QByteArray boxText = shapeText(box);
    // Guards the patches below. They replace exact pieces of what the library writes, and a
    // replace that finds nothing changes nothing: the row would then hold a good file and test the
    // wrong thing.
    QVERIFY(boxText.contains("Fa\n0  1e-07 1 0") && boxText.contains("Curves 12\n1 0 0 0 0 0 1 "));
    // A triangulated shape reads with the strict stream too.
    TopoDS_Shape meshed = BRepPrimAPI_MakeCylinder(0.5, 1.0).Shape();
    // Constructing the mesher does the work at once and stores the triangles in the faces of the
    // shape. From then on a write of the shape includes them.
    BRepMesh_IncrementalMesh(meshed, 0.1);
    QTest::newRow("meshed cylinder") << shapeText(meshed) << true;
    TopoDS_Shape meshedBox = BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape();
    BRepMesh_IncrementalMesh(meshedBox, 0.1);
    const QByteArray meshedBoxText = shapeText(meshedBox);
    QTest::newRow("meshed box") << meshedBoxText << true;
    // The first face's mesh: its deflection, four nodes, their surface
    // coordinates and two triangles. The reader takes any node numbers.
    const QByteArray firstMesh = "4 2 1 0 0\n0 0 0 0 0 1 0 1 0 0 1 1 0 0 1 0 0 -1 1 -1 2 1 3 2 3 4 \n";
    QVERIFY(meshedBoxText.contains(firstMesh));
    // Changes a copy of the first mesh and puts it into a copy of the whole text, so each row has
    // one fault only and the shared originals stay as they are. The mesh has nodes 1 to 4, counted
    // from one, which makes 0 as wrong as 999.
    const auto patchedMesh = [&](const char* from, const char* to) {
        QByteArray mesh = firstMesh;
        return QByteArray(meshedBoxText).replace(firstMesh, mesh.replace(from, to));
    };
    QTest::newRow("mesh node 999") << patchedMesh(" 2 3 4 \n", " 2 3 999 \n") << false;
    QTest::newRow("mesh node 2e9") << patchedMesh(" 2 3 4 \n", " 2 3 2000000000 \n") << false;
    QTest::newRow("mesh node 0") << patchedMesh("-1 2 1 3", "-1 0 1 3") << false;
    QTest::newRow("mesh node not a number") << patchedMesh("\n0 0 0 0 0 1", "\n0 0 nan 0 0 1") << false;

    // These crashed the program on open, or on the next save.
    QTest::newRow("face on surface 999")
        << QByteArray(boxText).replace("Fa\n0  1e-07 1 0", "Fa\n0  1e-07 999 0") << false;
    // The builder accepts an edge directly in a solid, with no shell or face between them. The
    // text is well formed, so it has to be refused for its structure after it was read.
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Edge());
    QTest::newRow("solid holding an edge") << shapeText(solid) << false;
    // An edge of a face whose 3D curve is beyond the file's curves: a placed
    // copy loses its curve on the face too, so the shape the next save writes
    // would be refused at the next open.
    const QByteArray firstEdge = "Ed\n 1e-07 1 1 0\n1  1 0 0 1\n";
    QVERIFY(boxText.contains(firstEdge));
    QTest::newRow("face edge on curve 999")
        << QByteArray(boxText).replace(firstEdge, "Ed\n 1e-07 1 1 0\n1  999 0 0 1\n") << false;
    // The BRep reader itself dies on this one: a trimmed curve on a curve of no known kind.
    QTest::newRow("trimmed curve on nothing")
        << QByteArray(boxText).replace("Curves 12\n1 0 0 0 0 0 1 ", "Curves 12\n8 0 0 0 0 0 1 ") << false;
    // These kept the open busy for ever.
    QTest::newRow("half a file") << boxText.left(boxText.size() / 2) << false;
    QTest::newRow("a billion curves")
        << QByteArray(boxText).replace("Curves 12\n", "Curves 1000000000\n") << false;
    // Each level holds the one below twice: 2^40 faces to mesh from a small file.
    TopoDS_Shape doubled = box;
    // The writer stores a shared shape once, so each level adds a single compound to the file
    // while the faces double: the box has 6, three levels stand for 48. The refusal has to come
    // before anything walks all faces.
    for (int level = 0; level < 40; ++level) {
        TopoDS_Compound compound;
        builder.MakeCompound(compound);
        builder.Add(compound, doubled);
        builder.Add(compound, doubled);
        doubled = compound;
    }
    QTest::newRow("faces shared without end") << shapeText(doubled) << false;
}

// A shape file that the meshing or the save cannot handle is refused at
// open: the object loads without a shape, one warning names it, the next
// save succeeds.
void TestGeometryPart::hostileShapeFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    // Catches a row whose shape could not be written. An empty file would be refused as well and
    // would let the row pass for the wrong reason.
    QVERIFY(!content.isEmpty());
    // A new GUID for each row: the folder is shared by all of them, and no row may find the shape
    // file of an earlier one.
    const QString guid = QUuid::createUuid().toString();
    const QString folder = m_dir.filePath(QStringLiteral("hostile"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("geometry.xml"));
    writeFile(path,
        document(QStringLiteral("<Geometry><gUID>%1</gUID><objectName>Shape</objectName><layerName>Layer "
                                "1</layerName><objectType>18</objectType><Polydata/></Geometry>")
                     .arg(guid)
                     .toUtf8()));
    writeFile(QDir(folder).filePath(guid + ".brep"), content);

    QVERIFY(reopen(path));
    ZynObject* object = byName(QStringLiteral("Shape"));
    QVERIFY(object);
    // Refused or not, the object itself is there. Only the shape and the single warning depend on
    // the content.
    QCOMPARE(object->HasOccShape(), readable);
    QCOMPARE(int(m_messages->messages.size()), readable ? 0 : 1);
    if (!readable)
        QVERIFY(m_messages->messages.front().text.endsWith(QLatin1String(": Shape")));
    QVERIFY(!save(folder).isEmpty());

    // Read ahead, as an open reads its largest shape files, it is refused alike.
    // The read goes on from its start: what it parses here counts from then.
    const int parses = ZynShapeFile::TextParsesForTesting();
    // Holds reads that were started early until somebody takes them by path. The counter is noted
    // before the start, because a read may begin to parse here as soon as it is started.
    ZynShapeFile::StartedReads started;
    started.Start(QDir(folder).filePath(guid + ".brep"));
    // Taken under another spelling of the same path, through the parent folder: the match has to
    // be on the file meant and not on the text of the path.
    const std::unique_ptr<ZynShapeFile::PendingRead> ahead
        = started.Take(QDir(folder).filePath(QStringLiteral("../hostile/") + guid + ".brep"));
    QVERIFY(ahead);
    TopoDS_Shape shape;
    QString error;
    // Finish waits for the result and has to give the same answer as the ordinary read: a shape
    // and no error, or no shape and a reason.
    QCOMPARE(ahead->Finish(shape, &error), readable);
    QCOMPARE(shape.IsNull(), !readable);
    QCOMPARE(error.isEmpty(), readable);
    // This process parses a text only once the child read it without harm.
    const int parsedHere = ZynShapeFile::TextParsesForTesting() - parses;
    QVERIFY2(parsedHere <= 1, qPrintable(error));
    if (readable)
        QCOMPARE(parsedHere, 1);
    // When the reader dies in the child, the same text would bring down this process too, so the
    // count of parses here has to stay at zero.
    if (error.contains(QLatin1String("the shape reader failed")))
        QCOMPARE(parsedHere, 0);
}

// A read started ahead and never taken ends with its owner: its child is
// stopped and waited for; one that ran out of time while not waited for is
// refused. An open takes the read of its large
// shape file started ahead.
void TestGeometryPart::readStartedAheadEndsWithItsOwner()
{
    TopoDS_Shape meshed = BRepPrimAPI_MakeCylinder(0.5, 1.0).Shape();
    BRepMesh_IncrementalMesh(meshed, 0.01);
    const QString path = m_dir.filePath(QStringLiteral("ahead.brep"));
    writeFile(path, shapeText(meshed));
    {
        // Started twice for one file and asked for another that was never started, which gives
        // null. The read that is taken is dropped at once without Finish, and whatever is left
        // ends with the block. Each of these ways out has to stop its child and wait for it.
        ZynShapeFile::StartedReads started;
        started.Start(path);
        started.Start(path);
        QVERIFY(!started.Take(m_dir.filePath(QStringLiteral("other.brep"))));
        QVERIFY(started.Take(path));
    }
    int status = 0;
    // With -1 and WNOHANG the call fails with ECHILD only when this process has no child at all. A
    // running child would give 0 and one that ended without being waited for would give its id.
    QCOMPARE(waitpid(-1, &status, WNOHANG), pid_t(-1));
    QCOMPARE(errno, ECHILD);

    TopoDS_Shape fine = BRepPrimAPI_MakeSphere(10.0).Shape();
    BRepMesh_IncrementalMesh(fine, 0.001);
    const QString slow = m_dir.filePath(QStringLiteral("slow.brep"));
    writeFile(slow, shapeText(fine));
    // A read ahead that runs out of time while nobody waits for it is
    // refused as any read beyond the limit, never read again here.
    const int parses = ZynShapeFile::TextParsesForTesting();
    {
        // Set before the read is made, so that it starts under the short limit. The wait
        // afterwards lets the limit pass while no one is in Finish.
        ZynShapeFile::SetReadTimeLimitForTesting(1);
        ZynShapeFile::PendingRead late(slow);
        QTest::qWait(300);
        TopoDS_Shape shape;
        QString error;
        const bool read = late.Finish(shape, &error);
        // Put back before the checks and not after them: a failed check returns from the test, and
        // the short limit would then hold for every later read.
        ZynShapeFile::SetReadTimeLimitForTesting(0);
        QVERIFY(!read);
        QVERIFY(shape.IsNull());
        QCOMPARE(error, QStringLiteral("reading it took longer than 60 s"));
    }
    QCOMPARE(ZynShapeFile::TextParsesForTesting(), parses);

    // An open reads a large shape file ahead, while the parts are checked,
    // and its geometry reader takes that read.
    ZynModifiedObject* object = modified(fine, {}, QStringLiteral("Dome"));
    QVERIFY(object);
    const QString id = object->GetGUID();
    const int taken = ZynShapeFile::ReadsTakenAheadForTesting();
    QVERIFY(saveAndOpen(QStringLiteral("read ahead")));
    const QFileInfo stored(QDir(project()->GetTemporaryFolder())
                               .filePath(ZynGeometryXMLParser::ShapeFileName(id, QStringLiteral("Dome"))));
    // Confirms that the stored file has at least 4 MiB, 4,194,304 bytes. Should the mesh ever get
    // coarser and the file smaller, this fails with the size, and not the next check for no
    // visible reason.
    QVERIFY2(stored.size() >= 4 << 20, qPrintable(QString::number(stored.size())));
    // Exactly one more: the early read was used, and the geometry reader did not start a second
    // one beside it.
    QCOMPARE(ZynShapeFile::ReadsTakenAheadForTesting(), taken + 1);
    const ZynObject* back = project()->GetObject(id);
    QVERIFY(back && back->HasOccShape());
    QCOMPARE(storedFaceMeshes(stored.filePath()), qMakePair(1, 1));
    QCOMPARE(waitpid(-1, &status, WNOHANG), pid_t(-1));
    QVERIFY(m_messages->messages.empty());
}

// The child reads a shape file first (a crash there harms nothing); this
// process parses the text once the child read it, and the shape read is the
// one written. A file the child cannot read is never parsed here: its
// reason comes from the child.
void TestGeometryPart::shapeFileParsedOnce()
{
    TopoDS_Shape meshed = BRepPrimAPI_MakeCylinder(0.5, 1.0).Shape();
    BRepMesh_IncrementalMesh(meshed, 0.05);
    const QString path = m_dir.filePath(QStringLiteral("once.brep"));
    writeFile(path, shapeText(meshed));
    // The counter runs over the whole process, so tests compare it with a value noted just before
    // the step and never with a fixed number.
    int before = ZynShapeFile::TextParsesForTesting();
    TopoDS_Shape shape;
    QString error;
    QVERIFY2(ZynShapeFile::Read(path, shape, &error), qPrintable(error));
    QCOMPARE(ZynShapeFile::TextParsesForTesting(), before + 1);
    // Writing the shape that was read gives the same text again, mesh included. Nothing is lost or
    // reordered by going through the child first.
    QCOMPARE(shapeText(shape), shapeText(meshed));
    writeFile(path, shapeText(meshed).left(200));
    before = ZynShapeFile::TextParsesForTesting();
    QVERIFY(!ZynShapeFile::Read(path, shape, &error));
    // The variable still held the good shape of the first read. A failed read has to clear it, or
    // a caller that looks only at the shape would go on with old geometry.
    QVERIFY(shape.IsNull());
    QCOMPARE(error, QStringLiteral("the file is damaged or cut short"));
    QCOMPARE(ZynShapeFile::TextParsesForTesting(), before);
}

// The parse here follows the child through the text: the buffer gives its
// reader what the gate allows and fails the read where the gate refuses. When
// the child dies on a curve far into a large file, the parse here, which has
// read the text before it, stops there and the file is refused as damaged.
void TestGeometryPart::parseHeldBehindTheChild()
{
    const QString path = m_dir.filePath(QStringLiteral("gated.txt"));
    QByteArray text;
    // The numbers 0 to 299,999 with a space after each make 1,988,890 bytes, so the refusal near
    // 1,000,000 falls in the middle of the text and not close to its end.
    for (int i = 0; i < 300000; ++i)
        text += QByteArray::number(i) + ' ';
    writeFile(path, text);
    QList<qint64> asked;
    // The gate gets the offset the reader wants to pass and returns how far it may go. Up to
    // 1,000,000 it allows 4,096 bytes more; after that it returns the offset unchanged, which
    // allows nothing and counts as a refusal.
    ZynGatedFileBuffer held(QFile::encodeName(path), [&asked](qint64 wanted) {
        asked.append(wanted);
        return wanted < 1000000 ? wanted + 4096 : wanted;
    });
    std::istream stream(&held);
    std::string word;
    QList<QByteArray> words;
    bool rewound = false;
    while (stream >> word) {
        words.append(QByteArray::fromStdString(word));
        // Taken back and read again, as a tokenizer may.
        if (!rewound && words.size() == 10) {
            // Goes back once after ten words and forgets them, so the final list must again begin
            // with the first number. Text already let through has to be readable a second time
            // without any loss.
            stream.seekg(0);
            rewound = true;
            words.clear();
        }
    }
    // The first offset asked at or past 1,000,000 is refused: the read
    // fails there, without the word it cuts.
    const qint64 end = 4096 * 245;
    // Bad, not merely at the end: a refusal must not look like the end of the file, or the reader
    // would take the text so far for a complete one. The end used here is 4,096 x 245 = 1,003,520,
    // since 4,096 x 244 = 999,424 is still below 1,000,000 and allowed.
    QVERIFY(stream.bad());
    QCOMPARE(held.Consumed(), end);
    QCOMPARE(asked.last(), end);
    QList<QByteArray> expected = text.left(int(end)).split(' ');
    // The last piece of the split is the number cut by the refusal, or the empty piece after a
    // space. The reader must not deliver either.
    expected.removeLast();
    QCOMPARE(words, expected);

    BRep_Builder builder;
    TopoDS_Compound edges;
    builder.MakeCompound(edges);
    // One straight edge for each i, each on a line of its own, which makes a long curves table.
    // Its last line starts at x = 40,000, so it can be found by its text.
    for (int i = 1; i <= 40000; ++i)
        builder.Add(edges, BRepBuilderAPI_MakeEdge(gp_Pnt(i, 0, 0), gp_Pnt(i, 1, 0)).Edge());
    QByteArray shape = shapeText(edges);
    // The last line of the curves table becomes a trimmed curve on a curve
    // of no known kind, on which the reader dies.
    const QByteArray lastLine = "\n1 40000 0 0 0 1 0 \n";
    const int at = shape.indexOf(lastLine);
    // The damage has to lie beyond 512 KiB, so that the parse here has text to work on before the
    // child reaches the spot and dies. A shorter file would not test the two running side by side.
    QVERIFY2(at > 512 * 1024, qPrintable(QString::number(at)));
    // The match starts at the line break, so the character after it is the curve's kind. Changing
    // a digit for another leaves the length and all other offsets as they were.
    shape[at + 1] = '8';
    const QString file = m_dir.filePath(QStringLiteral("dies-late.brep"));
    writeFile(file, shape);
    const int parses = ZynShapeFile::TextParsesForTesting();
    TopoDS_Shape read;
    QString error;
    QVERIFY(!ZynShapeFile::Read(file, read, &error));
    QVERIFY(read.IsNull());
    QCOMPARE(error, QStringLiteral("the file is damaged: the shape reader failed on it"));
    // Parsed here at most once, as far as the child read it while running.
    QVERIFY(ZynShapeFile::TextParsesForTesting() - parses <= 1);
}

// A table's count beyond the file's size is refused before any read,
// wherever its line lies in the pieces the check reads (4 MiB each), and
// written as the reader takes it.
void TestGeometryPart::tableCountsCheckedAcrossPieces()
{
    // Three ways to write the same header: empty lines before the number, a plus sign with leading
    // blanks, and tabs with a carriage return. The stream reader takes all of them as a billion,
    // so a check that looked for one fixed spelling would miss them.
    for (const QByteArray& header : { QByteArray("Curves\n\n 1000000000\n"),
             QByteArray("  Curves +1000000000\n"), QByteArray("\tCurves\t\r\n1000000000 \n") }) {
        const QString path = m_dir.filePath(QStringLiteral("written.brep"));
        writeFile(path,
            "DBRep_DrawableShape\n\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 0\nCurve2ds 0\n"
                + header);
        TopoDS_Shape shape;
        QString error;
        QVERIFY(!ZynShapeFile::Read(path, shape, &error));
        QVERIFY2(error.startsWith(QStringLiteral("its table Curves claims ")), qPrintable(header + error));
    }
    const QByteArray header = "Curves 1000000000\n";
    // The size of the pieces in which the check reads, 4,194,304 bytes. If the check gets another
    // piece size, this value has to follow, or the headers no longer fall on a border.
    const int piece = 4 << 20;
    // The header has 18 bytes. In the first case it is split after "Curve", in the second it opens
    // the second piece, and in the third it ends where the first piece ends.
    for (const int before : { piece - 5, piece, piece - int(header.size()) }) {
        // The header starts at `before`.
        QByteArray text = QByteArray(before - 1, 'x') + '\n' + header;
        // Without its line break the text ends on the last digit, one byte short of a full piece.
        // The count has to be checked there too, although no line end follows it.
        if (before == piece - int(header.size()))
            text.chop(1);
        const QString path = m_dir.filePath(QStringLiteral("counts.brep"));
        writeFile(path, text);
        TopoDS_Shape shape;
        QString error;
        const int parses = ZynShapeFile::TextParsesForTesting();
        QVERIFY(!ZynShapeFile::Read(path, shape, &error));
        QCOMPARE(
            error, QStringLiteral("its table Curves claims 1000000000 items, more than the file can hold"));
        // Refused by the check alone: the parser here did not run, so the claimed billion items
        // never led to any memory being asked for.
        QCOMPARE(ZynShapeFile::TextParsesForTesting(), parses);
    }
}

void TestGeometryPart::modifierKeywordsAndOutlines()
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(2.0, 2.0, 2.0).Shape();
    ZynModifiedObjectParameters cut;
    cut.modifierType = ZYN_MODIFIER_SUBTRACTION;
    ZynModifiedObjectParameters extrusion;
    extrusion.modifierType = ZYN_MODIFIER_EXTRUSION;
    extrusion.firstObjectProperties.properties.SetType(ZYN_FREE_DRAW);
    // Four corners of a unit square as x, y, z in a row, 12 values in all. The saved block counts
    // points, so it says 4, while the history read back holds 12 again.
    extrusion.firstObjectProperties.freeDrawPoints = QList<double> { 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0 };
    extrusion.firstObjectProperties.isClosed = true;
    ZynExtrudeModifierProperties parameters;
    parameters.SetLength(2.0);
    parameters.SetAxis(1);
    extrusion.extrusionParameters = parameters;
    QVERIFY(modified(box, { cut, extrusion }, QStringLiteral("Cut")));
    const QString path = save(m_dir.filePath(QStringLiteral("keywords")));
    const QList<QDomElement> entries
        = elementsNamed(root(path).firstChildElement(), QStringLiteral("ModifiedObjectParameters"));
    QCOMPARE(entries.size(), 2);
    // The keyword in the part is spelled this way, and the reader takes both this form and
    // "subtract". Changing what is written would alter the format for every other reader of it.
    QCOMPARE(text(entries[0], "modifierType"), QString("substract"));
    // No second operand: an empty block with refPointId -1.
    QCOMPARE(text(entries[0].firstChildElement("SecondObjectProperties"), "refPointId"), QString("-1"));
    QCOMPARE(text(entries[1], "modifierType"), QString("extrude"));
    const QDomElement outline = entries[1].firstChildElement(QStringLiteral("FreeDrawPoints"));
    QCOMPARE(outline.attribute("IsClosed"), QString("true"));
    QCOMPARE(outline.attribute("PointsCount"), QString("4"));
    QCOMPARE(elementsNamed(outline, "Point").size(), 4);
    // The extrusion values follow directly after the outline, and an extrusion has no block for a
    // second operand at all, unlike the subtraction above, which writes an empty one.
    QVERIFY(outline.nextSiblingElement().tagName() == QLatin1String("ExtrusionParameters"));
    QVERIFY(entries[1].firstChildElement("SecondObjectProperties").isNull());
    QCOMPARE(entries[1]
                 .firstChildElement("ExtrusionParameters")
                 .firstChildElement("ExtrusionAxis")
                 .attribute("Axis"),
        QString("y"));

    // "subtract" reads as a subtraction; an unknown keyword as none.
    QString content;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        content = QString::fromUtf8(file.readAll())
                      .replace(">substract<", ">subtract<")
                      .replace(">extrude<", ">sculpt<");
    }
    writeFile(path, content.toUtf8());
    QVERIFY(reopen(path));
    auto* back = dynamic_cast<ZynModifiedObject*>(byName(QStringLiteral("Cut")));
    QVERIFY(back);
    const QList<ZynModifiedObjectParameters> history = back->GetModifiedObjectParameters();
    QCOMPARE(history.size(), 2);
    QCOMPARE(history[0].modifierType, int(ZYN_MODIFIER_SUBTRACTION));
    // An unknown keyword loses only the kind of the step. The entry stays in the history with its
    // outline, length and axis, so the number and order of the steps are unchanged.
    QCOMPARE(history[1].modifierType, int(ZYN_MODIFIER_UNFILLED));
    QCOMPARE(history[1].firstObjectProperties.freeDrawPoints->size(), 12);
    QVERIFY(*history[1].firstObjectProperties.isClosed);
    QCOMPARE(history[1].extrusionParameters->GetLength(), 2.0);
    QCOMPARE(history[1].extrusionParameters->GetAxis(), 1);
}

void TestGeometryPart::polyDataBlock()
{
    vtkNew<vtkPoints> points;
    // The three bits of i choose the corner: 5 is binary 101 and gives (1.25, 0, 1). The odd width
    // of 1.25 makes a scaled x differ from y and z.
    for (int i = 0; i < 8; ++i)
        points->InsertNextPoint(i & 1 ? 1.25 : 0.0, i & 2 ? 1.0 : 0.0, i & 4 ? 1.0 : 0.0);
    vtkNew<vtkCellArray> quads;
    const vtkIdType faces[6][4]
        = { { 0, 1, 3, 2 }, { 4, 5, 7, 6 }, { 0, 1, 5, 4 }, { 2, 3, 7, 6 }, { 0, 2, 6, 4 }, { 1, 3, 7, 5 } };
    for (const auto& face : faces)
        quads->InsertNextCell(4, face);
    vtkNew<vtkPolyData> cube;
    cube->SetPoints(points);
    cube->SetPolys(quads);

    // Writes the block alone, without a project, and parses it again. The factor multiplies the
    // coordinates on the way out: 1.25 with 1,000 is written as 1250.
    auto written = [](vtkPolyData* data, double factor) {
        QByteArray bytes;
        QXmlStreamWriter xml(&bytes);
        ZynGeometryXMLParser::WritePolyData(xml, data, factor);
        QDomDocument document;
        document.setContent(bytes);
        return document.documentElement();
    };
    QDomElement block = written(cube, 1000.0);
    QCOMPARE(block.tagName(), QString("Polydata"));
    const QList<QDomElement> pointElements = elementsNamed(block.firstChildElement("Points"), "Point");
    QCOMPARE(pointElements.size(), 8);
    QCOMPARE(pointElements[1].attribute("X"), QString("1250"));
    // All four point data elements are there even when the data has no arrays, just empty. The
    // lists for lines, strips and vertices are kept in the same way.
    for (int e = 1; e <= 4; ++e) {
        const QDomElement data = block.firstChildElement(QStringLiteral("PointData%1").arg(e));
        QVERIFY(!data.isNull() && !data.hasAttributes() && !data.hasChildNodes());
    }
    const QList<QDomElement> cells = elementsNamed(block.firstChildElement("Cells"), "Cell");
    QCOMPARE(cells.size(), 6);
    for (const QDomElement& cell : cells)
        QCOMPARE(elementsNamed(cell, "PointIds").size(), 4);
    // The last face is 1, 3, 7, 5, so its third id is 7. Point ids count from zero and are written
    // in the order of the cell, which is the order of the outline.
    QCOMPARE(elementsNamed(cells[5], "PointIds")[2].attribute("id"), QString("7"));
    for (const char* name : { "LineCells", "StripCells", "VertsCells" }) {
        const QDomElement list = block.firstChildElement(name);
        QVERIFY(!list.isNull() && !list.hasChildNodes());
    }

    vtkNew<vtkDoubleArray> normals;
    normals->SetName("Normals");
    normals->SetNumberOfComponents(3);
    // Tuple i holds (0, 0, i), so both the tuple and the component can be told from the value.
    // Attribute names count from one: the third component of tuple 7 is Component3 and reads 7.
    for (int i = 0; i < 8; ++i)
        normals->InsertNextTuple3(0.0, 0.0, i);
    cube->GetPointData()->AddArray(normals);
    block = written(cube, 1.0);
    const QDomElement data = block.firstChildElement("PointData1");
    QCOMPARE(data.attribute("Name"), QString("Normals"));
    QCOMPARE(data.attribute("NumOfComponents"), QString("3"));
    const QList<QDomElement> tuples = elementsNamed(data, "Tuple");
    QCOMPARE(tuples.size(), 8);
    QCOMPARE(tuples[7].attribute("Component3"), QString("7"));
    // Without data nothing is written at all, not even an empty block, and parsing the empty text
    // gives a null element.
    QVERIFY(written(nullptr, 1.0).isNull());
}

void TestGeometryPart::freeDrawOutlines()
{
    // Claims to be closed although it has just two points, which enclose nothing. The reader has
    // to open it as an open line in spite of the attribute.
    const QString open = QStringLiteral(
        "<FreeDrawPoints IsClosed=\"true\" PointsCount=\"2\"><Point X=\"0\" Y=\"0\" Z=\"0\"/>"
        "<Point X=\"1\" Y=\"0\" Z=\"0\"/></FreeDrawPoints>");
    auto outline = [](const char* name, const QString& points) {
        return cuboidElement(QString::fromLatin1(name), 0, points)
            .replace("<objectType>2<", "<objectType>23<");
    };
    // The last two points differ by a millionth. That counts as the same point, so the comparison
    // must work with a tolerance and not on exact values.
    const QString repeated = QStringLiteral(
        "<FreeDrawPoints IsClosed=\"false\"><Point X=\"0\" Y=\"0\" Z=\"0\"/><Point X=\"1\" Y=\"0\" Z=\"0\"/>"
        "<Point X=\"1.000001\" Y=\"0\" Z=\"0\"/></FreeDrawPoints>");
    const QString path = m_dir.filePath(QStringLiteral("outlines.xml"));
    writeFile(path, document(outline("Two", open) + outline("Bad 1", repeated) + outline("Bad 2", repeated)));
    QVERIFY(reopen(path));
    ZynObject* two = byName(QStringLiteral("Two"));
    QVERIFY(two);
    QVERIFY(!two->IsClosed());
    QVERIFY(!byName(QStringLiteral("Bad 1")) && !byName(QStringLiteral("Bad 2")));
    // Two outlines were dropped and one message was shown: the reader tells it once for each read,
    // however many outlines are affected. The outline that was fine still loads.
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages.front().text,
        QString("Geometry with duplicate sequential points is invalid and will not be loaded "));
    QVERIFY(m_messages->messages.front().title.isEmpty());

    // A closed triangle with multilevel values, saved in feet.
    auto* drawing = dynamic_cast<ZynFreeDraw*>(insert(ZYN_FREE_DRAW, 0, QStringLiteral("Aid")));
    QVERIFY(drawing);
    // Sides of 3.048 m are 10 feet, which gives the round text checked below after the save in
    // feet.
    drawing->FinishWithPoints({ { 0, 0, 0 }, { 3.048, 0, 0 }, { 0, 3.048, 0 } }, true);
    drawing->SetMultilevelVisualAid(true);
    drawing->SetMultilevelVisualAidPoints({ 0, 2.5, 5 });
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    const QString saved = save(m_dir.filePath(QStringLiteral("triangle")));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QDomElement element;
    // Searched by name since the project also holds the outline "Two", and the order of the two
    // elements is not what is tested.
    for (const QDomElement& e : elementsNamed(root(saved), "Geometry"))
        if (text(e, "objectName") == QLatin1String("Aid"))
            element = e;
    const QDomElement points = element.firstChildElement("FreeDrawPoints");
    QCOMPARE(points.attribute("IsClosed"), QString("true"));
    QCOMPARE(points.attribute("PointsCount"), QString("3"));
    QCOMPARE(elementsNamed(points, "Point")[1].attribute("X"), QString("10"));
    const QDomElement levels = element.firstChildElement("MLVAidFDPoints");
    QCOMPARE(levels.attribute("NoOfPoints"), QString("3"));
    // Still 2.5 in a part saved in feet: these values are stored as they are, without conversion,
    // and read back the same although the factor is 0.3048. Their index counts from zero.
    QCOMPARE(levels.attribute("MLVAidFDPoints1"), QString("2.5"));
    QCOMPARE(levels.attribute("MLVAidFDPoints2"), QString("5"));

    QVERIFY(reopen(saved, loadData(0.3048)));
    auto* back = dynamic_cast<ZynFreeDraw*>(byName(QStringLiteral("Aid")));
    QVERIFY(back);
    QVERIFY(back->IsClosed());
    QCOMPARE(back->GetMultilevelVisualAidPoints(), QList<double>({ 0, 2.5, 5 }));
    const QList<double> values = back->GetFreeDrawPoints();
    QCOMPARE(values.size(), 9);
    // The values are x, y, z for one point after another. Index 3 is the x of the second point and
    // index 7 the y of the third, the two that were 3.048.
    TARVEK_COMPARE_NEAR(values[3], 3.048, 1e-5);
    TARVEK_COMPARE_NEAR(values[7], 3.048, 1e-5);

    // A turned and scaled outline comes back where it was, and stays there
    // when it is placed again from its properties.
    back->GetProperties()->rotZ = 90.0f;
    back->GetProperties()->length = 2.0f;
    QVERIFY(back->MoveToPropertiesPosition(true, false));
    const QList<double> turned = back->GetFreeDrawPoints();
    QVERIFY(reopen(save(m_dir.filePath(QStringLiteral("turned")))));
    auto* turnedBack = dynamic_cast<ZynFreeDraw*>(byName(QStringLiteral("Aid")));
    QVERIFY(turnedBack);
    QCOMPARE(turnedBack->GetProperties()->rotZ, 90.0f);
    // The first pass checks the outline as it was read, the second after placing it from its
    // properties. If the part held points already turned and the turn was applied to them again,
    // only the second pass would show it.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            QVERIFY(turnedBack->MoveToPropertiesPosition(true, false));
        const QList<double> again = turnedBack->GetFreeDrawPoints();
        QCOMPARE(again.size(), turned.size());
        for (int i = 0; i < turned.size(); ++i)
            QVERIFY2(qAbs(again[i] - turned[i]) < 1e-4, qPrintable(QStringLiteral("%1 %2").arg(pass).arg(i)));
    }
}

void TestGeometryPart::extrusions()
{
    ZynObjectPropertiesRecord record;
    record.name = QStringLiteral("Ramp");
    record.id = QUuid::createUuid().toString();
    record.layerName = QString::fromStdString(layer()->GetName());
    ZynExtrudeModifierProperties parameters;
    parameters.SetExtrusionType(0);
    parameters.SetLength(2.0);
    parameters.SetAxis(2);
    parameters.SetZenithalAngle(10.0);
    // The outline goes in as nine values, a triangle of three points, together with the extrusion
    // values. The record itself names no object type; the part calls the result a linear
    // extrusion.
    QVERIFY(
        project()->CreatePrimitiveFromProperties(record, { 0, 0, 0, 1, 0, 0, 1, 1, 0 }, &parameters, true));
    ZynObject* ramp = byName(QStringLiteral("Ramp"));
    QVERIFY(ramp);
    ramp->SetMeshed(true);

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_CENTIMETERS);
    const QString path = save(m_dir.filePath(QStringLiteral("extrusion")));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    const QDomElement element = root(path).firstChildElement();
    QCOMPARE(text(element, "primitiveType"), QString("linearExtrusion"));
    // The flag was set just before, yet an extrusion writes 0. It comes back as not meshed, in
    // contrast to the cuboid in the import test, which keeps its flag.
    QCOMPARE(text(element, "isMeshed"), QString("0"));
    const QDomElement block = element.firstChildElement("ExtrusionParameters");
    // In centimetres the length of 2 m becomes 200, while the angle on the next line stays 10:
    // angles never take the distance factor.
    QCOMPARE(block.firstChildElement("ExtrusionLength").attribute("Length"), QString("200"));
    QCOMPARE(block.firstChildElement("ExtrusionRotation").attribute("X"), QString("10"));
    QCOMPARE(block.firstChildElement("ExtrusionAxis").attribute("Axis"), QString("z"));
    // The outline that was extruded is stored inside the block as an object of its own, type 23,
    // with its points in the save unit like all other lengths.
    const QDomElement base = block.firstChildElement("BaseObject");
    QCOMPARE(text(base, "objectType"), QString("23"));
    QCOMPARE(base.firstChildElement("FreeDrawPoints").attribute("PointsCount"), QString("3"));
    QCOMPARE(
        elementsNamed(base.firstChildElement("FreeDrawPoints"), "Point")[1].attribute("X"), QString("100"));

    // Read with 0.01, the length is compared exactly: 200 x 0.01 has to give 2 and the angle must
    // not be touched by the factor.
    QVERIFY(reopen(path, loadData(0.01)));
    auto* back = dynamic_cast<ZynExtrusionPrimitive*>(byName(QStringLiteral("Ramp")));
    QVERIFY(back);
    QCOMPARE(back->GetExtrudeProperties()->GetLength(), 2.0);
    QCOMPARE(back->GetExtrudeProperties()->GetAxis(), 2);
    QCOMPARE(back->GetExtrudeProperties()->GetZenithalAngle(), 10.0);
    QVERIFY(!back->IsMeshed());

    // Axis texts are exact-case.
    for (const auto& [text, axis] :
        { std::pair<QString, int> { "x", 0 }, { "y", 1 }, { "z", 2 }, { "Y", 0 }, { "", 0 } })
        QCOMPARE(ZynGeometryXMLParser::AxisFromText(text), axis);
}

void TestGeometryPart::guidsThatAreNotGuids()
{
    // The same digits in two forms. Without braces the text is not accepted and the object gets a
    // new GUID; with braces, in upper case, it is accepted and kept exactly as written, since the
    // shape file is named after it.
    const QString unbraced = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    const QString upper = QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    // The group lists its members by the texts they had in the part, one without braces and one
    // that is a path. The reader has to remember which stored text led to which new GUID, or the
    // group would lose both.
    const QString body = QString::fromUtf8(cuboidElement("Escape", 0, QString(), QStringLiteral("../../x"))
                             + cuboidElement("Plain", 3, QString(), unbraced))
        + QStringLiteral(
            "<Geometry><gUID>%1</gUID><objectName>Set</objectName><layerName>Layer 1</layerName>"
            "<objectType>19</objectType><assemblyList NoOfIds=\"2\" gUID0=\"%2\" gUID1=\"../../x\"/>"
            "</Geometry>")
              .arg(QUuid::createUuid().toString(), unbraced)
        + QStringLiteral(
            "<Geometry><gUID>%1</gUID><objectName>Shell</objectName><layerName>Layer 1</layerName>"
            "<objectType>18</objectType></Geometry>")
              .arg(upper);
    const QString folder = m_dir.filePath(QStringLiteral("hostile"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("geometry.xml"));
    writeFile(path, document(body.toUtf8()));
    {
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape();
        QVERIFY(BRepTools::Write(box, QFile::encodeName(QDir(folder).filePath(upper + ".brep")).constData()));
    }
    QVERIFY(reopen(path));
    auto* set = dynamic_cast<ZynObjectAssembly*>(byName(QStringLiteral("Set")));
    QVERIFY(set);
    QCOMPARE(set->GetMemberCount(), 2); // both members found by their new GUIDs
    for (ZynObject* member : set->GetMembers()) {
        QVERIFY(ZynObject::IsValidGuid(member->GetGUID()));
        QVERIFY(member->GetGUID().compare(unbraced, Qt::CaseInsensitive) != 0);
    }
    ZynObject* shell = byName(QStringLiteral("Shell"));
    QVERIFY(shell);
    // Kept in upper case, not normalised. A change to lower case would make the file name differ
    // from the stored one on systems that tell the two apart.
    QCOMPARE(shell->GetGUID(), upper);
    QVERIFY(shell->HasOccShape());
    TARVEK_COMPARE_NEAR(volumeOf(shell->GetOccShape()), 6.0, 1e-6);

    // The next save writes every side file inside the working folder.
    const QString next = m_dir.filePath(QStringLiteral("hostile-next/deeper"));
    // Saved two levels deep on purpose. A file named after the stored text would climb two folders
    // and land in the shared temporary folder as "x.brep", where the next check looks for it.
    QVERIFY(!save(next).isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.brep"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("hostile-next/x.brep"))));
    QVERIFY(QFile::exists(QDir(next).filePath(upper + ".brep")));
}

void TestGeometryPart::countsBeyondTheContent()
{
    // Counts that claim far more than the element holds read what is there.
    const QString body = QStringLiteral(
        "<Geometry><gUID>%1</gUID><objectName>Shell</objectName><layerName>Layer 1</layerName>"
        "<objectType>18</objectType><numberoffaces>2000000000</numberoffaces>"
        "<FacePredictionState0>1</FacePredictionState0>"
        "<ModifiedObjectParameters><modifierType>extrude</modifierType>"
        "<FirstObjectProperties><primitiveType>freeDrawObject</primitiveType></FirstObjectProperties>"
        "<FreeDrawPoints IsClosed=\"true\" PointsCount=\"2000000000\"><Point X=\"1\" Y=\"0\" Z=\"0\"/>"
        "<Point X=\"1\" Y=\"1\" Z=\"0\"/><Point X=\"0\" Y=\"1\" Z=\"0\"/></FreeDrawPoints>"
        "</ModifiedObjectParameters></Geometry>"
        "<Geometry><gUID>%2</gUID><objectName>Set</objectName><layerName>Layer 1</layerName>"
        "<objectType>19</objectType><assemblyList NoOfIds=\"2000000000\"/>"
        "<MLVAidPoints NoOfPoints=\"2000000000\" MLVAidPoint0=\"1.5\"/></Geometry>")
                             .arg(QUuid::createUuid().toString(), QUuid::createUuid().toString());
    const QString path = m_dir.filePath(QStringLiteral("counts.xml"));
    writeFile(path, document(body.toUtf8()));
    {
        // Named after the object, since the GUID is made by the test at random and no file bears
        // it. The shape is found through the name, so the object has a real shape beside the false
        // counts.
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape();
        QVERIFY(BRepTools::Write(
            box, QFile::encodeName(m_dir.filePath(QStringLiteral("Shell.brep"))).constData()));
    }
    QVERIFY(reopen(path));
    auto* shell = dynamic_cast<ZynModifiedObject*>(byName(QStringLiteral("Shell")));
    QVERIFY(shell);
    const QList<ZynModifiedObjectParameters> history = shell->GetModifiedObjectParameters();
    QCOMPARE(history.size(), 1);
    // Three points were there, so nine values are read, however many the attribute claims. Index 7
    // is the y of the third point, which is 1.
    QCOMPARE(history[0].firstObjectProperties.freeDrawPoints->size(), 9);
    QCOMPARE(history[0].firstObjectProperties.freeDrawPoints->at(7), 1.0);
    auto* set = dynamic_cast<ZynObjectAssembly*>(byName(QStringLiteral("Set")));
    QVERIFY(set);
    // The list claims two billion ids and holds none, so the group opens empty. For the values
    // below the number of attributes is the bound: the claim and one value make two, and the value
    // that is missing reads as 0.
    QCOMPARE(set->GetMemberCount(), 0);
    // Two attributes: at most two values.
    QCOMPARE(set->GetMultilevelVisualAidPoints(), QList<double>({ 1.5, 0.0 }));
}

void TestGeometryPart::duplicateGuidKeepsTheFirst()
{
    const QString guid = QUuid::createUuid().toString();
    const QString path = m_dir.filePath(QStringLiteral("duplicate.xml"));
    // By the time "Third" is read, its GUID belongs to an object that already went into a group. A
    // check that looked only through the layers would not see it, so the search has to cover group
    // members too.
    const QString member = QUuid::createUuid().toString();
    // Also the GUID of an object that has left its layer for its group.
    const QByteArray group
        = QStringLiteral("<Geometry><gUID>%1</gUID><objectName>Set</objectName><layerName>Layer "
                         "1</layerName><objectType>19</objectType><assemblyList NoOfIds=\"1\" "
                         "gUID0=\"%2\"/></Geometry>")
              .arg(QUuid::createUuid().toString(), member)
              .toUtf8();
    // The order is what decides: the first object with a GUID keeps it, and the later ones are
    // dropped instead of renamed. "Second" clashes with an object on a layer, "Third" with one
    // inside a group.
    writeFile(path,
        document(cuboidElement("First", 0, QString(), guid) + cuboidElement("Second", 5, QString(), guid)
            + cuboidElement("Member", -5, QString(), member) + group
            + cuboidElement("Third", 8, QString(), member)));
    QVERIFY(reopen(path));
    ZynObject* first = project()->GetObject(guid);
    QVERIFY(first);
    QCOMPARE(first->GetName(), QString("First"));
    QVERIFY(!byName(QStringLiteral("Second")) && !byName(QStringLiteral("Third")));
    auto* set = dynamic_cast<ZynObjectAssembly*>(byName(QStringLiteral("Set")));
    QVERIFY(
        set && set->GetMemberCount() == 1 && set->GetMembers().first()->GetName() == QLatin1String("Member"));
    // Both clashes are counted in a single warning, also when they come from different places.
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages.front().text,
        QString(
            "2 object(s) of the project file were not loaded: their identifier is used by another object."));
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_WARNING);
}

// Names beyond the bound (a megabyte stalls every view that lays it out) are
// cut at read, with one warning for all of them; a name at the bound stays.
void TestGeometryPart::longNamesAreCut()
{
    const int bound = ZynProject::MaxNameLength;
    const QString atBound(bound, QLatin1Char('A'));
    // 1,048,576 characters, against a bound of 1,024. The layer name below is longer than the
    // bound by one character only, which tests the border from the other side.
    const QString megabyte(1 << 20, QLatin1Char('B'));
    const QString layer = QString(bound + 1, QLatin1Char('L'));
    const QString path = m_dir.filePath(QStringLiteral("names.xml"));
    writeFile(path,
        document(cuboidElement(atBound, 0) + cuboidElement(megabyte, 5)
            + cuboidElement(QStringLiteral("Side"), 8, QString(), QUuid::createUuid().toString(), layer)));
    QVERIFY(reopen(path));
    QVERIFY(byName(atBound));
    // What stays is the beginning of the name. Two long names with the same beginning would be
    // equal after the cut, so nothing should identify an object by its name alone.
    ZynObject* cut = byName(megabyte.left(bound));
    QVERIFY(cut);
    ZynObject* side = byName(QStringLiteral("Side"));
    QVERIFY(side);
    QCOMPARE(QString::fromStdString(side->GetLayer()->GetName()), layer.left(bound));
    // One warning that counts two names, the object's and the layer's. The name of exactly 1,024
    // characters is not among them.
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(m_messages->messages.front().text,
        QString("2 name(s) of the project file were longer than their fields take (at most 1024 characters) "
                "and were cut to that length."));
}

// An angle of many turns (a damaged file) opens as its place within one turn;
// one that is not a number opens as 0; the angles a user types stay as typed.
void TestGeometryPart::anglesWithinOneTurn()
{
    const QList<QPair<QString, float>> cases = { { "300", 300.0f }, { "-60", -60.0f }, { "180", 180.0f },
        { "720", 0.0f }, { "1111111111111111111111111111111111111111111111111111111111110", 0.0f },
        { "nan", 0.0f }, { "inf", 0.0f } };
    QByteArray body;
    // The boxes stand 5 apart, from 0 to 30, well inside the limits, so that a box missing below
    // is due to its angle and not to its place.
    for (int i = 0; i < cases.size(); ++i)
        body += cuboidElement(QStringLiteral("Box %1").arg(i), i * 5.0,
            QStringLiteral("<rotX>0</rotX><rotY>0</rotY><rotZ>%1</rotZ>").arg(cases[i].first));
    const QString path = m_dir.filePath(QStringLiteral("angles.xml"));
    writeFile(path, document(body));
    QVERIFY(reopen(path));
    for (int i = 0; i < cases.size(); ++i) {
        const ZynObject* box = byName(QStringLiteral("Box %1").arg(i));
        QVERIFY2(box, qPrintable(cases[i].first));
        const float angle = box->GetProperties()->rotZ;
        // The long row of ones is far beyond what a float can hold, and its remainder depends on
        // rounding. Only the range is checked for it; the other cases have one right answer, and
        // -60 stays -60 and does not become 300.
        if (i == 4)
            QVERIFY2(std::abs(angle) < 360.0f, qPrintable(QString::number(angle)));
        else
            QCOMPARE(angle, cases[i].second);
    }
}

void TestGeometryPart::failedShapeFileFailsTheSave()
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(2.0, 2.0, 2.0).Shape();
    ZynModifiedObject* object = modified(box, {}, QStringLiteral("Block"));
    QVERIFY(object);
    const QString folder = m_dir.filePath(QStringLiteral("full"));
    QDir().mkpath(folder);
    // The link sits where the save writes the shape file. The device accepts an open and fails
    // writes for lack of space, so the error comes late, when data is written or flushed, and the
    // save still has to notice it.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), QDir(folder).filePath(object->GetGUID() + ".brep")));
    QVERIFY(!ZynGeometryXMLParser().WriteXMLData(
        project(), QDir(folder).filePath(QStringLiteral("geometry.xml"))));
    // The part itself on a full disk fails as well.
    QVERIFY(QFile::remove(QDir(folder).filePath(object->GetGUID() + ".brep")));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), QDir(folder).filePath(QStringLiteral("part.xml"))));
    QVERIFY(
        !ZynGeometryXMLParser().WriteXMLData(project(), QDir(folder).filePath(QStringLiteral("part.xml"))));
}

// The display data of a modified object takes some 30 KiB of DOM per face,
// the face states some 4.5 KiB: a shape of 156,800 faces opened, but its
// save was refused, since the part it wrote would take more than the open
// allows. Here a bound of 8 MiB stands for the 1 GiB, and 1,200 faces for
// the 156,800.
ZynModifiedObject* TestGeometryPart::seating()
{
    BRep_Builder builder;
    TopoDS_Compound boxes;
    builder.MakeCompound(boxes);
    // A grid of 20 by 10 unit boxes with a step of 2, so no two of them touch and each keeps its 6
    // faces: 200 x 6 = 1,200. Box 45 is in column 5 and row 2 and stands at (10, 4, 0).
    for (int i = 0; i < 200; ++i)
        builder.Add(
            boxes, BRepPrimAPI_MakeBox(gp_Pnt((i % 20) * 2.0, (i / 20) * 2.0, 0.0), 1.0, 1.0, 1.0).Shape());
    return modified(boxes, {}, QStringLiteral("Seating"));
}

void TestGeometryPart::shapeOfManyFacesSavesAndOpensAgain()
{
    ZynModifiedObject* object = seating();
    QVERIFY(object);
    const QString guid = object->GetGUID();
    const int faces = object->GetFaceCount();
    QCOMPARE(faces, 1200);
    // The states go on the last faces and the name on an early one, so a list that was cut short
    // or shifted by one would be noticed.
    object->SetFaceReflectiveState(faces - 1, 1);
    object->SetFacePredictionState(faces - 2, 1, 0.25, true, true);
    QVERIFY(object->RenameFace(object->GetFaceName(7), QStringLiteral("Front row")));

    ZynXmlDocument::SetMaxDomBytesForTesting(8 << 20);
    // Lifts the small bound however the test ends, since a failed check returns at once. The bound
    // is shared by the whole process and would otherwise make later tests refuse ordinary parts.
    struct RestoreBound
    {
        ~RestoreBound() { ZynXmlDocument::SetMaxDomBytesForTesting(0); }
    } restore;
    // The second round saves what the first one opened. A part that opens once but grows or loses
    // states in the next save would fail there.
    for (int round = 1; round <= 2; ++round) {
        const QString file = QStringLiteral("seating-%1.tarvek").arg(round);
        ZynProjectArchive saving;
        QVERIFY2(saving.SaveTarvekFile(project(), file, m_dir.path()), qPrintable(saving.ErrorText()));
        // The part holds the display data in full; built as a whole DOM it
        // would be beyond the bound, which the test so reaches.
        const QByteArray part = readFile(QDir(project()->GetTemporaryFolder()).filePath("geometry.xml"));
        QCOMPARE(part.count("<Cell>"), faces);
        bool tooLarge = false;
        // Checked as a whole, the part is beyond the bound, and still the archive opens it below.
        // The open therefore must not count the display data, which it does not read.
        QVERIFY(!ZynXmlDocument::Check(part, nullptr, &tooLarge));
        QVERIFY(tooLarge);

        QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
        ZynProjectArchive opening;
        QVERIFY2(opening.OpenTarvekFile(project(), QString(), m_dir.filePath(file), {}),
            qPrintable(opening.ErrorText()));
        ZynObject* back = project()->GetObject(guid);
        QVERIFY(back && back->HasOccShape());
        QCOMPARE(back->GetFaceCount(), faces);
        QCOMPARE(back->GetFaceReflectiveState(faces - 1), 1);
        QCOMPARE(back->GetFaceReflectiveState(0), 0);
        QCOMPARE(back->GetFacePredictionState(faces - 2), 1);
        QCOMPARE(back->GetFacePredictionOffset(faces - 2), 0.25);
        QCOMPARE(back->GetFaceName(7), QString("Front row"));
        // The neighbour of the renamed face still has its default name. Names count from one, so
        // index 8 is "Face 9".
        QCOMPARE(back->GetFaceName(8), QString("Face 9"));
    }
}

// A part that lists fewer face states than its shape has faces (another
// writer's, or edited) passes the open's bounds, but the save writes the
// states of every face. Where those would pass the bound, the open is refused
// and says why; where they fit, it opens, and its save opens again. A bound
// of 4 MiB stands for the 1 GiB: the states of 1,200 faces take about 5 MiB.
void TestGeometryPart::unlistedFacesOpenOnlyWhatSaves()
{
    ZynModifiedObject* object = seating();
    QVERIFY(object);
    const QString guid = object->GetGUID();
    QVERIFY(ZynProjectArchive().SaveTarvekFile(project(), QStringLiteral("listed.tarvek"), m_dir.path()));
    // The project's files with the face states left out of its part.
    ZipEntries entries;
    const QDir working(project()->GetTemporaryFolder());
    // Takes over all files of the working folder, the shape file among them, and changes only the
    // geometry part. The archive differs from the saved one in nothing else.
    for (const QFileInfo& file : working.entryInfoList(QDir::Files)) {
        QByteArray content = readFile(file.filePath());
        if (file.fileName() == QLatin1String("geometry.xml")) {
            const int before = content.size();
            content = QString::fromUtf8(content)
                          .remove(QRegularExpression(
                              QStringLiteral("\\s*<(Face|Partial)[A-Za-z]+\\d+(/>|>[^<]*</[A-Za-z]+\\d+>)")))
                          .replace(QRegularExpression(QStringLiteral("<numberoffaces>\\d+<")),
                              QStringLiteral("<numberoffaces>0<"))
                          .toUtf8();
            // Makes sure that the pattern matched something. If the element names change, the
            // pattern would remove nothing and the archive would no longer be one with unlisted
            // faces.
            QVERIFY(content.size() < before);
            QVERIFY(!content.contains("FaceName"));
        }
        entries.append({ file.fileName(), content });
    }
    const QString unlisted = m_dir.filePath(QStringLiteral("unlisted.tarvek"));
    makeZip(unlisted, entries);
    // Set after the save above, which has to succeed under the normal bound in order to provide
    // the files.
    ZynXmlDocument::SetMaxDomBytesForTesting(4 << 20);
    struct RestoreBound
    {
        ~RestoreBound() { ZynXmlDocument::SetMaxDomBytesForTesting(0); }
    } restore;

    // The listed states alone are beyond the bound: the open refuses as before.
    for (const QString& file : { m_dir.filePath(QStringLiteral("listed.tarvek")), unlisted }) {
        QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
        ZynProjectArchive opening;
        QVERIFY2(!opening.OpenTarvekFile(project(), QString(), file, {}), qPrintable(file));
        QVERIFY2(opening.ErrorText().startsWith(QStringLiteral("the part \"geometry.xml\" cannot be read: ")),
            qPrintable(opening.ErrorText()));
        QVERIFY2(opening.ErrorText().contains(QStringLiteral("would take more than 4 MiB in memory")),
            qPrintable(opening.ErrorText()));
        // Both archives are refused, but for different reasons. In the second the listed content
        // is small enough and only the states a later save would add are too large, so the message
        // has to name the faces that are not listed.
        if (file == unlisted)
            QVERIFY2(opening.ErrorText().contains(QStringLiteral("more faces than it lists")),
                qPrintable(opening.ErrorText()));
    }

    // Room for the states: the part opens, its save is kept and opens again.
    ZynXmlDocument::SetMaxDomBytesForTesting(8 << 20);
    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
    ZynProjectArchive opening;
    QVERIFY2(opening.OpenTarvekFile(project(), QString(), unlisted, {}), qPrintable(opening.ErrorText()));
    QVERIFY(project()->GetObject(guid) && project()->GetObject(guid)->HasOccShape());
    ZynProjectArchive saving;
    // The save has to write all the states that the opened part did not list, and the result has
    // to pass the same bound again when it is opened.
    QVERIFY2(saving.SaveTarvekFile(project(), QStringLiteral("saved.tarvek"), m_dir.path()),
        qPrintable(saving.ErrorText()));
    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
    QVERIFY2(ZynProjectArchive().OpenTarvekFile(project(), QString(), m_dir.filePath("saved.tarvek"), {}),
        "the saved project did not open");
    QCOMPARE(project()->GetObject(guid)->GetFaceCount(), 1200);

    // The check of what a save would write answers as the written part does,
    // at bounds on either side of what the states take.
    const QString written = m_dir.filePath(QStringLiteral("written-geometry.xml"));
    QVERIFY(ZynGeometryXMLParser().WriteXMLData(project(), written));
    int refused = 0;
    // Steps of 128 KiB from 4 to 8 MiB, both ends included, make 32 + 1 = 33 bounds. Close steps
    // show that the estimate and the real part change their answer at the same place.
    for (qint64 bound = 4 << 20; bound <= 8 << 20; bound += 1 << 17) {
        ZynXmlDocument::SetMaxDomBytesForTesting(bound);
        bool tooLarge = false;
        QString error;
        // True as well when the check fails for a reason other than size, because size is the only
        // thing compared here. Elements the open does not read are left out of the count, as in a
        // real open.
        const bool opens
            = ZynXmlDocument::CheckFile(written, &error, &tooLarge, ZynGeometryXMLParser::UnreadElements())
            || !tooLarge;
        // Asks, without writing anything, whether a save of this project could be opened again. An
        // empty answer means yes; otherwise the text has to equal the one the check of the written
        // part gives.
        const QString problem = ZynGeometryXMLParser().ReopenProblem(project());
        QVERIFY2(problem.isEmpty() == opens, qPrintable(QString::number(bound) + QLatin1Char(' ') + problem));
        if (!opens) {
            QCOMPARE(problem, error);
            ++refused;
        }
    }
    // At least one bound was refused and at least one passed. Without this the loop could agree at
    // all 33 bounds simply because none of them was near the size.
    QVERIFY(refused > 0 && refused < 33);
}

namespace {

// Position and angles come from the properties, the bounds from the shape itself. Comparing both
// catches an object whose numbers are right but whose shape stands elsewhere, and the reverse.
struct Placed
{
    QVector<double> position, rotation, bounds;
};

Placed placedOf(ZynObject* object)
{
    const ZynPrimitiveProperties* p = object->GetProperties();
    return { { p->x, p->y, p->z }, { p->rotX, p->rotY, p->rotZ },
        shapemeasures::boxOf(object->GetOccShape(), false) };
}

// Compares the first three values only and reads them straight from the arrays, so both must hold
// at least three. A difference equal to the tolerance still passes.
tarvek::test::NearResult nearTriple(const QVector<double>& a, const QVector<double>& b, double tolerance)
{
    return tarvek::test::nearEach(a.data(), b.data(), 3, tolerance, tarvek::test::NearBound::AtMost);
}

} // namespace

void TestGeometryPart::movedModifiedObjectReopensInPlace_data()
{
    QTest::addColumn<QString>("before"); // "", "undo" (Delete + Undo) or "reopen"
    QTest::addColumn<QVector<double>>("move");
    QTest::addColumn<QVector<double>>("turn"); // degrees about x, y, z
    const QVector<double> move { 3, -1, 0.5 }, odd { 0.3, -1.1, 0.2 };
    const QVector<double> none { 0, 0, 0 }, aboutZ { 0, 0, 30 }, aboutAll { 20, -35, 300 };
    // Three ways in which the object came to be, times three movements, make nine rows. The angle
    // of 300 degrees lies beyond half a turn and has to come back as typed, not as -60.
    for (const QString& before : { QString(), QStringLiteral("undo"), QStringLiteral("reopen") }) {
        const QByteArray tag = before.isEmpty() ? QByteArray() : before.toLatin1() + ", ";
        QTest::newRow(tag + "move") << before << move << none;
        QTest::newRow(tag + "turn and move") << before << move << aboutZ;
        QTest::newRow(tag + "three turns") << before << odd << aboutAll;
    }
}

// A union of two cuboids, moved and turned in the properties: the file holds
// the shape where it stands, and the open puts it there with the same
// position and angles, also for an object made again by Undo or by an open,
// and again at the next save and open.
void TestGeometryPart::movedModifiedObjectReopensInPlace()
{
    QFETCH(QString, before);
    QFETCH(QVector<double>, move);
    QFETCH(QVector<double>, turn);
    ZynObject* a = insert(ZYN_CUBOID, 0.0, QStringLiteral("A"));
    ZynObject* b = insert(ZYN_CUBOID, 1.5, QStringLiteral("B"));
    QVERIFY(a && b);
    // Raises the second box so that the union has no symmetry in z that could hide a wrong turn.
    // The shape is built again before the union uses it.
    b->GetProperties()->z = 0.75f;
    QVERIFY(b->MoveToPropertiesPosition(true, false));
    b->BuildShape();
    project()->SetPickedObjectIds({ a->GetGUID(), b->GetGUID() });
    QCOMPARE(project()->ApplyModifiers(0), 0);
    // The union takes the place of its two operands in the selection, so exactly one object is
    // picked afterwards, and that is how the test gets hold of it.
    QCOMPARE(project()->GetPickedObjects().size(), 1);
    ZynObject* object = project()->GetPickedObjects().front();
    QCOMPARE(object->GetObjectType(), ZYN_MODIFIED_OBJECT);
    const QString id = object->GetGUID();
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (before == QLatin1String("undo")) {
        bool touched = false;
        // Removes the object and lets Undo make it again. It returns under the same id but has
        // been rebuilt from a record, a path of its own for position and shape.
        project()->DeleteObjects({ id }, touched, 1);
        QVERIFY(!project()->GetObject(id));
        QVERIFY(project()->Undo());
    } else if (before == QLatin1String("reopen")) {
        QVERIFY(saveAndOpen(QStringLiteral("first ") + tag));
    }
    // Fetched again by id in all cases: after Undo or an open the pointer from above no longer
    // means the object in the active project.
    object = project()->GetObject(id);
    QVERIFY(object);

    project()->SetPickedObjectIds({ id });
    ZynPrimitiveProperties typed;
    // Starts from the present values, as an edit of the properties would. The move is added to the
    // position, while the angles replace what was there.
    typed.CopyValues(*object->GetProperties());
    typed.x += float(move[0]);
    typed.y += float(move[1]);
    typed.z += float(move[2]);
    typed.rotX = float(turn[0]);
    typed.rotY = float(turn[1]);
    typed.rotZ = float(turn[2]);
    project()->ApplyPropertiesToPickedObject(&typed);
    // Taken once, before the first save. Both rounds are compared with it and not with each other,
    // so a small drift from save to save cannot hide.
    const Placed saved = placedOf(object);
    TARVEK_VERIFY_NEAR(nearTriple(saved.rotation, turn, 1e-4));

    for (const QString& round : { QStringLiteral("saved "), QStringLiteral("saved again ") }) {
        QVERIFY(saveAndOpen(round + tag));
        ZynObject* back = project()->GetObject(id);
        QVERIFY(back && back->HasOccShape());
        const Placed reopened = placedOf(back);
        // Much tighter than the limit for the angles: the shape is stored in double precision and
        // must not pass through the rounded position and angles on its way back.
        TARVEK_VERIFY_NEAR(shapemeasures::near(reopened.bounds, saved.bounds, 1e-9));
        // The record holds single precision.
        TARVEK_VERIFY_NEAR(nearTriple(reopened.position, saved.position, 1e-6));
        TARVEK_VERIFY_NEAR(nearTriple(reopened.rotation, saved.rotation, 1e-4));
        // The file keeps the mesh of every face: the open meshes none again.
        const QPair<int, int> stored
            = storedFaceMeshes(QDir(project()->GetTemporaryFolder())
                                   .filePath(ZynGeometryXMLParser::ShapeFileName(id, back->GetName())));
        // Needed for the next line to mean anything: an unreadable file gives -1 for both counts,
        // and two equal values would pass.
        QVERIFY(stored.first > 0);
        QCOMPARE(stored.second, stored.first);
    }
    QVERIFY(m_messages->messages.empty());
}

// Runs the tests under a core application without a GUI, so no display is needed. The generated
// file is included because the class with its slots is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestGeometryPart)
#include "tst_geometry.moc"
